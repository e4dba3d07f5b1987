/*
 * Lists the visits linked to the caller's current row and rebuilds its columns from a field
 * dictionary held in QyFieldName. The constructor opens the dictionary and derives grid columns,
 * print fields and sort choices from it; FormShow() then runs the first RequeryClientDemands(),
 * which the record buttons and the field set-up call again. The caller must assign SourceDataSet,
 * RegionDataSet, LinkColumn and Rights before showing the form. Adding, editing and viewing go
 * through a separate modal window that works on the same Query, dictionary and duplicate checks.
 */
#include "visits/SelectClientDemandForm.h"

#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "clients/ClientGridColumns.h"
#include "controls/SharedDialogs.h"
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "core/Colors.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"
#include "records/ListGrid.h"
#include "reports/SelectPrintTableForm.h"
#include "visits/DemandDocumentKind.h"
#include "visits/EditClientDemandForm.h"
#include "visits/OrderLinkedColumns.h"
#include "visits/VisitFieldDictionary.h"
#include "visits/VisitQuery.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>

namespace {
// Columns copied by name from the caller's row into a new visit; a name the visit query lacks is
// skipped, and one the caller's row lacks is copied as empty text.
const QStringList& clientColumns() {
    static const QStringList l{QStringLiteral("CLIENT_RECORD_ID"), QStringLiteral("CLIENT_NAME"),
                               QStringLiteral("CLIENT_ID"),        QStringLiteral("CLIENT_ADD"),
                               QStringLiteral("CLIENT_PHONE"),     QStringLiteral("CLIENT_RELATION_NAME")};
    return l;
}
// A null, closed or empty dataset and an unknown column all give an empty string, so callers need
// no checks of their own.
QString sourceText(const TDataSet* ds, const QString& column) {
    const TField* f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(column) : nullptr;
    return f ? f->AsString() : QString();
}
} // namespace

// Lives as long as the form: SetupDemandQuery() takes the rules by reference,
// initClientDemandFields() rewrites a message in them, and each edit window gets a pointer to the
// checks.
struct TSelectClientDemandForm::Private {
    TDemandQueryRules rules;
};

TSelectClientDemandForm::TSelectClientDemandForm(QWidget* owner)
    : TSelectClientDemandForm(owner, TDemandList::OneClient) {}

TSelectClientDemandForm::TSelectClientDemandForm(QWidget* owner, TDemandList kind)
    : TXBAppPopForm(owner), listKind(kind), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("SelectClientDemandForm"));
    setWindowTitle(DemandTitle + QStringLiteral("录入编辑窗口"));
    setFixedSize(900, 520);

    Label24 = new TXB3DLabel(Panel3);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->SetAutoSize(false);
    Label24->SetAlignment(Qt::AlignCenter);
    Label24->SetTransparent(true); // on the header panel's colour
    Label24->setGeometry(4, 4, 892, 20);
    PanelShow = NewBusyPanel(Panel1000);

    // The edit window saves; the list itself neither saves nor picks.
    for (QPushButton* b : {button_save, button_cancel, button_Ok, button_find}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    // No find here: the data source's browsing state never enables it.
    SetButtonAvailable(button_find, false);
    Button_Print->setText(QStringLiteral("打印"));
    // In the places of the hidden find, save and cancel buttons.
    Button_Set = XBBitButton(Panel2, "Button_Set", QStringLiteral("设置"), 0, 3);
    Button_File = XBBitButton(Panel2, "Button_File", QStringLiteral("电子文档"), 0, 4);
    Button_Check = XBBitButton(Panel2, "Button_Check", QStringLiteral("审核"), 0, 5);
    MakeNavigationButtons(Buttons, {&button1_first, &button1_prior, &button1_next, &button1_last},
                          [this](TXBMove move) {
                              // SourceDataSet is still null during construction and is read at
                              // each click. The move happens in the caller's own list, which
                              // therefore stands on the last client viewed when this window
                              // closes.
                              if (!XBHasRecords(SourceDataSet)) return;
                              XBMoveRecord(SourceDataSet, move, false);
                              RequeryClientDemands();
                          });
    DS->Button_Check = Button_Check;
    // The set-up and the documents while browsing only.
    DS->SpeedButton1 = Button_Set;
    DS->SpeedButton2 = Button_File;
    Buttons->SetOnClick(Button_Print, [this](QObject* s) { Button_PrintClick(s); });
    Buttons->SetOnClick(Button_Set, [this](QObject* s) { Button_SetClick(s); });
    Buttons->SetOnClick(Button_File, [this](QObject* s) { Button_FileClick(s); });
    Buttons->SetOnClick(Button_Check, [this](QObject* s) { Button_CheckClick(s); });

    // This form is the parent, so the dictionary query is freed with it.
    QyFieldName = new TXBQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    QyFieldName->SetTableName(DemandFieldDictionary.Table);
    QyFieldName->SetSQL(FieldDictionarySelectSql(DemandFieldDictionary));

    Query->setObjectName(QStringLiteral("Query"));
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->XBDS = DS;
    Query->DBNGride = DBGrid;
    DeclareDemandQueryFields(*Query, nullptr, QStringLiteral("  "));
    // A new visit belongs to the caller's client (and order, when listed by order).
    Query->AfterInsert = [this](TDataSet* ds) {
        // LinkColumn is read at insert time because a derived form sets it after this constructor
        // has finished. With SERVER_RECORD_ID seven columns are copied, the order's identifier
        // first; with the default only the six client columns.
        QStringList copied = clientColumns();
        if (LinkColumn == QLatin1String("SERVER_RECORD_ID")) copied.prepend(LinkColumn);
        for (const QString& c : copied)
            if (TField* f = ds->FindField(c)) f->SetAsString(sourceText(SourceDataSet, c));
    };
    // Must come before initClientDemandFields(), which writes to the first entry of the checks and
    // so needs it to exist. The default message serves until the dictionary has been read.
    SetupDemandQuery(*Query, d->rules, listKind, defaultNumberMessage());
    SetupClientListGrid(*DBGrid, &FieldsArray, QStringLiteral("SelectClientDemandForm"),
                        QStringLiteral("SYS_SELECT_CLIENT_DEMAND_TABLE"));
    DBGrid->SetEvenRowColor(colorFromTColor(LinkedListRowColour));
    DBGrid->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGridDblClick(); }); };

    // An empty dictionary is seeded and then reopened so that the new rows are seen. If the
    // seeding fails, the form carries on with the empty dictionary.
    QyFieldName->XBQueryOpen();
    if (!FieldDictionaryHasRows(QyFieldName) && SeedDemandFieldTable()) {
        QyFieldName->XBQueryClose();
        QyFieldName->XBQueryOpen();
    }
    initClientDemandFields();
}

TSelectClientDemandForm::~TSelectClientDemandForm() {
    // The reset flag is looked at before the layout is saved; keep this order, so that the save
    // works on the outcome of the reset.
    DropDemandLayoutWhenReset(DemandListsLayoutFlag, *DBGrid);
    DBGrid->SaveColumnLayout();
}

// Derives everything that depends on the dictionary, once in the constructor and again after a
// field set-up. Both times Query is closed and QyFieldName has just been opened. FieldsArray is
// refilled in place because Query and the grid were given its address.
void TSelectClientDemandForm::initClientDemandFields() {
    OrderDemandListFields(*Query, QyFieldName);
    TDemandListColumns built = BuildDemandListColumns(listKind, QyFieldName);
    FieldsArray = std::move(built.Fields);
    PrintFields = std::move(built.PrintFields);
    SortCaptions = built.SortCaptions;
    SortColumns = built.SortColumns;
    // The number's dictionary row names it in the duplicate message; beside an order only a
    // text-typed row does.
    const auto number = std::find_if(FieldsArray.begin(), FieldsArray.end(), [](const TFieldsData& f) {
        return f.FieldName == QLatin1String("DEMAND_ID");
    });
    const bool named = number != FieldsArray.end() &&
                       (listKind != TDemandList::OneOrder || number->DataType != QLatin1String("N"));
    // A dictionary row displayed as "编号" gives "编号重复". Without a DEMAND_ID row, or with one of
    // type "N" beside an order, the default text is used. The checks list must not be empty here.
    d->rules.Checks.front().Message =
        named ? number->DisplayName + QStringLiteral("重复") : defaultNumberMessage();
}

QString TSelectClientDemandForm::defaultNumberMessage() const {
    return listKind == TDemandList::OneOrder ? QStringLiteral("客户回访编号重复")
                                             : QStringLiteral("回访编号重复");
}

void TSelectClientDemandForm::FormShow() {
    TXBAppPopForm::FormShow();
    // Set before the first requery below builds the grid columns.
    DBGrid->LayoutUserId = UserId;
    // The field set-up is for the system user only. The order list is left out of the
    // repositioning below because it places its own buttons before calling this method.
    if (!IsSystemUser) {
        Button_Set->setVisible(false);
    } else if (listKind == TDemandList::OneClient) {
        // The set-up and documents at 332 and 408 in their row, the close at 484 in its own; the
        // audit and print follow the documents.
        for (auto [button, left] : {std::pair<QWidget*, int>{Button_Set, 332},
                                    {Button_File, 408},
                                    {Button_Check, 492},
                                    {Button_Print, 576},
                                    {button_close, 484}})
            button->move(left, button->y());
    }
    // The caller assigns RegionDataSet after construction, so the lookup can be connected only
    // now, and it has to be before the query is first opened.
    Query->FieldByName(QStringLiteral("CLIENT_REGION_NAME"))->LookupDataSet = RegionDataSet;
    RequeryClientDemands();
}

void TSelectClientDemandForm::RequeryClientDemands() {
    QString header;
    for (const char* column : {"CLIENT_ID", "CLIENT_NAME", "ENDPRODUCT_NAME"}) {
        // A column without a caption is left out together with its value. Caption "编号" with value
        // 7 adds "编号:7" and two spaces.
        const QString caption = ClientFieldCaption.value(QLatin1String(column));
        if (!caption.isEmpty())
            header += caption + QLatin1Char(':') + sourceText(SourceDataSet, QLatin1String(column)) +
                      QStringLiteral("  ");
    }
    Label24->SetCaption(header);
    // The sort order is settled once: the choice is offered only when there is more than one, and
    // an empty answer falls back to DemandDefaultOrder. The text is then kept, so stepping to
    // another client does not ask again.
    if (OrderByText.isEmpty()) {
        if (SortCaptions.size() > 1)
            SortOrderText(SortCaptions, SortColumns, QString(), OrderByText, QStringLiteral("排序方式选择"));
        if (OrderByText.isEmpty()) OrderByText = DemandDefaultOrder;
    }
    // Repainting stays off while rows and columns are replaced; the guard turns it on again on
    // every way out, an exception included.
    DBGrid->setUpdatesEnabled(false);
    const auto enable = qScopeGuard([this] { DBGrid->setUpdatesEnabled(true); });
    Query->XBQueryClose();
    // LinkColumn and OrderByText become part of the SQL text, so LinkColumn must be a real column
    // name. The identifier itself is bound as LINK_ID, and is empty when the caller has no current
    // row.
    Query->SetSQL(DemandLinkedSelectSql(LinkColumn) + OrderByText);
    Query->Params()
        .ParamByName(QStringLiteral("LINK_ID"))
        ->SetAsString(sourceText(SourceDataSet, LinkColumn));
    Query->XBQueryOpen();
    // The columns are rebuilt only from an open query; if opening failed, the grid keeps what it
    // had.
    if (Query->Active()) {
        DBGrid->ClearColumnsBuilt();
        DBGrid->BuildGridColumns();
    }
}

void TSelectClientDemandForm::button_addClick(QObject*) {
    // No check for records, unlike editing: the first visit of a client is added to an empty list.
    openEditWindow(true, false);
}

void TSelectClientDemandForm::button_editClick(QObject*) {
    if (XBHasRecords(Query)) openEditWindow(false, true);
}

void TSelectClientDemandForm::DBGridDblClick() {
    // Neither adds nor edits, so the window opens on the current visit without starting a change.
    if (XBHasRecords(Query)) openEditWindow(false, false);
}

// The window works directly on this list's Query, so it acts on the current row and its changes
// appear here. All its fields are set before showModal(), since AddOnShow and EditOnShow take
// effect on showing. The pointer to the checks stays valid because the window is a local that ends
// before the form does.
void TSelectClientDemandForm::openEditWindow(bool add, bool edit) {
    TEditClientDemandForm form(this);
    form.EditDataSet = Query;
    form.Rights = Rights;
    form.FieldDataSet = QyFieldName;
    form.UniqueChecks = &d->rules.Checks;
    form.AddOnShow = add;
    form.EditOnShow = edit;
    form.Button_Client->setVisible(false);
    ForceFocus(&form);
    form.showModal();
}

void TSelectClientDemandForm::Button_CheckClick(QObject*) {
    AuditDemand(*Query);
}

void TSelectClientDemandForm::Button_FileClick(QObject*) {
    // Disabled until the documents window returns, so a second click cannot open another; the
    // guard enables it again on every way out.
    Button_File->setEnabled(false);
    const auto enable = qScopeGuard([this] { Button_File->setEnabled(true); });
    TRightsData rights;
    // Whoever may edit the visit may add documents to it. The other rights keep the defaults of
    // TRightsData.
    rights.AddRight = Rights.EditRight;
    ShowDemandDocuments(Query, rights, 360);
}

void TSelectClientDemandForm::Button_SetClick(QObject*) {
    const bool changed = RunDemandFieldSetUp(QyFieldName, *DBGrid);
    // Written even when no field changed, before the early return below. CallerButton may be null.
    if (CallerButton && IsSystemUser) CallerButton->setText(DemandTitle + QStringLiteral("资料"));
    if (!changed) return;
    PanelShow->show();
    PanelShow->raise();
    const auto hide = qScopeGuard([this] { PanelShow->hide(); });
    DemandLayoutReset[DemandBrowseLayoutFlag] = true;
    // The order matters: the dictionary is reopened first so the rebuild reads the new rows, the
    // visits are closed and the old columns cleared before their definitions are replaced, and
    // only then are the visits queried again.
    QyFieldName->XBQueryClose();
    QyFieldName->XBQueryOpen();
    Query->XBQueryClose();
    DBGrid->ClearColumnsBuilt();
    initClientDemandFields();
    RequeryClientDemands();
}

// Copies the leading fields whole, unnamed entries included, so their places do not shift; entries
// of this list without a field name are dropped.
TPrintFieldsArray TSelectClientDemandForm::PrintedFields(const TPrintFieldsArray& leading) const {
    TPrintFieldsArray printed = leading;
    for (const TPrintFields& f : PrintFields)
        if (!f.FieldName.isEmpty()) printed.push_back(f);
    return printed;
}

void TSelectClientDemandForm::Button_PrintClick(QObject*) {
    // The caller's client columns take the first ten places.
    static const QStringList clientPrinted{QStringLiteral("CLIENT_ID"),
                                           QStringLiteral("CLIENT_NAME"),
                                           QStringLiteral("CLIENT_PHONE"),
                                           QStringLiteral("CLIENT_ADD"),
                                           QStringLiteral("CLIENT_RELATION_NAME"),
                                           QStringLiteral("SELL_DATE"),
                                           QStringLiteral("ENDPRODUCT_NAME"),
                                           QStringLiteral("ENDPRODUCT_STANDARD")};
    // DemandTitle is read at each click, not kept from construction, so the report captions use
    // its current text.
    ShowPrintChoice(
        QStringLiteral("SelectClientDemandForm"),
        ListPrintChoice(Query, PrintedFields(LinkedPrintFields(ClientPrintFields, clientPrinted, 38, 10)),
                        QStringLiteral("设置") + DemandTitle + QStringLiteral("报表(主从报表模版)"),
                        QString(), DemandTitle + QStringLiteral("报表")),
        this);
}
