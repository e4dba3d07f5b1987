/*
 * Lists the replaced part lines that one row of a parts statistic was summed from, and opens the
 * order or the client behind a line. The constructor builds the buttons, the query's fields and
 * the navigation; FormShow reads captions from the dispatch dictionary, describes the grid's
 * columns and then calls RequeryAdjunctDetail, which each navigation step repeats for the row it
 * reaches. SourceDataSet, FilterCondition, ByAdjunctType and the lookup datasets must be set
 * before the window is shown, because FormShow already uses them. Both detail buttons hand over
 * Query itself, so the dialog they open works from the line the cursor stands on.
 */
#include "statistics/ShowClientAdjunctForm.h"

#include "base/XBFormActions.h"
#include "clients/ClientFieldDictionary.h"
#include "clients/ShowClientForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatchviews/DShowClientServerForm.h"
#include "dispatchviews/ServerOrderListForm.h"
#include "platform/ui/Guard.h"
#include "records/ListGrid.h"
#include "statistics/AdjunctServerSumForm.h"

#include <QPushButton>
#include <QScopeGuard>

namespace {
const QString C = QStringLiteral("C"), N = QStringLiteral("N"), D = QStringLiteral("D");

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, 40, 100, 27);
    return b;
}
} // namespace

TShowClientAdjunctForm::TShowClientAdjunctForm(QWidget* owner) : TXBAppPopForm(owner) {
    setObjectName(QStringLiteral("ShowClientAdjunctForm"));
    setWindowTitle(QStringLiteral("售后配件更换明细窗口"));
    setMinimumSize(930, 520);
    setMaximumSize(930, 520);
    resize(930, 520);
    Panel3->setFixedHeight(70);
    XB3DLabel1 = new TXB3DLabel(Panel3);
    XB3DLabel1->setObjectName(QStringLiteral("XB3DLabel1"));
    XB3DLabel1->SetAutoSize(false);
    XB3DLabel1->SetAlignment(Qt::AlignCenter);
    XB3DLabel1->SetTransparent(true);
    XB3DLabel1->setGeometry(5, 10, 920, 18);
    SpeedButton3 = button(Panel3, "SpeedButton3", QStringLiteral("派工单资料"), 360);
    SpeedButton1 = button(Panel3, "SpeedButton1", QStringLiteral("相关客户资料"), 470);
    connect(SpeedButton3, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton3Click(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton1Click(); }); });
    // Nothing is added, changed, found or printed here.
    for (QPushButton* b : {button_add, button_edit, button_delete, button_save, button_cancel, button_find,
                           Button_Print, button_Ok}) {
        b->setVisible(false);
        SetButtonAvailable(b, false);
    }
    MakeNavigationButtons(Buttons, {&button1_first, &button1_prior, &button1_next, &button1_last},
                          [this](TXBMove move) {
                              // A step moves the statistic's own cursor, which belongs to the
                              // caller, and the detail is then read again so that heading and
                              // lines follow the new row.
                              if (!XBHasRecords(SourceDataSet)) return;
                              // The move says when it reaches either end.
                              XBMoveRecord(SourceDataSet, move, false);
                              RequeryAdjunctDetail();
                          });

    Query->setObjectName(QStringLiteral("Query"));
    for (const char* n : {"SERVER_ID", "SERVER_DATE", "ACCOMPLISH_DATE"})
        Query->AddField(QLatin1String(n), TFieldType::ftUnknown);
    // A lookup field: its text is found in AdjunctTypeDataSet through ADJUNCT_TYPE_ID. That
    // dataset is attached only in FormShow, since the caller can set it no earlier than after
    // construction.
    TField* type =
        Query->AddField(QStringLiteral("ADJUNCT_TYPE_NAME"), TFieldType::ftString, 20, TFieldKind::fkLookup);
    type->KeyFields = type->LookupKeyFields = QStringLiteral("ADJUNCT_TYPE_ID");
    type->LookupResultField = QStringLiteral("ADJUNCT_TYPE_NAME");
    for (const char* n :
         {"ADJUNCT_NAME", "ADJUNCT_NUMBER", "ADJUNCT_PRICE", "ADJUNCT_SELL_MONEY", "ADJUNCT_SERIAL_ID",
          "ADJUNCT_REPAIR_DATE", "NOTE", "EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE",
          "CLIENT_RECORD_ID", "ADJUNCT_TYPE_ID", "SERVER_RECORD_ID", "ADJUNCT_ORDER"})
        Query->AddField(QLatin1String(n), TFieldType::ftUnknown);
    // FieldsArray is still empty at this point. FormShow fills it before RequeryAdjunctDetail
    // builds the grid's columns.
    Query->XBQuerySetFieldsData(&FieldsArray);
    SetupListGrid(*DBGrid, &FieldsArray, QStringLiteral("ShowClientAdjunctForm"),
                  QStringLiteral("SYS_SHOW_CLIENT_ENDPRODUCT_TABLE"));
}

TShowClientAdjunctForm::~TShowClientAdjunctForm() {
    DBGrid->SaveColumnLayout();
}

QString TShowClientAdjunctForm::ServerFieldDisplayName(const QString& column) {
    if (!ServerFieldQuery) return {};
    if (!ServerFieldQuery->Active()) {
        ServerFieldQuery->XBQueryOpen();
        // Rows added by the seeding are not in the result already opened, so the query is closed
        // and opened again to read them.
        if (ServerFieldQuery->IsEmpty() && SeedServerFieldTable()) {
            ServerFieldQuery->XBQueryClose();
            ServerFieldQuery->XBQueryOpen();
        }
    }
    // The scan moves the cursor of the caller's dictionary: it is left on the row found, or at the
    // end when no row matches. The names are compared case-sensitively.
    for (ServerFieldQuery->First(); !ServerFieldQuery->Eof(); ServerFieldQuery->Next())
        if (ServerFieldQuery->FieldByName(QStringLiteral("FIELD_NAME"))->AsString() == column)
            return ServerFieldQuery->FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString();
    return {};
}

void TShowClientAdjunctForm::FormShow() {
    TXBAppPopForm::FormShow();
    DBGrid->LayoutUserId = UserId;
    Query->FieldByName(QStringLiteral("ADJUNCT_TYPE_NAME"))->LookupDataSet = AdjunctTypeDataSet;
    // The dictionary names the two times SERVER_DATE_TIME and ACCOMPLISH_DATE_TIME, while the
    // query returns SERVER_DATE and ACCOMPLISH_DATE. The captions are therefore looked up under
    // one name and stored under the other.
    const QString number = ServerFieldDisplayName(QStringLiteral("SERVER_ID"));
    const QString dispatched = ServerFieldDisplayName(QStringLiteral("SERVER_DATE_TIME"));
    const QString completed = ServerFieldDisplayName(QStringLiteral("ACCOMPLISH_DATE_TIME"));
    ServerFieldCaption[QStringLiteral("SERVER_ID")] = number;
    ServerFieldCaption[QStringLiteral("SERVER_DATE")] = dispatched;
    ServerFieldCaption[QStringLiteral("ACCOMPLISH_DATE")] = completed;

    // Cleared first, so that showing the same window twice does not list each column twice.
    FieldsArray.clear();
    // The pointer returned leads into FieldsArray and may go stale when the next add grows the
    // array, so finish changing a descriptor before adding another.
    const auto add = [this](const char* column, const QString& caption, const QString& type,
                            bool visible = true, const QString& footer = {}) {
        TFieldsData f = FieldsDataOf(QLatin1String(column), caption, type, {}, visible);
        f.FooterValue = footer;
        FieldsArray.push_back(f);
        return &FieldsArray.back();
    };
    // The required flags and find kinds are kept with the descriptors; nothing here saves or finds.
    const auto dateOfOrder = [](TFieldsData* f) {
        f->Required = true;
        f->FindType = QStringLiteral("D");
        f->Alias = QStringLiteral("B");
    };
    add("ADJUNCT_ORDER", QStringLiteral("序号"), C, false);
    add("SERVER_ID", number, C, true, QStringLiteral("合计"))->Required = true;
    // An empty caption means the dictionary gave no name for the date, and the column is then left
    // out. The order number is added in either case.
    if (!dispatched.isEmpty()) dateOfOrder(add("SERVER_DATE", dispatched, D, true, QStringLiteral("合计:")));
    if (!completed.isEmpty())
        dateOfOrder(add("ACCOMPLISH_DATE", completed, D, true, QStringLiteral("@Count")));
    add("ADJUNCT_TYPE_NAME", QStringLiteral("配件类别"), C);
    add("ADJUNCT_NAME", QStringLiteral("配件名称"), C, true, QStringLiteral("@Count"))->Required = true;
    add("ADJUNCT_NUMBER", QStringLiteral("数量"), C, true, QStringLiteral("@Sum"))->Required = true;
    add("ADJUNCT_PRICE", QStringLiteral("单价"), C);
    TFieldsData* money = add("ADJUNCT_SELL_MONEY", QStringLiteral("金额"), N, true, QStringLiteral("@Sum"));
    money->FindType = QStringLiteral("T");
    money->IsMoney = true;
    money->MoneyDigits = 12;
    money->DisplayWidth = 21;
    add("ADJUNCT_SERIAL_ID", QStringLiteral("配件序号"), C);
    add("ADJUNCT_REPAIR_DATE", QStringLiteral("保修期限"), C);
    add("NOTE", QStringLiteral("备注"), C);
    add("CREATE_NAME", QStringLiteral("建档人员"), C);
    add("CREATE_DATE", QStringLiteral("建档日期"), D);
    add("EDIT_NAME", QStringLiteral("修改人员"), C);
    add("EDIT_DATE", QStringLiteral("修改日期"), D);
    add("SERVER_RECORD_ID", QStringLiteral("SERVER_RECORD_ID"), C, false)->Required = true;
    add("ADJUNCT_TYPE_ID", QStringLiteral("ADJUNCT_TYPE_ID"), C, false);
    // This comes last because it builds the grid's columns from the descriptors just added.
    RequeryAdjunctDetail();
}

void TShowClientAdjunctForm::RequeryAdjunctDetail() {
    // Works on a copy: the row's condition is appended below, and FilterCondition has to stay as
    // the statistic set it for the next step.
    TFindCondition where = FilterCondition;
    // The separator is written only after existing text. A filter F and a row condition R give "F
    // AND R"; with no filter the text is R alone.
    if (!where.IsEmpty()) where.Text += QStringLiteral(" AND ");
    if (ByAdjunctType) {
        where.Append(
            AdjunctTypeTreeCondition(ServerListText(SourceDataSet, QStringLiteral("ADJUNCT_TYPE_ID"))));
        XB3DLabel1->SetCaption(QStringLiteral("配件类别:") +
                               ServerListText(SourceDataSet, QStringLiteral("ADJUNCT_TYPE_NAME")));
    } else {
        // The lines the row summed, those without a name included.
        where.Append(
            GroupRowCondition(*SourceDataSet, QStringLiteral("A"), {QStringLiteral("ADJUNCT_NAME")}));
        XB3DLabel1->SetCaption(QStringLiteral("配件名称:") +
                               ServerListText(SourceDataSet, QStringLiteral("ADJUNCT_NAME")));
    }
    Query->XBQueryClose();
    // The filter names the part lines A and the orders B, so these aliases cannot change alone.
    // AdjunctClientJoin continues the FROM list and must stay before WHERE. The condition's text
    // directly follows an AND, so it must not be empty.
    Query->SetSQL(
        QStringLiteral("SELECT A.*,B.SERVER_ID,B.SERVER_DATE,B.ACCOMPLISH_DATE,B.CLIENT_RECORD_ID FROM "
                       "XB_SERVER_ADJUNCT_TABLE A,XB_CLIENT_SERVER_TABLE B") +
        AdjunctClientJoin() + QStringLiteral(" WHERE A.SERVER_RECORD_ID = B.SERVER_RECORD_ID AND  ") +
        where.Text + QStringLiteral(" ORDER BY B.SERVER_ID,B.SERVER_DATE"));
    // The condition carries its values apart from its text, so they are bound after the statement
    // is set and before it is opened.
    BindFindParams(*Query, where);
    Query->XBQueryOpen();
    DBGrid->ClearColumnsBuilt();
    DBGrid->BuildGridColumns();
}

void TShowClientAdjunctForm::SpeedButton3Click() {
    if (!XBHasRecords(Query)) return;
    TDShowClientServerForm order;
    // The dialog borrows Query and the other datasets. It lives on the stack and showModal returns
    // only when it is closed, so they outlast it.
    order.OrderDataSet = Query;
    order.Rights = Rights;
    order.ServerFieldQuery = ServerFieldQuery;
    order.RegionDataSet = RegionDataSet;
    ForceFocus(&order);
    order.showModal();
}

void TShowClientAdjunctForm::SpeedButton1Click() {
    if (!XBHasRecords(Query) || !ClientFieldQuery) return;
    if (!ClientFieldQuery->Active()) ClientFieldQuery->XBQueryOpen();
    // Emptiness is tested whether the dictionary was just opened here or was open before; after
    // seeding it is reopened to show the new rows.
    if (ClientFieldQuery->IsEmpty() && SeedClientFieldTable()) {
        ClientFieldQuery->XBQueryClose();
        ClientFieldQuery->XBQueryOpen();
    }
    SpeedButton1->setEnabled(false);
    // Enables the button again on every way out, an exception included. Being declared before the
    // dialog, it runs after the dialog has been destroyed.
    const auto enable = qScopeGuard([this] { SpeedButton1->setEnabled(true); });
    TShowClientForm client;
    client.EditDataSet = Query;
    client.FieldDictionary = ClientFieldQuery;
    ForceFocus(&client);
    client.showModal();
}
