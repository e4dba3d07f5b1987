/*
 * Totals the staff fees of dispatch orders per employee and opens the lines behind a total. The
 * constructor opens the dispatch dictionary and builds the find fields from it; RunStatistic joins
 * the find condition with the chosen region, settles the sort order and opens the statement made
 * by StaffFeeStatisticSql. The region condition used is remembered, so that the detail window
 * lists the lines of the totals on screen. The aliases A for orders, B for clients and C for staff
 * lines are shared by the statement, the find fields and the detail window, and must change
 * together.
 */
#include "statistics/SumClientServerEmployeeForm.h"

#include "base/FormWiring.h"
#include "clients/ClientRegionForm.h"
#include "controls/FindFormDialog.h"
#include "controls/SharedDialogs.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "platform/ui/Guard.h"
#include "records/ListGrid.h"
#include "reports/SelectPrintTableForm.h"
#include "statistics/ShowClientServerEmployeeDetailForm.h"

#include <QToolButton>

namespace {
const QString C = QStringLiteral("C"), N = QStringLiteral("N"), D = QStringLiteral("D"),
              T = QStringLiteral("T");

// The sequence is that of the choices in RunStatistic, which uses the choice less one as the
// index. The unqualified names are the result columns of the statement, so the rows sort by the
// totals and not by single lines.
const char* const kOrders[] = {
    " ORDER BY C.EMPLOYEE_ID,SERVER_EMPLOYEE_NUMBER,SERVER_EMPLOYEE_MONEY",
    " ORDER BY SERVER_EMPLOYEE_NUMBER,C.EMPLOYEE_ID,SERVER_EMPLOYEE_MONEY",
    " ORDER BY SERVER_EMPLOYEE_MONEY,SERVER_EMPLOYEE_NUMBER,C.EMPLOYEE_ID",
    " ORDER BY SERVER_EVECTION_MONEY,SERVER_EMPLOYEE_NUMBER,C.EMPLOYEE_ID",
    " ORDER BY EMPLOYEE_TOTAL_MONEY,SERVER_EMPLOYEE_NUMBER,C.EMPLOYEE_ID",
};

// Falls back in the same way as the detail window, so both show the same heading for the employee
// columns.
QString employeeCaption(const char* column, const char* fallback) {
    const QString c = EmployeeFieldCaption.value(QLatin1String(column));
    return c.isEmpty() ? QString::fromUtf8(fallback) : c;
}

TFieldsData money(const char* name, const char* caption) {
    TFieldsData f = FieldsDataOf(QLatin1String(name), QString::fromUtf8(caption), N, T, true, false, 16);
    f.FooterValue = QStringLiteral("@Sum");
    f.IsMoney = true;
    f.MoneyDigits = 9;
    return f;
}
} // namespace

// Rows are grouped by number and name together: an employee number stored with two names, on 3 and
// on 2 lines, gives two rows counting 3 and 2. The count is of staff lines, so an order that lists
// an employee twice counts twice. A blank condition leaves just the two joins; the text may hold
// parameters, whose values the caller has to bind.
QString StaffFeeStatisticSql(const QString& where, const QString& order) {
    QString sql = QStringLiteral(
        "SELECT C.EMPLOYEE_ID,C.EMPLOYEE_NAME,COUNT(C.SERVER_RECORD_ID) AS SERVER_EMPLOYEE_NUMBER,"
        "SUM(C.SERVER_EMPLOYEE_MONEY) AS SERVER_EMPLOYEE_MONEY,SUM(C.SERVER_EVECTION_MONEY) AS "
        "SERVER_EVECTION_MONEY,SUM(C.EMPLOYEE_TOTAL_MONEY) AS EMPLOYEE_TOTAL_MONEY FROM "
        "XB_SERVER_EMPLOYEE_TABLE "
        "C,XB_CLIENT_SERVER_TABLE A,XB_CLIENT_TABLE B WHERE C.SERVER_RECORD_ID = A.SERVER_RECORD_ID AND "
        "A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID ");
    if (!where.trimmed().isEmpty()) sql += QStringLiteral(" AND ") + where;
    return sql + QStringLiteral(" GROUP BY C.EMPLOYEE_ID,C.EMPLOYEE_NAME ") + order;
}

TSumClientServerEmployeeForm::TSumClientServerEmployeeForm(QWidget* owner)
    : TXBAnalyzeForm(owner, {QStringLiteral("售后服务派工单"), QStringLiteral("XB_CLIENT_SERVER_TABLE"),
                             QStringLiteral("客户区域"), &ClientRegionTreeKind()}) {
    SetWindowHelpTopic(this, HelpTopics::Lists);
    setObjectName(QStringLiteral("SumClientServerEmployeeForm"));
    setWindowTitle(QStringLiteral("员工派工费用统计报表窗口"));
    ComposeName = QStringLiteral("数据统计报表");
    ProgramName = QStringLiteral("员工派工费用统计报表");

    TFieldsData number =
        FieldsDataOf(QStringLiteral("EMPLOYEE_ID"), employeeCaption("EMPLOYEE_ID", "员工编号"), C, T);
    number.FooterValue = QStringLiteral("合计:");
    TFieldsData name = FieldsDataOf(QStringLiteral("EMPLOYEE_NAME"),
                                    employeeCaption("EMPLOYEE_NAME", "员工姓名"), C, QStringLiteral("DT"));
    name.FooterValue = QStringLiteral("@Count");
    TFieldsData count =
        FieldsDataOf(QStringLiteral("SERVER_EMPLOYEE_NUMBER"), QStringLiteral("派工次数"), N, T);
    count.FooterValue = QStringLiteral("@Sum");
    FieldsArray = {number,
                   name,
                   count,
                   money("SERVER_EMPLOYEE_MONEY", "员工提成"),
                   money("SERVER_EVECTION_MONEY", "差旅费用"),
                   money("EMPLOYEE_TOTAL_MONEY", "合计费用")};
    // The print columns are derived from the grid's descriptors, so a column added above also
    // reaches the report, under the same caption and in the same order.
    for (const TFieldsData& f : FieldsArray)
        PrintFields.push_back({f.FieldName, f.DisplayName, QStringLiteral("D"), false, true});
    SetupListGrid(*DBGrid1, &FieldsArray, QStringLiteral("SumClientServerEmployee"),
                  QStringLiteral("SYS_CLIENT_SELL_DBGRID_SUM1_TABLE"));
    DBGrid1->LayoutHasOrder = false;

    SetConditionWidth(750);
    SpeedButton2 = List().AddBarButton("SpeedButton2", QStringLiteral("相关派工单明细"));
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton2Click(); }); });
    WireFormButtons(
        Buttons, DS,
        {{button_print, nullptr, 0, MemberHandler(this, &TSumClientServerEmployeeForm::button_printClick)}});

    InstallOrderFindPickers();
    QyFieldName = new TXBQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    QyFieldName->SetSQL(QStringLiteral("SELECT * FROM SYS_CLIENT_SERVER_FIELD_TABLE ORDER BY FIELD_ORDER"));
    // Seeded before the open, so that the first read already holds the default rows.
    // buildFindFields then walks the open query, and the dialog gets the finished list.
    SeedServerFieldTable();
    QyFieldName->XBQueryOpen();
    buildFindFields();
    FindFormDialog->SetFindFields(FindFieldsArray);
}

TSumClientServerEmployeeForm::~TSumClientServerEmployeeForm() {
    DBGrid1->SaveColumnLayout();
}

void TSumClientServerEmployeeForm::buildFindFields() {
    FindFieldsArray.clear();
    TFieldsData status = FieldsDataOf(QStringLiteral("STATUS"), QStringLiteral("状态"), C,
                                      QStringLiteral("B"), true, false, 8);
    status.Alias = QStringLiteral("A");
    status.FindParam = ServerStatusNames.join(QLatin1Char(';'));
    FindFieldsArray.push_back(status);
    // These columns are in the client table, alias B in the statement. The other dictionary
    // columns keep the alias A they are created with, and a wrong alias would make the find
    // condition name a column its table lacks.
    static const QStringList clientColumns{"CLIENT_ID",           "CLIENT_NAME",         "SELL_DATE",
                                           "ENDPRODUCT_NAME",     "ENDPRODUCT_STANDARD", "SERVER_NUMBER",
                                           "ENDPRODUCT_TYPE_NAME"};
    for (QyFieldName->First(); !QyFieldName->Eof(); QyFieldName->Next()) {
        TFieldsData f = OrderDictionaryFieldsData(QyFieldName, QStringLiteral("A"));
        const QString name = f.FieldName;
        const QString caption = f.DisplayName;
        if (clientColumns.contains(name)) f.Alias = QStringLiteral("B");
        // Fills the shared captions that the detail window reads in its constructor, so this has
        // to run before that window is created.
        ServerFieldCaption[name] = caption;
        if (name == QLatin1String("CLIENT_ID") || name == QLatin1String("CLIENT_NAME")) f.FindType = T;
        if (name == QLatin1String("CLIENT_PHONE")) f.FindType = QStringLiteral("BS");
        if (name == QLatin1String("ENDPRODUCT_NAME") || name == QLatin1String("ENDPRODUCT_STANDARD"))
            f.FindType = QStringLiteral("DT");
        // A looked-up name no statement here holds.
        if (name == QLatin1String("ENDPRODUCT_TYPE_NAME")) f.FindType.clear();
        AppendFindableFieldsData(FindFieldsArray, f);
        // The region is not taken from a dictionary row; it is inserted directly after the
        // client's number.
        if (name == QLatin1String("CLIENT_ID"))
            FindFieldsArray.push_back(FieldsDataOf(QStringLiteral("CLIENT_REGION_NAME"),
                                                   QStringLiteral("客户区域"), C, {}, false, false, 20));
    }
    // The staff line's own money: the order table has columns of these names too.
    for (const auto& [column, caption] :
         {std::pair{"SERVER_EMPLOYEE_MONEY", "员工提成"}, std::pair{"SERVER_EVECTION_MONEY", "差旅费用"}}) {
        TFieldsData f = FieldsDataOf(QLatin1String(column), QString::fromUtf8(caption), N, T);
        f.Alias = QStringLiteral("C");
        FindFieldsArray.push_back(f);
    }
    AppendOrderAuditFieldsData(FindFieldsArray, TAuditFieldsOrder::NamesFirst);
}

void TSumClientServerEmployeeForm::OpeningFindCancelled() {
    FindCondition = TFindCondition();
    // Compares the key with its own column name as a literal, so no ordinary order matches and the
    // statistic opens empty instead of totalling everything. The preset order below also keeps
    // RunStatistic from asking for one.
    FindCondition.Text = QStringLiteral("A.SERVER_RECORD_ID ='SERVER_RECORD_ID'");
    OrderByText = QLatin1String(kOrders[0]);
    SetConditionText(QString());
}

void TSumClientServerEmployeeForm::RunStatistic() {
    // Only an open query and an unchanged region code are tested. After a change of the find
    // condition alone, the query must be closed or computedCode changed, or the old totals stay.
    if (Query->Active() && computedCode == CurrentCode()) return;
    ShownRegionCondition = RegionCondition(QStringLiteral("B"));
    computedCode = CurrentCode();
    const TFindCondition where = Joined(FindCondition, ShownRegionCondition);
    if (OrderByText.isEmpty()) {
        const int choice = ChooseOf5(1, QStringLiteral("按员工编号排序"), QStringLiteral("按服务次数排序"),
                                     QStringLiteral("按服务提成排序"), QStringLiteral("按差旅费用排序"),
                                     QStringLiteral("按合计费用排序"), QStringLiteral("排序选择窗口"));
        // Choice 3, for example, takes kOrders[2], the order by SERVER_EMPLOYEE_MONEY. Any result
        // outside 1 to 5 leaves the text empty: the rows come unsorted and the question returns at
        // the next run. A choice once made is kept while OrderByText is not empty.
        if (choice >= 1 && choice <= 5) OrderByText = QLatin1String(kOrders[choice - 1]);
    }
    OpenStatistic(*Query, *DBGrid1, StaffFeeStatisticSql(where.Text, OrderByText), where);
}

void TSumClientServerEmployeeForm::SpeedButton2Click() {
    if (!Query->Active() || Query->IsEmpty()) return;
    SpeedButton2->setEnabled(false);
    TShowClientServerEmployeeDetailForm detail(this);
    detail.FindCondition = FindCondition;
    // The region the totals were computed with, not the one selected now, which may have changed
    // since.
    detail.RegionCondition = ShownRegionCondition;
    // The detail window steps through this very query, so on return the grid stands on the
    // employee last viewed there.
    detail.EditDataSet = Query;
    detail.ServerFieldQuery = QyFieldName;
    detail.Rights = Rights;
    detail.showModal();
    SpeedButton2->setEnabled(true);
}

void TSumClientServerEmployeeForm::button_printClick(QObject*) {
    const TPrintChoice choice =
        ListPrintChoice(Query, PrintFields, QStringLiteral("设置员工派工费用统计报表(报表模版)"), QString(),
                        QStringLiteral("员工派工费用统计报表"));
    PrintStatistic(QStringLiteral("SumClientServerEmployee"), choice, nullptr);
}
