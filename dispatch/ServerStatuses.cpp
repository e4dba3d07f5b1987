/*
 * Keeps the order statuses in three parallel global lists, where one index gives a status, its
 * kind and its colour. LoadServerStatuses fetches the rows and ReadServerStatuses refills the
 * lists from them, while the other functions answer questions about a status or show it. The query
 * is opened before the lists are cleared, so a failed opening leaves the old ones standing.
 */
#include "dispatch/ServerStatuses.h"

#include "core/Colors.h"
#include "core/Globals.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "records/RecordWindowStrips.h"

namespace {
const QString kDefaultInitial = QStringLiteral("未派工");
}

void ReadServerStatuses(TDataSet& q) {
    ServerStatusNames.clear();
    ServerStatusTypes.clear();
    ServerStatusColors.clear();
    InitialServerStatus.clear();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString status = q.FieldByName(QStringLiteral("STATUS"))->AsString();
        const QString kind = q.FieldByName(QStringLiteral("STATUS_TYPE"))->AsString();
        // Only the first initial status counts; later ones join the lists but do not replace it.
        if (InitialServerStatus.isEmpty() && kind == ServerInitialKind) InitialServerStatus = status;
        ServerStatusNames << status;
        ServerStatusTypes << kind;
        ServerStatusColors << q.FieldByName(QStringLiteral("STATUS_COLOR"))->AsString();
    }
    if (ServerStatusNames.isEmpty()) {
        ServerStatusNames = {kDefaultInitial, QStringLiteral("已派工"), QStringLiteral("已完工"),
                             QStringLiteral("已回访")};
        ServerStatusTypes = {ServerInitialKind, ServerMiddleKind, ServerFinishedKind, ServerFinishedKind};
        ServerStatusColors = {QStringLiteral("$00FFF7FF"), QStringLiteral("$00FAD9D6"), QString(),
                              QStringLiteral("$00FFECFF")};
        InitialServerStatus = kDefaultInitial;
    }
    // Takes effect when there are rows but none names an initial status: new orders then start as
    // 未派工, even if the lists do not contain it.
    if (InitialServerStatus.isEmpty()) InitialServerStatus = kDefaultInitial;
}

void LoadServerStatuses() {
    const std::unique_ptr<TQuery> q = OpenSql(db::ServerDatabaseName, ServerStatusSelectSql);
    ReadServerStatuses(*q);
}

QString ServerInitialStatus() {
    return InitialServerStatus.isEmpty() ? kDefaultInitial : InitialServerStatus;
}

int ServerStatusOrderOf(const QString& kind) {
    if (kind == ServerInitialKind) return 1;
    if (kind == ServerMiddleKind) return 2;
    if (kind == ServerFinishedKind) return 3;
    return 0;
}

void ShowServerStatusStrip(QLabel* strip, const QString& status) {
    // Both words are compared as fixed text, not looked up in the lists, so a renamed status hides
    // the strip.
    const bool open = status == QStringLiteral("未派工");
    const bool sent = status == QStringLiteral("已派工");
    ShowRecordStatus(strip, status, open || sent, colorFromTColor(open ? 0x00FFF7FF : 0x00FDEFEE));
}
