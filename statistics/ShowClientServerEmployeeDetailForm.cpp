/*
 * Shows the staff fee lines of one employee, the one on the current row of the statistic in
 * EditDataSet. The constructor builds the grid, the column descriptors and the print columns from
 * the shared caption maps, so those maps must be filled before the window is created. FormShow
 * arranges the fields while the query is closed and then calls LoadLines, which joins the
 * statistic's conditions with the employee's and fills the grid; each step calls it again.
 * EditDataSet is the caller's and is moved here, so the statistic is left on the last employee
 * reached.
 */
#include "statistics/ShowClientServerEmployeeDetailForm.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "dispatchviews/DShowClientServerForm.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "records/FieldDictionary.h"
#include "reports/SelectPrintTableForm.h"
#include "statistics/XBAnalyzeForm.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString C = QStringLiteral("C"), N = QStringLiteral("N"), D = QStringLiteral("D");

// Takes the caption from the shared map and uses the fallback when the map has none or an empty
// one, so the result is not empty here. The fallbacks are Chinese literals, hence fromUtf8 for
// them and Latin-1 only for the column names.
QString employeeCaption(const char* column, const char* fallback) {
    const QString c = EmployeeFieldCaption.value(QLatin1String(column));
    return c.isEmpty() ? QString::fromUtf8(fallback) : c;
}
} // namespace

TShowClientServerEmployeeDetailForm::TShowClientServerEmployeeDetailForm(QWidget* owner)
    : TXBBasePopEditShowForm(owner) {
    setObjectName(QStringLiteral("ShowClientServerEmployeeDetailForm"));
    setWindowTitle(QStringLiteral("员工派工明细记录显示窗口"));
    setFixedSize(900, 550);

    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QFrame(Panel1);
    title->setObjectName(QStringLiteral("Panel4"));
    title->setFixedHeight(24);
    Label24 = new QLabel(QStringLiteral("查找条件："), title);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->setAlignment(Qt::AlignCenter);
    Label24->setGeometry(5, 3, 890, 18);
    layout->addWidget(title);

    QyData = new TXBQuery(this);
    QyData->setObjectName(QStringLiteral("QyData"));
    // STATUS must stay the first field: OrderFields skips index 0 when it hides and moves fields.
    // The names match the columns that LoadLines selects.
    for (const char* name : {"STATUS", "SERVER_ID", "SERVER_DATE", "CLIENT_ID", "CLIENT_NAME", "EMPLOYEE_ID",
                             "EMPLOYEE_NAME", "SERVER_EMPLOYEE_MONEY", "SERVER_EVECTION_MONEY",
                             "EMPLOYEE_TOTAL_MONEY", "NOTE", "VERIFY_NAME", "VERIFY_DATE", "EDIT_NAME",
                             "EDIT_DATE", "CREATE_NAME", "CREATE_DATE", "COMPANY_ID", "SERVER_RECORD_ID"})
        QyData->AddField(QLatin1String(name), TFieldType::ftUnknown);
    DSData = NewWindowDataSource(this, QyData);
    DSData->setObjectName(QStringLiteral("DSData"));
    DBGrid = new TXBNDBGrid(Panel1);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->KeepHundredRows = true;
    DBGrid->SetDataSource(DSData);
    DBGrid->SetFooterColor(Qt::yellow);
    DBGrid->SetFooterRowCount(1);
    layout->addWidget(DBGrid, 1);

    // Nothing is changed here: only print, the order, close and the steps.
    for (QPushButton* b : {Button_add, button_edit, button_delete, button_save, button_cancel}) {
        b->setVisible(false);
        SetButtonAvailable(b, false);
    }
    // The inherited OK button is reused: button_OkClick is overridden to open the order of the
    // current line.
    button_Ok->setText(QStringLiteral("相关派工单"));
    QPushButton* const row[] = {button1_first, button1_prior, button1_next, button1_last,
                                Button_Print,  button_Ok,     button_close};
    // Seven buttons of 76 pixels, side by side and centred: the first starts at 184, the last at
    // 184 + 76 * 6 = 640 and ends at 716, which leaves 184 of the 900 pixels on the right as well.
    // Another button needs a new start value and a new loop limit.
    for (int i = 0; i < 7; ++i)
        row[i]->setGeometry(184 + 76 * i, 8, 76, 27);
    WireFormButtons(Buttons, DS,
                    {{Button_Print, nullptr, 0,
                      MemberHandler(this, &TShowClientServerEmployeeDetailForm::Button_PrintClick)}});

    const auto described = [this](const QString& name, const QString& caption, const QString& type,
                                  const QString& footer = {}, bool visible = true) {
        TFieldsData f = FieldsDataOf(name, caption, type, {}, visible);
        f.FooterValue = footer;
        FieldsArray.push_back(f);
    };
    described(QStringLiteral("STATUS"), QStringLiteral("状态"), C, QStringLiteral("合计"));
    // back() is the descriptor added last, so such settings must directly follow their described()
    // call.
    FieldsArray.back().DisplayWidth = 8;
    FieldsArray.back().FindParam = QStringLiteral("未审核;已审核");
    // The captions are read once, here. A column whose caption is missing is hidden instead of
    // getting an empty heading, and print() below leaves it out of the report too. SERVER_DATE
    // goes under the caption of SERVER_DATE_TIME.
    const QString serverId = ServerFieldCaption.value(QStringLiteral("SERVER_ID"));
    const QString serverDate = ServerFieldCaption.value(QStringLiteral("SERVER_DATE_TIME"));
    const QString clientId = ServerFieldCaption.value(QStringLiteral("CLIENT_ID"));
    const QString clientName = ServerFieldCaption.value(QStringLiteral("CLIENT_NAME"));
    described(QStringLiteral("SERVER_ID"), serverId, C, QStringLiteral("@Count"), !serverId.isEmpty());
    described(QStringLiteral("SERVER_DATE"), serverDate, C, {}, !serverDate.isEmpty());
    described(QStringLiteral("CLIENT_ID"), clientId, C, {}, !clientId.isEmpty());
    described(QStringLiteral("CLIENT_NAME"), clientName, C, {}, !clientName.isEmpty());
    for (const auto& [column, caption] :
         {std::pair{"SERVER_EMPLOYEE_MONEY", "员工提成"}, std::pair{"SERVER_EVECTION_MONEY", "差旅费用"},
          std::pair{"EMPLOYEE_TOTAL_MONEY", "合计费用"}}) {
        // The three amounts share one format, and each is summed in the footer, so the totals
        // cover the employee's listed lines.
        described(QLatin1String(column), QString::fromUtf8(caption), N, QStringLiteral("@Sum"));
        FieldsArray.back().IsMoney = true;
        FieldsArray.back().MoneyDigits = 9;
        FieldsArray.back().DisplayWidth = 16;
    }
    described(QStringLiteral("NOTE"), QStringLiteral("备注"), C);
    described(QStringLiteral("VERIFY_NAME"), QStringLiteral("审核人员"), C);
    described(QStringLiteral("VERIFY_DATE"), QStringLiteral("审核日期"), D);
    described(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), C);
    described(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), D);
    described(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), C);
    described(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), D);
    described(QStringLiteral("SERVER_RECORD_ID"), QStringLiteral("SERVER_RECORD_ID"), C, {}, false);
    described(QStringLiteral("COMPANY_ID"), QStringLiteral("COMPANY_ID"), C, {}, false);
    QyData->XBQuerySetFieldsData(&FieldsArray);
    DBGrid->SetGridFieldsData(&FieldsArray);
    DBGrid->LayoutFormName = QStringLiteral("ShowClientServerEmployeeDetail");
    DBGrid->LayoutTableName = QStringLiteral("SYS_SELECT_CLIENT_FILE_TABLE");
    DBGrid->LayoutDatabaseName = db::ServerDatabaseName;
    DBGrid->LayoutUserId = UserId;
    TXBNDBGrid* g = DBGrid;
    // A right click gives up the user's column layout. The handler captures only the grid that
    // holds it, not the form.
    DBGrid->OnMouseDown = [g](TDBGridEh*, Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint&) {
        if (button == Qt::RightButton) g->ResetUserColumnLayout();
    };
    PaintUnauditedRows(*DBGrid);

    const auto print = [this](const char* column, const QString& caption) {
        // A column without a caption is not offered for printing. The employee's number and name
        // are not in the grid, where the heading line shows them, but they are in the report.
        if (!caption.isEmpty())
            PrintFields.push_back({QLatin1String(column), caption, QStringLiteral("D"), true, true});
    };
    print("STATUS", QStringLiteral("状态"));
    print("SERVER_ID", serverId);
    print("SERVER_DATE", serverDate);
    print("CLIENT_ID", clientId);
    print("CLIENT_NAME", clientName);
    print("EMPLOYEE_ID", employeeCaption("EMPLOYEE_ID", "员工编号"));
    print("EMPLOYEE_NAME", employeeCaption("EMPLOYEE_NAME", "员工姓名"));
    print("SERVER_EMPLOYEE_MONEY", QStringLiteral("员工提成"));
    print("SERVER_EVECTION_MONEY", QStringLiteral("差旅费用"));
    print("EMPLOYEE_TOTAL_MONEY", QStringLiteral("合计费用"));
}

TShowClientServerEmployeeDetailForm::~TShowClientServerEmployeeDetailForm() {
    DBGrid->SaveColumnLayout();
    // Detaches the inherited data source from its dataset before the base class is torn down.
    DS->SetDataSet(nullptr);
}

void TShowClientServerEmployeeDetailForm::FormShow() {
    TXBBasePopEditShowForm::FormShow();
    EnableButton(Button_Print, Rights.PrintRight);
    XBBaseFormSetupQuery(this, QyData);
    // The order matters: OrderFields closes the query to rearrange its fields, and LoadLines opens
    // it and builds the columns from the result.
    OrderFields();
    ui::guarded([this] { LoadLines(); });
}

void TShowClientServerEmployeeDetailForm::OrderFields() {
    QyData->XBQueryClose();
    // Starts at 1 so that STATUS, at index 0, is left alone. The fields wanted are made visible
    // again at the end.
    for (int i = 1; i < QyData->FieldCount(); ++i)
        QyData->Fields(i)->SetVisible(false);
    if (ServerFieldQuery && ServerFieldQuery->Active()) {
        // The counter advances for every dictionary row, also for one that has no field here. With
        // the rows SERVER_ID, CLIENT_PHONE and CLIENT_ID, SERVER_ID is put at 1, CLIENT_PHONE is
        // passed over and CLIENT_ID is put at 3.
        int row = 1;
        for (ServerFieldQuery->First(); !ServerFieldQuery->Eof(); ServerFieldQuery->Next(), ++row) {
            const QString name = FieldDictionaryText(ServerFieldQuery, "FIELD_NAME");
            // This updates the shared caption map. The headings of this window were already taken
            // from it by the constructor.
            ServerFieldCaption[name] = FieldDictionaryText(ServerFieldQuery, "FIELD_DISPLAY_NAME");
            // The order's time is listed by its date, under the time's caption.
            const QString date = DateTimeDateColumn(name);
            // The index test keeps STATUS in first place even if the dictionary lists it.
            if (TField* f = QyData->FindField(date.isEmpty() ? name : date); f && f->Index() > 0)
                f->SetIndex(row);
        }
    }
    for (const char* shown : {"SERVER_ID", "CREATE_NAME", "VERIFY_NAME", "VERIFY_DATE", "STATUS",
                              "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"})
        QyData->FieldByName(QLatin1String(shown))->SetVisible(true);
}

void TShowClientServerEmployeeDetailForm::LoadLines() {
    // Without a current statistic row the heading and the lines stay as they are.
    if (!EditDataSet || !EditDataSet->Active() || EditDataSet->IsEmpty()) return;
    const QVariant id = EditDataSet->FieldByName(QStringLiteral("EMPLOYEE_ID"))->Value();
    const QVariant name = EditDataSet->FieldByName(QStringLiteral("EMPLOYEE_NAME"))->Value();
    Label24->setText(employeeCaption("EMPLOYEE_ID", "员工编号") + QLatin1Char(':') + id.toString() +
                     QStringLiteral("  ") + employeeCaption("EMPLOYEE_NAME", "员工姓名") + QLatin1Char(':') +
                     name.toString());
    // The employee as the statistic grouped it: a line without a name is found too.
    TFindCondition employee = GroupRowCondition(
        *EditDataSet, QStringLiteral("C"), {QStringLiteral("EMPLOYEE_ID"), QStringLiteral("EMPLOYEE_NAME")});
    // Region, find and employee conditions are joined in that order on a copy, with AND only
    // between parts that are not empty. With no region, a find condition F and an employee
    // condition E give "F AND E".
    TFindCondition where = RegionCondition;
    for (const TFindCondition* c : {&FindCondition, &employee}) {
        if (!where.IsEmpty() && !c->IsEmpty()) where.Text += QStringLiteral(" AND ");
        where.Append(*c);
    }
    QyData->XBQueryClose();
    // The aliases are those of the statistic's statement: A for orders, B for clients, C for staff
    // lines. Its conditions can be reused unchanged only while both statements agree on them. The
    // text ends in AND, so the joined condition must not be empty.
    QyData->SetSQL(
        QStringLiteral(
            "SELECT C.STATUS,A.SERVER_ID,A.SERVER_DATE,B.CLIENT_ID,B.CLIENT_NAME,C.EMPLOYEE_ID,"
            "C.EMPLOYEE_NAME,C.SERVER_EMPLOYEE_MONEY,C.SERVER_EVECTION_MONEY,C.EMPLOYEE_TOTAL_MONEY,C.NOTE,"
            "C.VERIFY_NAME,C.VERIFY_DATE,C.EDIT_NAME,C.EDIT_DATE,C.CREATE_NAME,C.CREATE_DATE,C.COMPANY_ID,"
            "C.SERVER_RECORD_ID FROM XB_SERVER_EMPLOYEE_TABLE C,XB_CLIENT_SERVER_TABLE A,XB_CLIENT_TABLE "
            "B WHERE C.SERVER_RECORD_ID = A.SERVER_RECORD_ID AND A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID "
            "AND ") +
        where.Text + QStringLiteral(" ORDER BY SERVER_ID,SERVER_DATE"));
    // Binds the values of all the joined conditions, so it needs the finished statement and has to
    // come before the open.
    BindFindParams(*QyData, where);
    QyData->XBQueryOpen();
    DBGrid->ClearColumnsBuilt();
    DBGrid->BuildGridColumns();
}

void TShowClientServerEmployeeDetailForm::button1_priorClick(QObject*) {
    step(false);
}

void TShowClientServerEmployeeDetailForm::button1_nextClick(QObject*) {
    step(true);
}

void TShowClientServerEmployeeDetailForm::step(bool forward) {
    if (!XBHasRecords(EditDataSet)) return;
    if (forward)
        EditDataSet->Next();
    else
        EditDataSet->Prior();
    // The lines are loaded before the end is tested, so the window already matches the statistic's
    // row while the message is up.
    LoadLines();
    if (forward ? EditDataSet->Eof() : EditDataSet->Bof())
        ShowInfoMessage(forward ? QStringLiteral("已到最后一个纪录") : QStringLiteral("已到第一个纪录"));
}

void TShowClientServerEmployeeDetailForm::Button_PrintClick(QObject*) {
    // The report is made from QyData, so it covers the one employee loaded now, not the whole
    // statistic.
    const TPrintChoice choice =
        ListPrintChoice(QyData, PrintFields, QStringLiteral("设置员工派工费用明细报表(报表模版)"), QString(),
                        QStringLiteral("员工派工费用明细报表"));
    ShowPrintChoice(QStringLiteral("ShowClientServerEmployeeDetail"), choice, this);
}

void TShowClientServerEmployeeDetailForm::button_OkClick(QObject*) {
    if (!XBHasRecords(QyData)) return;
    // The dialog borrows QyData and shows the order of its current line. It is destroyed on
    // return, before this window can be.
    TDShowClientServerForm order;
    order.OrderDataSet = QyData;
    order.Rights = Rights;
    // The statistic's dictionary; the regions and product types the display reads itself.
    if (ServerFieldQuery && ServerFieldQuery->Active()) order.ServerFieldQuery = ServerFieldQuery;
    ForceFocus(&order);
    order.showModal();
}
