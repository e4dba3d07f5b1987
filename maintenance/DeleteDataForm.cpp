/*
 * Deletes business data of one year, or all of it, in a single transaction and then packs the
 * database file. The main window turns the ticked radio button into an item number from 1 to 4,
 * asks the year dialog for a year when the item is below 4, and asks for confirmation. The
 * deletion then builds its statements through one helper that skips absent tables and moves the
 * shared progress window, which must already be started. Identifiers of stored attachments are
 * gathered before their rows go, and the stored copies are removed after the commit.
 */
#include "maintenance/DeleteDataForm.h"

#include "base/SmallWindows.h"
#include "controls/DialogKeys.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "core/Messages.h"
#include "core/ProgressWindow.h"
#include "maintenance/XBPackTable.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FaultPoints.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"
#include "records/AttachmentFiles.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {
// Placeholder for the year in the conditions below; deleteFrom swaps it for a bound parameter, so
// the year never becomes part of the SQL text.
const QString kYearMark = QStringLiteral(":YEAR");

// The clients of the sale year.
const QString kYearClients =
    QStringLiteral("SELECT CLIENT_RECORD_ID FROM XB_CLIENT_TABLE WHERE substr(SELL_DATE, 1, 4) = :YEAR");

// An attachment table: its identifier and title columns, the owner column and the owner table.
struct TAttachmentTable {
    const char* Table;
    const char* Id;
    const char* Title;
    // The column has the same name in the attachment table and in the owner table, which lets
    // orphans use it on both sides of its NOT IN.
    const char* Owner;
    const char* OwnerTable;
};
// Both the year deletion of clients and the full deletion walk this list, so an attachment table
// added here is covered by both.
const TAttachmentTable kAttachments[] = {
    {"XB_CLIENT_MASTER_FILE_TABLE", "FILE_RECORD_ID", "FILE_TITLE_NAME", "CLIENT_RECORD_ID",
     "XB_CLIENT_TABLE"},
    {"XB_CLIENT_MASTER_PICTURE_TABLE", "PICTURE_RECORD_ID", "PICTURE_TITLE_NAME", "CLIENT_RECORD_ID",
     "XB_CLIENT_TABLE"},
    {"XB_SERVER_MASTER_FILE_TABLE", "FILE_RECORD_ID", "FILE_TITLE_NAME", "SERVER_RECORD_ID",
     "XB_CLIENT_SERVER_TABLE"},
    {"XB_TRUCK_MASTER_FILE_TABLE", "FILE_RECORD_ID", "FILE_TITLE_NAME", "TRUCK_RECORD_ID",
     "XB_CLIENT_TRUCK_TABLE"},
    {"XB_DEMAND_MASTER_FILE_TABLE", "FILE_RECORD_ID", "FILE_TITLE_NAME", "DEMAND_RECORD_ID",
     "XB_CLIENT_DEMAND_TABLE"},
};

// Runs `sql` when the table it deletes from exists (a subsystem not installed has none); the
// year, when the statement names it, is bound.
// The progress window moves on at each table.
void deleteFrom(TDatabase& db, TXBThread* progress, const QString& table, const QString& where,
                const QString& year) {
    if (!db.HasTable(table)) return;
    progress->XBThreadStep();
    sys::faultAt(QStringLiteral("delete-data.table"), table);
    QString sql = QStringLiteral("DELETE FROM ") + table;
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    // With year 2003, "substr(SELL_DATE, 1, 4) = :YEAR" becomes "substr(SELL_DATE, 1, 4) = ?1" and
    // 2003 is bound to it. Callers may pass a year with a condition that does not name it; the
    // statement then runs with no bound values.
    if (sql.contains(kYearMark))
        db.Execute(sql.replace(kYearMark, QStringLiteral("?1")), {year});
    else
        db.Execute(sql);
}

// The stored copies of the attachment rows `where` selects (rows with an empty title have none).
QStringList attachmentFiles(TDatabase& db, const TAttachmentTable& a, const QString& where) {
    QStringList ids;
    if (!db.HasTable(QLatin1String(a.Table))) return ids;
    // IFNULL turns a null title into an empty one, so both kinds of untitled rows drop out.
    // Nothing is bound here, so `where` must not contain the year mark.
    TStatement rows(db, QStringLiteral("SELECT %1 FROM %2 WHERE IFNULL(%3, '') <> ''%4")
                            .arg(QLatin1String(a.Id), QLatin1String(a.Table), QLatin1String(a.Title),
                                 where.isEmpty() ? QString() : QStringLiteral(" AND ") + where));
    while (rows.Step())
        ids << rows.Column(0).toString();
    return ids;
}

// The condition for attachment rows whose owner row no longer exists. An empty result means the
// owner table is absent, and the caller must then skip the table: to deleteFrom an empty condition
// means every row.
QString orphans(const TAttachmentTable& a, TDatabase& db) {
    if (!db.HasTable(QLatin1String(a.OwnerTable))) return {};
    // For the server files this gives "SERVER_RECORD_ID NOT IN (SELECT SERVER_RECORD_ID FROM
    // XB_CLIENT_SERVER_TABLE)".
    return QStringLiteral("%1 NOT IN (SELECT %1 FROM %2)")
        .arg(QLatin1String(a.Owner), QLatin1String(a.OwnerTable));
}
} // namespace

TYearForm::TYearForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::NoTitleButtons);
    setObjectName(QStringLiteral("YearForm"));
    setWindowTitle(QStringLiteral("删除年份输入窗口"));
    setFixedSize(250, 110);
    auto* label = new QLabel(QStringLiteral("删除年份"), this);
    label->setGeometry(30, 24, 60, 16);
    YearEdit = new TXBEdit(this);
    YearEdit->setObjectName(QStringLiteral("YearEdit"));
    YearEdit->setGeometry(96, 20, 120, 21);
    YearEdit->SetEditType(etInteger);
    YearEdit->SetMaxLength(4);
    YearEdit->SetStateColors(AppEditColor, AppFocusColor);
    Button_ok = XBPushButton(this, "Button_ok", QStringLiteral("确定"), QRect(40, 66, 75, 25));
    Button_Close = XBPushButton(this, "Button_Close", QStringLiteral("关闭"), QRect(135, 66, 75, 25));
    connect(Button_ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button_okClick(); }); });
    connect(Button_Close, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    // Return in the field only moves the focus to the confirm button; this handler does not accept
    // the year.
    connect(YearEdit, &QLineEdit::returnPressed, this, [this] { Button_ok->setFocus(); });
    // Escape closes without a year.
    TDialogKeys::of(this)->setCancelButton(Button_Close);
    ui::CentreFrameOver(this, nullptr);
}

TYearForm::~TYearForm() = default;

// Trimmed here, so the length test and the value bound in the SQL see the same text.
QString TYearForm::Year() const {
    return YearEdit->text().trimmed();
}

// Accepts a year of exactly four characters: "200" is refused, "2000" passes. Both refusals fall
// through to the last line, which puts the focus back in the field and leaves the dialog open.
void TYearForm::Button_okClick() {
    const QString year = Year();
    if (year.isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须输入删除数据的年份"));
    } else if (year.size() != 4) {
        ShowInfoMessage(QStringLiteral("错误的年份,正确的年份如2000年是:\"2000\""));
    } else {
        setModalResult(ui::mrOk);
        return;
    }
    YearEdit->setFocus();
}

TDeleteDataForm::TDeleteDataForm(QWidget* owner) : TXBBaseForm(owner) {
    SetWindowHelpTopic(this, HelpTopics::DeleteData);
    setObjectName(QStringLiteral("DeleteDataForm"));
    setWindowTitle(QStringLiteral("数据删除选择窗口"));
    setFixedSize(380, 230);
    // FormShow looks up the user's rights under these two names, so they must be set before the
    // window is shown.
    ComposeName = QStringLiteral("系统管理");
    ProgramName = QStringLiteral("过时数据删除");
    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(10, 10, 360, 160);
    auto* column = new QVBoxLayout(RadioGroup1);
    // The position of a caption fixes its item number, and deleteData branches on that number:
    // reordering the captions means changing the branches too. The caption text is also quoted in
    // the confirmation.
    for (const char* caption : {"删除指定的销售年月客户资料和派工资料", "删除指定年月的客户事务提醒资料",
                                "删除指定年月的客户来电记录资料", "删除全部资料(包括客户资料和派工资料)"}) {
        auto* item = new QRadioButton(QString::fromUtf8(caption), RadioGroup1);
        item->setObjectName(QStringLiteral("RadioItem%1").arg(Items.size() + 1));
        column->addWidget(item);
        Items << item;
    }
    Button_ok = XBPushButton(this, "Button_ok", QStringLiteral("确定"), QRect(102, 186, 75, 25));
    Button_Close = XBPushButton(this, "Button_Close", QStringLiteral("关闭"), QRect(203, 186, 75, 25));
    connect(Button_ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button_okClick(); }); });
    connect(Button_Close, &QPushButton::clicked, this, [this] { close(); });
    XBThread = new TXBThread(this);
    XBThread->SetKind(crDelete);
    // Escape closes; a deletion runs only on a click.
    TDialogKeys::of(this)->setCancelButton(Button_Close);
}

// The year dialog is created without an owner, so it is freed here; the pointer is still null when
// no year was ever asked for.
TDeleteDataForm::~TDeleteDataForm() {
    delete yearForm;
}

void TDeleteDataForm::FormShow() {
    TXBBaseForm::FormShow();
    XBChild->XBChildLoadRights(ComposeName, ProgramName, Rights, UserId);
    // The add right governs deletion here. Disabling the group disables its radio buttons as well,
    // so a user without the right cannot tick an item.
    RadioGroup1->setEnabled(Rights.AddRight);
    TDatabase::Named(db::ServerDatabaseName).CloseDataSets();
}

void TDeleteDataForm::Button_okClick() {
    int item = 0;
    // Items count from 1 so that 0 can mean nothing ticked: the third button, at index 2, gives
    // item 3.
    for (int i = 0; i < Items.size(); ++i)
        if (Items[i]->isChecked()) item = i + 1;
    if (item == 0) {
        ShowInfoMessage(QStringLiteral("必须选择删除选项"));
        return;
    }
    XBThread->SetCaption(QStringLiteral("正在删除数据....."));
    QString year;
    QString question = QStringLiteral("是否删除全部资料");
    // Items 1 to 3 need a year; item 4 keeps the question set above. The dialog is made on first
    // use and then reused.
    if (item < 4) {
        if (!yearForm) yearForm = new TYearForm;
        ForceFocus(yearForm);
        if (yearForm->showModal() != ui::mrOk) return;
        year = yearForm->Year();
        question = QStringLiteral("是否%1：%2年").arg(Items[item - 1]->text(), year);
    }
    if (!AskConfirm(question)) return;
    bool deleted = false;
    {
        XBThread->XBThreadStart();
        // Stops the progress window when the block ends, also when an exception leaves it, so it
        // is stopped before the result message appears.
        const auto stop = qScopeGuard([this] { XBThread->XBThreadStop(); });
        deleted = deleteData(item, year);
        if (deleted) {
            XBThread->XBThreadStep();
            // Packing follows a committed deletion. A database error here changes the final
            // message to the error one, but the deleted rows stay deleted.
            try {
                TXBPackTable(TDatabase::Named(db::ServerDatabaseName)).PackAllTables();
            } catch (const EDatabaseError&) {
                deleted = false;
            }
        }
    }
    if (deleted)
        ShowInfoMessageFor(nullptr, QStringLiteral("数据成功删除"));
    else
        ShowErrorMessageFor(nullptr, QStringLiteral("数据删除过程发生错误"));
}

bool TDeleteDataForm::deleteData(int item, const QString& year) {
    TDatabase& db = TDatabase::Named(db::ServerDatabaseName);
    db.CloseDataSets();
    // Declared outside the try block because the list is still needed after the transaction has
    // ended.
    QStringList files;
    try {
        TTransaction transaction(db);
        if (item == 1) {
            const QString ofClients = QStringLiteral("CLIENT_RECORD_ID IN (") + kYearClients + u')';
            // The dependent rows go before the clients: their condition finds the clients by sale
            // year in XB_CLIENT_TABLE and would match nothing once those rows were gone.
            deleteFrom(db, XBThread, QStringLiteral("XB_CLIENT_AWAKE_TABLE"), ofClients, year);
            for (const char* t : {"XB_CLIENT_SERVER_TABLE", "XB_CLIENT_DEMAND_TABLE", "XB_CLIENT_TRUCK_TABLE",
                                  "XB_CLIENT_ADJUNCT_TABLE"})
                deleteFrom(db, XBThread, QLatin1String(t), ofClients, year);
            // These rows hang on a server record, not on a client, so they are found as orphans
            // once the loop above has removed their owners. The condition reads
            // XB_CLIENT_SERVER_TABLE and would fail without it, hence the check.
            if (db.HasTable(QStringLiteral("XB_CLIENT_SERVER_TABLE")))
                deleteFrom(db, XBThread, QStringLiteral("XB_SERVER_ADJUNCT_TABLE"),
                           QStringLiteral("SERVER_RECORD_ID NOT IN (SELECT SERVER_RECORD_ID FROM "
                                          "XB_CLIENT_SERVER_TABLE)"),
                           year);
            deleteFrom(db, XBThread, QStringLiteral("XB_CLIENT_TABLE"),
                       QStringLiteral("substr(SELL_DATE, 1, 4) = :YEAR"), year);
            // Must follow the deletions above, since an attachment becomes an orphan only when its
            // owner is gone. Within a pass the identifiers are read before the rows that hold them
            // are deleted.
            for (const TAttachmentTable& a : kAttachments) {
                const QString where = orphans(a, db);
                if (where.isEmpty()) continue;
                files << attachmentFiles(db, a, where);
                deleteFrom(db, XBThread, QLatin1String(a.Table), where, year);
            }
        } else if (item == 2) {
            deleteFrom(db, XBThread, QStringLiteral("XB_CLIENT_AWAKE_TABLE"),
                       QStringLiteral("substr(AWAKE_DATE, 1, 4) = :YEAR"), year);
        } else if (item == 3) {
            deleteFrom(db, XBThread, QStringLiteral("XB_CLIENT_PHONE_TABLE"),
                       QStringLiteral("substr(PHONE_DATE, 1, 4) = :YEAR"), year);
        } else {
            for (const char* t : {"XB_CLIENT_PHONE_TABLE", "XB_CLIENT_REGION_TABLE", "XB_CLIENT_AWAKE_TABLE",
                                  "XB_CLIENT_SERVER_TABLE", "XB_CLIENT_DEMAND_TABLE", "XB_CLIENT_TRUCK_TABLE",
                                  "XB_CLIENT_ADJUNCT_TABLE", "XB_SERVER_ADJUNCT_TABLE", "XB_CLIENT_TABLE"})
                deleteFrom(db, XBThread, QLatin1String(t), {}, {});
            // The pictures too, so no row names a file that is gone.
            for (const TAttachmentTable& a : kAttachments) {
                files << attachmentFiles(db, a, {});
                deleteFrom(db, XBThread, QLatin1String(a.Table), {}, {});
            }
        }
        transaction.Commit();
    } catch (const EDatabaseError&) {
        // The gathered list is dropped with this return, so a failed transaction removes no stored
        // copy.
        return false;
    }
    sys::faultAt(QStringLiteral("delete-data.committed"));
    // Removing a file cannot be rolled back, so it waits for the commit. A run cut off here leaves
    // unused copies behind, not rows that name missing files.
    for (const QString& id : files)
        RemoveStoredAttachment(id);
    return true;
}
