#pragma once
// "数据修复管理窗口": the system administrator repairs the tables of the database. "修复" first
// insists on a copy of the database folder in a folder the operator chooses, then verifies every
// table, rebuilds each damaged one from the rows that can still be read and packs the file; the
// tables that could not be repaired, and those rebuilt, are listed in the message window.
// Escape closes the window without repairing.
#include "platform/ui/Form.h"

#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;
class TDatabase;

class TDataRebuildForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TDataRebuildForm(QWidget* owner = nullptr);
    ~TDataRebuildForm() override;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QProgressBar* PBProgressBar;
    QPushButton* Button_ok;
    QPushButton* Button_Close;

    // The copy of the database folder before a repair; false when there is none.
    bool BackupBeforeRepair();
    void RepairTables();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Button_okClick();
    void showProgress(bool running);
    // Verifies each table, rebuilds the damaged ones and packs the file; `lines` gathers the
    // message window's lines.
    void repairEachTable(QStringList& lines);
    // The message window when there are lines, else the done message when the run completed.
    void showResult(const QStringList& lines, bool completed);
    TDatabase& database();
};
