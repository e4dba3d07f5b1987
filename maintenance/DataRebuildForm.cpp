/*
 * Runs a modal repair of the database: it copies the database folder to a place the operator
 * picks, then verifies each table and rebuilds those that fail. The repair starts only after the
 * copy succeeded. repairEachTable gathers its findings in a list that RepairTables owns, so they
 * can still be shown when an exception ends the run early. The work runs inside the button's click
 * handler, and the panel switches between warning text and progress display around it.
 */
#include "maintenance/DataRebuildForm.h"

#include "base/SmallWindows.h"
#include "controls/DialogKeys.h"
#include "core/ErrorMsgForm.h"
#include "core/FileDialogs.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "core/Messages.h"
#include "core/SharedFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/TableUtility.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FaultPoints.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

namespace {
const QString kSeparator(51, u'-');

// The parent owns the label. Word wrap lets the long warnings break inside `at`.
QLabel* redLabel(QWidget* parent, const QString& text, const QRect& at) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    l->setWordWrap(true);
    QPalette red = l->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(red);
    return l;
}
} // namespace

TDataRebuildForm::TDataRebuildForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::NoTitleButtons);
    SetWindowHelpTopic(this, HelpTopics::Repair);
    setObjectName(QStringLiteral("DataRebuildForm"));
    setWindowTitle(QStringLiteral("数据修复管理窗口"));
    setFixedSize(420, 246);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(8, 8, 404, 132);
    Label1 = redLabel(
        panel,
        QStringLiteral("如果数据库文件损坏，可在此按修复按钮修复数据，如果数据库能正常备份，就说明数据库文件"
                       "是好的，就不要使用数据修复功能，以免修复过程发生错误后，影响系统使用！修复前请先将软"
                       "件安装目录下的data文件夹复制到其他地方备份下,如果修复失败用备份的data文件做手工修复"
                       "!!!"),
        QRect(10, 8, 384, 116));
    Label1->setObjectName(QStringLiteral("Label1"));
    // The progress label and bar lie over the area of Label1, so the two sets must never be
    // visible together; showProgress switches between them.
    Label2 = new QLabel(QStringLiteral("修复进度:"), panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(10, 40, 384, 16);
    PBProgressBar = new QProgressBar(panel);
    PBProgressBar->setObjectName(QStringLiteral("PBProgressBar"));
    PBProgressBar->setGeometry(10, 62, 384, 20);
    Label3 = redLabel(
        this,
        QStringLiteral(
            "到软件所在的目录下的data目录,把data目录复制到其他地方作个备份,然后用系统管理菜单下的数据修复!"),
        QRect(8, 146, 404, 44));
    Label3->setObjectName(QStringLiteral("Label3"));

    Button_ok = XBPushButton(this, "Button_ok", QStringLiteral("修复"), QRect(128, 206, 75, 25));
    Button_Close = XBPushButton(this, "Button_Close", QStringLiteral("关闭"), QRect(217, 206, 75, 25));
    // RepairTables rethrows what ended the run, and Qt does not support exceptions leaving a slot,
    // hence the guard around the handler.
    connect(Button_ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button_okClick(); }); });
    connect(Button_Close, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    // "修复" is also the cancel button: Escape starts the repair, which first asks for a copy.
    TDialogKeys::of(this)->setCancelButton(Button_ok);
    ui::CentreFrameOver(this, nullptr);
}

TDataRebuildForm::~TDataRebuildForm() = default;

TDatabase& TDataRebuildForm::database() {
    return TDatabase::Named(db::ServerDatabaseName);
}

// Each showing starts with the warning text, with the progress display hidden.
void TDataRebuildForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    showProgress(false);
}

void TDataRebuildForm::showProgress(bool running) {
    Label2->setVisible(running);
    PBProgressBar->setVisible(running);
    Label1->setVisible(!running);
    // Painted at once, because the repair that follows keeps the event loop from delivering the
    // pending paint.
    repaint();
}

void TDataRebuildForm::Button_okClick() {
    if (BackupBeforeRepair()) RepairTables();
}

// True only once the folder copy is complete, which is the condition for touching any table.
// Cancelling the folder choice gives false and so ends the repair without a further message.
bool TDataRebuildForm::BackupBeforeRepair() {
    TDatabase& db = database();
    db.CloseDataSets();
    ShowInfoMessage(QStringLiteral("修复前需要备份一下数据库文件,请选择保存备份文件的位置"));
    const QString folder = askFolder(this, QStringLiteral("选择保存备份文件的位置"));
    if (folder.isEmpty()) return false;
    const QString name = folder + QStringLiteral("vivuzodu数据修复前") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm")) +
                         QStringLiteral("备份文件");
    // An earlier copy (the damaged original of a repair a moment ago) is never written over.
    QString copy = name;
    // The name is exact only to the minute, so a second attempt can meet the first copy. If the
    // plain name and "(2)" exist, the copy becomes "(3)".
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = name + QStringLiteral("(%1)").arg(n);
    const QString directory = db.Directory();
    if (!QFileInfo(directory).isDir()) return false;
    // What the journal holds goes into the database file first, so the folder is the whole database.
    if (db.Connected()) db.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (!CopyFolder(directory, copy)) {
        ShowInfoMessage(QStringLiteral("数据库文件备份失败"));
        return false;
    }
    ShowInfoMessage(QStringLiteral("数据库文件成功备份到：") + copy);
    return true;
}

void TDataRebuildForm::RepairTables() {
    showProgress(true);
    QStringList lines;
    try {
        repairEachTable(lines);
    } catch (...) {
        // A run that ended on an error shows what it gathered, never the done message; the
        // error follows.
        showResult(lines, false);
        throw;
    }
    showResult(lines, true);
}

// Lines are shown whether or not the run completed, and they replace the done message. With no
// lines, a completed run gets the done message and a failed one gets nothing here, as its
// exception follows.
void TDataRebuildForm::showResult(const QStringList& lines, bool completed) {
    // The wait cursor goes before a message window opens. Qt ignores this call when the run failed
    // before setting one.
    QApplication::restoreOverrideCursor();
    if (!lines.isEmpty()) {
        TErrorMsgForm messages;
        messages.setLines(lines);
        ForceFocus(&messages);
        messages.showModal();
    } else if (completed) {
        ShowInfoMessage(QStringLiteral("数据库文件修复完成"));
    }
    showProgress(false);
}

void TDataRebuildForm::repairEachTable(QStringList& lines) {
    TDatabase& db = database();
    db.CloseDataSets();
    db::TTableUtility utility(db);
    const QStringList tables = db.TableNames();
    PBProgressBar->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The bar receives the zero-based table index, so five tables run from 0 to 4.
    PBProgressBar->setMaximum(int(tables.size()) - 1);
    bool failed = false;
    for (int i = 0; i < tables.size(); ++i) {
        const QString& table = tables[i];
        // The guard moves the bar on however the pass ends, including the `continue` paths.
        const auto step = qScopeGuard([&] { PBProgressBar->setValue(i); });
        // An empty answer counts as a sound table and adds no line, so a run over sound tables
        // alone leads to the done message.
        if (utility.VerifyTable(table).isEmpty()) continue;
        db::TTableStructure structure;
        // Rebuilding needs the table's structure. Without it the table is left as it is, listed,
        // and the loop goes on.
        if (!utility.ReadStructure(table, structure)) {
            lines << table + QStringLiteral(" 数据文件数据结构错误，不能修复！") << kSeparator;
            failed = true;
            continue;
        }
        // A database error costs only this table. Any other exception leaves the loop and ends the
        // run, with the lines gathered so far kept by the caller.
        try {
            const int kept = utility.RebuildTable(table, structure);
            sys::faultAt(QStringLiteral("repair.rebuilt"), table);
            lines << table + QStringLiteral(" 数据文件已修复，保留记录%1条").arg(kept) << kSeparator;
        } catch (const EDatabaseError&) {
            lines << table + QStringLiteral(" 数据文件修复失败！") << kSeparator;
            failed = true;
        }
    }
    // The pages of the removed tables go; a table left damaged may keep the file from packing,
    // and it is listed already.
    try {
        utility.PackDatabase();
    } catch (const EDatabaseError&) {
        // After a failed table the packing error adds nothing new and is dropped. When every
        // damaged table was rebuilt it is unexpected, so it goes up to RepairTables, which shows
        // the lines first.
        if (!failed) throw;
    }
}
