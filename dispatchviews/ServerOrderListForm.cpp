/*
 * Shows the orders that belong to the current row of a caller's dataset and follows that dataset
 * as the user navigates. The constructor prepares the dictionary, the query and the grid, and
 * showing the window runs the first query. The caller therefore sets SourceDataSet and
 * RegionDataSet between the two. Each later move or set-up change ends in RequeryOrders, which
 * asks the descendant for header and condition and opens the query anew. The descriptors sit in
 * FieldsArray, which the query and the grid refer to by address.
 */
#include "dispatchviews/ServerOrderListForm.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "clients/ClientGridColumns.h"
#include "controls/FindFormDialog.h"
#include "controls/SharedDialogs.h"
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "core/Colors.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "records/ListGrid.h"
#include "visits/VisitQuery.h"

#include <QPushButton>

// A null or empty dataset gives an empty text too.
QString ServerListText(const TDataSet* ds, const QString& field) {
    if (!ds || !ds->Active() || ds->IsEmpty()) return {};
    const TField* f = ds->FindField(field);
    return f ? f->AsString() : QString();
}

TServerOrderListForm::TServerOrderListForm(QWidget* owner, TServerListKind listKind, bool afterRequery)
    : TXBAppPopForm(owner), kind(listKind), messageAfterRequery(afterRequery) {
    setMinimumSize(930, 520);
    setMaximumSize(930, 520);
    resize(930, 520);

    Panel3->setFixedHeight(30);
    Label24 = new TXB3DLabel(Panel3);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->SetAutoSize(false);
    Label24->SetAlignment(Qt::AlignCenter);
    Label24->SetTransparent(true); // on the header panel's colour
    // (930 - 912) / 2 leaves 9 pixels on each side.
    Label24->setGeometry((930 - 912) / 2, 6, 912, 18);
    PanelShow = NewBusyPanel(Panel1000);

    QyFieldName = new TXBQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    QyFieldName->SetTableName(ServerFieldDictionary.Table);
    // The row order matters: ArrangeFields lays the columns out in the order in which these rows
    // are read.
    QyFieldName->SetSQL(QStringLiteral("SELECT * FROM SYS_CLIENT_SERVER_FIELD_TABLE ORDER BY FIELD_ORDER"));
    QyEndProductType = NewProductTypeLookup(this);
    FindFormDialog = NewListFindDialog(this, QStringLiteral("售后服务派工单"), ServerTableName);

    Query->setObjectName(QStringLiteral("Query"));
    // The regions are not known yet, as the caller sets RegionDataSet after construction; FormShow
    // supplies them.
    DeclareServerListFields(*Query, nullptr, QyEndProductType);
    SetupServerQuery(*Query, rules);
    // Still empty here. ArrangeFields later fills this same member, so it must be assigned in
    // place and not replaced by another array.
    Query->XBQuerySetFieldsData(&FieldsArray);
    SetupServerListGrid(*DBGrid, &FieldsArray, kind, QStringLiteral("SelectClientServerForm"),
                        QStringLiteral("SYS_SELECT_CLIENT_DEMAND_TABLE"));
    DBGrid->SetColor(colorFromTColor(0x00E0FC98));

    MakeNavigationButtons(Buttons, {&button1_first, &button1_prior, &button1_next, &button1_last},
                          [this](TXBMove move) { MoveSource(move); });

    QyFieldName->XBQueryOpen();
    // The dictionary is read again only if seeding reports success. Otherwise it stays empty and
    // just the status column is described.
    if (QyFieldName->IsEmpty() && SeedServerFieldTable()) {
        QyFieldName->XBQueryClose();
        QyFieldName->XBQueryOpen();
    }
    ArrangeFields();
}

TServerOrderListForm::~TServerOrderListForm() {
    // A visit field set-up since the last close leaves no saved layout of the shared grid.
    DropDemandLayoutWhenReset(DemandListsLayoutFlag, *DBGrid);
    DBGrid->SaveColumnLayout();
}

// The window's own dictionary query stays alive as its child; only the pointer changes, so the
// caller's must outlive this window's use of it. The order query is left closed until the next
// RequeryOrders.
void TServerOrderListForm::UseDictionary(TXBQuery* dictionary) {
    if (!dictionary || dictionary == QyFieldName) return;
    QyFieldName = dictionary;
    if (!QyFieldName->Active()) QyFieldName->XBQueryOpen();
    ArrangeFields();
}

void TServerOrderListForm::ArrangeFields() {
    OrderServerListFields(*Query, QyFieldName);
    TServerListColumns built = BuildServerListColumns(kind, QyFieldName, *Query);
    FieldsArray = std::move(built.Fields);
    PrintFields = std::move(built.PrintFields);
    SortCaptions = built.SortCaptions;
    SortColumns = built.SortColumns;
    const auto caption = [](const char* column, const char* fallback) {
        const QString c = ServerFieldCaption.value(QLatin1String(column));
        return c.isEmpty() ? QString::fromUtf8(fallback) : c;
    };
    // Comes after BuildServerListColumns, which stores the captions read here. With none stored,
    // the text reads "没有该客户编号和客户名称客户资料".
    rules.Checks[1].Message = QStringLiteral("没有该") + caption("CLIENT_ID", "客户编号") +
                              QStringLiteral("和") + caption("CLIENT_NAME", "客户名称") +
                              QStringLiteral("客户资料");
    FindFormDialog->SetFindFields(FieldsArray);
}

void TServerOrderListForm::FormShow() {
    TXBAppPopForm::FormShow();
    // Set before RequeryOrders builds the grid's columns.
    DBGrid->LayoutUserId = UserId;
    if (TField* region = Query->FindField(QStringLiteral("CLIENT_REGION_NAME")))
        region->LookupDataSet = RegionDataSet;
    RequeryOrders();
}

// Asks only while no order is set and there are at least two choices. If the choice leaves the
// text empty, the default is stored, so later requeries do not ask again.
QString TServerOrderListForm::ListOrder() {
    if (OrderByText.isEmpty() && SortCaptions.size() > 1)
        SortOrderText(SortCaptions, SortColumns, QString(), OrderByText, QStringLiteral("排序方式选择"));
    if (OrderByText.isEmpty()) OrderByText = ServerListDefaultOrder;
    return OrderByText;
}

void TServerOrderListForm::RequeryOrders() {
    Label24->SetCaption(HeaderLine());
    // Condition and order are fetched before painting is switched off, since ListOrder may open a
    // dialog.
    const TFindCondition where = ListCondition();
    const QString order = ListOrder();
    // Kept without the ORDER BY, which is added only when the statement is set.
    SelectText = ServerOrderSelectSql + QLatin1Char(' ');
    // The condition may join terms by OR: it stays within the join.
    if (!where.IsEmpty()) SelectText += QStringLiteral(" AND (") + where.Text + QLatin1Char(')');
    DBGrid->setUpdatesEnabled(false);
    const bool opened = ui::guarded([&] {
        Query->XBQueryClose();
        // Opened before the orders, whose product type names are looked up in it.
        OpenProductTypeLookup(*QyEndProductType);
        Query->SetSQL(SelectText + order);
        BindFindParams(*Query, where);
        Query->XBQueryOpen();
        for (const char* n : {"SERVER_ID", "CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE",
                              "VERIFY_NAME", "VERIFY_DATE"})
            if (TField* f = Query->FindField(QLatin1String(n))) f->SetVisible(true);
    });
    DBGrid->setUpdatesEnabled(true);
    // The columns are built again only over an open query; after a failed opening the old ones
    // stay.
    if (opened && Query->Active()) {
        DBGrid->ClearColumnsBuilt();
        DBGrid->BuildGridColumns();
    }
}

// Without a source row nothing happens, and the list shown stays.
void TServerOrderListForm::MoveSource(TXBMove move) {
    if (!XBHasRecords(SourceDataSet)) return;
    TXBQuery& s = *SourceDataSet;
    if (!messageAfterRequery || move == TXBMove::First || move == TXBMove::Last) {
        XBMoveRecord(&s, move, false);
        RequeryOrders();
        return;
    }
    // The source moves first, then its orders are listed, and the message comes last, over the
    // updated list. Bof and Eof are read after the requery, so HeaderLine and ListCondition must
    // not move the source.
    if (move == TXBMove::Prior)
        s.Prior();
    else
        s.Next();
    RequeryOrders();
    if (move == TXBMove::Prior && s.Bof()) ShowInfoMessage(QStringLiteral("已到第一个纪录"));
    if (move == TXBMove::Next && s.Eof()) ShowInfoMessage(QStringLiteral("已到最后一个纪录"));
}

void TServerOrderListForm::ApplyFieldChanges() {
    ApplyListFieldChanges(PanelShow, *QyFieldName, *Query, *DBGrid, [this] {
        // ArrangeFields closes the query, so RequeryOrders has to follow it.
        ArrangeFields();
        RequeryOrders();
    });
}
