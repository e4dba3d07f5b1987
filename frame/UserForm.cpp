/*
 * Maintains the users on one tab and their rights for each program on the other. Both tabs work on
 * the same Query through DS, and the rights page takes the selected user from that query's current
 * row. A click in the user or program list leads through CheckSelect to checked_enabled, which
 * loads the boxes; a tick then goes through boxClicked to storeRight and is written at once,
 * without the save button. Updating and RightsShown keep ticks set while loading from being stored
 * as if the operator had made them.
 */
#include "frame/UserForm.h"

#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "controls/FindCondition.h"
#include "controls/FindSimpleDialog.h"
#include "controls/XBDBComboBox.h"
#include "controls/XBDBEdit.h"
#include "controls/XBDBLookupComboBox.h"
#include "controls/XBDBLookupListBox.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBPageControl.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "core/Messages.h"
#include "core/ProgressWindow.h"
#include "core/Settings.h"
#include "core/SqlFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "frame/Passwords.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Guard.h"
#include "reports/PrevForm.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kDatabase = db::ServerDatabaseName;
const QString kYes = QStringLiteral("是");
const QString kNo = QStringLiteral("否");

// Gives an empty string for a data set that is null, closed or empty and for an unknown field, so
// callers can compare without checking first. They cannot tell these cases from a blank value.
QString fieldText(TDataSet* ds, const QString& name) {
    if (!ds || !ds->Active() || ds->IsEmpty()) return QString();
    TField* f = ds->FindField(name);
    return f ? f->AsString() : QString();
}

TFieldsData descriptor(const QString& name, const QString& caption, const QString& type, bool visible,
                       const QString& findType = {}, bool required = false) {
    return FieldsDataOf(name, caption, type, findType, visible, required, visible ? 0 : -1);
}

TCheckData uniqueCheck(const QString& field, const QString& message) {
    TCheckData c;
    c.Fields[0].FieldName = field;
    c.Fields[0].ColumnName = field;
    c.Fields[0].DataType = QStringLiteral("C");
    // Ends at WHERE on purpose: the condition on the field has to be added when the check runs.
    c.SelectSql = QStringLiteral("SELECT USE_ID FROM SYS_USER_TABLE WHERE ");
    c.KeyField = field;
    c.Message = message;
    c.MustBeNew = true;
    return c;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& at) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    return l;
}

// A lookup of the rights page over `source`, shown and keyed by `field`. Tag 200: it takes
// choices while the users browse.
template <class Lookup>
Lookup* lookup(QWidget* page, const char* name, const QRect& at, TDataSource* source, const QString& field,
               std::function<void()> clicked) {
    auto* l = new Lookup(page);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(at);
    l->SetListSource(source);
    l->SetKeyField(field);
    l->SetListField(field);
    SetControlTag(l, ControlTags::AlwaysEditable);
    // The handler is moved into the lambda because the control outlives this call, and it runs
    // inside guarded so that an exception does not travel on into the event handling.
    l->OnClick = [clicked = std::move(clicked)](QObject*) { ui::guarded(clicked); };
    return l;
}

// What a box stands for: the rights columns its tick stores (by index of RightColumnNames), the
// one its tick is read from, and the program's column that offers it.
struct BoxRight {
    QList<int> stored;
    int read;
    QString offeredBy;
};
} // namespace

TUserForm::TUserForm(QWidget* owner) : TXBDForm(owner) {
    SetWindowHelpTopic(this, HelpTopics::Users);
    setObjectName(QStringLiteral("UserForm"));
    setWindowTitle(QStringLiteral("用户管理"));

    Query->SetTableName(QStringLiteral("SYS_USER_TABLE"));
    // The row is found by OLD_USE_ID, the key it had before the edit, so the statement still hits
    // the right row if USE_ID itself differs.
    UpdateSQL1->ModifySQL = QStringList{
        QStringLiteral("UPDATE SYS_USER_TABLE SET USE_ID = :USE_ID, USE_NAME = :USE_NAME, USE_PASSWORD = "
                       ":USE_PASSWORD, SYS_USER = :SYS_USER, STOP_RIGHT = :STOP_RIGHT, NOTE = :NOTE, "
                       "CREATE_NAME = :CREATE_NAME, CREATE_DATE = :CREATE_DATE, EDIT_NAME = :EDIT_NAME, "
                       "EDIT_DATE = :EDIT_DATE"),
        QStringLiteral("WHERE USE_ID = :OLD_USE_ID")};
    UpdateSQL1->InsertSQL = QStringList{
        QStringLiteral(
            "INSERT INTO SYS_USER_TABLE (USE_ID, USE_NAME, USE_PASSWORD, SYS_USER, STOP_RIGHT, NOTE, "
            "CREATE_NAME, CREATE_DATE, EDIT_NAME, EDIT_DATE)"),
        QStringLiteral(
            "VALUES (:USE_ID, :USE_NAME, :USE_PASSWORD, :SYS_USER, :STOP_RIGHT, :NOTE, :CREATE_NAME, "
            ":CREATE_DATE, :EDIT_NAME, :EDIT_DATE)")};
    UpdateSQL1->DeleteSQL =
        QStringList{QStringLiteral("DELETE FROM SYS_USER_TABLE WHERE USE_ID = :OLD_USE_ID")};
    // Tied to the post itself, so a row posted by another way than button_saveClick is normalised
    // too.
    Query->BeforePost = [this](TDataSet*) { QueryBeforePost(); };
    // The user's rights go with the user's row, in the same transaction.
    Query->BeforeDelete = [](TDataSet* ds) {
        // Runs before the row goes, while its USE_ID can still be read from the data set.
        TQuery rights;
        rights.SetDatabaseName(kDatabase);
        rights.SetSQL(QStringLiteral("DELETE FROM SYS_RIGHT_TABLE WHERE USE_ID = :USE_ID"));
        rights.ParamByName(QStringLiteral("USE_ID"))
            ->SetAsString(ds->FieldByName(QStringLiteral("USE_ID"))->AsString());
        rights.ExecSQL();
    };
    DS->OnStateChange = [this](TDataSource*) { DSStateChange(); };

    SYS_COMPOSE_TABLEQuery = new TQuery(this);
    SYS_COMPOSE_TABLEQuery->setObjectName(QStringLiteral("SYS_COMPOSE_TABLEQuery"));
    SYS_COMPOSE_TABLEQuery->SetDatabaseName(kDatabase);
    SYS_COMPOSE_TABLEQuery->SetSQL(QStringLiteral("SELECT  *  FROM  SYS_COMPOSE_TABLE "));
    SYS_PROGRAM_TABLEQuery = new TQuery(this);
    SYS_PROGRAM_TABLEQuery->setObjectName(QStringLiteral("SYS_PROGRAM_TABLEQuery"));
    SYS_PROGRAM_TABLEQuery->SetDatabaseName(kDatabase);
    // Depends on :COMPOSE_ID, so the constructor leaves this query closed;
    // XBDBComboBoxComposeClick opens it once a program group is chosen.
    SYS_PROGRAM_TABLEQuery->SetSQL(
        QStringLiteral("SELECT  *  FROM  SYS_PROGRAM_TABLE   WHERE COMPOSE_ID = :COMPOSE_ID"));
    // The data sets of the rights page are the window's own bookkeeping: closing is never refused
    // for them.
    SYS_COMPOSE_TABLEQuery->SetTag(1);
    SYS_PROGRAM_TABLEQuery->SetTag(1);
    ComposeSource = new TDataSource(this);
    ComposeSource->SetDataSet(SYS_COMPOSE_TABLEQuery);
    ProgramSource = new TDataSource(this);
    ProgramSource->SetDataSet(SYS_PROGRAM_TABLEQuery);

    FindSimpleFormDialog = new TFindSimpleFormDialog(this);
    FindSimpleFormDialog->setObjectName(QStringLiteral("FindSimpleFormDialog"));

    PageControl1 = new TXBPageControl(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(PageControl1);
    // The order counts: buildDescriptors hands the field list to DBGrid1, which buildUserPage
    // creates, and to FindSimpleFormDialog, created above.
    buildUserPage();
    buildRightsPage();
    buildDescriptors();

    Buttons->SetOnClick(button_find, [this](QObject* s) { button_findClick(s); });
    Buttons->SetOnClick(button_print, [this](QObject* s) { button_printClick(s); });

    Query->XBQueryOpen();
    SYS_COMPOSE_TABLEQuery->Open();
    PageControl1->SetDataSource(1, DS);
    PageControl1->XBPageControlHookChanging();
    // Stops at WHERE because button_findClick puts the condition and then OrderByText behind it.
    // FindTableName below is the same list without a condition, used when all users are asked for.
    UserSelectText = QStringLiteral("SELECT * FROM SYS_USER_TABLE WHERE ");
    OrderByText = QStringLiteral(" ORDER BY USE_ID");
    FindSimpleFormDialog->FindTableName = QStringLiteral("SELECT * FROM SYS_USER_TABLE   ") + OrderByText;
    // Chosen before the signal is connected, so PageControl1Change does not run while the window
    // is still being built.
    PageControl1->setCurrentWidget(SheetUser);
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int index) { ui::guarded([&] { PageControl1Change(index); }); });
}

TUserForm::~TUserForm() {
    // Called here because the members of this class still exist; once this body ends, only the
    // base class part is left to work with.
    BeforeDestruction();
}

void TUserForm::buildUserPage() {
    SheetUser = new QWidget;
    SheetUser->setObjectName(QStringLiteral("SheetUser"));
    PageControl1->addTab(SheetUser, QStringLiteral("用户列表"));
    auto* strip = new QFrame(SheetUser);
    strip->setObjectName(QStringLiteral("Panel2"));
    strip->setFixedHeight(34);
    auto edit = [strip](const char* name, const QString& field, const QRect& at) {
        auto* e = new TXBDBEdit(strip);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(at);
        e->SetDataField(field);
        return e;
    };
    label(strip, QStringLiteral("用户编号"), QRect(6, 9, 52, 16));
    XBDBEdit1 = edit("XBDBEdit1", QStringLiteral("USE_ID"), QRect(60, 6, 70, 21));
    XBDBEdit1->SetDataSource(DS);
    // Turns letters into capitals as they are typed. Text that arrives without a key press, such
    // as by pasting, is converted in QueryBeforePost.
    XBDBEdit1->OnKeyPress = [](QObject*, QChar& key) { key = key.toUpper(); };
    // Adding and editing start in the first box of the strip.
    Query->ActiveControl = XBDBEdit1->objectName();
    label(strip, QStringLiteral("用户姓名"), QRect(140, 9, 52, 16));
    XBDBEdit2 = edit("XBDBEdit2", QStringLiteral("USE_NAME"), QRect(194, 6, 140, 21));
    XBDBEdit2->SetDataSource(DS);
    label(strip, QStringLiteral("用户状态"), QRect(344, 9, 52, 16));
    XBDBComboBox1 = new TXBDBComboBox(strip);
    XBDBComboBox1->setObjectName(QStringLiteral("XBDBComboBox1"));
    // The list is closed to free text because button_saveClick compares the state literally with
    // "停用" and new rows are given "有效".
    XBDBComboBox1->setEditable(false);
    XBDBComboBox1->addItems({QStringLiteral("有效"), QStringLiteral("停用")});
    XBDBComboBox1->setGeometry(398, 6, 70, 21);
    XBDBComboBox1->SetDataSource(DS);
    XBDBComboBox1->SetDataField(QStringLiteral("STOP_RIGHT"));
    label(strip, QStringLiteral("备注"), QRect(478, 9, 28, 16));
    XBDBEdit3 = edit("XBDBEdit3", QStringLiteral("NOTE"), QRect(508, 6, 226, 21));
    XBDBEdit3->SetDataSource(DS);

    DBGrid1 = new TXBNDBGrid(SheetUser);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->KeepHundredRows = true;
    DBGrid1->SetDataSource(DS);
    Query->DBNGride = DBGrid1;
    auto* layout = new QVBoxLayout(SheetUser);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addWidget(DBGrid1, 1);
}

void TUserForm::buildRightsPage() {
    SheetUserRight = new QWidget;
    SheetUserRight->setObjectName(QStringLiteral("SheetUserRight"));
    PageControl1->addTab(SheetUserRight, QStringLiteral("用户权限"));
    QWidget* page = SheetUserRight;

    label(page, QStringLiteral("用户列表"), QRect(10, 6, 120, 16));
    XBDBListBoxUser = lookup<TXBDBLookupListBox>(page, "XBDBListBoxUser", QRect(10, 24, 160, 280), DS,
                                                 QStringLiteral("USE_NAME"), [this] {
                                                     UserClicked = true;
                                                     CheckSelect();
                                                 });
    label(page, QStringLiteral("程序组"), QRect(184, 6, 120, 16));
    XBDBComboBoxCompose =
        lookup<TXBDBLookupComboBox>(page, "XBDBComboBoxCompose", QRect(184, 24, 200, 22), ComposeSource,
                                    QStringLiteral("COMPOSE_NAME"), [this] { XBDBComboBoxComposeClick(); });
    label(page, QStringLiteral("程序列表"), QRect(184, 52, 120, 16));
    XBDBListBoxProgram = lookup<TXBDBLookupListBox>(page, "XBDBListBoxProgram", QRect(184, 70, 200, 234),
                                                    ProgramSource, QStringLiteral("PROGRAM_NAME"), [this] {
                                                        ProgramClicked = true;
                                                        CheckSelect();
                                                    });

    Panel6 = new QFrame(page);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setGeometry(398, 24, 330, 280);
    Panel6->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SpeedButton3 = new QToolButton(Panel6);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("全选"));
    SpeedButton3->setGeometry(16, 12, 70, 25);
    SpeedButton4 = new QToolButton(Panel6);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setText(QStringLiteral("反选"));
    SpeedButton4->setGeometry(96, 12, 70, 25);
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton3Click(); }); });
    connect(SpeedButton4, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton4Click(); }); });
    auto* group = new QGroupBox(QStringLiteral("权限"), Panel6);
    group->setGeometry(16, 48, 298, 216);
    int top = 24;
    // `top` is captured by reference and grows with each call, so the boxes stand 30 apart: CB1 at
    // 24, CB2 at 54, CB5 at 144. The order of the calls below is therefore the order on screen.
    auto box = [group, &top](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, group);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(24, top, 200, 20);
        top += 30;
        return b;
    };
    CB1 = box("CB1", QStringLiteral(" 编辑"));
    CB2 = box("CB2", QStringLiteral(" 浏览"));
    CB3 = box("CB3", QStringLiteral(" 打印"));
    CB4 = box("CB4", QStringLiteral(" 审核"));
    CB5 = box("CB5", QStringLiteral(" 管理"));
    CB6 = box("CB6", QStringLiteral(" 资料"));
    // Hidden but kept in the loops over the boxes, where it holds index 5 of rightOf.
    CB6->hide();
    // toggled fires for setChecked in code as well as for a mouse click. The two select buttons
    // rely on this to store their changes, and for the same reason loading has to set Updating
    // first.
    for (QCheckBox* b : {CB1, CB2, CB3, CB4, CB5, CB6})
        connect(b, &QCheckBox::toggled, this, [this, b] { ui::guarded([&] { boxClicked(b); }); });
    // Nothing can be ticked until checked_enabled has a user and a program to store the rights
    // for.
    Panel6->setEnabled(false);

    const QStringList help{
        QStringLiteral("1. 审核权限可以改变资料的状态；管理权限可以修改和删除其他用户输入的事务提醒。"),
        QStringLiteral("2. 状态是已审核的客户资料和已完工售后派工资料不能修改和删除。"),
        QStringLiteral(
            "4. 授权方法： 先用鼠标点击一个用户(该用户名称上必须出现蓝道)，再在程序组下拉框中选择一个程序组，"
            "在程序列表中用鼠标点击"),
        QStringLiteral("一个程序名称(该程序名称上必须出现蓝道)，最后再用鼠标点击旁边的操作权限，")};
    for (int i = 0; i < help.size(); ++i) {
        QLabel* l = label(page, help[i], QRect(10, 312 + i * 18, 730, 16));
        l->setStyleSheet(QStringLiteral("color: red;"));
    }
}

void TUserForm::buildDescriptors() {
    FieldsArray = {
        descriptor(QStringLiteral("USE_ID"), QStringLiteral("用户编号"), QStringLiteral("C"), true,
                   QStringLiteral("T"), true),
        descriptor(QStringLiteral("USE_NAME"), QStringLiteral("用户姓名"), QStringLiteral("C"), true,
                   QStringLiteral("T"), true),
        descriptor(QStringLiteral("SYS_USER"), QStringLiteral("是否系统用户"), QStringLiteral("C"), false),
        descriptor(QStringLiteral("STOP_RIGHT"), QStringLiteral("用户状态"), QStringLiteral("C"), true,
                   QStringLiteral("B"), true),
        descriptor(QStringLiteral("NOTE"), QStringLiteral("备注"), QStringLiteral("C"), true),
        descriptor(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), QStringLiteral("C"), true),
        descriptor(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), QStringLiteral("D"), true),
        descriptor(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), QStringLiteral("C"), true),
        descriptor(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), QStringLiteral("D"), true),
        descriptor(QStringLiteral("USE_PASSWORD"), QStringLiteral("用户口令"), QStringLiteral("C"), false),
    };
    // Index 3 is STOP_RIGHT. A descriptor inserted before it would hand this choice list to a
    // different field.
    FieldsArray[3].FindParam = QStringLiteral("有效;停用");
    // The name has to be unique as well as the identifier, because the user list on the rights
    // page is keyed by USE_NAME.
    CheckArray = {uniqueCheck(QStringLiteral("USE_ID"), QStringLiteral("用户编号重复")),
                  uniqueCheck(QStringLiteral("USE_NAME"), QStringLiteral("用户姓名重复"))};
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->XBQuerySetCheckData(&CheckArray);
    DBGrid1->SetGridFieldsData(&FieldsArray);
    FindSimpleFormDialog->SetSimpleFindFields(FieldsArray);
}

// Trims the setting, keeps at most ten characters and falls back to a built-in value when nothing
// is left. QueryBeforePost stores the hash of this result and button_saveClick shows the text, so
// both must get it from here to agree.
QString TUserForm::NewUserPassword() {
    const QString stored = ReadSettingText(QStringLiteral("NewUserPassword")).trimmed().left(10);
    return stored.isEmpty() ? QStringLiteral("947") : stored;
}

// The tables whose rows belong to a user through USE_ID. removeOrphanRows is the one that walks
// the list, so a new table with per-user rows needs an entry here or its rows outlive their user.
// The list is built on the first call and shared afterwards.
const QStringList& TUserForm::PerUserTables() {
    static const QStringList tables{
        QStringLiteral("SYS_RIGHT_TABLE"),
        QStringLiteral("SYS_AWAKE_TABLE"),
        QStringLiteral("SYS_CLIENT_DBGRID_TABLE"),
        QStringLiteral("SYS_SELECT_CLIENT_TABLE"),
        QStringLiteral("SYS_SELECT_CLIENT_FILE_TABLE"),
        QStringLiteral("SYS_SELECT_CLIENT_PICTURE_TABLE"),
        QStringLiteral("SYS_SHOW_CLIENT_ENDPRODUCT_TABLE"),
        QStringLiteral("SYS_CLIENT_SERVER_TABLE"),
        QStringLiteral("SYS_SUM_CLIENT_SERVER_TABLE"),
        QStringLiteral("SYS_CLIENT_SELL_DBGRID_SUM1_TABLE"),
        QStringLiteral("SYS_CLIENT_SELL_DBGRID_SUM2_TABLE"),
        QStringLiteral("SYS_CLIENT_DEMAND_TABLE"),
        QStringLiteral("SYS_SELECT_CLIENT_DEMAND_TABLE"),
        QStringLiteral("SYS_SELECT_CLIENT_DEMAND_FILE_TABLE"),
        QStringLiteral("SYS_CLIENT_DEMAND_QUERY_TABLE"),
        QStringLiteral("SYS_CLIENT_TRUCK_TABLE"),
        QStringLiteral("SYS_SELECT_CLIENT_TRUCK_TABLE"),
        QStringLiteral("SYS_SELECT_CLIENT_TRUCK_FILE_TABLE"),
        QStringLiteral("SYS_CLIENT_TRUCK_QUERY_TABLE"),
        QStringLiteral("SYS_QUERY_TRUCK_TABLE"),
        QStringLiteral("SYS_CLIENT_AWAKE_TABLE"),
        QStringLiteral("SYS_SELECT_CLIENT_AWAKE_TABLE"),
        QStringLiteral("SYS_EMPLOYEE_DBGRID_TABLE"),
        QStringLiteral("SYS_SELECT_EMPLOYEE_FILE_TABLE"),
        QStringLiteral("SYS_SELECT_EMPLOYEE_PICTURE_TABLE"),
    };
    return tables;
}

void TUserForm::FormShow() {
    TXBDForm::FormShow();
    FindSimpleFormDialog->ColorOnFocus = AppFocusColor;
    FindSimpleFormDialog->ColorNotOnFocus = AppEditColor;
    FindSimpleFormDialog->Color = AppEditColor;
    // Inside this window each right is granted; nothing here looks up what the logged-on user may
    // do, so that has to be settled before the window is opened.
    Rights.AddRight = Rights.EditRight = Rights.DeleteRight = Rights.BrowseRight = Rights.PrintRight = true;
    DS->RightAdd = DS->RightEdit = DS->RightDelete = DS->RightPrint = true;
    for (QToolButton* b : {button_add, button_edit, button_delete, button_print})
        b->setEnabled(true);

    // The password itself is set, as its hash, when the new row is stored.
    InsertArray = {FixedInsertData(QStringLiteral("CREATE_NAME"), UserName),
                   FixedInsertData(QStringLiteral("CREATE_DATE"), Today),
                   FixedInsertData(QStringLiteral("STOP_RIGHT"), QStringLiteral("有效")),
                   FixedInsertData(QStringLiteral("SYS_USER"), kNo)};
    // This array and InsertArray are assigned anew on each showing, so they follow a change of
    // UserName or Today between two showings.
    EditArray = {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
    Query->XBQuerySetInsertData(&InsertArray);
    Query->XBQuerySetEditData(&EditArray);
}

void TUserForm::FormClose() {
    TXBDForm::FormClose();
    // Deleting a user removes just the rights along with the row; what the user owned in the other
    // tables waits until the window closes.
    removeOrphanRows();
}

// Works by absence and not by a list of deleted users: a row goes when its USE_ID is not in
// SYS_USER_TABLE, whichever session left it behind. While there are users, a row whose own USE_ID
// is null stays, because NOT IN is not true for null.
void TUserForm::removeOrphanRows() {
    // A table missing from this database is skipped.
    for (const QString& table : PerUserTables())
        ExecSqlFormat(
            kDatabase,
            QStringLiteral("DELETE FROM %1 WHERE USE_ID NOT IN (SELECT USE_ID FROM SYS_USER_TABLE)"),
            {table});
}

// Takes the texts from the edit boxes and writes them to the fields, for example " abc " as "ABC".
// It runs twice in a save by button, once before the checks and once at the post; the second run
// gives the same texts and, for a new row, merely replaces the hash by a fresh one of the same
// password.
void TUserForm::QueryBeforePost() {
    Query->FieldByName(QStringLiteral("USE_ID"))->SetAsString(XBDBEdit1->text().trimmed().toUpper());
    Query->FieldByName(QStringLiteral("USE_NAME"))->SetAsString(XBDBEdit2->text().trimmed());
    // Every new user gets the new-user password, stored as its own salted hash.
    if (Query->State() == TDataSetState::dsInsert)
        Query->FieldByName(QStringLiteral("USE_PASSWORD"))->SetAsString(HashPassword(NewUserPassword()));
}

void TUserForm::DSStateChange() {
    // While a row is edited the arrow keys stay in the status list.
    XBChild->Options = XBIsEditing(Query) ? TMoveOptions(moEnter) : TMoveOptions(moEnter | moUpDn);
}

void TUserForm::button_addClick(QObject* Sender) {
    TXBDForm::button_addClick(Sender);
    // Kept for button_saveClick, which needs to know after the post that the row was new, when the
    // query's state no longer shows it.
    Adding = true;
}

void TUserForm::button_editClick(QObject* Sender) {
    TXBDForm::button_editClick(Sender);
    // The identifier of an existing user cannot change.
    if (XBIsEditing(Query)) {
        // Editing may not have started, hence the test above. The browse colour is set for the
        // plain, the kept and the focused state, so that the box looks locked whether or not it
        // has the focus.
        XBDBEdit1->SetReadOnly(true);
        XBDBEdit1->SetColor(AppBrowseColor);
        XBDBEdit1->SetKeptColor(AppBrowseColor);
        XBDBEdit1->SetColorOnFocus(AppBrowseColor);
        // Typing goes to the first box that takes it.
        if (focusWidget() == XBDBEdit1) XBDBEdit2->setFocus();
    }
}

void TUserForm::button_saveClick(QObject* Sender) {
    TXBQuery& q = XBOpenQuery(Query);
    if (!XBIsEditing(&q)) return;
    // The controls hand their text to the fields first.
    if (!q.ControlsDisabled()) emit q.updateRecordRequested();
    // Reads the fields, so it must come after the controls have handed over their text. A system
    // user set to "停用" is put back to "有效" and the save goes on with the other changes.
    if (q.FieldByName(QStringLiteral("SYS_USER"))->AsString() == kYes &&
        q.FieldByName(QStringLiteral("STOP_RIGHT"))->AsString() == QStringLiteral("停用")) {
        ShowInfoMessage(QStringLiteral("该用户是系统管理员,不能被停用"));
        q.FieldByName(QStringLiteral("STOP_RIGHT"))->SetAsString(QStringLiteral("有效"));
    }
    // Trimmed before the checks, so that " abc " is checked as the "ABC" it is stored as.
    QueryBeforePost();
    // The base class does the checks and the post, so what it is to see has to be in the fields by
    // now.
    TXBDForm::button_saveClick(Sender);
    if (Adding) ShowInfoMessage(QStringLiteral("新用户的口令是: ") + NewUserPassword() + QStringLiteral(" "));
    Adding = false;
}

void TUserForm::button_deleteClick(QObject* Sender) {
    TXBQuery& q = XBOpenQuery(Query);
    if (q.IsEmpty()) return;
    // System users are what logOn in Startup.cpp counts: with none left, the next start would open
    // the set-up window instead of the logon window.
    if (q.FieldByName(QStringLiteral("SYS_USER"))->AsString() == kYes) {
        ShowInfoMessage(QStringLiteral("该用户是系统管理员，不能被删除"));
        return;
    }
    TXBDForm::button_deleteClick(Sender);
}

void TUserForm::button_findClick(QObject*) {
    if (!FindSimpleFormDialog->ExecuteSimpleFindDialog()) return;
    TXBQuery& q = XBOpenQuery(Query);
    // When all users are asked for there is no condition to build, and the full list statement is
    // used as it stands.
    if (FindSimpleFormDialog->GetSimpleFindAllData()) {
        ShowFoundCount(q, FindSimpleFormDialog->FindTableName);
        return;
    }
    QString condition;
    FindSimpleFormDialog->GetSimpleFindCondition(condition);
    const QString statement = UserSelectText + condition + OrderByText;
    // The query is closed before its text changes, and the values are bound after SetSQL because
    // the parameters belong to the new statement. With a condition such as "USE_ID = :FIND1" the
    // statement ends in "WHERE USE_ID = :FIND1 ORDER BY USE_ID".
    q.XBQueryClose();
    q.SetSQL(statement);
    BindFindParams(q, FindSimpleFormDialog->GetSimpleFindParams());
    ShowFoundCount(q, statement);
}

void TUserForm::button_printClick(QObject*) {
    XBOpenQuery(Query);
    RepUser.Title = QStringLiteral("用户列表");
    // The report gets the grid's own query, so after a find it lists the users found and not the
    // whole table.
    RepUser.DataSet = Query;
    RepUser.Columns = {{QStringLiteral("用户编号"), QStringLiteral("USE_ID"), 25},
                       {QStringLiteral("用户姓名"), QStringLiteral("USE_NAME"), 40},
                       {QStringLiteral("用户状态"), QStringLiteral("STOP_RIGHT"), 20},
                       {QStringLiteral("备注"), QStringLiteral("NOTE"), 60},
                       {QStringLiteral("注册日期"), QStringLiteral("CREATE_DATE"), 30}};
    RepUser.TitleFont = QFont(QStringLiteral("宋体"), 16);
    RepUser.BodyFont = QFont(QStringLiteral("宋体"), 10);
    RepUser.PrintDate = Today;
    RepUser.LinesPerPage = 38;
    RepUserPreview();
}

// Works on what button_printClick has just put into RepUser, so it has to be called after that.
// The export has its own column list: CREATE_DATE is headed "注册日期" on paper and "建档日期" in the
// export, so a column added to one must be added to the other.
void TUserForm::RepUserPreview() {
    TListReportPreview preview;
    preview.Report = RepUser;
    preview.ExportFields = {{QStringLiteral("USE_ID"), QStringLiteral("用户编号")},
                            {QStringLiteral("USE_NAME"), QStringLiteral("用户姓名")},
                            {QStringLiteral("STOP_RIGHT"), QStringLiteral("用户状态")},
                            {QStringLiteral("NOTE"), QStringLiteral("备注")},
                            {QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期")}};
    preview.ExportTitle = RepUser.Title;
    preview.ExportRowNumbers = true;
    ShowInPrevForm(preview);
}

void TUserForm::PageControl1Change(int index) {
    // Compares the page itself and not its number, so the tabs can change places without touching
    // this method.
    const bool users = PageControl1->widget(index) == SheetUser;
    button_add->setEnabled(users && Rights.AddRight);
    button_edit->setEnabled(users && Rights.AddRight);
    button_delete->setEnabled(users && Rights.AddRight);
    button_save->setEnabled(false);
    button_cancel->setEnabled(false);
    button_find->setEnabled(users);
    button_print->setEnabled(users && Rights.PrintRight);
}

// ---- rights page ----

namespace {
// `box` must be 0 to 5, counted from CB1 to CB6, as it is not checked. The callers build their own
// arrays in that same order, so a box moved in one place has to move in all of them.
const BoxRight& rightOf(int box) {
    // CB1 to CB6. The " 编辑" tick is the right to add, edit and delete, which the base windows
    // check separately; the hidden " 资料" box is therefore never offered on its own.
    static const BoxRight rights[6] = {
        {{0, 1, 2}, 0, QStringLiteral("ADD_RIGHT")}, {{3}, 3, QStringLiteral("BROWSE_RIGHT")},
        {{4}, 4, QStringLiteral("PRINT_RIGHT")},     {{5}, 5, QStringLiteral("VERIFY_RIGHT")},
        {{6}, 6, QStringLiteral("CURRENCY_RIGHT")},  {{1}, 1, QString()}};
    return rights[box];
}
} // namespace

// CB2 comes after CB1, CB3 and CB4 because boxClicked will not let it go off while one of those is
// ticked. Handled last, it is judged by their new state and not by their old one.
QList<QCheckBox*> TUserForm::boxesInSelectOrder() const {
    return {CB1, CB3, CB4, CB2, CB5, CB6};
}

void TUserForm::XBDBComboBoxComposeClick() {
    if (XBDBComboBoxCompose->currentIndex() < 0) {
        checked_cancel();
        return;
    }
    // The new group takes effect only when the query is opened again with the changed parameter.
    SYS_PROGRAM_TABLEQuery->Close();
    SYS_PROGRAM_TABLEQuery->ParamByName(QStringLiteral("COMPOSE_ID"))
        ->SetAsInteger(SYS_COMPOSE_TABLEQuery->FieldByName(QStringLiteral("COMPOSE_ID"))->AsInteger());
    SYS_PROGRAM_TABLEQuery->Open();
    if (!SelectedUserId.isEmpty() && !SelectedComposeId.isEmpty() && !SelectedProgramId.isEmpty())
        checked_enabled();
    else
        checked_cancel();
    // Comes last because it judges the reopened program list: once both lists have been clicked,
    // it takes over the new selection, or clears and locks the boxes when no program row is
    // selected.
    CheckSelect();
}

void TUserForm::CheckSelect() {
    // Each list must have been clicked at least once. Without this, the first click on a user
    // would already unlock the boxes for whatever program row happened to be current.
    if (!UserClicked || !ProgramClicked) return;
    if (XBDBListBoxUser->currentRow() < 0 || XBDBListBoxProgram->currentRow() < 0) {
        checked_cancel();
        return;
    }
    const QString user = fieldText(Query, QStringLiteral("USE_ID"));
    const QString compose = fieldText(SYS_COMPOSE_TABLEQuery, QStringLiteral("COMPOSE_ID"));
    const QString program = fieldText(SYS_PROGRAM_TABLEQuery, QStringLiteral("PROGRAM_ID"));
    // A click on the row already selected changes none of the three identifiers, so the rights are
    // not read again.
    if (user == SelectedUserId && compose == SelectedComposeId && program == SelectedProgramId) return;
    SelectedUserId = user;
    SelectedComposeId = compose;
    SelectedProgramId = program;
    checked_enabled();
}

void TUserForm::checked_enabled() {
    QCheckBox* const boxes[6] = {CB1, CB2, CB3, CB4, CB5, CB6};
    // Clearing the boxes fires toggled, and RightsShown can still be true from the selection
    // before. Without Updating, boxClicked would store "否" for each tick that is only being wiped
    // from the screen.
    Updating = true;
    for (QCheckBox* b : {CB1, CB2, CB3, CB4, CB5, CB6})
        b->setChecked(false);
    Panel6->setEnabled(true);
    for (int i = 0; i < 6; ++i) {
        const QString offered = rightOf(i).offeredBy;
        // A box can be used when the program's row has "是" in its column: with ADD_RIGHT "是" and
        // PRINT_RIGHT "否", CB1 is enabled and CB3 is not.
        boxes[i]->setEnabled(!offered.isEmpty() && fieldText(SYS_PROGRAM_TABLEQuery, offered) == kYes);
    }
    Updating = false;
    // Stays false until the stored rights are loaded. A return through one of the messages below
    // thus leaves boxes whose ticks are not stored.
    RightsShown = false;
    if (SelectedUserId.trimmed().isEmpty()) return ShowInfoMessage(QStringLiteral("用户编号为空"));
    if (SelectedComposeId.trimmed().isEmpty()) return ShowInfoMessage(QStringLiteral("程序组编号为空"));
    if (SelectedProgramId.trimmed().isEmpty()) return ShowInfoMessage(QStringLiteral("程序编号为空"));
    SelectedUserId = fieldText(Query, QStringLiteral("USE_ID"));
    for (int i = 0; i < 6; ++i) {
        QCheckBox* b = boxes[i];
        if (!b->isEnabled()) continue;
        // Declared anew for each box, so a read that sets nothing leaves it empty and the box
        // unticked, instead of passing on the answer of the box before.
        QString value;
        XBChild->XBChildReadRight(SelectedUserId, SelectedComposeId.toInt(), value, rightOf(i).read,
                                  SelectedProgramId.toInt());
        // Ticks read back are not stored again.
        Updating = true;
        b->setChecked(value == kYes);
        Updating = false;
    }
    RightsShown = true;
}

void TUserForm::checked_cancel() {
    Updating = true;
    // Locks the panel as a whole, so the boxes cannot be used although each is enabled again
    // below; checked_enabled sets them one by one for the next program.
    Panel6->setEnabled(false);
    for (QCheckBox* b : {CB1, CB2, CB3, CB4, CB5, CB6}) {
        b->setEnabled(true);
        b->setChecked(false);
    }
    Updating = false;
}

void TUserForm::storeRight(QCheckBox* box) {
    const int i = QList<QCheckBox*>{CB1, CB2, CB3, CB4, CB5, CB6}.indexOf(box);
    // An unticked box is written too, as "否", and does not delete anything.
    const QString value = box->isChecked() ? kYes : kNo;
    const QString user = fieldText(Query, QStringLiteral("USE_ID"));
    // CB1 writes the columns 0, 1 and 2 with the same value, while CB3 writes column 4 alone.
    for (int index : rightOf(i).stored)
        XBChild->XBChildSaveRight(user, SelectedComposeId.toInt(), value, index, SelectedProgramId.toInt());
}

void TUserForm::boxClicked(QCheckBox* box) {
    if (!RightsShown || Updating) return;
    // CB2 is handled apart because it depends on the others: while CB1, CB3 or CB4 is ticked,
    // unticking it is turned back and "否" is not stored.
    if (box == CB2) {
        // Browsing comes with editing, printing and auditing.
        if ((CB1->isChecked() || CB3->isChecked() || CB4->isChecked()) && !CB2->isChecked()) {
            CB2->setChecked(true); // stores through this handler again
            return;
        }
        storeRight(CB2);
        return;
    }
    storeRight(box);
    // Ticking CB2 sends its own signal, which comes back here and stores the browse right: CB3
    // ticked alone stores column 4, then column 3. If CB2 is ticked already there is no signal and
    // no second write. Unticking CB1, CB3 or CB4 leaves browsing as it is.
    if ((box == CB1 || box == CB3 || box == CB4) && box->isChecked()) CB2->setChecked(true);
}

// Ticks what the program offers and unticks the rest. Each box that really changes is stored
// through its toggled signal, so there is no separate save.
void TUserForm::SpeedButton3Click() {
    for (QCheckBox* b : boxesInSelectOrder())
        b->setChecked(b->isEnabled());
}

// With CB1 to CB4 all ticked, CB1, CB3 and CB4 go off first and CB2 can follow. With all four off,
// CB1 going on already ticks CB2; its own turn then unticks it, and boxClicked puts it back, so
// browsing ends ticked along with the others.
void TUserForm::SpeedButton4Click() {
    for (QCheckBox* b : boxesInSelectOrder())
        if (b->isEnabled()) b->setChecked(!b->isChecked());
}
