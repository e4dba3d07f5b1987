#pragma once
// The dispatch order statuses of XB_SERVER_STATUS_TABLE as the program holds them: the lists
// ServerStatusNames, ServerStatusTypes and ServerStatusColors and InitialServerStatus (core/
// Globals.h), filled at start-up and again when the status editor closes.
#include <QColor>
#include <QString>

class QLabel;

class TDataSet;

// The kinds of a status, in their order.
inline const QString ServerInitialKind = QStringLiteral("初始状态");
inline const QString ServerMiddleKind = QStringLiteral("中间状态");
inline const QString ServerFinishedKind = QStringLiteral("完成状态");
// Every status row in table order: initial statuses first, then the ones in between, then the
// finishing ones, each group by status word.
inline const QString ServerStatusSelectSql =
    QStringLiteral("SELECT  *  FROM  XB_SERVER_STATUS_TABLE ORDER BY STATUS_ORDER,STATUS");

// Fills the lists from the rows of `statuses` (the status table in table order, open) from its
// first row; InitialServerStatus is the first status of the initial kind. Without rows the lists
// hold the four default statuses; without an initial status InitialServerStatus is "未派工".
void ReadServerStatuses(TDataSet& statuses);
// ReadServerStatuses over ServerStatusSelectSql. Failures throw EDatabaseError.
void LoadServerStatuses();
// InitialServerStatus, or "未派工" while the lists were never filled.
QString ServerInitialStatus();
// STATUS_ORDER of a kind: 1, 2 or 3; 0 for any other text.
int ServerStatusOrderOf(const QString& kind);

// The status strip of the order windows: shown in colour for "未派工" and "已派工", hidden for
// any other status.
void ShowServerStatusStrip(QLabel* strip, const QString& status);
