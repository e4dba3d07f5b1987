/*
 * Shows the complaints that belong to the current row of a caller's dataset in a pop-up grid. The
 * constructor prepares the query, its rules and the grid, then ArrangeFields derives the columns
 * from the field dictionary; no complaints are read until FormShow calls RequeryClientTrucks.
 * Moving the caller's row and changing the field set-up both end in that same requery. FieldsArray
 * and rules are shared by address with the query, so they are refilled in place and never
 * replaced.
 */
#include "complaints/TruckListForm.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "complaints/ComplaintFieldDictionary.h"
#include "complaints/SelectClientTruckFileForm.h"
#include "controls/FindFormDialog.h"
#include "controls/SharedDialogs.h"
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "core/Globals.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"
#include "records/ListGrid.h"
#include "visits/OrderLinkedColumns.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

// The null test comes first, so RequeryClientTrucks can pass ClientQuery as it stands and bind an
// empty text when there is no row.
QString TruckListText(const TDataSet* ds, const QString& field) {
    if (!ds || !ds->Active() || ds->IsEmpty()) return {};
    const TField* f = ds->FindField(field);
    return f ? f->AsString() : QString();
}

TTruckListForm::TTruckListForm(QWidget* owner, TTruckListKind listKind)
    : TXBAppPopForm(owner), kind(listKind) {
    setFixedSize(892, 486);

    Panel3->setFixedHeight(28);
    Panel2->setFixedHeight(64);
    Label24 = new TXB3DLabel(Panel3);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->SetAutoSize(false);
    Label24->SetAlignment(Qt::AlignCenter);
    Label24->SetTransparent(true); // on the header panel's colour
    QFont header(QStringLiteral("楷体_GB2312"));
    header.setPixelSize(16);
    Label24->setFont(header);
    PanelShow = NewBusyPanel(Panel1000);
    QFont busyFont(QStringLiteral("隶书"));
    busyFont.setPixelSize(35);
    busyFont.setBold(true);
    PanelShow->setFont(busyFont);
    SetLinkedListColours(*DBGrid, Panel3, PanelShow, 0x00FFD2FF);

    QyFieldName = new TXBQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    QyFieldName->SetTableName(TruckFieldDictionary.Table);
    QyFieldName->SetSQL(FieldDictionarySelectSql(TruckFieldDictionary));
    FindFormDialog = NewListFindDialog(this, TruckTitle + QStringLiteral("资料"), TruckTableName);

    const bool showOnly = kind == TTruckListKind::ShowOnly;
    Query->setObjectName(QStringLiteral("Query"));
    // The regions are passed as null because the caller sets RegionDataSet only after
    // construction; FormShow connects the lookup. The separator between date and time is one space
    // for the read-only list and two for the other kind.
    DeclareTruckListFields(*Query, kind, nullptr, showOnly ? QStringLiteral(" ") : QStringLiteral("  "));
    SetupTruckQuery(*Query, rules, QString());
    // Only the address is handed over here. ArrangeFields fills the array later, before the first
    // opening of the query.
    Query->XBQuerySetFieldsData(&FieldsArray);
    SetupTruckListGrid(*DBGrid, &FieldsArray, kind,
                       showOnly ? QStringLiteral("SelectClientTruckForm")
                                : QStringLiteral("SelectClientDemandForm"),
                       QStringLiteral("SYS_SELECT_CLIENT_TRUCK_TABLE"));

    MakeNavigationButtons(Buttons, {&button1_first, &button1_prior, &button1_next, &button1_last},
                          [this](TXBMove move) { MoveClient(move); });
    button_File = XBBitButton(Panel2, "button_File", QStringLiteral("电子文档"), 1, 5);
    WireFormButtons(Buttons, DS,
                    {{button_File, &TXBDataSource::SpeedButton2, 0,
                      MemberHandler(this, &TTruckListForm::button_FileClick)}});
    // The set-up follows the state as the documents do: browsing only.
    DS->SpeedButton1 = button_Ok;

    // The dictionary must be open before ArrangeFields reads it. When it is empty and the seeding
    // reports success, it is reopened so that the new rows are seen.
    QyFieldName->XBQueryOpen();
    if (QyFieldName->IsEmpty() && SeedTruckFieldTable()) {
        QyFieldName->XBQueryClose();
        QyFieldName->XBQueryOpen();
    }
    ArrangeFields();
}

TTruckListForm::~TTruckListForm() {
    DBGrid->SaveColumnLayout();
}

// Needs SetupTruckQuery to have run, as it indexes rules.Checks, and QyFieldName to be open.
void TTruckListForm::ArrangeFields() {
    OrderTruckListFields(*Query, QyFieldName);
    TTruckListColumns built = BuildTruckListColumns(kind, QyFieldName, *Query);
    FieldsArray = std::move(built.Fields);
    PrintFields = std::move(built.PrintFields);
    SortCaptions = built.SortCaptions;
    SortColumns = built.SortColumns;
    // The duplicate message follows the caption set in the dictionary: a caption of "投诉编号" gives
    // "投诉编号重复". With no caption the message from SetupTruckQuery stays.
    if (!built.NumberCaption.isEmpty())
        rules.Checks[0].Message = built.NumberCaption + QStringLiteral("重复");
    FindFormDialog->SetFindFields(FieldsArray);
}

void TTruckListForm::FormShow() {
    TXBAppPopForm::FormShow();
    // Set before the requery, which builds the grid columns.
    DBGrid->LayoutUserId = UserId;
    if (TField* region = Query->FindField(QStringLiteral("CLIENT_REGION_NAME")))
        region->LookupDataSet = RegionDataSet;
    RequeryClientTrucks();
}

// At a width of 1000 the label starts at 54; at 800 the offset of -46 is raised to 0 and the label
// narrows to 800.
void TTruckListForm::resizeEvent(QResizeEvent* e) {
    TXBAppPopForm::resizeEvent(e);
    // The header line is 892 wide, centred.
    Label24->setGeometry(std::max(0, (width() - 892) / 2), 4, std::min(892, width()), 20);
}

void TTruckListForm::RequeryClientTrucks() {
    Label24->SetCaption(HeaderLine());
    // With the default LinkColumn this reads "A.CLIENT_RECORD_ID = :FIND1"; the value is bound and
    // does not enter the statement's text.
    TFindCondition where{QStringLiteral("A.") + LinkColumn + QStringLiteral(" = :FIND1"),
                         {TruckListText(ClientQuery, LinkColumn)},
                         {}};
    const TFindCondition extra = ExtraCondition();
    if (!extra.IsEmpty()) {
        where.Text += QStringLiteral(" AND ");
        where.Append(extra);
    }
    // The choice is offered only while no order is set and there are at least two to choose from.
    // If none results, the default of the kind is taken, and later requeries reuse whatever was
    // set.
    if (OrderByText.isEmpty() && SortCaptions.size() >= 2)
        SortOrderText(SortCaptions, SortColumns, QString(), OrderByText, QStringLiteral("排序方式选择"));
    if (OrderByText.isEmpty()) OrderByText = TruckListDefaultOrder(kind);
    // The condition is joined with AND, so the statement of each kind must already have its WHERE
    // clause. SelectText is kept without the sort order.
    SelectText = TruckListSelectSql(kind) + QStringLiteral(" AND ") + where.Text;
    DBGrid->setUpdatesEnabled(false);
    const bool opened = ui::guarded([&] {
        // The order matters: the new statement brings the :FIND1 parameter, so it is set before
        // the values are bound, and both happen while the query is closed.
        Query->XBQueryClose();
        Query->SetSQL(SelectText + OrderByText);
        BindFindParams(*Query, where);
        Query->XBQueryOpen();
    });
    // Painting is restored whether or not the opening succeeded; the columns are rebuilt only over
    // an open query.
    DBGrid->setUpdatesEnabled(true);
    if (opened && Query->Active()) {
        DBGrid->ClearColumnsBuilt();
        DBGrid->BuildGridColumns();
    }
}

void TTruckListForm::MoveClient(TXBMove move) {
    // Without records there is nothing to move, but the header line and list are still refreshed.
    if (XBHasRecords(ClientQuery)) XBMoveRecord(ClientQuery, move, false);
    RequeryClientTrucks();
}

void TTruckListForm::button_FileClick(QObject*) {
    button_File->setEnabled(false);
    // Runs on every way out, exceptions included, and leaves the button disabled while the
    // complaint is being edited.
    const auto enable = qScopeGuard([this] { button_File->setEnabled(!XBIsEditing(Query)); });
    TRightsData documents;
    // Adding documents depends on the right to edit the complaint; the other rights keep their
    // defaults.
    documents.AddRight = Rights.EditRight;
    ShowTruckDocuments(Query, documents, 360);
}

void TTruckListForm::ApplyFieldChanges() {
    PanelShow->show();
    PanelShow->raise();
    const auto hide = qScopeGuard([this] { PanelShow->hide(); });
    QyFieldName->XBQueryClose();
    QyFieldName->XBQueryOpen();
    // The query is closed before its fields are rearranged, and the saved layouts go before the
    // columns are built, so the old arrangement is not applied to the new fields. The final
    // requery opens it again.
    Query->XBQueryClose();
    DBGrid->ResetAllUsersColumnLayout();
    DBGrid->ClearColumnsBuilt();
    ArrangeFields();
    RequeryClientTrucks();
}
