/*
 * Edits the staff rows of one order and keeps the order's two money sums in step with them. The
 * constructor wires the controls, the field and check descriptions and the query's handlers;
 * FormShow then fills the insert and edit stamps and opens the rows. From there the handlers do
 * the work: the picker fills the employee columns, BeforePost computes the row's total,
 * writeOrderSums updates the order table and showOrderSums copies the stored sums into the
 * caller's row. ShowServerEmployees sets the order list, picker and rights before showing the
 * window, since FormShow already reads the order.
 */
#include "dispatch/SelectEmployeeEditForm.h"

#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "dispatch/PopStrip.h"
#include "dispatch/ServerQuery.h"
#include "records/SetStatusForm.h"
#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"
#include "records/TableUpdateSql.h"
#include "staff/SelectEmployeeForm.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <memory>

namespace {
const QString kTable = QStringLiteral("XB_SERVER_EMPLOYEE_TABLE");
const QString kOrderId = QStringLiteral("SERVER_RECORD_ID");
const QString kCommission = QStringLiteral("SERVER_EMPLOYEE_MONEY");
const QString kTravel = QStringLiteral("SERVER_EVECTION_MONEY");
const QString kUnaudited = QStringLiteral("未审核");

// The three money columns share this description, so a change to the digits or to the footer
// reaches all of them at once.
TFieldsData moneyField(const QString& name, const QString& caption) {
    TFieldsData f = FieldsDataOf(name, caption, QStringLiteral("N"), {}, true, false, 16);
    f.FooterValue = QStringLiteral("@Sum");
    f.IsMoney = true;
    f.MoneyDigits = 9;
    return f;
}

// The constructor gives this one array to both the query and the grid, so a column added or
// removed here changes both. The captions of the employee's number and name come from
// EmployeeFieldCaption.
TFieldsDataArray staffFields() {
    TFieldsData status = FieldsDataOf(QStringLiteral("STATUS"), QStringLiteral("状态"), QStringLiteral("C"),
                                      QStringLiteral("B"), true, true, 8);
    // The same two values that button_OkClick offers; a status added in one place has to be added
    // in the other.
    status.FindParam = QStringLiteral("未审核;已审核");
    status.FooterValue = QStringLiteral("合计");
    TFieldsData number =
        FieldsDataOf(QStringLiteral("EMPLOYEE_ID"), EmployeeFieldCaption.value("EMPLOYEE_ID"),
                     QStringLiteral("C"), {}, true, true);
    number.FooterValue = QStringLiteral("@Count");
    const auto text = [](const char* name, const char* caption) {
        return FieldsDataOf(QLatin1String(name), QString::fromUtf8(caption), QStringLiteral("C"));
    };
    const auto date = [](const char* name, const char* caption) {
        return FieldsDataOf(QLatin1String(name), QString::fromUtf8(caption), QStringLiteral("D"));
    };
    return {status,
            number,
            FieldsDataOf(QStringLiteral("EMPLOYEE_NAME"), EmployeeFieldCaption.value("EMPLOYEE_NAME"),
                         QStringLiteral("C"), {}, true, true),
            moneyField(kCommission, QStringLiteral("员工提成")),
            moneyField(kTravel, QStringLiteral("差旅费用")),
            moneyField(QStringLiteral("EMPLOYEE_TOTAL_MONEY"), QStringLiteral("合计费用")),
            text("NOTE", "备注"),
            text("VERIFY_NAME", "审核人员"),
            date("VERIFY_DATE", "审核日期"),
            text("CREATE_NAME", "建档人员"),
            date("CREATE_DATE", "建档日期"),
            text("EDIT_NAME", "修改人员"),
            date("EDIT_DATE", "修改日期"),
            FieldsDataOf(kOrderId, kOrderId, QStringLiteral("C"), {}, false, true),
            FieldsDataOf(QStringLiteral("COMPANY_ID"), QStringLiteral("COMPANY_ID"), QStringLiteral("C"), {},
                         false)};
}

// Builds one of two lookups. With `unique` false it looks for the employee's name and number
// together, and the record has to exist. With `unique` true it looks for the order and the
// employee number, and the record has to be new: employee E1 entered twice on order 7 is refused,
// while the same employee on order 8 passes.
TCheckData employeeCheck(const QString& table, bool unique, const QString& message) {
    TCheckData c;
    if (unique) {
        c.Fields[0] = {kOrderId, kOrderId, {}, {}, QStringLiteral("C")};
        c.Fields[1] = {
            QStringLiteral("EMPLOYEE_ID"), QStringLiteral("EMPLOYEE_ID"), {}, {}, QStringLiteral("C")};
    } else {
        c.Fields[0] = {
            QStringLiteral("EMPLOYEE_NAME"), QStringLiteral("EMPLOYEE_NAME"), {}, {}, QStringLiteral("C")};
        c.Fields[1] = {
            QStringLiteral("EMPLOYEE_ID"), QStringLiteral("EMPLOYEE_ID"), {}, {}, QStringLiteral("C")};
    }
    c.KeyField = QStringLiteral("EMPLOYEE_NAME");
    // The statement stops at WHERE; the conditions come from the entries in c.Fields.
    c.SelectSql = QStringLiteral("SELECT EMPLOYEE_ID FROM %1 WHERE ").arg(table);
    c.MustBeNew = unique;
    c.Message = message;
    return c;
}

} // namespace

// Builds controls, buttons, query and grid in that order, because later steps refer to earlier
// ones: the checks send the focus to XBDBComboEdit29, and BeforePost reads the two money boxes. No
// rows are opened here, as the caller's order list is not yet assigned.
TSelectEmployeeEditForm::TSelectEmployeeEditForm(QWidget* owner) : TXBAppPopForm(owner) {
    setObjectName(QStringLiteral("SelectEmployeeEditForm"));
    setWindowTitle(QStringLiteral("派工单服务人员费用录入编辑窗口"));

    Label24 = MakePopHeading(Panel3, "Label24", 5);
    PopCaption(Panel3, QStringLiteral("服务人员"), 8, 30);
    XBDBComboEdit29 = new TXBDBComboEdit(Panel3);
    XBDBComboEdit29->setObjectName(QStringLiteral("XBDBComboEdit29"));
    XBDBComboEdit29->SetDataSource(DS);
    XBDBComboEdit29->SetDataField(QStringLiteral("EMPLOYEE_NAME"));
    XBDBComboEdit29->SetButtonWidth(19);
    XBDBComboEdit29->setGeometry(64, 30, 200, 20);
    // Only the picker writes the employee.
    SetControlTag(XBDBComboEdit29, ControlTags::DisplayOnly);
    PopCaption(Panel3, QStringLiteral("服务提成"), 290, 30);
    XBDBEdit10 = PopBox<TXBDBEdit>(Panel3, DS, "XBDBEdit10", kCommission, 346, 30, 120);
    PopCaption(Panel3, QStringLiteral("差旅费用"), 8, 54);
    XBDBEdit2 = PopBox<TXBDBEdit>(Panel3, DS, "XBDBEdit2", kTravel, 64, 54, 200);
    PopCaption(Panel3, QStringLiteral("备注"), 290, 54);
    XBDBEdit1 = PopBox<TXBDBEdit>(Panel3, DS, "XBDBEdit1", QStringLiteral("NOTE"), 346, 54, 230);
    // Both amounts take numbers of at most ten characters; BeforePost adds up the texts of these
    // same two boxes.
    for (TXBDBEdit* money : {XBDBEdit10, XBDBEdit2}) {
        money->SetEditType(etFloat);
        money->SetMaxLength(10);
    }

    // The inherited OK button serves as the audit button, wired to F3 below, while find and print
    // are both disabled and hidden.
    button_Ok->setText(QStringLiteral("审核[F3]"));
    for (QPushButton* b : {button_find, Button_Print}) {
        SetButtonAvailable(b, false);
        b->setVisible(false);
    }
    DS->SpeedButton1 = nullptr;
    WireFormButtons(Buttons, DS,
                    {{button_Ok, &TXBDataSource::Button_Check, Qt::Key_F3,
                      MemberHandler(this, &TSelectEmployeeEditForm::button_OkClick)}});
    // These buttons move the caller's order list and not the staff rows. The rows are bound to the
    // order's key by value, so they have to be reopened after each move.
    MakeNavigationButtons(Buttons, {&button1_first, &button1_prior, &button1_next, &button1_last},
                          [this](TXBMove move) {
                              if (!XBHasRecords(OrderDataSet)) return;
                              XBMoveRecord(OrderDataSet, move, false);
                              OpenServerEmployees();
                          });

    // Two routes lead to the same pick: the button runs it under ui::guarded and drops the result,
    // while OnSelect hands the result back through `value`.
    XBDBComboEdit29->OnButtonClick = [this](QObject*) { ui::guarded([this] { SelectTransactMan(); }); };
    XBDBComboEdit29->OnSelect = [this](bool& value) { value = SelectTransactMan(); };

    Query->SetTableName(kTable);
    SetTableUpdateSql(*UpdateSQL1, kTable,
                      {kOrderId, QStringLiteral("COMPANY_ID"), QStringLiteral("STATUS"),
                       QStringLiteral("EMPLOYEE_ID"), QStringLiteral("EMPLOYEE_NAME")});
    FieldsArray = staffFields();
    // The first check asks that name and number exist together in the employee table, the second
    // that this order has no row for the employee yet.
    CheckArray = {employeeCheck(QStringLiteral("XB_EMPLOYEE_TABLE"), false,
                                QStringLiteral("错误的员工编号或员工名称,员工数据库中无此员工记录")),
                  employeeCheck(kTable, true, QStringLiteral("已有此员工记录,人员重复"))};
    for (TCheckData& c : CheckArray)
        c.FocusControl = XBDBComboEdit29;
    // The query is handed the addresses of the form's own arrays. InsertArray and EditArray are
    // still unfilled at this point and get their contents in FormShow, so the arrays must not be
    // replaced by temporaries.
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->XBQuerySetCheckData(&CheckArray);
    Query->XBQuerySetInsertData(&InsertArray);
    Query->XBQuerySetEditData(&EditArray);
    Query->XBDS = DS;
    Query->ActiveControl = XBDBComboEdit29->objectName();
    Query->AfterInsert = [this](TDataSet*) { Query->FieldByName(kOrderId)->SetAsString(orderRecordId()); };
    // The total is made from the texts in the boxes, not from the field values, and is stored with
    // the row: a commission of 120.50 and travel money of 30 give 150.50.
    Query->BeforePost = [this](TDataSet*) {
        Query->FieldByName(QStringLiteral("EMPLOYEE_TOTAL_MONEY"))
            ->SetAsFloat(MoneyTextToFloat(XBDBEdit10->text()) + MoneyTextToFloat(XBDBEdit2->text()));
    };
    // The order's sums are its staff rows' sums, written with the row.
    Query->AfterWriteInTransaction = [this](TDataSet*) {
        // An exception has to leave this handler, or the row would be stored although the order's
        // sums were not. EAbort takes the place of the original exception because the user has
        // already been told.
        try {
            writeOrderSums();
        } catch (const std::exception&) {
            ShowErrorMessage(QStringLiteral("派工服务人员数据保存过程发生错误"));
            throw EAbort();
        }
    };
    Query->BeforeDelete = [this](TDataSet*) { writeOrderSums(); };
    Query->AfterPost = [this](TDataSet*) { showOrderSums(); };
    Query->AfterDelete = [this](TDataSet*) { showOrderSums(); };

    // These settings identify the column layout by form, table, database and user; the destructor
    // saves the layout under them.
    DBGrid->LayoutFormName = QStringLiteral("SelectEmployeeEditForm");
    DBGrid->LayoutTableName = QStringLiteral("SYS_SELECT_CLIENT_DEMAND_TABLE");
    DBGrid->LayoutDatabaseName = db::ServerDatabaseName;
    DBGrid->LayoutUserId = UserId;
    DBGrid->LayoutHasOrder = true;
    DBGrid->SetGridFieldsData(&FieldsArray);
    // Marks the rows that are not yet audited: a pale background with normal text, or, on a
    // selected row, only a pale text colour so that the selection's own background stays. The
    // status is read for state.Row, since the row being painted need not be the dataset's current
    // one. Without a dataset or a STATUS field the cell keeps its usual look.
    DBGrid->OnApplyCellAttr = [](TXBNDBGrid* g, TField*, QPainter& canvas, const TGridDrawState& state) {
        TDataSet* ds = g->DataSet();
        const TField* status = ds ? ds->FindField(QStringLiteral("STATUS")) : nullptr;
        if (!status || ds->CellText(state.Row, status) != kUnaudited) return;
        if (state.Selected) {
            canvas.setPen(QColor(255, 210, 255));
            return;
        }
        canvas.setBrush(QColor(255, 247, 255));
        canvas.setPen(QApplication::palette().color(QPalette::WindowText));
    };
}

// The layout is saved here because the grid still exists while this body runs; child widgets are
// destroyed later, with the base classes.
TSelectEmployeeEditForm::~TSelectEmployeeEditForm() {
    DBGrid->SaveColumnLayout();
}

// Gives empty text when there is no current order; showOrderSums uses that as its signal to do
// nothing.
QString TSelectEmployeeEditForm::orderRecordId() const {
    if (!XBHasRecords(OrderDataSet)) return {};
    return OrderDataSet->FieldByName(kOrderId)->AsString();
}

// The stamps are taken anew from UserName and Today at each show, and they are in place before the
// rows open and an append becomes possible.
void TSelectEmployeeEditForm::FormShow() {
    // The order's identifier is the current order's at every append (AfterInsert).
    InsertArray = {FixedInsertData(QStringLiteral("CREATE_NAME"), UserName),
                   FixedInsertData(QStringLiteral("CREATE_DATE"), Today),
                   FixedInsertData(QStringLiteral("STATUS"), kUnaudited)};
    EditArray = {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
    TXBAppPopForm::FormShow();
    OpenServerEmployees();
}

// An order has two identifiers: SERVER_ID is the number shown in the heading, SERVER_RECORD_ID the
// key by which the rows are selected. The query is closed first because its text and parameter are
// set again. Without a current order the heading ends after the colon.
void TSelectEmployeeEditForm::OpenServerEmployees() {
    const QString number = XBHasRecords(OrderDataSet)
                               ? OrderDataSet->FieldByName(QStringLiteral("SERVER_ID"))->AsString()
                               : QString();
    Label24->setText(ServerFieldCaption.value(QStringLiteral("SERVER_ID")) + QLatin1Char(':') + number);
    Query->XBQueryClose();
    Query->SetSQL(QStringLiteral("SELECT * FROM XB_SERVER_EMPLOYEE_TABLE WHERE SERVER_RECORD_ID = :ORDER_ID "
                                 "ORDER BY EMPLOYEE_ID"));
    Query->ParamByName(QStringLiteral("ORDER_ID"))->SetAsString(orderRecordId());
    Query->XBQueryOpen();
}

// The result is false only when no row is being added or edited. A missing picker or a cancelled
// pick returns true and leaves the row unchanged, so true does not mean that an employee was
// chosen.
bool TSelectEmployeeEditForm::SelectTransactMan() {
    if (!XBIsEditing(Query)) return false;
    if (!EmployeePicker) return true;
    // The picker outlives this window and is used again, so its mode is set at each pick and not
    // taken as left by an earlier one.
    EmployeePicker->SelectDeptOnly = false;
    ForceFocus(EmployeePicker);
    if (EmployeePicker->showModal() == ui::mrOk) {
        // Number and name are copied from the same picked row, so the pair agrees when the first
        // check looks it up in the employee table.
        TDataSet* picked = EmployeePicker->Query_Select;
        for (const char* column : {"EMPLOYEE_ID", "EMPLOYEE_NAME"})
            Query->FieldByName(QLatin1String(column))
                ->SetAsString(picked->FieldByName(QLatin1String(column))->AsString());
        // An employee picked without a company gets the fixed code G001, so that COMPANY_ID is not
        // stored empty.
        const QString dept = EmployeePicker->SelectedCompanyId;
        Query->FieldByName(QStringLiteral("COMPANY_ID"))
            ->SetAsString(dept.isEmpty() ? QStringLiteral("G001") : dept);
        XBDBEdit10->setFocus();
    }
    return true;
}

// The row's present status goes to the chooser together with the two choices; when the chooser
// returns false, nothing is written.
void TSelectEmployeeEditForm::button_OkClick(QObject*) {
    if (!XBHasRecords(Query)) return;
    QString chosen;
    if (!ChooseAuditStatus({kUnaudited, QStringLiteral("已审核")},
                           Query->FieldByName(QStringLiteral("STATUS"))->AsString(), chosen))
        return;
    Query->XBQueryVerify(chosen);
}

// Inside the staff row's transaction: the order's sums over its staff rows as they stand now.
void TSelectEmployeeEditForm::writeOrderSums() {
    // The key comes from the staff row and not from OrderDataSet, so the sums go to the order that
    // the row belongs to.
    const QString order = Query->FieldByName(kOrderId)->AsString();
    // Runs on the query's own database object, so it takes part in the transaction open there.
    // TOTAL gives 0.0 for an order without staff rows, where SUM would give NULL, and it skips
    // null amounts. The numbered parameter ?1 occurs three times but is bound once. Commissions of
    // 100 and 50 store 150.
    Query->Database().Execute(
        QStringLiteral(
            "UPDATE XB_CLIENT_SERVER_TABLE SET "
            "SERVER_EMPLOYEE_MONEY = (SELECT TOTAL(SERVER_EMPLOYEE_MONEY) FROM XB_SERVER_EMPLOYEE_TABLE "
            "WHERE SERVER_RECORD_ID = ?1), "
            "SERVER_EVECTION_MONEY = (SELECT TOTAL(SERVER_EVECTION_MONEY) FROM XB_SERVER_EMPLOYEE_TABLE "
            "WHERE SERVER_RECORD_ID = ?1) WHERE SERVER_RECORD_ID = ?1"),
        {order});
}

// The caller's order row shows the sums stored.
void TSelectEmployeeEditForm::showOrderSums() {
    const QString order = orderRecordId();
    if (order.isEmpty()) return;
    // The sums are read back from the order table instead of being added up from the grid, so the
    // caller's row shows what was really stored. If the order's row is gone, the cached values
    // stay as they are.
    TQuery sums;
    sums.SetDatabaseName(db::ServerDatabaseName);
    sums.SetSQL(
        QStringLiteral("SELECT SERVER_EMPLOYEE_MONEY, SERVER_EVECTION_MONEY FROM XB_CLIENT_SERVER_TABLE "
                       "WHERE SERVER_RECORD_ID = :ORDER_ID"));
    sums.ParamByName(QStringLiteral("ORDER_ID"))->SetAsString(order);
    sums.Open();
    if (sums.IsEmpty()) return;
    WriteCachedOrderFields(*OrderDataSet, {{kCommission, sums.FieldByName(kCommission)->AsString()},
                                           {kTravel, sums.FieldByName(kTravel)->AsString()}});
}

// `picker` is a reference because the instance made on the first call is kept in the caller's
// variable for later ones. The window itself lives only for this call.
void ShowServerEmployees(TXBQuery* orders, const TRightsData& rights, TSelectEmployeeForm*& picker,
                         QWidget* owner) {
    if (!XBHasRecords(orders)) {
        ShowInfoMessage(QStringLiteral("没有派工单记录，不能有派工服务人员费用"));
        return;
    }
    if (!picker) picker = new TSelectEmployeeForm(owner);
    const auto form = std::make_unique<TSelectEmployeeEditForm>();
    form->EmployeePicker = picker;
    form->Rights = rights;
    form->OrderDataSet = orders;
    ForceFocus(form.get());
    form->showModal();
}
