/*
 * Lists the parts replaced in service orders for the type selected in the tree, narrowed by the
 * find condition. The constructor reads the field dictionary and builds the grid columns, the sort
 * choices and the print fields, which have to agree with each other. RunStatistic then joins the
 * type condition with the find condition and adds the order text to kSelect. listedCode holds the
 * node code of the last query and saves a repeated one, while FindChanged sets it to a value that
 * forces a new one. The buttons hand the open query to a client dialog, an order dialog or
 * printing.
 */
#include "statistics/AdjunctServerQueryForm.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "clients/ClientFieldDictionary.h"
#include "clients/ShowClientForm.h"
#include "controls/FindFormDialog.h"
#include "controls/SharedDialogs.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatchviews/DShowClientServerForm.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "records/FieldDictionary.h"
#include "records/ListGrid.h"
#include "reports/SelectPrintTableForm.h"
#include "staff/AdjunctTypeForm.h"
#include "statistics/AdjunctServerSumForm.h"

#include <QToolButton>

namespace {
// Ends inside a WHERE clause, so further conditions are added with AND. AdjunctClientJoin is
// called here during static initialisation and therefore must not rely on another file's globals
// being constructed.
const QString kSelect =
    QStringLiteral("SELECT A.*,B.SERVER_ID,B.SERVER_DATE,B.ACCOMPLISH_DATE,B.CLIENT_RECORD_ID FROM "
                   "XB_SERVER_ADJUNCT_TABLE "
                   "A,XB_CLIENT_SERVER_TABLE B") +
    AdjunctClientJoin() + QStringLiteral(" WHERE A.SERVER_RECORD_ID = B.SERVER_RECORD_ID ");
} // namespace

TAdjunctServerQueryForm::TAdjunctServerQueryForm(QWidget* owner)
    : TXBAnalyzeForm(owner, {QStringLiteral("售后配件更换数据"), QStringLiteral("XB_SERVER_ADJUNCT_TABLE"),
                             QStringLiteral("配件类别"), &AdjunctTypeTreeKind()}) {
    setObjectName(QStringLiteral("AdjunctServerQueryForm"));
    setWindowTitle(QStringLiteral("售后配件更换数据查询窗口"));
    ComposeName = QStringLiteral("数据统计报表");
    ProgramName = QStringLiteral("售后配件更换明细查询");
    // The part types stand without lines to the root.
    XBTreeView->setRootIsDecorated(false);

    SpeedButton4 = List().AddBarButton("SpeedButton4", QStringLiteral("相关派工单资料"));
    SpeedButton3 = List().AddBarButton("SpeedButton3", QStringLiteral("相关客户资料"));
    connect(SpeedButton4, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton4Click(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton3Click(); }); });
    WireFormButtons(
        Buttons, DS,
        {{button_print, nullptr, 0, MemberHandler(this, &TAdjunctServerQueryForm::button_printClick)}});
    InstallPartFindPicker();

    QyAdjunctType = new TQuery(this);
    QyAdjunctType->setObjectName(QStringLiteral("QyAdjunctType"));
    QyAdjunctType->SetSQL(
        QStringLiteral("SELECT ADJUNCT_TYPE_ID,ADJUNCT_TYPE_NAME FROM  XB_ADJUNCT_TYPE_TABLE"));
    // The type name is looked up through ADJUNCT_TYPE_ID in QyAdjunctType, which RunStatistic
    // opens before the list.
    TField* typeName =
        Query->AddField(QStringLiteral("ADJUNCT_TYPE_NAME"), TFieldType::ftString, 20, TFieldKind::fkLookup);
    typeName->LookupDataSet = QyAdjunctType;
    typeName->KeyFields = typeName->LookupKeyFields = QStringLiteral("ADJUNCT_TYPE_ID");
    typeName->LookupResultField = QStringLiteral("ADJUNCT_TYPE_NAME");

    QyServerFieldName = new TXBQuery(this);
    QyServerFieldName->setObjectName(QStringLiteral("QyServerFieldName"));
    QyServerFieldName->SetSQL(
        QStringLiteral("SELECT * FROM SYS_CLIENT_SERVER_FIELD_TABLE ORDER BY FIELD_ORDER"));
    QyClientFieldName = new TXBQuery(this);
    QyClientFieldName->setObjectName(QStringLiteral("QyClientFieldName"));
    QyClientFieldName->SetSQL(QStringLiteral("SELECT  *  FROM  SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER"));
    // The dictionary table is seeded before it is opened, so that rows added by the seeding are
    // read. AdjunctFindFields then also stores the two date captions in ServerFieldCaption, where
    // the column loop further down picks them up; it has to run before that loop.
    SeedServerFieldTable();
    QyServerFieldName->XBQueryOpen();
    FindFieldsArray = AdjunctFindFields(*QyServerFieldName);
    FindFormDialog->SetFindFields(FindFieldsArray);

    // Keeps the caption of the last SERVER_ID row, or an empty text when there is none. The order
    // number column is added either way, unlike a date, which is skipped when it has no caption.
    QString serverId;
    for (QyServerFieldName->First(); !QyServerFieldName->Eof(); QyServerFieldName->Next())
        if (FieldDictionaryText(QyServerFieldName, "FIELD_NAME") == QLatin1String("SERVER_ID"))
            serverId = FieldDictionaryText(QyServerFieldName, "FIELD_DISPLAY_NAME");
    ServerFieldCaption[QStringLiteral("SERVER_ID")] = serverId;
    const QString C = QStringLiteral("C"), N = QStringLiteral("N"), D = QStringLiteral("D");
    const auto add = [this](const QString& name, const QString& caption, const QString& type,
                            const QString& footer = {}, bool visible = true) {
        TFieldsData f = FieldsDataOf(name, caption, type, {}, visible);
        f.FooterValue = footer;
        FieldsArray.push_back(f);
    };
    const auto print = [this](const QString& name, const QString& caption) {
        PrintFields.push_back({name, caption, QStringLiteral("M"), false, true});
    };
    add(QStringLiteral("ADJUNCT_ORDER"), QStringLiteral("序号"), C, {}, false);
    add(QStringLiteral("SERVER_ID"), serverId, C, QStringLiteral("合计"));
    // SortCaptions and SortFields run in parallel, so a caption and its column must be appended
    // together. With both dates captioned, index 1 is B.SERVER_DATE and index 3 is A.ADJUNCT_NAME;
    // with neither, the part name moves to index 1 in both lists.
    SortCaptions << serverId;
    SortFields << QStringLiteral("B.SERVER_ID");
    print(QStringLiteral("SERVER_ID"), serverId);
    for (const char* column : {"SERVER_DATE", "ACCOMPLISH_DATE"}) {
        const QString caption = ServerFieldCaption.value(QLatin1String(column));
        if (caption.isEmpty()) continue;
        add(QLatin1String(column), caption, D);
        SortCaptions << caption;
        SortFields << QStringLiteral("B.") + QLatin1String(column);
        print(QLatin1String(column), caption);
    }
    add(QStringLiteral("ADJUNCT_TYPE_NAME"), QStringLiteral("配件类别"), C);
    add(QStringLiteral("ADJUNCT_NAME"), QStringLiteral("配件名称"), C, QStringLiteral("@Count"));
    add(QStringLiteral("ADJUNCT_NUMBER"), QStringLiteral("数量"), C, QStringLiteral("@Sum"));
    SortCaptions << QStringLiteral("配件名称") << QStringLiteral("数量");
    SortFields << QStringLiteral("A.ADJUNCT_NAME") << QStringLiteral("A.ADJUNCT_NUMBER");
    add(QStringLiteral("ADJUNCT_PRICE"), QStringLiteral("单价"), C);
    add(QStringLiteral("ADJUNCT_SELL_MONEY"), QStringLiteral("金额"), N, QStringLiteral("@Sum"));
    // back() is the money column just added, so no other column may be added in between.
    FieldsArray.back().IsMoney = true;
    FieldsArray.back().MoneyDigits = 12;
    FieldsArray.back().DisplayWidth = 21;
    for (const auto& [column, caption] :
         {std::pair{"ADJUNCT_TYPE_NAME", "配件类别"}, std::pair{"ADJUNCT_NAME", "配件名称"},
          std::pair{"ADJUNCT_NUMBER", "数量"}, std::pair{"ADJUNCT_PRICE", "单价"},
          std::pair{"ADJUNCT_SELL_MONEY", "金额"}, std::pair{"ADJUNCT_SERIAL_ID", "配件序号"},
          std::pair{"ADJUNCT_REPAIR_DATE", "保修期限"}, std::pair{"NOTE", "备注"}})
        print(QLatin1String(column), QString::fromUtf8(caption));
    add(QStringLiteral("ADJUNCT_SERIAL_ID"), QStringLiteral("配件序号"), C);
    add(QStringLiteral("ADJUNCT_REPAIR_DATE"), QStringLiteral("保修期限"), C);
    add(QStringLiteral("NOTE"), QStringLiteral("备注"), C);
    AppendStampFieldsData(FieldsArray);
    add(QStringLiteral("SERVER_RECORD_ID"), QStringLiteral("SERVER_RECORD_ID"), C, {}, false);
    add(QStringLiteral("ADJUNCT_TYPE_ID"), QStringLiteral("ADJUNCT_TYPE_ID"), C, {}, false);
    SetupListGrid(*DBGrid1, &FieldsArray, QStringLiteral("AdjunctSellQueryForm"),
                  QStringLiteral("SYS_CLIENT_SELL_DBGRID_SUM1_TABLE"));
    DBGrid1->LayoutHasOrder = false;
    UseStatisticsColours({DBGrid1});
}

TAdjunctServerQueryForm::~TAdjunctServerQueryForm() {
    DBGrid1->SaveColumnLayout();
}

// Opens the list on a condition meant to match no order, so the query is active but has no lines
// to show. cancelledOpening makes the next RunStatistic return at once; the one after it queries,
// because listedCode was not set to a node here.
void TAdjunctServerQueryForm::OpeningFindCancelled() {
    FindCondition = TFindCondition();
    SetConditionText(QStringLiteral("查找条件：不显示资料"));
    OpenStatistic(*Query, *DBGrid1, kSelect + QStringLiteral("AND A.SERVER_RECORD_ID = 'SELL_RECORD_ID'"),
                  {});
    cancelledOpening = true; // nothing until a node is selected
}

// The dash serves as a code that differs from the node's, so the next RunStatistic queries again
// even if the same node is still selected.
void TAdjunctServerQueryForm::FindChanged() {
    listedCode = QStringLiteral("-");
}

// Returns early when the open list already belongs to the current node. At level 0 no type
// condition is added, so parts of every type are listed; deeper down the node's whole subtree
// counts. The sort dialog is asked for while OrderByText is empty, and a sort once chosen is used
// again in later runs.
void TAdjunctServerQueryForm::RunStatistic() {
    if (cancelledOpening) {
        cancelledOpening = false;
        return;
    }
    if (Query->Active() && listedCode == CurrentCode()) return;
    listedCode = CurrentCode();
    TFindCondition type;
    if (CurrentLevel() > 0) type = AdjunctTypeTreeCondition(CurrentCode());
    const TFindCondition where = Joined(type, FindCondition);
    if (OrderByText.isEmpty() && SortCaptions.size() >= 2)
        SortOrderText(SortCaptions, SortFields, QString(), OrderByText, QStringLiteral("排序方式选择"));
    if (!QyAdjunctType->Active()) QyAdjunctType->Open();
    OpenStatistic(*Query, *DBGrid1,
                  kSelect + (where.IsEmpty() ? QString() : QStringLiteral("  AND  ") + where.Text) +
                      OrderByText,
                  where);
}

// The client dictionary is seeded and opened at the first use and then stays open. The dialog
// works on Query itself, so the current line decides which client it is about.
void TAdjunctServerQueryForm::SpeedButton3Click() {
    if (!Query->Active() || Query->IsEmpty()) return;
    SeedClientFieldTable();
    if (!QyClientFieldName->Active()) QyClientFieldName->XBQueryOpen();
    TShowClientForm client;
    client.EditDataSet = Query;
    client.FieldDictionary = QyClientFieldName;
    client.showModal();
}

void TAdjunctServerQueryForm::SpeedButton4Click() {
    if (!XBHasRecords(Query)) return;
    TDShowClientServerForm order;
    order.OrderDataSet = Query;
    order.Rights = Rights;
    order.ServerFieldQuery = QyServerFieldName;
    ForceFocus(&order);
    order.showModal();
}

// The print choice is built from PrintFields and not from the grid's columns, so a new column must
// also be passed to print in the constructor to be offered here.
void TAdjunctServerQueryForm::button_printClick(QObject*) {
    const TPrintChoice choice =
        ListPrintChoice(Query, PrintFields, QStringLiteral("设置售后配件更换资料(单表报表模版)"), QString(),
                        QStringLiteral("售后配件更换资料"));
    PrintStatistic(QStringLiteral("AdjunctServerQueryForm"), choice, DBGrid1);
}
