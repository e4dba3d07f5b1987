/*
 * Totals the quantity and the money of replaced parts by type or by name, with a query and a grid
 * for each. RunStatistic follows the radio buttons to byType or byName, which build the SQL with
 * the free functions, open it, then show one grid and hide the other. The private struct remembers
 * the node each total was computed for, so switching between the two does not query again until
 * the node or the find condition changes. The subtree condition and the find fields are also used
 * by the window that lists the single parts.
 */
#include "statistics/AdjunctServerSumForm.h"

#include "base/FormWiring.h"
#include "base/XBBaseForm.h"
#include "base/XBFormActions.h"
#include "controls/FindFormDialog.h"
#include "controls/SharedDialogs.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "platform/ui/Guard.h"
#include "records/FieldDictionary.h"
#include "records/ListGrid.h"
#include "reports/SelectPrintTableForm.h"
#include "staff/AdjunctTypeForm.h"
#include "statistics/ShowClientAdjunctForm.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString C = QStringLiteral("C"), N = QStringLiteral("N"), D = QStringLiteral("D"),
              T = QStringLiteral("T");
// The shared middle of both statements: the caller puts its grouping columns in front, and what
// follows must carry on the FROM list or start the WHERE. The result names ADJUNCT_NUMBER and
// ADJUNCT_SELL_MONEY are those the grid columns and the orders below refer to.
const QString kSums =
    QStringLiteral(
        "SUM(A.ADJUNCT_NUMBER) AS ADJUNCT_NUMBER,SUM(A.ADJUNCT_SELL_MONEY) AS ADJUNCT_SELL_MONEY FROM "
        "XB_SERVER_ADJUNCT_TABLE A,XB_CLIENT_SERVER_TABLE B") +
    AdjunctClientJoin();
// Indexed by the sort dialog's answer less one, so the sequence must match its choices: quantity,
// money, name. The further columns of an entry break ties.
const char* const kNameOrders[] = {
    " ORDER BY ADJUNCT_NUMBER DESC,ADJUNCT_SELL_MONEY DESC,A.ADJUNCT_NAME ",
    " ORDER BY ADJUNCT_SELL_MONEY DESC,ADJUNCT_NUMBER DESC,A.ADJUNCT_NAME ",
    " ORDER BY A.ADJUNCT_NAME,ADJUNCT_NUMBER DESC,ADJUNCT_SELL_MONEY DESC ",
};

// The dispatch dictionary's caption of `column`, empty when no row has it.
QString orderCaption(TXBQuery& dictionary, const char* column) {
    // Moves the dictionary's own cursor and leaves it on the row found or at the end, so a caller
    // must not count on its earlier position.
    for (dictionary.First(); !dictionary.Eof(); dictionary.Next())
        if (FieldDictionaryText(&dictionary, "FIELD_NAME") == QLatin1String(column))
            return FieldDictionaryText(&dictionary, "FIELD_DISPLAY_NAME");
    return {};
}

TFieldsData sumField(const char* name, const char* caption, bool money) {
    TFieldsData f = FieldsDataOf(QLatin1String(name), QString::fromUtf8(caption), N, T);
    f.FooterValue = QStringLiteral("@Sum");
    if (money) {
        f.IsMoney = true;
        f.MoneyDigits = 16;
        f.DisplayWidth = 39;
    }
    return f;
}
} // namespace

// Matches parts of the given type and of the types below it. If 12 lies under 11 and 11 under 10,
// code 10 gives the set 10, 11, 12 and code 11 gives 11, 12. The code is passed as the value of
// :FIND1 and not written into the text.
TFindCondition AdjunctTypeTreeCondition(const QString& code) {
    // Walked by PRIOR_ID (UNION keeps a damaged tree from looping).
    return {
        QStringLiteral(
            "A.ADJUNCT_TYPE_ID IN (WITH RECURSIVE S(ID) AS (SELECT :FIND1 UNION SELECT "
            "T.ADJUNCT_TYPE_ID FROM XB_ADJUNCT_TYPE_TABLE T,S WHERE T.PRIOR_ID = S.ID) SELECT ID FROM S)"),
        {code},
        {}};
}

// N pairs a result row with the type codes that count towards it. For node 10 with children 11 and
// 12, and 13 under 11, row 10 gets type 10, row 11 gets 11 and 13, and row 12 gets 12. The
// recursion is held to ROW_KIND 1 because extending the node's own row would count the children's
// parts twice. The caller supplies the node's code as :FIND1 and its name as :FIND2, so
// placeholders inside find have to be numbered after these.
QString AdjunctTypeStatisticSql(const QString& find) {
    // N: the node's own row (its parts exactly), then each child with every type below it.
    QString sql = QStringLiteral(
        "WITH RECURSIVE N(ROW_KIND,ROW_ORDER,ROW_ID,ROW_NAME,TYPE_ID) AS (SELECT 0,0,:FIND1,:FIND2,:FIND1 "
        "UNION "
        "ALL SELECT 1,ORDER_ID,ADJUNCT_TYPE_ID,ADJUNCT_TYPE_NAME,ADJUNCT_TYPE_ID FROM XB_ADJUNCT_TYPE_TABLE "
        "WHERE PRIOR_ID = :FIND1 UNION SELECT N.ROW_KIND,N.ROW_ORDER,N.ROW_ID,N.ROW_NAME,T.ADJUNCT_TYPE_ID "
        "FROM "
        "XB_ADJUNCT_TYPE_TABLE T,N WHERE N.ROW_KIND = 1 AND T.PRIOR_ID = N.TYPE_ID) SELECT N.ROW_ID AS "
        "ADJUNCT_TYPE_ID,N.ROW_NAME AS ADJUNCT_TYPE_NAME,");
    sql += kSums + QStringLiteral(
                       ",N WHERE A.SERVER_RECORD_ID = B.SERVER_RECORD_ID AND A.ADJUNCT_TYPE_ID = N.TYPE_ID");
    if (!find.trimmed().isEmpty()) sql += QStringLiteral(" AND ") + find;
    // A row whose quantity sum is not above 0 is dropped, even if it has money. ROW_KIND puts the
    // node's own row before its children, which follow by ORDER_ID.
    return sql + QStringLiteral(
                     " GROUP BY N.ROW_KIND,N.ROW_ORDER,N.ROW_ID,N.ROW_NAME HAVING SUM(A.ADJUNCT_NUMBER) > "
                     "0 ORDER BY N.ROW_KIND,N.ROW_ORDER,N.ROW_ID");
}

// where and order are pasted in as text, and values in where stay placeholders that the caller has
// to bind. An empty where adds nothing to the join condition; an empty order leaves the sequence
// of the names to the database.
QString AdjunctNameStatisticSql(const QString& where, const QString& order) {
    QString sql = QStringLiteral("SELECT A.ADJUNCT_NAME,") + kSums +
                  QStringLiteral(" WHERE A.SERVER_RECORD_ID = B.SERVER_RECORD_ID ");
    if (!where.trimmed().isEmpty()) sql += QStringLiteral("  AND  ") + where;
    return sql + QStringLiteral(" GROUP BY A.ADJUNCT_NAME ") + order;
}

// The dictionary must be open. As a side effect the captions of both dates are written to
// ServerFieldCaption, even when empty, so an old caption does not survive there. The aliases tie a
// field to its table in the joined statement: A is the part lines, B the orders.
TFieldsDataArray AdjunctFindFields(TXBQuery& dictionary) {
    TFieldsDataArray fields;
    TFieldsData status =
        FieldsDataOf(QStringLiteral("STATUS"), QStringLiteral("状态"), C, QStringLiteral("B"));
    status.Alias = QStringLiteral("B");
    status.FindParam = ServerStatusNames.join(QLatin1Char(';'));
    fields.push_back(status);
    for (const auto& [column, dateTime] : {std::pair{"SERVER_DATE", "SERVER_DATE_TIME"},
                                           std::pair{"ACCOMPLISH_DATE", "ACCOMPLISH_DATE_TIME"}}) {
        // The dictionary keeps the caption under the date-time name, so SERVER_DATE takes that of
        // the SERVER_DATE_TIME row. A date without a caption is not offered for finding.
        const QString caption = orderCaption(dictionary, dateTime);
        ServerFieldCaption[QLatin1String(column)] = caption;
        if (caption.isEmpty()) continue;
        TFieldsData f = FieldsDataOf(QLatin1String(column), caption, D, D);
        f.Alias = QStringLiteral("B");
        fields.push_back(f);
    }
    const auto add = [&fields](const char* name, const char* caption, const QString& type,
                               const QString& find, const QString& alias) {
        TFieldsData f = FieldsDataOf(QLatin1String(name), QString::fromUtf8(caption), type, find);
        f.Alias = alias;
        fields.push_back(f);
    };
    const QString A = QStringLiteral("A"), B = QStringLiteral("B");
    add("ENDPRODUCT_NAME", "产品名称", C, QStringLiteral("DT"), QStringLiteral("C"));
    add("ADJUNCT_NAME", "配件名称", C, QStringLiteral("DT"), A);
    add("ADJUNCT_SERIAL_ID", "配件序号", C, T, A);
    add("ADJUNCT_REPAIR_DATE", "配件保修期限", D, D, A);
    add("NOTE", "配件备注", C, T, A);
    add("CREATE_NAME", "建档人员", C, T, B);
    add("CREATE_DATE", "建档日期", D, D, B);
    add("EDIT_NAME", "修改人员", C, T, B);
    add("EDIT_DATE", "修改日期", D, D, B);
    return fields;
}

// The dash marks a total as not computed for a node yet. showNothing is set by a cancelled opening
// find and cleared by the next byType or byName.
struct TAdjunctServerSumForm::Private {
    QString computedType = QStringLiteral("-");
    QString computedName = QStringLiteral("-");
    bool showNothing = false;
};

TAdjunctServerSumForm::TAdjunctServerSumForm(QWidget* owner)
    : TXBAnalyzeForm(owner, {QStringLiteral("售后配件更换数据"), QStringLiteral("XB_SERVER_ADJUNCT_TABLE"),
                             QStringLiteral("配件类别"), &AdjunctTypeTreeKind()}),
      d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("AdjunctServerSumForm"));
    setWindowTitle(QStringLiteral("售后配件更换数据统计报表窗口"));
    ComposeName = QStringLiteral("数据统计报表");
    ProgramName = QStringLiteral("售后配件更换统计报表");

    QyTypeSum = new TXBQuery(this);
    QyTypeSum->setObjectName(QStringLiteral("QyTypeSum"));
    DSTypeSum = NewWindowDataSource(this, QyTypeSum);
    DSTypeSum->setObjectName(QStringLiteral("DSTypeSum"));
    // DBGrid1 shows the by-type rows, DBGrid2 the by-name rows of Query.
    DBGrid1->SetDataSource(DSTypeSum);
    DBGrid2 = new TXBNDBGrid(Panel1);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->KeepHundredRows = true;
    DBGrid2->SetDataSource(DS);
    DBGrid2->SetFooterColor(Qt::yellow);
    DBGrid2->hide();
    Query->DBNGride = DBGrid2;
    // Relies on the base window's layout: the second item of Panel1 must be the vertical layout
    // that holds DBGrid1, or the cast yields null. DBGrid2 goes directly below DBGrid1, and since
    // one of them is hidden, the other takes the space.
    auto* right = qobject_cast<QVBoxLayout*>(Panel1->layout()->itemAt(1)->layout());
    right->insertWidget(right->indexOf(DBGrid1) + 1, DBGrid2, 1);

    TFieldsData typeName = FieldsDataOf(QStringLiteral("ADJUNCT_TYPE_NAME"), QStringLiteral("配件类别"), C,
                                        QStringLiteral("DT"));
    typeName.FooterValue = QStringLiteral("合计");
    TFieldsData typeId =
        FieldsDataOf(QStringLiteral("ADJUNCT_TYPE_ID"), QStringLiteral("ADJUNCT_TYPE_ID"), C, {}, false);
    TypeFieldsArray = {typeName, sumField("ADJUNCT_NUMBER", "数量", false),
                       sumField("ADJUNCT_SELL_MONEY", "金额", true), typeId};
    // The by-name columns start as a copy of the by-type ones with entry 0 renamed, so
    // TypeFieldsArray has to be filled first.
    FieldsArray = TypeFieldsArray;
    FieldsArray[0].FieldName = QStringLiteral("ADJUNCT_NAME");
    FieldsArray[0].DisplayName = QStringLiteral("配件名称");
    SetupListGrid(*DBGrid1, &TypeFieldsArray, QStringLiteral("AdjunctSellSumForm"),
                  QStringLiteral("SYS_CLIENT_SELL_DBGRID_SUM1_TABLE"));
    SetupListGrid(*DBGrid2, &FieldsArray, QStringLiteral("AdjunctSellSumForm"),
                  QStringLiteral("SYS_CLIENT_SELL_DBGRID_SUM2_TABLE"));
    DBGrid1->LayoutHasOrder = DBGrid2->LayoutHasOrder = false;
    QyTypeSum->XBQuerySetFieldsData(&TypeFieldsArray);

    SpeedButton4 = List().AddBarButton("SpeedButton4", QStringLiteral("配件明细资料"));
    connect(SpeedButton4, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton4Click(); }); });
    auto* modes = new QWidget(Panel1);
    modes->setObjectName(QStringLiteral("Panel4"));
    auto* modesLayout = new QHBoxLayout(modes);
    modesLayout->addStretch();
    RadioButton3 = new QRadioButton(QStringLiteral("按配件类别汇总"), modes);
    RadioButton4 = new QRadioButton(QStringLiteral("按配件名称汇总"), modes);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    modesLayout->addWidget(RadioButton3);
    modesLayout->addWidget(RadioButton4);
    modesLayout->addStretch();
    // setChecked does not emit clicked, so this sets the starting mode without running a query.
    RadioButton3->setChecked(true);
    right->addWidget(modes);
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { ui::guarded([this] { byType(); }); });
    connect(RadioButton4, &QRadioButton::clicked, this, [this] { ui::guarded([this] { byName(); }); });
    WireFormButtons(
        Buttons, DS,
        {{button_print, nullptr, 0, MemberHandler(this, &TAdjunctServerSumForm::button_printClick)}});

    InstallPartFindPicker();

    QyFieldName = new TXBQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyServerFieldName"));
    QyFieldName->SetSQL(QStringLiteral("SELECT * FROM SYS_CLIENT_SERVER_FIELD_TABLE ORDER BY FIELD_ORDER"));
    SeedServerFieldTable();
    QyFieldName->XBQueryOpen();

    FindFieldsArray = AdjunctFindFields(*QyFieldName);
    FindFormDialog->SetFindFields(FindFieldsArray);
}

TAdjunctServerSumForm::~TAdjunctServerSumForm() {
    DBGrid1->SaveColumnLayout();
    DBGrid2->SaveColumnLayout();
}

// Takes the rows of the mode in view. The button is disabled while the dialog is prepared and
// open, and the scope guard enables it again on every way out, an exception included.
void TAdjunctServerSumForm::SpeedButton4Click() {
    const bool type = ByType();
    TXBQuery* rows = type ? QyTypeSum : Query;
    if (!XBHasRecords(rows)) return;
    SpeedButton4->setEnabled(false);
    const auto enable = qScopeGuard([this] { SpeedButton4->setEnabled(true); });
    // These queries and clientFields are declared before lines, so they outlive the dialog that is
    // given their addresses.
    TQuery types, regions;
    types.SetSQL(QStringLiteral("SELECT ADJUNCT_TYPE_ID,ADJUNCT_TYPE_NAME FROM XB_ADJUNCT_TYPE_TABLE"));
    regions.SetSQL(QStringLiteral("SELECT  *  FROM  XB_CLIENT_REGION_TABLE"));
    types.Open();
    regions.Open();
    TXBQuery clientFields;
    clientFields.SetTableName(QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    clientFields.SetSQL(QStringLiteral("SELECT  *  FROM  SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER"));
    TShowClientAdjunctForm lines;
    lines.ByAdjunctType = type;
    // By name, the lines of the selected type's subtree.
    lines.FilterCondition = type || CurrentLevel() == 0
                                ? FindCondition
                                : Joined(AdjunctTypeTreeCondition(CurrentCode()), FindCondition);
    lines.SourceDataSet = rows;
    lines.AdjunctTypeDataSet = &types;
    lines.ClientFieldQuery = &clientFields;
    lines.ServerFieldQuery = QyFieldName;
    lines.RegionDataSet = &regions;
    ForceFocus(&lines);
    lines.showModal();
}

bool TAdjunctServerSumForm::ByType() const {
    return RadioButton3->isChecked();
}

// Opens no query itself; the flag takes effect when byType or byName runs next.
void TAdjunctServerSumForm::OpeningFindCancelled() {
    FindCondition = TFindCondition();
    d->showNothing = true;
    SetConditionText(QStringLiteral("查找条件：不显示资料"));
}

// Both totals depend on the find condition, so the mark of the mode not in view is reset too.
void TAdjunctServerSumForm::FindChanged() {
    d->computedType = d->computedName = QStringLiteral("-");
}

void TAdjunctServerSumForm::RunStatistic() {
    if (ByType())
        byType();
    else
        byName();
}

// The empty showing leaves computedType alone, so the next run computes even for the same node. An
// open total that already belongs to the node is reused, and just the grids are swapped.
void TAdjunctServerSumForm::byType() {
    if (d->showNothing) {
        // The cancelled opening shows no rows; the next node computes.
        d->showNothing = false;
        TFindCondition none{QStringLiteral("0 = 1"), {}, {}};
        // The statement still contains :FIND1 and :FIND2, so two values are passed although 0 = 1
        // lets no row through.
        OpenStatistic(*QyTypeSum, *DBGrid1, AdjunctTypeStatisticSql(none.Text),
                      {QString(), {CurrentCode(), QString()}, {}});
    } else if (!(QyTypeSum->Active() && d->computedType == CurrentCode())) {
        d->computedType = CurrentCode();
        const QString name = CurrentNode() ? XBTreeView->GetTreeNodeName(CurrentNode()) : CompanyName;
        // The code and the name come first because the statement takes them as :FIND1 and :FIND2;
        // the find condition is appended after them. Without a current node the company's name
        // labels the row.
        TFindCondition node{QString(), {CurrentCode(), name}, {}};
        node.Append(FindCondition);
        OpenStatistic(*QyTypeSum, *DBGrid1, AdjunctTypeStatisticSql(node.Text), node);
    }
    DBGrid1->show();
    DBGrid2->hide();
}

// Unlike byType this computes even after a cancelled opening find, since the flag is simply
// cleared. Level 0 adds no type condition; a lower node limits the names to parts of its subtree.
void TAdjunctServerSumForm::byName() {
    d->showNothing = false;
    if (!(Query->Active() && d->computedName == CurrentCode())) {
        d->computedName = CurrentCode();
        TFindCondition type;
        if (CurrentLevel() > 0) type = AdjunctTypeTreeCondition(CurrentCode());
        const TFindCondition where = Joined(type, FindCondition);
        if (OrderByText.isEmpty()) {
            const int choice =
                ChooseOf3(1, QStringLiteral("按配件数量排序"), QStringLiteral("按配件金额排序"),
                          QStringLiteral("按配件名称排序"), QStringLiteral("排序选择窗口"));
            // Choice 2, for instance, takes kNameOrders[1], money first. An answer outside 1 to 3
            // leaves OrderByText empty, so this total has no ORDER BY and the question comes back
            // at the next computation.
            if (choice >= 1 && choice <= 3) OrderByText = QLatin1String(kNameOrders[choice - 1]);
        }
        OpenStatistic(*Query, *DBGrid2, AdjunctNameStatisticSql(where.Text, OrderByText), where);
    }
    DBGrid2->show();
    DBGrid1->hide();
}

// Prints the mode in view. Hidden fields such as ADJUNCT_TYPE_ID are left out of the choice, and
// the two modes use different report names, AdjunctSellSumForm1 and AdjunctSellSumForm2, because
// their columns differ.
void TAdjunctServerSumForm::button_printClick(QObject*) {
    const bool type = ByType();
    TPrintFieldsArray fields;
    for (const TFieldsData& f : type ? TypeFieldsArray : FieldsArray)
        if (f.Visible) fields.push_back({f.FieldName, f.DisplayName, QStringLiteral("M"), false, true});
    TPrintChoice choice = ListPrintChoice(type ? QyTypeSum : Query, fields,
                                          type ? QStringLiteral("设置售后配件更换分类统计报表(单表报表模版)")
                                               : QStringLiteral("设置售后配件更换数据统计报表(单表报表模版)"),
                                          QString(),
                                          type ? QStringLiteral("售后配件更换分类统计报表")
                                               : QStringLiteral("售后配件更换数据统计报表"));
    PrintStatistic(type ? QStringLiteral("AdjunctSellSumForm1") : QStringLiteral("AdjunctSellSumForm2"),
                   choice, type ? DBGrid1 : DBGrid2, QStringLiteral("合计:"));
}
