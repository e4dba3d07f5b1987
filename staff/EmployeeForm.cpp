/*
 * Shows the employees of the department chosen in the tree, with columns for display, search and
 * print taken from the field dictionary. The constructor prepares the query, its department
 * lookup, the cascade deletion and the grid before it loads the dictionary; the overrides below
 * supply the node condition, the column order and the rules. Adding, changing and viewing share
 * one modal record window, which works on this window's own query. Moving an employee to another
 * department skips that window and saves the row directly. Documents and pictures open in modal
 * lists for the current employee.
 */
#include "staff/EmployeeForm.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "controls/FindFormDialog.h"
#include "controls/SharedDialogs.h"
#include "controls/ValueListPickers.h"
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/ConditionBuilders.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "records/CascadeDeletion.h"
#include "records/ListGrid.h"
#include "records/TreeListLayout.h"
#include "reports/SelectPrintTableForm.h"
#include "staff/DeptForm.h"
#include "staff/EditEmployeeForm.h"
#include "staff/EmployeeAttachmentKinds.h"
#include "staff/EmployeeFieldDictionary.h"
#include "staff/EmployeeGridColumns.h"
#include "staff/EmployeeTable.h"
#include "staff/SelectDeptForm.h"
#include "staff/SelectEmployeeFileForm.h"
#include "staff/SelectEmployeePictureForm.h"
#include "staff/SetEmployeeFieldForm.h"

#include <QEvent>
#include <QFrame>
#include <QScopeGuard>
#include <QToolButton>

namespace {
const QString kRoot = QStringLiteral("G001");
enum Command { AddCommand, EditCommand, ShowCommand };

// An empty code gives an empty path without a lookup.
QString companyPath(const QString& code) {
    QString path;
    if (!code.isEmpty()) CompanyPathName(code, path);
    return path;
}

// The documents and pictures go with their employee, and so do their stored copies.
QList<TOwnedRows> ownedRows() {
    const TAttachmentKind& documents = EmployeeDocumentKind();
    const TAttachmentKind& pictures = EmployeePictureKind();
    // The copies of rows whose employee went before go too.
    const QString employees = QStringLiteral("XB_EMPLOYEE_TABLE");
    return {{documents.TableName, QStringLiteral("该员工的电子文档记录删除过程发生错误"),
             documents.RecordIdColumn, documents.TitleColumn, employees, TOwnCopies::Removed},
            {pictures.TableName, QStringLiteral("该员工的图片记录删除过程发生错误"), pictures.RecordIdColumn,
             pictures.TitleColumn, employees, TOwnCopies::Removed}};
}
} // namespace

// The rules live as long as the window, because the record window is given a pointer to their
// Checks. The picker stays null until the first move and is then kept for later ones.
struct TEmployeeForm::Private {
    TEmployeeQueryRules rules;
    std::unique_ptr<TSelectDeptForm> deptPicker;
};

namespace {
// Called while the base class is still being constructed, so it has to remain a free function that
// uses no member of the window. CompanyName is read at that moment.
TTreeListSpec employeeList() {
    TTreeListSpec s;
    s.DictionaryTable = EmployeeFieldDictionary.Table;
    s.Select = QStringLiteral("SELECT * FROM XB_EMPLOYEE_TABLE ");
    s.DefaultOrder = EmployeeDefaultOrder;
    for (const char* n :
         {"EMPLOYEE_ID", "EMPLOYEE_NAME", "CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"})
        s.ShownFields << QLatin1String(n);
    s.RootCaption = CompanyName;
    s.FindCaption = QStringLiteral("员工资料");
    s.FindTable = EmployeeTableName;
    s.ConditionWidth = 782;
    return s;
}
} // namespace

TEmployeeForm::TEmployeeForm(QWidget* owner)
    : TTreeListForm(owner, employeeList()), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("EmployeeForm"));
    setWindowTitle(QStringLiteral("员工资料录入编辑窗口"));
    ComposeName = QStringLiteral("基本数据录入编辑");
    ProgramName = QStringLiteral("公司员工录入编辑");

    // The list has no open edits for the user to save or cancel: records are changed in the record
    // window, and a move saves itself. The check button serves as the move button here.
    button_save->setVisible(false);
    button_cancel->setVisible(false);
    Button_Other->setText(QStringLiteral("设 置"));
    button_check->setText(QStringLiteral("移动"));
    for (QToolButton* b : {button_First, button_Prior, button_next, button_Last, Button_Other, button_check})
        b->setVisible(true);
    WireFormButtons(Buttons, DS,
                    {{Button_Other, &TXBDataSource::ButtonOther, 0,
                      MemberHandler(this, &TEmployeeForm::Button_OtherClick)},
                     {button_print, nullptr, 0, MemberHandler(this, &TEmployeeForm::button_printClick)}});

    SpeedButton3 = List().AddBarButton("SpeedButton3", QStringLiteral("相关图片资料"));
    SpeedButton2 = List().AddBarButton("SpeedButton2", QStringLiteral("相关电子文档资料"));
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton3Click(); }); });

    // Has to exist before DeclareEmployeeQueryFields, which is given this lookup for the query's
    // fields.
    QyCompany = NewDepartmentLookup(this);

    // Read before the query is set up, since the numbering choice is one of its arguments;
    // ListShowing uses the same value again for the insert data.
    AutoEmployeeId = IsSettingOn(EmployeeNumberingSetting);
    SetupEmployeeQuery(*Query, d->rules, AutoEmployeeId);
    DeclareEmployeeQueryFields(*Query, QyCompany);
    // The list of owned rows is handed over as a function, so it is described when the cascade
    // asks for it.
    InstallCascadeDeletion(*Query, QStringLiteral("EMPLOYEE_RECORD_ID"), ownedRows);
    // The grid is given the address of FieldsArray, which is why ResetEmployeeGridColumns assigns
    // to that member and does not replace it with another list.
    SetupListGrid(*DBGrid1, &FieldsArray, QStringLiteral("EmployeeForm"),
                  QStringLiteral("SYS_EMPLOYEE_DBGRID_TABLE"));
    DBGrid1->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGrid1DblClick(); }); };

    // Value and id are passed on by reference, so what the user picks in findPopup reaches the
    // find dialog.
    FindFormDialog->PopupWindow = [this](QString& value, QString& id, QString& fieldName,
                                         QVariantList& params) { findPopup(value, id, fieldName, params); };

    // Comes last, when the query, its fields and the grid are ready. The seeding function goes
    // along for a dictionary that has no rows yet.
    LoadDictionary(SeedEmployeeFieldTable);
}

// Defined here because the deletion of Private needs its complete type.
TEmployeeForm::~TEmployeeForm() = default;

// Insert and edit data are set when the list is shown, not at construction. The settings button,
// made visible by the constructor, is hidden again here for users who are not system users.
void TEmployeeForm::ListShowing() {
    d->rules.Inserts = EmployeeInsertData(AutoEmployeeId);
    d->rules.Edits = EmployeeEditData();
    Button_Other->setVisible(IsSystemUser);
}

void TEmployeeForm::SetTreeLevelSources(QTreeWidgetItem* node) {
    SetCodeTreeLevelSources(*XBTreeView, DeptTreeKind(), node);
}

// Puts the query's fields in dictionary order and then builds the grid columns from the same
// dictionary query.
void TEmployeeForm::ArrangeListFields() {
    OrderEmployeeQueryFields(*Query, QyFieldName);
    ResetEmployeeGridColumns();
}

TFindCondition TEmployeeForm::NodeCondition() {
    return EmployeeDepartmentCondition(CurrentCode());
}

// The employees' department names come from this lookup, so it is opened ahead of the list. If it
// is already open it is left as it is.
void TEmployeeForm::BeforeListOpen() {
    if (!QyCompany->Active()) QyCompany->Open();
}

bool TEmployeeForm::QueryIsEmpty() const {
    return !XBHasRecords(Query);
}

// Replaces the grid, sort and print lists from one build, so that they describe the same
// dictionary state. The find dialog is served last, because it takes the new FieldsArray.
void TEmployeeForm::ResetEmployeeGridColumns() {
    TEmployeeGridColumns built = BuildEmployeeGridColumns(QyFieldName);
    FieldsArray = std::move(built.Fields);
    SortCaptions = built.SortCaptions;
    SortColumns = built.SortColumns;
    PrintFields = std::move(built.PrintFields);
    FindFormDialog->SetFindFields(FieldsArray);
}

// The value lists of the employees' text columns pick the values of a find.
void TEmployeeForm::findPopup(QString& value, QString& id, QString& fieldName, QVariantList&) {
    ui::guarded([&] {
        const QString column = fieldName.toUpper();
        const QString stem = QStringLiteral("EMPLOYEE_TEXT_FIELD");
        // Only numbered text columns have a value list. The field name employee_text_field3 is put
        // in capitals, matches the stem, and leaves "3", so list 3 opens. EMPLOYEE_NAME stops
        // here, and a remainder that is not a number leaves value and id untouched.
        if (!column.startsWith(stem)) return;
        bool number = false;
        const int n = column.mid(stem.size()).toInt(&number);
        if (number) FindPickEmployeeTextField(n, value, id, EmployeeFieldCaption.value(column));
    });
}

// PrintFields is the list from the last ResetEmployeeGridColumns, so the report offers the columns
// of the current dictionary.
void TEmployeeForm::button_printClick(QObject*) {
    ShowPrintChoice(QStringLiteral("EmployeeFormMaster"),
                    ListPrintChoice(Query, PrintFields, QStringLiteral("设置员工资料报表(报表模版)"),
                                    QStringLiteral("M,EmployeeForm.Query"), QStringLiteral("员工资料")),
                    this);
}

void TEmployeeForm::button_addClick(QObject*) {
    openRecordWindow(AddCommand);
}

void TEmployeeForm::button_editClick(QObject*) {
    openRecordWindow(EditCommand);
}

void TEmployeeForm::DBGrid1DblClick() {
    openRecordWindow(ShowCommand);
}

// The three commands differ in their checks and in the two flags: adding sets AddOnShow, changing
// sets EditOnShow, and viewing sets neither.
void TEmployeeForm::openRecordWindow(int command) {
    // Adding is let through without a chosen node; changing and viewing are not.
    if (command != AddCommand && !CurrentNode()) {
        ShowInfoMessage(QStringLiteral("必须选择一个部门名称节点"));
        return;
    }
    // The query must be open before its emptiness is tested. Only changing needs a row, so viewing
    // goes on even when the list is empty.
    XBOpenQuery(Query);
    if (command == EditCommand && Query->IsEmpty()) {
        ShowInfoMessage(QStringLiteral("没有员工资料"));
        return;
    }
    // The window is a local object and showModal returns only when it closes, so the query and the
    // rules it points to outlive it.
    TEditEmployeeForm form(this);
    form.EditDataSet = Query;
    form.Rights = Rights;
    form.FieldQuery = QyFieldName;
    form.CompanyID = CurrentCode();
    form.CompanyPath = companyPath(CurrentCode());
    form.CheckData = &d->rules.Checks;
    form.AddOnShow = command == AddCommand;
    form.EditOnShow = command == EditCommand;
    ForceFocus(&form);
    form.showModal();
}

// Moves the current employee to another department by writing a new COMPANY_ID. It ends without a
// change when there is no employee, the picker is not confirmed, or the chosen department is the
// present one.
void TEmployeeForm::button_checkClick(QObject* Sender) {
    TXBDForm::button_checkClick(Sender);
    // No record and a record with an empty number both give an empty string here, and both end in
    // the same message.
    const QString number =
        XBHasRecords(Query) ? Query->FieldByName(QStringLiteral("EMPLOYEE_ID"))->AsString() : QString();
    if (number.isEmpty()) {
        ShowInfoMessage(QStringLiteral("没有员工记录"));
        return;
    }
    // Created on the first move and reused afterwards; root and company name are set again each
    // time it opens.
    if (!d->deptPicker) d->deptPicker = std::make_unique<TSelectDeptForm>(this);
    TSelectDeptForm& picker = *d->deptPicker;
    picker.RootCompanyId = kRoot;
    picker.RootCompanyName = CompanyName;
    ForceFocus(&picker);
    if (picker.showModal() != ui::mrOk) return;
    // Checked before the query enters edit state, so choosing the same department writes nothing.
    if (picker.SelectedCompanyId == Query->FieldByName(QStringLiteral("COMPANY_ID"))->AsString()) return;
    // A change the program makes itself: no edit stamps, no checks. A failed save is undone.
    const auto undo = qScopeGuard([this] {
        if (XBIsEditing(Query)) Query->XBQueryCancel();
    });
    Query->SkipCheck = true;
    Query->XBQueryEdit();
    Query->FieldByName(QStringLiteral("COMPANY_ID"))->SetAsString(picker.SelectedCompanyId);
    Query->SkipCheck = true;
    Query->XBQuerySave();
}

// The list is rebuilt only when the designer returns true; otherwise it keeps its present columns.
void TEmployeeForm::Button_OtherClick(QObject*) {
    if (ShowFieldDesigner<TSetEmployeeFieldForm>(QyFieldName)) ApplyFieldChanges();
}

void TEmployeeForm::SpeedButton2Click() {
    openAttachments(false);
}

void TEmployeeForm::SpeedButton3Click() {
    openAttachments(true);
}

// One path for both kinds of attachment; the flag selects the message, the button and the list
// window.
void TEmployeeForm::openAttachments(bool pictures) {
    if (QueryIsEmpty()) {
        ShowInfoMessage(pictures ? QStringLiteral("没有员工记录,不能有员工图片资料")
                                 : QStringLiteral("没有员工记录，不能有员工电子文档"));
        return;
    }
    QToolButton* button = pictures ? SpeedButton3 : SpeedButton2;
    // The button is off while the modal list is open, and the guard switches it on again however
    // the function ends, by exception too.
    button->setEnabled(false);
    const auto enable = qScopeGuard([button] { button->setEnabled(true); });
    std::unique_ptr<TSelectAttachmentForm> list;
    if (pictures)
        list = std::make_unique<TSelectEmployeePictureForm>(this);
    else
        list = std::make_unique<TSelectEmployeeFileForm>(this);
    // The list is tied to the row that is current now. The header joins name and department path
    // with a space; with an empty COMPANY_ID the path is empty and only the name and the space
    // remain.
    list->OwnerRecordID = Query->FieldByName(QStringLiteral("EMPLOYEE_RECORD_ID"))->AsString();
    list->HeaderText = Query->FieldByName(QStringLiteral("EMPLOYEE_NAME"))->AsString() + QLatin1Char(' ') +
                       companyPath(Query->FieldByName(QStringLiteral("COMPANY_ID"))->AsString());
    // Everyone who can open the lists may add, change and delete there.
    list->Rights.AddRight = true;
    ForceFocus(list.get());
    list->showModal();
}
