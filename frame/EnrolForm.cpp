/*
 * Builds the set-up window in code and carries out the first-run set-up from its OK button.
 * Button_OkClick checks the inputs, opens one transaction and takes the steps in order: company,
 * administrator, rights, numbering, print titles, dictionaries, template files, commit. The order
 * matters, as the templates take captions from the dictionaries and the commit must cover the
 * writes before it. Failures differ by step: a failed company or user write ends the run, a failed
 * title or template write is only reported, and a failed dictionary write or commit undoes the
 * transaction and shows the window again.
 */
#include "frame/EnrolForm.h"

#include "clients/ClientFieldDictionary.h"
#include "controls/SharedDialogs.h"
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/ProgressWindow.h"
#include "core/RegistryValues.h"
#include "core/SharedFunctions.h"
#include "core/SqlFunctions.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "frame/EnrolData.h"
#include "frame/FormKeys.h"
#include "frame/Passwords.h"
#include "maintenance/SetAutoIDForm.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FaultPoints.h"
#include "platform/system/InputMethods.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/PrintTemplateStore.h"
#include "reports/ShippedTemplates.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <optional>

namespace {
const QString kDatabase = db::ServerDatabaseName;

// The edit keeps its text in upper case, as it is typed.
void keepUpperCase(QLineEdit* edit) {
    // setText raises textChanged again; the second pass finds the text already in upper case and
    // returns, which ends the recursion.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& t) {
        const QString upper = t.toUpper();
        if (t == upper) return;
        // setText puts the cursor at the end, so its place is kept: after a "b" typed between "A"
        // and "C" it stands behind the "B", not behind the "C".
        const int pos = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(pos);
    });
}

// An empty text is stored as NULL, as the dataset stores it.
QVariant textOrNull(const QString& text) {
    // The text is trimmed first, so one of blanks only becomes NULL too.
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Runs `action`; false when it threw. The caller reports the failure with its own message.
template <class Action> bool succeeded(Action action) {
    // Only exceptions derived from std::exception become false; others pass through. A false
    // result of a call inside the action is not seen here, so the action must store it itself, as
    // the company write does in companyWritten.
    try {
        action();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Every right on each program of the four groups: (1, 1) to (1, 6), (2, 1) to (2, 6),
// (3, 1) to (3, 7) and (4, 1) to (4, 3).
QString allRightsStatement() {
    // The counts give 6 + 6 + 7 + 3 = 22 rows in one INSERT. Group and program are loop numbers
    // and go into the text; the user's id stays the parameter :USE_ID, shared by the rows and
    // bound once by the caller.
    QStringList rows;
    const int programs[] = {6, 6, 7, 3};
    for (int group = 1; group <= 4; ++group)
        for (int program = 1; program <= programs[group - 1]; ++program)
            rows << QStringLiteral("(:USE_ID, %1, %2, '是', '是', '是', '是', '是', '是', '是')")
                        .arg(group)
                        .arg(program);
    return QStringLiteral(
               "INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, "
               "DElETE_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT, CURRENCY_RIGHT) VALUES ") +
           rows.join(QStringLiteral(", "));
}
} // namespace

// The pointers do not own: each control has the form or one of its panels as Qt parent and is
// deleted with it.
struct TEnrolForm::Widgets {
    TXBEdit* company = nullptr;
    TXBEdit* postcode = nullptr;
    TXBEdit* fax = nullptr;
    TXBEdit* phone = nullptr;
    TXBEdit* address = nullptr;
    TXBComboBox* ime = nullptr;
    TXBEdit* userId = nullptr;
    TXBEdit* userName = nullptr;
    TXBEdit* password = nullptr;
    TXBEdit* confirm = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* close = nullptr;
};

TEnrolForm::TEnrolForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog), w(std::make_unique<Widgets>()) {
    setObjectName(QStringLiteral("EnrolForm"));
    setWindowTitle(QStringLiteral("注册窗口"));
    setFixedSize(520, 352);

    auto* picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("PanelPicture"));
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setGeometry(8, 8, 170, 296);
    picture->setStyleSheet(QStringLiteral("QFrame#PanelPicture { background-color: #007FC0; }"));
    auto* title = new QLabel(QStringLiteral("禾木vivuzodu"), picture);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 16pt; font-weight: bold;"));
    title->setGeometry(0, 120, 170, 40);

    auto* inputs = new QFrame(this);
    inputs->setObjectName(QStringLiteral("PanelInput"));
    inputs->setFrameStyle(QFrame::Panel | QFrame::Raised);
    inputs->setGeometry(186, 8, 326, 296);
    auto* hint = new QLabel(QStringLiteral("自己输入:公司名称、 用户编号、用户姓名、口令等！"), inputs);
    hint->setGeometry(12, 8, 306, 18);
    // The y position of the next row. row() and the input-method block move it on by 26, while
    // label() only reads it and so must be called before the move. The ten rows start at 34; the
    // last, at 268, ends at 289, within the panel's height of 296.
    int top = 34;
    auto label = [inputs, &top](const QString& caption) {
        auto* l = new QLabel(caption, inputs);
        l->setGeometry(12, top + 3, 70, 16);
    };
    auto row = [&](const QString& name, const QString& caption, int limit) {
        label(caption);
        auto* edit = new TXBEdit(inputs);
        edit->setObjectName(name);
        edit->SetMaxLength(limit);
        edit->setGeometry(86, top, 228, 21);
        edit->SetColor(AppEditColor);
        edit->SetKeptColor(AppEditColor);
        edit->SetColorOnFocus(AppFocusColor);
        top += 26;
        return edit;
    };
    w->company = row(QStringLiteral("XBEdit1"), QStringLiteral("公司名称"), 40);
    w->postcode = row(QStringLiteral("XBEdit6"), QStringLiteral("邮编"), 6);
    keepUpperCase(w->postcode);
    w->fax = row(QStringLiteral("XBEdit7"), QStringLiteral("传真"), 20);
    w->phone = row(QStringLiteral("XBEdit8"), QStringLiteral("电话"), 40);
    w->address = row(QStringLiteral("XBEdit9"), QStringLiteral("公司地址"), 40);
    label(QStringLiteral("输入法"));
    w->ime = new TXBComboBox(inputs);
    w->ime->setObjectName(QStringLiteral("XBComboBox1"));
    w->ime->setEditable(false);
    w->ime->setGeometry(86, top, 228, 21);
    w->ime->SetColor(AppEditColor);
    w->ime->SetKeptColor(AppEditColor);
    w->ime->SetColorOnFocus(AppFocusColor);
    w->ime->addItems(sys::inputMethodNames());
    top += 26;
    w->userId = row(QStringLiteral("XBEdit4"), QStringLiteral("用户编号"), 6);
    keepUpperCase(w->userId);
    w->userName = row(QStringLiteral("XBEdit5"), QStringLiteral("用户姓名"), 20);
    w->password = row(QStringLiteral("XBEdit2"), QStringLiteral("口令"), 10);
    w->password->setEchoMode(QLineEdit::Password);
    w->confirm = row(QStringLiteral("XBEdit3"), QStringLiteral("口令确认"), 10);
    w->confirm->setEchoMode(QLineEdit::Password);

    w->ok = new QPushButton(QStringLiteral("确认F3"), this);
    w->ok->setObjectName(QStringLiteral("Button_Ok"));
    w->ok->setGeometry(332, 316, 80, 25);
    w->ok->setAutoDefault(true);
    w->close = new QPushButton(QStringLiteral("关闭F4"), this);
    w->close->setObjectName(QStringLiteral("Button_Close"));
    w->close->setGeometry(424, 316, 80, 25);
    w->close->setAutoDefault(true);

    ui::CentreFrameOver(this, nullptr);

    auto* keys = new TFormKeys(this);
    keys->bindKey(Qt::Key_F3, w->ok);
    keys->bindKey(Qt::Key_F4, w->close);
    for (QWidget* e :
         std::initializer_list<QWidget*>{w->company, w->postcode, w->fax, w->phone, w->address, w->ime,
                                         w->userId, w->userName, w->password, w->confirm})
        keys->addInput(e);

    // Exceptions of the click are caught here, as Qt does not support letting them leave a slot.
    connect(w->ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button_OkClick(); }); });
    connect(w->close, &QPushButton::clicked, this, [this] {
        setModalResult(ui::mrCancel);
        close();
    });
}

// Defined here, where Widgets is complete: the unique_ptr needs the full type to delete it.
TEnrolForm::~TEnrolForm() = default;

QLineEdit* TEnrolForm::CompanyEdit() const {
    return w->company;
}
QLineEdit* TEnrolForm::PostcodeEdit() const {
    return w->postcode;
}
QLineEdit* TEnrolForm::FaxEdit() const {
    return w->fax;
}
QLineEdit* TEnrolForm::PhoneEdit() const {
    return w->phone;
}
QLineEdit* TEnrolForm::AddressEdit() const {
    return w->address;
}
QComboBox* TEnrolForm::ImeBox() const {
    return w->ime;
}
QLineEdit* TEnrolForm::UserIdEdit() const {
    return w->userId;
}
QLineEdit* TEnrolForm::UserNameEdit() const {
    return w->userName;
}
QLineEdit* TEnrolForm::PasswordEdit() const {
    return w->password;
}
QLineEdit* TEnrolForm::ConfirmEdit() const {
    return w->confirm;
}
QPushButton* TEnrolForm::ButtonOk() const {
    return w->ok;
}
QPushButton* TEnrolForm::ButtonClose() const {
    return w->close;
}

// Runs at each show, so also when the window comes back after an undone set-up.
void TEnrolForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    w->company->setFocus();
}

void TEnrolForm::Button_OkClick() {
    const QString company = w->company->text().trimmed();
    const QString phone = w->phone->text().trimmed();
    const QString address = w->address->text().trimmed();
    const QString id = w->userId->text().trimmed().toUpper();
    const QString name = w->userName->text().trimmed();
    const QString password = w->password->text().trimmed();
    const QString confirm = w->confirm->text().trimmed();
    // Checked in this order, and only the first failure is reported. The comparison stands last,
    // so a mismatch is named only once both texts are filled in; the focus then goes to the
    // password, not to its confirmation.
    const struct {
        bool failed;
        QLineEdit* edit;
        const char* message;
    } checks[] = {
        {company.isEmpty(), w->company, "必须输入单位名称"},
        {phone.isEmpty(), w->phone, "必须输入电话"},
        {address.isEmpty(), w->address, "必须输入地址"},
        {id.isEmpty(), w->userId, "必须输入用户编号"},
        {name.isEmpty(), w->userName, "必须输入用户姓名"},
        {password.isEmpty(), w->password, "必须输入用户口令"},
        {confirm.isEmpty(), w->confirm, "必须确认用户口令"},
        {password != confirm, w->password, "口令确认错误"},
    };
    for (const auto& c : checks)
        if (c.failed) {
            ShowInfoMessage(QString::fromUtf8(c.message));
            c.edit->setFocus();
            return;
        }

    CompanyName = company;
    const QString today = dateToText(currentDate());
    // One parameter set serves both the UPDATE and the INSERT below, so the two must name the same
    // parameters. Only postcode and fax may be NULL; the other texts have passed the checks above.
    const SqlParams companyRow{{QStringLiteral("COMPANY_NAME"), company},
                               {QStringLiteral("COMPANY_POSTCODE"), textOrNull(w->postcode->text())},
                               {QStringLiteral("COMPANY_FAX"), textOrNull(w->fax->text())},
                               {QStringLiteral("COMPANY_PHONE"), phone},
                               {QStringLiteral("COMPANY_ADDRESS"), address},
                               {QStringLiteral("CREATE_NAME"), name},
                               {QStringLiteral("CREATE_DATE"), today}};
    // The set-up is one transaction, committed once its files are in place: a run cut short leaves
    // no system user, so the next start offers the set-up again.
    std::optional<TTransaction> setUp;
    // Stays false if the lambda throws before ExecSql gives its result, so an exception and a
    // plain false both lead to the message below.
    bool companyWritten = false;
    succeeded([&] {
        // Started inside the lambda, so that a transaction that cannot begin is reported the same
        // way. The optional lies outside it, because the transaction must live on through the
        // later steps.
        setUp.emplace(TDatabase::Named(kDatabase));
        // The row 'G001' may exist already, for example after a run that failed at the user step
        // and kept it; it is then updated instead of inserted a second time.
        const bool hasRow =
            SelectNumber(
                kDatabase,
                QStringLiteral("SELECT COUNT(COMPANY_ID) FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'")) >
            0;
        companyWritten =
            hasRow
                ? ExecSql(kDatabase,
                          QStringLiteral(
                              "UPDATE SYS_COMPANY_TABLE SET PRIOR_ID = 'G002', ORDER_ID = 1, COMPANY_NAME = "
                              ":COMPANY_NAME, COMPANY_POSTCODE = :COMPANY_POSTCODE, COMPANY_FAX = "
                              ":COMPANY_FAX, COMPANY_PHONE = :COMPANY_PHONE, COMPANY_ADDRESS = "
                              ":COMPANY_ADDRESS, CREATE_NAME = :CREATE_NAME, CREATE_DATE = :CREATE_DATE "
                              "WHERE COMPANY_ID = 'G001'"),
                          companyRow)
                : ExecSql(kDatabase,
                          QStringLiteral(
                              "INSERT INTO SYS_COMPANY_TABLE (ORDER_ID, PRIOR_ID, COMPANY_ID, COMPANY_NAME, "
                              "COMPANY_POSTCODE, COMPANY_FAX, COMPANY_PHONE, COMPANY_ADDRESS, CREATE_NAME, "
                              "CREATE_DATE) VALUES (1, 'G002', 'G001', :COMPANY_NAME, :COMPANY_POSTCODE, "
                              ":COMPANY_FAX, :COMPANY_PHONE, :COMPANY_ADDRESS, :CREATE_NAME, :CREATE_DATE)"),
                          companyRow);
    });
    if (!companyWritten) {
        ShowInfoMessage(QStringLiteral("单位名称注册错误"));
        return;
    }
    sys::faultAt(QStringLiteral("setup.step"), QStringLiteral("company"));

    // Clears an earlier user with this id, so that the INSERT cannot clash with it. Being part of
    // the transaction, the deletion is undone with the rest.
    ExecSql(kDatabase, QStringLiteral("DELETE FROM SYS_USER_TABLE WHERE USE_ID = :USE_ID"),
            {{QStringLiteral("USE_ID"), id}});
    // The password goes in as its hash. The administrator counts as his own creator: :USE_NAME
    // fills both USE_NAME and CREATE_NAME.
    if (!ExecSql(kDatabase,
                 QStringLiteral(
                     "INSERT INTO SYS_USER_TABLE (USE_PASSWORD, USE_ID, USE_NAME, SYS_USER, STOP_RIGHT, "
                     "CREATE_NAME, CREATE_DATE) VALUES (:USE_PASSWORD, :USE_ID, :USE_NAME, '是', '有效', "
                     ":USE_NAME, :CREATE_DATE)"),
                 {{QStringLiteral("USE_PASSWORD"), HashPassword(password)},
                  {QStringLiteral("USE_ID"), id},
                  {QStringLiteral("USE_NAME"), name},
                  {QStringLiteral("CREATE_DATE"), today}})) {
        ShowInfoMessage(QStringLiteral("用户注册错误"));
        // The company row stays written.
        succeeded([&] { setUp->Commit(); });
        return;
    }
    sys::faultAt(QStringLiteral("setup.step"), QStringLiteral("administrator"));

    // From here on the set-up runs to its end; only a failed dictionary write or commit undoes it.
    IsSystemUser = true;
    UserName = name;
    UserId = id;
    ImeName = w->ime->currentText();
    JustEnrolled = true;
    // The registry lies outside the transaction: the name stays after an undo, and the next run
    // writes it over.
    WriteRegistryString(QStringLiteral("XBQorvelImes"), ImeName);
    ShowInfoMessageFor(ApplicationMainWindow(),
                       QStringLiteral("您的用户名称是：") + name + QStringLiteral("\n\r用户编号是：") + id);

    // The new administrator's rights replace all others.
    if (ExecSql(kDatabase, QStringLiteral("DELETE FROM SYS_RIGHT_TABLE")))
        ExecSql(kDatabase, allRightsStatement(), {{QStringLiteral("USE_ID"), id}});
    sys::faultAt(QStringLiteral("setup.step"), QStringLiteral("rights"));

    // Hidden while the numbering window and the trade choice are open; the two undo paths below
    // show it again.
    hide();
    {
        TSetAutoIDForm numbering;
        numbering.showModal();
    }
    sys::faultAt(QStringLiteral("setup.step"), QStringLiteral("numbering"));
    // Catches and reports a failed title write itself, so the set-up goes on with the titles that
    // were written.
    writePrintNames();
    sys::faultAt(QStringLiteral("setup.step"), QStringLiteral("print names"));
    // A failed dictionary write or commit was reported by the exception handler: nothing of the
    // set-up stays, and the window comes back, so the operator can try again or close it.
    if (!ui::guarded([this] { CreateRoom(); })) {
        // Dropping the uncommitted transaction is what undoes the writes. It comes before show(),
        // so that a new click on OK does not meet a transaction still open.
        setUp.reset();
        show();
        return;
    }
    sys::faultAt(QStringLiteral("setup.step"), QStringLiteral("dictionaries"));
    writeShippedTemplates();
    sys::faultAt(QStringLiteral("setup.step"), QStringLiteral("templates"));
    if (!ui::guarded([&setUp] { setUp->Commit(); })) {
        setUp.reset();
        show();
        return;
    }
    setModalResult(ui::mrOk);
    close();
}

// Reads the stored ids, then walks the title list and appends the rows not found, saving each
// before the next. An exception ends the loop at that row; the clean-up and the message still
// follow.
void TEnrolForm::writePrintNames() {
    TXBQuery query(this);
    query.setObjectName(QStringLiteral("Query"));
    query.SetDatabaseName(kDatabase);
    query.SetSQL(QStringLiteral("SELECT  *  FROM  SYS_PRINT_NAME_TABLE WHERE PRINT_ID = :PRINT_ID"));
    TUpdateSQL update;
    update.InsertSQL = QStringList{
        QStringLiteral("INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_INDEX, PRINT_ID, PRINT_NAME, PRINT_TYPE)"),
        QStringLiteral("VALUES (:PRINT_INDEX, :PRINT_ID, :PRINT_NAME, :PRINT_TYPE)")};
    update.ModifySQL = QStringList{
        QStringLiteral("UPDATE SYS_PRINT_NAME_TABLE SET PRINT_INDEX = :PRINT_INDEX, PRINT_ID = :PRINT_ID, "
                       "PRINT_NAME = :PRINT_NAME, PRINT_TYPE = :PRINT_TYPE"),
        QStringLiteral("WHERE PRINT_ID = :OLD_PRINT_ID")};
    query.SetCachedUpdates(true);
    query.SetUpdateObject(&update);

    TXBThread progress(this);
    progress.SetCaption(QStringLiteral("正在建立报表数据......"));
    const bool failed = !succeeded([&] {
        query.XBQueryOpen();
        // A template that is there already keeps its row: a second set-up writes only what is missing.
        QSet<QString> present;
        // The ids are read once before the loop, which spares a lookup for each title.
        auto existing = OpenSql(kDatabase, QStringLiteral("SELECT PRINT_ID FROM SYS_PRINT_NAME_TABLE"));
        for (existing->First(); !existing->Eof(); existing->Next())
            present.insert(existing->FieldByName(QStringLiteral("PRINT_ID"))->AsString());
        progress.SetProgressBar1(true);
        progress.XBThreadSetMax1(20);
        progress.XBThreadStart();
        int step = 0;
        for (const TEnrolPrintName& row : EnrolPrintNames()) {
            // The bar ends at 20 while there are 25 titles, so qMin holds it there from the 20th
            // on: row 21 gives qMin(21, 20) = 20. The step is counted before the skip, so titles
            // already present move the bar too.
            progress.XBThreadSetPosition1(qMin(++step, 20));
            if (present.contains(row.PrintId)) continue;
            query.XBQueryAppend();
            query.FieldByName(QStringLiteral("PRINT_ID"))->SetAsString(row.PrintId);
            query.FieldByName(QStringLiteral("PRINT_INDEX"))->SetAsString(row.PrintIndex);
            query.FieldByName(QStringLiteral("PRINT_NAME"))->SetAsString(row.PrintName);
            query.FieldByName(QStringLiteral("PRINT_TYPE"))->SetAsString(QStringLiteral("M"));
            query.XBQuerySave();
        }
    });
    // Discards a row begun but not saved. Cancel has its own guard, so that an error in it cannot
    // skip the close and the end of the progress window.
    if (failed) succeeded([&] { query.Cancel(); });
    query.XBQueryClose();
    progress.XBThreadStop();
    if (failed) ShowInfoMessage(QStringLiteral("报表建立过程发生错误"));
}

void TEnrolForm::writeShippedTemplates() {
    // The contents of the titles, their captions from the dictionaries just written.
    QList<TShippedTitle> titles;
    // Takes the whole title list, not only the rows writePrintNames added in this run.
    for (const TEnrolPrintName& row : EnrolPrintNames())
        titles.append({row.PrintId, row.PrintIndex, row.PrintName});
    // A failure is only reported: the caller goes on to the commit, and the set-up stands without
    // the templates that could not be written.
    if (!succeeded([&] { WriteShippedTemplates(TemplateFolder(), titles); }))
        ShowInfoMessage(QStringLiteral("报表建立过程发生错误"));
}

void TEnrolForm::CreateRoom() {
    const int trade = ChooseOf2(1, GeneralServiceCaption, ComputerServiceCaption, QStringLiteral("操作选择"));
    // 0 means that no trade was chosen. This return counts as success for Button_OkClick, so the
    // set-up is then committed without new dictionary entries.
    if (trade == 0) return;
    // The cast relies on the choice being numbered from 1 in the order of the captions passed, to
    // match GeneralService = 1 and ComputerService = 2.
    const auto t = TEnrolTrade(trade);
    // No catch here: an exception from either write must reach ui::guarded in Button_OkClick,
    // which leads to the undo. If the second dictionary fails, the rows of the first go with it.
    SeedFieldDictionary(ClientFieldDictionary, EnrolClientFieldRows(t));
    SeedFieldDictionary(ServerFieldDictionary, EnrolServerFieldRows(t));
}
