/*
 * Keeps three groupings of dispatch orders side by side, each with its own query and grid, and
 * shows one at a time. A radio click goes through showMode and the base window through
 * RunStatistic; both end in byClient or byNode, which reuse the rows held if they still answer the
 * selected tree node, and otherwise compose a statement and hand it with its bound values to
 * OpenStatistic. What each query was computed for is noted in Private, and FindChanged wipes those
 * notes. Printing and the order list work on the query that Mode() selects, and RowCondition turns
 * its current row back into a condition on orders.
 */
#include "statistics/SumClientServerForm.h"

#include "base/FormWiring.h"
#include "base/XBBaseForm.h"
#include "clients/ClientFieldDictionary.h"
#include "clients/ClientRegionForm.h"
#include "controls/FindFormDialog.h"
#include "controls/SharedDialogs.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Colors.h"
#include "core/ConditionBuilders.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "platform/ui/Guard.h"
#include "records/CodeTree.h"
#include "records/ListGrid.h"
#include "reports/SelectPrintTableForm.h"
#include "staff/EndproductTypeForm.h"
#include "statistics/StatisticsOrderListForm.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Stands for the whole tree: first-level nodes carry it as PRIOR_ID, and the node functions
// compare against it to leave out a restriction to one node.
const QString kRoot = QStringLiteral("G001");
// Shared by both statements. The aliases repeat the dictionary's column names, which is how the
// grid and print descriptors find the sums.
const QString kCountAndSums = QStringLiteral(
    "COUNT(A.SERVER_RECORD_ID) AS SERVER_NUMBER,SUM(A.SERVER_MONEY) AS "
    "SERVER_MONEY,SUM(A.SERVER_ADJUNCT_MONEY) "
    "AS SERVER_ADJUNCT_MONEY, SUM(A.SERVER_TOTAL_MONEY) AS SERVER_TOTAL_MONEY,SUM(A.SERVER_NUMBER_FIELD1) AS "
    "SERVER_NUMBER_FIELD1,SUM(A.SERVER_NUMBER_FIELD2)AS SERVER_NUMBER_FIELD2");
const QString kDefaultClientOrder =
    QStringLiteral(" ORDER BY B.CLIENT_ID,B.CLIENT_NAME,B.ENDPRODUCT_NAME,B.ENDPRODUCT_STANDARD");
// Must stay equal to the GROUP BY columns of OrderClientStatisticSql. RowCondition identifies a
// client row by these, so a column missing here would make the order list take in orders of
// neighbouring groups.
const QStringList kClientGroup{QStringLiteral("CLIENT_ID"), QStringLiteral("CLIENT_NAME"),
                               QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("ENDPRODUCT_STANDARD")};

// Has to match the SUM columns of kCountAndSums, since each name accepted here becomes a column of
// the region grid and of the printout. SERVER_NUMBER is left out: it is a COUNT and gets its
// descriptor by hand.
bool isSummed(const QString& name) {
    static const QStringList summed{"SERVER_MONEY", "SERVER_ADJUNCT_MONEY", "SERVER_TOTAL_MONEY",
                                    "SERVER_NUMBER_FIELD1", "SERVER_NUMBER_FIELD2"};
    return summed.contains(name);
}
bool isMoney(const QString& name) {
    return name == QLatin1String("SERVER_MONEY") || name == QLatin1String("SERVER_ADJUNCT_MONEY") ||
           name == QLatin1String("SERVER_TOTAL_MONEY");
}
// Used for the region copy and for the main descriptor alike, so that an amount has the same
// format and footer in all three grids.
void makeMoney(TFieldsData& f) {
    f.DataType = QStringLiteral("N");
    f.FindType = QStringLiteral("T");
    f.FooterValue = QStringLiteral("@Sum");
    f.IsMoney = true;
    f.MoneyDigits = 9;
    f.DisplayWidth = 16;
}

// How the grouped nodes of a tree meet the clients: the tree's table, its code and name columns,
// the client's column filed under it, and the node list's order.
struct TNodeGrouping {
    QString Table, IdColumn, NameColumn, ClientColumn, Order;
};
const TNodeGrouping kTypeGrouping{"BOM_ENDPRODUCT_TYPE_TABLE", "ENDPRODUCT_TYPE_ID", "ENDPRODUCT_TYPE_NAME",
                                  "ENDPRODUCT_TYPE_ID", "C.ENDPRODUCT_TYPE_ID"};
// Regions are listed by ORDER_ID, then by code. ORDER_ID is not a grouped column, so the statement
// can sort by it only through an aggregate, here MIN.
const TNodeGrouping kRegionGrouping{"XB_CLIENT_REGION_TABLE", "CLIENT_REGION_ID", "CLIENT_REGION_NAME",
                                    "CLIENT_REGION_ID", "MIN(C.ORDER_ID),C.CLIENT_REGION_ID"};

// The grid starts hidden; byClient and byNode decide which one is seen.
TXBNDBGrid* newGrid(QWidget* parent, const char* name, TXBDataSource* source) {
    auto* g = new TXBNDBGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->KeepHundredRows = true;
    g->SetDataSource(source);
    g->SetFooterColor(Qt::yellow);
    g->hide();
    return g;
}
} // namespace

// `where` is appended bare after AND, so it must hold together as one term: an OR at its top level
// would get round the join to the clients. An `order` that is empty still leaves a complete
// statement.
QString OrderClientStatisticSql(const QString& where, const QString& order) {
    QString sql =
        QStringLiteral("SELECT B.CLIENT_ID,B.CLIENT_NAME,B.ENDPRODUCT_NAME,B.ENDPRODUCT_STANDARD,") +
        kCountAndSums +
        QStringLiteral(" FROM XB_CLIENT_SERVER_TABLE A,XB_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = "
                       "B.CLIENT_RECORD_ID");
    if (!where.trimmed().isEmpty()) sql += QStringLiteral(" AND ") + where;
    return sql +
           QStringLiteral(" GROUP BY B.CLIENT_ID,B.CLIENT_NAME,B.ENDPRODUCT_NAME,B.ENDPRODUCT_STANDARD ") +
           order;
}

// The join cuts the client's code to the length of the listed nodes' codes. For node "001002" the
// length is 6, so a client filed under "001002003" is cut to "001002" and counted. At the root the
// length is 3, the size of a first-level code, and the same client counts for "001". The code is
// written into the text between quotes, so callers may pass only the root or a code that
// IsPlainTreeCode accepts, as byNode does.
QString OrderNodeStatisticSql(bool byType, const QString& code, const QString& find) {
    const TNodeGrouping& g = byType ? kTypeGrouping : kRegionGrouping;
    // The listed nodes: the first level at the root, else the selected node; each sums the
    // clients filed anywhere below it (their code starts with the node's).
    const int length = code == kRoot ? 3 : int(code.size());
    const QString nodes = code == kRoot ? QStringLiteral("C.PRIOR_ID = 'G001'")
                                        : QStringLiteral("C.%1 = '%2'").arg(g.IdColumn, code);
    // Region codes and names are also returned as ENDPRODUCT_TYPE_ID and ENDPRODUCT_TYPE_NAME, so
    // byNode, RowCondition and the print fields can read either tree's rows by one pair of names.
    QString sql =
        QStringLiteral("SELECT C.%1 AS ENDPRODUCT_TYPE_ID,C.%2 AS ENDPRODUCT_TYPE_NAME,")
            .arg(g.IdColumn, g.NameColumn) +
        kCountAndSums +
        QStringLiteral(" FROM XB_CLIENT_SERVER_TABLE A,XB_CLIENT_TABLE B,%1 C WHERE A.CLIENT_RECORD_ID = "
                       "B.CLIENT_RECORD_ID AND C.%2 = SUBSTRING(B.%3 FROM 1 FOR %4) AND %5")
            .arg(g.Table, g.IdColumn, g.ClientColumn)
            .arg(length)
            .arg(nodes);
    // Concatenated instead of going through arg(), so a percent sign followed by a digit inside
    // `find` cannot be taken for a placeholder.
    if (!find.trimmed().isEmpty()) sql += QStringLiteral(" AND ") + find;
    return sql + QStringLiteral(" GROUP BY C.%1,C.%2 ORDER BY %3").arg(g.IdColumn, g.NameColumn, g.Order);
}

// ClientCodeCondition fills node.Params while it writes the text, so text and values have to
// travel together until Joined merges them with those of `find`. The caller must likewise build
// its statement and bind its values from the same result.
TFindCondition OrderNodeCondition(bool byType, const QString& code, const TFindCondition& find) {
    if (code == kRoot) return find;
    const TNodeGrouping& g = byType ? kTypeGrouping : kRegionGrouping;
    TFindCondition node;
    node.Text = NumberPlaceholders(
        ClientCodeCondition(QStringLiteral("B"), g.ClientColumn, code, int(code.size()), node.Params), 1);
    return TXBAnalyzeForm::Joined(find, node);
}

// A node grouping's rows are reused only if its query is active and the code noted here equals the
// selected one. The client rows need the extra flag because FindChanged leaves their query open.
struct TSumClientServerForm::Private {
    QString typeCode = kRoot;
    QTreeWidgetItem* typeNode = nullptr;
    QString computedType;   // the type node of QyTypeSum's rows
    QString computedRegion; // the region node of QyRegionSum's rows
    QString computedClientRegion;
    bool clientsComputed = false;
    // Set in byClient together with the rows, so RowCondition narrows by the region they were
    // computed for.
    TFindCondition regionCondition; // of the by-client rows
};

// The by-client query and grid, Query and DBGrid1, come from the base window; the region and type
// pairs are added here around them. No statistic is run yet.
TSumClientServerForm::TSumClientServerForm(QWidget* owner)
    : TXBAnalyzeForm(owner, {QStringLiteral("售后服务派工单"), QStringLiteral("XB_CLIENT_SERVER_TABLE"),
                             QStringLiteral("客户区域"), &ClientRegionTreeKind()}),
      d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("SumClientServerForm"));
    setWindowTitle(QStringLiteral("售后派工数据统计报表窗口"));
    ComposeName = QStringLiteral("数据统计报表");
    ProgramName = QStringLiteral("售后派工数据统计报表");

    // Shares the left column with the region tree and stays hidden until showMode swaps the two.
    XBTreeViewType = new TXBTreeView(Panel1);
    XBTreeViewType->setObjectName(QStringLiteral("XBTreeViewType"));
    XBTreeViewType->setFixedWidth(220);
    XBTreeViewType->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XBTreeViewType->hide();
    List().Left->addWidget(XBTreeViewType, 1);
    // The root item is noted as kRoot, not by its own id, because the node functions test for that
    // code. While the window is opening, or in another mode, only the code is noted; byNode reads
    // it when the type grouping is next shown.
    HookCodeTree(
        *XBTreeViewType, EndproductTypeTreeKind(), QStringLiteral("产品类别"), [this](QTreeWidgetItem* node) {
            d->typeNode = node;
            d->typeCode =
                !node || node == XBTreeViewType->Root() ? kRoot : XBTreeViewType->GetTreeNodeID(node);
            if (!node)
                Query->XBQueryClose();
            else if (!Opening() && Mode() == ByType)
                byNode(ByType);
        });

    QyTypeSum = new TXBQuery(this);
    QyTypeSum->setObjectName(QStringLiteral("QyTypeSum"));
    QyRegionSum = new TXBQuery(this);
    QyRegionSum->setObjectName(QStringLiteral("QyRegionSum"));
    DSTypeSum = NewWindowDataSource(this, QyTypeSum);
    DSTypeSum->setObjectName(QStringLiteral("DSTypeSum"));
    DSRegionSum = NewWindowDataSource(this, QyRegionSum);
    DSRegionSum->setObjectName(QStringLiteral("DSRegionSum"));

    // Relies on the base window's layout: the second item of Panel1's layout must be the vertical
    // column holding DBGrid1. With another arrangement the cast gives null and the next line
    // fails.
    auto* right = qobject_cast<QVBoxLayout*>(Panel1->layout()->itemAt(1)->layout());
    const int at = right->indexOf(DBGrid1) + 1;
    DBGrid2 = newGrid(Panel1, "DBGrid2", DSRegionSum);
    DBGrid3 = newGrid(Panel1, "DBGrid3", DSTypeSum);
    // Both grids go in at the same index, so DBGrid3 ends up before DBGrid2. The order does not
    // show, as one grid is visible at a time.
    right->insertWidget(at, DBGrid2, 1);
    right->insertWidget(at, DBGrid3, 1);
    // The arrays are passed by address and filled later, in buildFieldDescriptors. The client and
    // type grids share one; the region grid needs its own because its name column has a different
    // caption and width.
    SetupListGrid(*DBGrid1, &FieldsArray, QStringLiteral("SumClientServer1"),
                  QStringLiteral("SYS_SUM_CLIENT_SERVER_TABLE"));
    SetupListGrid(*DBGrid2, &RegionFieldsArray, QStringLiteral("SumClientServer2"),
                  QStringLiteral("SYS_SUM_CLIENT_SERVER_TABLE"));
    SetupListGrid(*DBGrid3, &FieldsArray, QStringLiteral("SumClientServer3"),
                  QStringLiteral("SYS_SUM_CLIENT_SERVER_TABLE"));
    QyTypeSum->XBQuerySetFieldsData(&FieldsArray);
    QyRegionSum->XBQuerySetFieldsData(&RegionFieldsArray);
    UseStatisticsColours({DBGrid1, DBGrid2, DBGrid3});

    SpeedButton4 = List().AddBarButton("SpeedButton4", QStringLiteral("相关派工单明细"));
    connect(SpeedButton4, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton4Click(); }); });

    auto* modes = new QWidget(Panel1);
    modes->setObjectName(QStringLiteral("Panel4"));
    auto* modesLayout = new QHBoxLayout(modes);
    modesLayout->addStretch();
    RadioButton3 = new QRadioButton(QStringLiteral("按客户区域汇总"), modes);
    RadioButton4 = new QRadioButton(QStringLiteral("按产品类别汇总"), modes);
    RadioButton1 = new QRadioButton(QStringLiteral("按客户名称汇总"), modes);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton1})
        modesLayout->addWidget(r);
    modesLayout->addStretch();
    // setChecked does not emit clicked, so choosing the initial mode here starts no statement.
    RadioButton1->setChecked(true);
    right->addWidget(modes);
    connect(RadioButton1, &QRadioButton::clicked, this,
            [this] { ui::guarded([this] { showMode(ByClient); }); });
    connect(RadioButton3, &QRadioButton::clicked, this,
            [this] { ui::guarded([this] { showMode(ByRegion); }); });
    connect(RadioButton4, &QRadioButton::clicked, this,
            [this] { ui::guarded([this] { showMode(ByType); }); });

    WireFormButtons(
        Buttons, DS,
        {{button_print, nullptr, 0, MemberHandler(this, &TSumClientServerForm::button_printClick)}});

    InstallOrderFindPickers();
    QyFieldName = new TXBQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    QyFieldName->SetSQL(QStringLiteral("SELECT * FROM SYS_CLIENT_SERVER_FIELD_TABLE ORDER BY FIELD_ORDER"));
    QyClientFieldName = new TXBQuery(this);
    QyClientFieldName->setObjectName(QStringLiteral("QyClientFieldName"));
    QyClientFieldName->SetSQL(QStringLiteral("SELECT  *  FROM  SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER"));
    QyClientRegion = new TXBQuery(this);
    QyClientRegion->setObjectName(QStringLiteral("QyClientRegion"));
    QyClientRegion->SetSQL(QStringLiteral("SELECT  *  FROM  XB_CLIENT_REGION_TABLE"));
    // Both seeding calls come before the dictionary queries are opened, so that whatever they add
    // is among the rows buildFieldDescriptors reads.
    SeedServerFieldTable();
    SeedClientFieldTable();
    QyClientRegion->XBQueryOpen();
    QyFieldName->XBQueryOpen();
    QyClientFieldName->XBQueryOpen();
}

// Column layouts are saved here because the grids still exist at this point; Qt deletes them
// later, with their parent. The destructor must also stay in this file, where Private is a
// complete type that unique_ptr can delete.
TSumClientServerForm::~TSumClientServerForm() {
    for (TXBNDBGrid* g : {DBGrid1, DBGrid2, DBGrid3})
        g->SaveColumnLayout();
}

// Falls back to ByClient when neither of the other buttons is checked, so there is always a valid
// mode.
TSumClientServerForm::TSumMode TSumClientServerForm::Mode() const {
    if (RadioButton3->isChecked()) return ByRegion;
    if (RadioButton4->isChecked()) return ByType;
    return ByClient;
}

TXBQuery* TSumClientServerForm::ModeQuery() const {
    switch (Mode()) {
    case ByRegion:
        return QyRegionSum;
    case ByType:
        return QyTypeSum;
    default:
        return Query;
    }
}

// Fills the arrays shared by the grids, the queries, the find dialog, the sort choice and the
// printout. They are cleared first, or a second call would double the columns. Fixed columns come
// first, then one dictionary row at a time, which may feed several of the arrays.
void TSumClientServerForm::buildFieldDescriptors() {
    FieldsArray.clear();
    RegionFieldsArray.clear();
    PrintColumns.clear();
    SortCaptions.clear();
    SortFields.clear();
    const QString C = QStringLiteral("C"), N = QStringLiteral("N"), D = QStringLiteral("D"),
                  T = QStringLiteral("T");
    // Neither statement returns STATUS. The descriptor lets the find dialog ask for it, on the
    // order table A.
    TFieldsData status = FieldsDataOf(QStringLiteral("STATUS"), QStringLiteral("派工状态"), C,
                                      QStringLiteral("B"), true, false, 6);
    status.Alias = QStringLiteral("A");
    status.FindParam = ServerStatusNames.join(QLatin1Char(';'));
    FieldsArray.push_back(status);
    TFieldsData typeName = FieldsDataOf(QStringLiteral("ENDPRODUCT_TYPE_NAME"), QStringLiteral("产品类别"), C,
                                        {}, true, false, 6);
    typeName.FooterValue = QStringLiteral("合计");
    FieldsArray.push_back(typeName);
    TFieldsData number =
        FieldsDataOf(QStringLiteral("SERVER_NUMBER"), QStringLiteral("派工次数"), N, {}, true, false, 10);
    number.FooterValue = QStringLiteral("@Sum");
    FieldsArray.push_back(number);
    // The field name stays as copied, because the node statement returns region names under
    // ENDPRODUCT_TYPE_NAME too.
    TFieldsData region = typeName;
    region.DisplayName = QStringLiteral("客户区域");
    region.DisplayWidth = 20;
    RegionFieldsArray.push_back(region);
    RegionFieldsArray.push_back(number);

    // With an empty dictionary only the fixed columns exist and there is nothing to sort by, so
    // byClient takes its default order.
    if (QyFieldName->IsEmpty()) return;
    for (QyFieldName->First(); !QyFieldName->Eof(); QyFieldName->Next()) {
        TFieldsData f = OrderDictionaryFieldsData(QyFieldName, QStringLiteral("A"));
        const QString& name = f.FieldName;
        const QString& caption = f.DisplayName;
        // The region grid gets a copy taken before f receives its own footer, find type and alias
        // further down.
        if (isSummed(name)) {
            TFieldsData r = f;
            r.FooterValue = QStringLiteral("@Sum");
            if (isMoney(name)) makeMoney(r);
            RegionFieldsArray.push_back(r);
            PrintColumns.push_back({name, caption, QStringLiteral("D"), true, true});
        }
        ServerFieldCaption[name] = caption;
        if (QyFieldName->FieldByName(QStringLiteral("FIELD_ORDER_TYPE"))->AsString() ==
            QStringLiteral("是")) {
            // Client columns are qualified with B, as in the GROUP BY. The others stay bare so
            // that they name the statement's counted or summed result; a single order's column
            // could not be sorted by in a grouped statement.
            if (name == QLatin1String("CLIENT_ID") || name == QLatin1String("CLIENT_NAME")) {
                SortCaptions << caption;
                SortFields << QStringLiteral("B.") + name;
            } else if (name == QLatin1String("SERVER_NUMBER") ||
                       name == QLatin1String("SERVER_ADJUNCT_MONEY") ||
                       name == QLatin1String("SERVER_TOTAL_MONEY")) {
                SortCaptions << caption;
                SortFields << name;
            }
        }
        if (f.DataType == N) {
            f.FooterValue = QStringLiteral("@Sum");
        } else if (name == QLatin1String("CLIENT_ID")) {
            f.FooterValue = QStringLiteral("@Count");
            f.FindType = T;
        } else if (name == QLatin1String("CLIENT_NAME")) {
            f.FooterValue = QStringLiteral("合计");
            f.FindType = T;
        }
        if (name == QLatin1String("CLIENT_PHONE")) f.FindType = QStringLiteral("BS");
        if (name == QLatin1String("ENDPRODUCT_NAME") || name == QLatin1String("ENDPRODUCT_STANDARD"))
            f.FindType = QStringLiteral("DT");
        // The descriptors were created with alias A. Conditions on these columns have to address
        // the client table instead, so their alias is changed to B.
        static const QStringList clientColumns{"CLIENT_ID",       "CLIENT_NAME",         "SELL_DATE",
                                               "ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD", "SERVER_NUMBER"};
        if (clientColumns.contains(name)) f.Alias = QStringLiteral("B");
        // Comes after the general choices above so that the money settings override the footer and
        // find type.
        if (isMoney(name)) makeMoney(f);
        AppendFindableFieldsData(FieldsArray, f);
    }
    AppendOrderAuditFieldsData(FieldsArray);
}

// The two node queries are closed, while Query stays open and is only marked as out of date.
void TSumClientServerForm::FindChanged() {
    // Every grouping follows the new condition.
    d->clientsComputed = false;
    d->computedType.clear();
    d->computedRegion.clear();
    QyTypeSum->XBQueryClose();
    QyRegionSum->XBQueryClose();
}

// An empty condition would count all orders of the region. The fixed text compared here is meant
// to equal no client record, so the statistic can run as usual and show nothing, as the caption
// says. Resetting the condition first also drops values bound to an earlier text.
void TSumClientServerForm::OpeningFindCancelled() {
    FindCondition = TFindCondition();
    FindCondition.Text = QStringLiteral("A.CLIENT_RECORD_ID = 'GENDPRODUCT_TYPE_ID'");
    SetConditionText(QStringLiteral("查找条件：不显示资料"));
}

// The two added queries and data sources get the set-up calls here. Descriptors must be built
// before the find dialog receives them, and the base's FormShow comes last so that fields, layout
// user and type tree are ready for what it starts.
void TSumClientServerForm::FormShow() {
    XBBaseFormSetupQuery(this, QyTypeSum);
    XBBaseFormSetupQuery(this, QyRegionSum);
    XBBaseFormSetupDataSource(this, DSTypeSum);
    XBBaseFormSetupDataSource(this, DSRegionSum);
    buildFieldDescriptors();
    DBGrid2->LayoutUserId = DBGrid3->LayoutUserId = UserId;
    FindFormDialog->SetFindFields(FieldsArray);
    LoadRoot(*XBTreeViewType);
    // Over the trees' colour the window's look gave.
    QPalette regionColour = XBTreeView->palette();
    regionColour.setColor(QPalette::Base, colorFromTColor(0x00F7F797));
    XBTreeView->setPalette(regionColour);
    TXBAnalyzeForm::FormShow();
}

// Leaves the trees as they are, since the mode has not changed.
void TSumClientServerForm::RunStatistic() {
    if (Mode() == ByClient)
        byClient();
    else
        byNode(Mode());
}

// The region tree stays visible in the by-client mode too, because its rows are limited to the
// selected region.
void TSumClientServerForm::showMode(TSumMode mode) {
    XBTreeView->setVisible(mode != ByType);
    XBTreeViewType->setVisible(mode == ByType);
    if (mode == ByClient)
        byClient();
    else
        byNode(mode);
}

void TSumClientServerForm::byClient() {
    // The region is compared because the tree may have moved while another grouping was shown. If
    // the clients were computed for "001" and "002" was then picked in the region mode, coming
    // back finds the codes unequal and computes again.
    if (!(Query->Active() && d->clientsComputed && d->computedClientRegion == CurrentCode())) {
        d->regionCondition = RegionCondition(QStringLiteral("B"));
        const TFindCondition where = Joined(d->regionCondition, FindCondition);
        // The user is asked for a sort only while no order is held. If none results, the default
        // is stored, so the next region is computed without asking again.
        if (OrderByText.isEmpty()) {
            if (!SortCaptions.isEmpty())
                SortOrderText(SortCaptions, SortFields, QString(), OrderByText,
                              QStringLiteral("排序方式选择"));
            if (OrderByText.isEmpty()) OrderByText = kDefaultClientOrder;
        }
        const QString sql = OrderClientStatisticSql(where.Text, OrderByText);
        d->computedClientRegion = CurrentCode();
        d->clientsComputed = true;
        OpenStatistic(*Query, *DBGrid1, sql, where);
    }
    DBGrid1->show();
    DBGrid2->hide();
    DBGrid3->hide();
}

// `computed` refers to the note in Private, so assigning it records the node for the next call. A
// code that is neither the root nor plain starts no statement, since it would become part of the
// SQL text; the grid then keeps the rows it had.
void TSumClientServerForm::byNode(TSumMode mode) {
    const bool byType = mode == ByType;
    TXBQuery* q = byType ? QyTypeSum : QyRegionSum;
    TXBNDBGrid* grid = byType ? DBGrid3 : DBGrid2;
    const QString code = byType ? d->typeCode : CurrentCode();
    QString& computed = byType ? d->computedType : d->computedRegion;
    if (!(q->Active() && computed == code) && (code == kRoot || IsPlainTreeCode(code))) {
        computed = code;
        const TFindCondition where = OrderNodeCondition(byType, code, FindCondition);
        OpenStatistic(*q, *grid, OrderNodeStatisticSql(byType, code, where.Text), where);
    }
    // The name column tells the rows apart, so it is made visible on each showing, also over
    // reused rows.
    if (TField* f = q->Active() ? q->FindField(QStringLiteral("ENDPRODUCT_TYPE_NAME")) : nullptr)
        f->SetVisible(true);
    grid->show();
    for (TXBNDBGrid* other : {DBGrid1, DBGrid2, DBGrid3})
        if (other != grid) other->hide();
}

// Returns an empty condition if there is no current row or if a node row's code is not plain.
// SpeedButton4Click turns away the first case before it opens the list.
TFindCondition TSumClientServerForm::RowCondition() const {
    TXBQuery* q = ModeQuery();
    TFindCondition row;
    if (!q->Active() || q->IsEmpty()) return row;
    if (Mode() == ByClient)
        return Joined(Joined(d->regionCondition, FindCondition),
                      GroupRowCondition(*q, QStringLiteral("B"), kClientGroup));
    // Uses the row's code, not the selected node's: with the root selected, row "002" leads to the
    // clients below "002" only. FindCondition still fits these rows, because FindChanged closes
    // the node queries.
    const QString code = q->FieldByName(QStringLiteral("ENDPRODUCT_TYPE_ID"))->AsString();
    if (!IsPlainTreeCode(code)) return row;
    row.Text =
        NumberPlaceholders(ClientCodeSubtreeCondition(QStringLiteral("B"),
                                                      Mode() == ByType ? QStringLiteral("ENDPRODUCT_TYPE_ID")
                                                                       : QStringLiteral("CLIENT_REGION_ID"),
                                                      code, row.Params),
                           1);
    return Joined(FindCondition, row);
}

void TSumClientServerForm::SpeedButton4Click() {
    TXBQuery* rows = ModeQuery();
    if (!rows->Active() || rows->IsEmpty()) return;
    SpeedButton4->setEnabled(false);
    // Enables the button again on every way out, including an exception from the list.
    const auto enable = qScopeGuard([this] { SpeedButton4->setEnabled(true); });
    TStatisticsOrderListForm list;
    list.DrillDownMode = Mode();
    list.SourceDataSet = rows;
    list.RegionDataSet = QyClientRegion;
    list.ClientFieldQuery = QyClientFieldName;
    list.Rights = Rights;
    // Passed as a function, so the condition is worked out when the list asks for it. Capturing
    // this is sound because the list lives on the stack and is gone before this method returns.
    list.RowCondition = [this] { return RowCondition(); };
    list.showModal();
}

void TSumClientServerForm::button_printClick(QObject*) {
    const TSumMode mode = Mode();
    TPrintFieldsArray fields;
    const auto add = [&](const QString& name, const QString& caption) {
        fields.push_back({name, caption, QStringLiteral("D"), true, true});
    };
    if (mode == ByClient) {
        // A client column without a caption in the dictionary is left out of the template's
        // fields.
        for (const QString& column : kClientGroup)
            if (!ClientFieldCaption.value(column).isEmpty()) add(column, ClientFieldCaption.value(column));
    } else {
        add(QStringLiteral("ENDPRODUCT_TYPE_NAME"),
            mode == ByType ? QStringLiteral("产品类别") : QStringLiteral("客户区域"));
    }
    // Added by hand because PrintColumns holds only the names isSummed accepts, so the count does
    // not appear twice.
    add(QStringLiteral("SERVER_NUMBER"), QStringLiteral("派工次数"));
    fields.insert(fields.end(), PrintColumns.begin(), PrintColumns.end());

    // These three arrays are indexed by the TSumMode value, which starts at 1; slot 0 only fills
    // the gap. A new or renumbered mode needs its entry at the same place in each of them.
    static const char* const indexes[] = {"", "SumClientServerForm1", "SumClientServerForm2",
                                          "SumClientServerForm3"};
    static const char* const captions[] = {"", "设置售后客户统计报表(单表报表模版)",
                                           "设置售后分区统计报表(单表报表模版)",
                                           "设置售后分类统计报表(单表报表模版)"};
    static const char* const reports[] = {"", "售后服务派工统计报表", "售后分区统计报表", "售后分类统计报表"};
    TPrintChoice choice = ListPrintChoice(ModeQuery(), fields, QString::fromUtf8(captions[mode]), QString(),
                                          QString::fromUtf8(reports[mode]));
    // Master-detail templates; the shipped ones are single-table and find the same fields.
    choice.ReportKind = 2;
    choice.DetailFields = fields;
    PrintStatistic(QLatin1String(indexes[mode]), choice,
                   mode == ByClient ? DBGrid1 : (mode == ByType ? DBGrid3 : DBGrid2));
}
