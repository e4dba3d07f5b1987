/*
 * Edits and prints the numbered part lines that belong to the caller's current row, for two kinds
 * of owner described by a TAdjunctLinesKind. The constructor ties boxes, lookup, descriptors and
 * checks to one query. ShowAdjunctLines then sets the caller before OpenAdjuncts reads the lines,
 * because the header, the owner key and the order columns come from the caller's current row; the
 * record buttons move that row and open the lines again. Pickers write into the line being edited,
 * and text changes in the quantity, price and amount boxes recompute price or amount. Printing
 * takes columns from the caller's print list and appends the part columns.
 */
#include "dispatch/SelectAdjunctLinesForm.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "controls/SharedDialogs.h"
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
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "records/AttachmentFiles.h"
#include "records/RecordFieldLayout.h"
#include "records/SelectEditForm.h"
#include "records/TableUpdateSql.h"
#include "reports/SelectPrintTableForm.h"
#include "staff/SelectAdjunctEditForm.h"
#include "staff/SelectAdjunctTypeForm.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {
const QString kOrder = QStringLiteral("ADJUNCT_ORDER");
const QString kTypeId = QStringLiteral("ADJUNCT_TYPE_ID");
const QString kTypeName = QStringLiteral("ADJUNCT_TYPE_NAME");
const QString kName = QStringLiteral("ADJUNCT_NAME");
const QString kNumber = QStringLiteral("ADJUNCT_NUMBER");
const QString kPrice = QStringLiteral("ADJUNCT_PRICE");
const QString kAmount = QStringLiteral("ADJUNCT_SELL_MONEY");
const QString kWarranty = QStringLiteral("ADJUNCT_REPAIR_DATE");

// The order values every line of an order carries for printing, copied from the caller's row.
const QStringList& orderValueColumns() {
    static const QStringList columns = {
        QStringLiteral("CLIENT_ID"),       QStringLiteral("CLIENT_NAME"),
        QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("ENDPRODUCT_STANDARD"),
        QStringLiteral("SERVER_ID"),       QStringLiteral("SERVER_DATE"),
        QStringLiteral("SERVER_TIME"),     QStringLiteral("ACCOMPLISH_DATE"),
        QStringLiteral("ACCOMPLISH_TIME"), QStringLiteral("CLIENT_PHONE"),
        QStringLiteral("CLIENT_ADD"),      QStringLiteral("CLIENT_RELATION_NAME")};
    return columns;
}

// The client's columns the product window's lines are joined with.
const QStringList& productClientColumns() {
    // Each name must be a column of XB_CLIENT_TABLE: OpenAdjuncts puts the list behind "B." in its
    // SELECT, and AfterInsert copies the same names from the caller's row into a new line.
    static const QStringList columns = {
        QStringLiteral("CLIENT_REGION_ID"),   QStringLiteral("CLIENT_ID"),
        QStringLiteral("CLIENT_NAME"),        QStringLiteral("CLIENT_RELATION_NAME"),
        QStringLiteral("CLIENT_PHONE"),       QStringLiteral("CLIENT_ADD"),
        QStringLiteral("SELL_DATE"),          QStringLiteral("ENDPRODUCT_NAME"),
        QStringLiteral("ENDPRODUCT_STANDARD")};
    return columns;
}

// The eight part columns of a print, after the caller's.
const QList<QPair<QString, QString>>& partPrintColumns() {
    // The order here is the order of these columns in the print and in the Excel export.
    static const QList<QPair<QString, QString>> columns = {
        {kTypeName, QStringLiteral("配件类别")},
        {kName, QStringLiteral("配件名称")},
        {kNumber, QStringLiteral("数量")},
        {kPrice, QStringLiteral("单价")},
        {kAmount, QStringLiteral("金额")},
        {QStringLiteral("ADJUNCT_SERIAL_ID"), QStringLiteral("配件序号")},
        {kWarranty, QStringLiteral("保修期限")},
        {QStringLiteral("NOTE"), QStringLiteral("备注")}};
    return columns;
}

// Report kind 2 makes PrintAdjuncts hand the columns over as detail fields. Only the first 48 of
// the caller's print entries are searched for the listed names, so a name standing further back
// does not reach the print.
TAdjunctLinesKind orderKind() {
    TAdjunctLinesKind k;
    k.Owner = TAdjunctOwner::Order;
    k.Caption = QStringLiteral("售后配件更换资料录入编辑窗口");
    k.TableName = QStringLiteral("XB_SERVER_ADJUNCT_TABLE");
    k.OwnerColumn = QStringLiteral("SERVER_RECORD_ID");
    k.HeaderColumn = QStringLiteral("SERVER_ID");
    k.HeaderCaptions = &ServerFieldCaption;
    k.CallerPrintEntries = 48;
    for (const char* name :
         {"SERVER_ID", "SERVER_DATE", "SERVER_DATE_TIME", "ACCOMPLISH_DATE", "ACCOMPLISH_DATE_TIME",
          "CLIENT_ID", "CLIENT_NAME", "CLIENT_PHONE", "CLIENT_ADD", "CLIENT_RELATION_NAME"})
        k.CallerPrintColumns.append({QLatin1String(name), QStringLiteral("D")});
    k.ReportKind = 2;
    k.PrintIndex = QStringLiteral("SelectServerAdjunctForm");
    k.TemplateCaption = QStringLiteral("设置售后配件报表(主从报表模版)");
    k.ExcelReportName = QStringLiteral("售后配件报表");
    return k;
}

// Report kind 1 makes PrintAdjuncts hand the columns over as master fields. CLIENT_ID alone
// carries the print kind "M"; the other client columns carry "D", as the part columns do.
TAdjunctLinesKind productKind() {
    TAdjunctLinesKind k;
    k.Owner = TAdjunctOwner::Product;
    k.Caption = QStringLiteral("产品配件资料录入编辑窗口");
    k.TableName = QStringLiteral("XB_CLIENT_ADJUNCT_TABLE");
    k.OwnerColumn = QStringLiteral("CLIENT_RECORD_ID");
    k.HeaderColumn = QStringLiteral("CLIENT_ID");
    k.HeaderCaptions = &ClientFieldCaption;
    k.CallerPrintEntries = 39;
    k.CallerPrintColumns.append({QStringLiteral("CLIENT_ID"), QStringLiteral("M")});
    for (const char* name : {"CLIENT_NAME", "CLIENT_PHONE", "CLIENT_ADD", "CLIENT_RELATION_NAME", "SELL_DATE",
                             "ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD"})
        k.CallerPrintColumns.append({QLatin1String(name), QStringLiteral("D")});
    k.ReportKind = 1;
    k.PrintIndex = QStringLiteral("SelectEndproductAdjunct");
    k.TemplateCaption = QStringLiteral("设置产品配件报表(主从报表模版)");
    k.ExcelReportName = QStringLiteral("产品配件明细");
    return k;
}

// The position in the returned list becomes the field's index in the query and so the column order
// of the grid. The line number and the owner column are required but not visible; the program
// fills them in when a line is added.
TFieldsDataArray lineFields(const QString& ownerColumn) {
    const QString C = QStringLiteral("C"), D = QStringLiteral("D");
    const auto field = [&](const QString& name, const char* caption, const QString& type, bool required,
                           bool visible = true) {
        // The helper takes required before visible, FieldsDataOf takes them the other way round;
        // swapping them here would show the hidden columns and make the visible ones compulsory.
        return FieldsDataOf(name, QString::fromUtf8(caption), type, {}, visible, required);
    };
    TFieldsData type = field(kTypeName, "配件类别", C, true);
    type.FooterValue = QStringLiteral("合计:");
    TFieldsData name = field(kName, "配件名称", C, true);
    name.FooterValue = QStringLiteral("@Count");
    TFieldsData number = field(kNumber, "数量", C, true);
    number.FooterValue = QStringLiteral("@Sum");
    TFieldsData amount = field(kAmount, "金额", QStringLiteral("N"), false);
    amount.FooterValue = QStringLiteral("@Sum");
    amount.DisplayWidth = 21;
    amount.FindType = QStringLiteral("T");
    amount.IsMoney = true;
    amount.MoneyDigits = 12;
    return {field(kOrder, "序号", C, true, false),
            type,
            name,
            number,
            field(kPrice, "单价", C, false),
            amount,
            field(QStringLiteral("ADJUNCT_SERIAL_ID"), "配件序号", C, false),
            field(kWarranty, "保修期限", C, false),
            field(QStringLiteral("NOTE"), "备注", C, false),
            field(QStringLiteral("CREATE_NAME"), "建档人员", C, false),
            field(QStringLiteral("CREATE_DATE"), "建档日期", D, false),
            field(QStringLiteral("EDIT_NAME"), "修改人员", C, false),
            field(QStringLiteral("EDIT_DATE"), "修改日期", D, false),
            FieldsDataOf(ownerColumn, ownerColumn, C, {}, false, true)};
}

// Another line of the owner with the same number.
TCheckData numberCheck(const QString& table, const QString& ownerColumn) {
    // Owner and number are checked together: number 3 may stand under two different owners, but
    // not twice under one. The SELECT ends at WHERE because the conditions on the two fields
    // complete it. The box to focus is set by the constructor, once it exists.
    TCheckData c;
    c.Fields[0] = {ownerColumn, ownerColumn, {}, {}, QStringLiteral("C")};
    c.Fields[1] = {kOrder, kOrder, {}, {}, QStringLiteral("N")};
    c.KeyField = kOrder;
    c.SelectSql = QStringLiteral("SELECT ADJUNCT_ORDER FROM %1 WHERE ").arg(table);
    c.MustBeNew = true;
    c.Message = QStringLiteral("已有该序号,序号重复");
    return c;
}

// A dataset without records and a column it does not have both give empty text, so callers can
// join the result into captions and keys without testing first.
QString fieldText(const TDataSet* ds, const QString& name) {
    if (!XBHasRecords(ds)) return {};
    const TField* f = ds->FindField(name);
    return f ? f->AsString() : QString();
}
} // namespace

const TAdjunctLinesKind& AdjunctLinesKind(TAdjunctOwner owner) {
    // Both kinds are built on the first call and live until the program ends, which lets each
    // window hold a plain reference to its kind.
    static const TAdjunctLinesKind order = orderKind();
    static const TAdjunctLinesKind product = productKind();
    return owner == TAdjunctOwner::Order ? order : product;
}

// CallerDataSet is still null while this runs. The handlers and calculated fields set up here
// therefore capture the window and look at the caller only when they are called, after
// ShowAdjunctLines has set it.
TSelectAdjunctLinesForm::TSelectAdjunctLinesForm(TAdjunctOwner owner, QWidget* parent)
    : TXBAppPopForm(parent), kind(AdjunctLinesKind(owner)) {
    setObjectName(owner == TAdjunctOwner::Order ? QStringLiteral("SelectServerAdjunctForm")
                                                : QStringLiteral("SelectEndproductAdjunctForm"));
    setWindowTitle(kind.Caption);

    QyAdjunctType = new TQuery(this);
    QyAdjunctType->setObjectName(QStringLiteral("QyAdjunctType"));
    QyAdjunctType->SetDatabaseName(db::ServerDatabaseName);
    QyAdjunctType->SetSQL(
        QStringLiteral("SELECT ADJUNCT_TYPE_ID, ADJUNCT_TYPE_NAME FROM XB_ADJUNCT_TYPE_TABLE"));

    // A title strip with the header, then four rows of boxes, three to a row: wider and taller
    // than the pop window's own size.
    setMaximumSize(680, 420);
    resize(680, 420);
    // The last row starts at 100 and its boxes are 20 high, which leaves 6 pixels below them.
    Panel3->setFixedHeight(126);
    Label8 = MakePopHeading(Panel3, "Label8", 4);
    // Captions start 56 pixels left of their box and are 52 wide, so a gap of 4 remains: in the
    // first column the caption covers 8 to 60 and the box starts at 64. A box across two columns
    // is 372 wide, ending at 436 like the second column's boxes (286 + 150); the note's 594 ends
    // at 658 like the third's.
    constexpr int c1 = 64, c2 = 286, c3 = 508, r1 = 28, r2 = 52, r3 = 76, r4 = 100;
    PopCaption(Panel3, QStringLiteral("配件名称"), c1 - 56, r1);
    XBDBComboEdit29 = PopBox<TXBDBComboEdit>(Panel3, DS, "XBDBComboEdit29", kName, c1, r1, 372);
    XBDBComboEdit29->SetButtonWidth(19);
    // The type is shown, not typed: label and text blue.
    SetTextColor(PopCaption(Panel3, QStringLiteral("配件类别"), c3 - 56, r1), Qt::blue);
    XBDBComboEdit9 = PopBox<TXBDBComboEdit>(Panel3, DS, "XBDBComboEdit9", kTypeName, c3, r1, 150);
    XBDBComboEdit9->SetButtonWidth(19);
    // Only the type picker writes the type.
    SetControlTag(XBDBComboEdit9, ControlTags::DisplayOnly);
    SetTextColor(XBDBComboEdit9, Qt::blue);
    PopCaption(Panel3, QStringLiteral("数量"), c1 - 56, r2);
    XBDBEdit2 = PopBox<TXBDBEdit>(Panel3, DS, "XBDBEdit2", kNumber, c1, r2, 150);
    PopCaption(Panel3, QStringLiteral("单价"), c2 - 56, r2);
    XBDBEdit5 = PopBox<TXBDBEdit>(Panel3, DS, "XBDBEdit5", kPrice, c2, r2, 150);
    PopCaption(Panel3, QStringLiteral("金额"), c3 - 56, r2);
    XBDBEdit4 = PopBox<TXBDBEdit>(Panel3, DS, "XBDBEdit4", kAmount, c3, r2, 150);
    PopCaption(Panel3, QStringLiteral("配件序号"), c1 - 56, r3);
    XBDBEdit3 = PopBox<TXBDBEdit>(Panel3, DS, "XBDBEdit3", QStringLiteral("ADJUNCT_SERIAL_ID"), c1, r3, 150);
    PopCaption(Panel3, QStringLiteral("保修期限"), c2 - 56, r3);
    XBDBComboEdit1 = PopBox<TXBDBComboEdit>(Panel3, DS, "XBDBComboEdit1", kWarranty, c2, r3, 150);
    XBDBComboEdit1->SetButtonWidth(19);
    PopCaption(Panel3, QStringLiteral("序号"), c3 - 56, r3);
    XBDBEdit10 = PopBox<TXBDBEdit>(Panel3, DS, "XBDBEdit10", kOrder, c3, r3, 150);
    PopCaption(Panel3, QStringLiteral("备注"), c1 - 56, r4);
    XBDBEdit1 = PopBox<TXBDBEdit>(Panel3, DS, "XBDBEdit1", QStringLiteral("NOTE"), c1, r4, 594);
    XBDBEdit2->SetMaxLength(10);
    for (TXBDBEdit* money : {XBDBEdit5, XBDBEdit4})
        money->SetMaxLength(12);
    for (TXBDBEdit* number : {XBDBEdit2, XBDBEdit5, XBDBEdit4})
        number->SetEditType(etFloat);
    XBDBEdit10->SetEditType(etInteger);
    XBDBEdit10->SetMaxLength(3);
    XBDBEdit1->SetMaxLength(26);

    // No find and no OK: the lines are kept here, nothing is picked.
    for (QPushButton* b : {button_find, button_Ok}) {
        SetButtonAvailable(b, false);
        b->setVisible(false);
    }
    DS->SpeedButton1 = nullptr;
    Buttons->SetOnClick(Button_Print, [this](QObject*) { PrintAdjuncts(); });
    // The guard reopens the lines when the handler is left, also when the move throws, so header
    // and lines follow whichever row is then current. Without caller rows nothing is moved or
    // reopened.
    MakeNavigationButtons(Buttons, {&button1_first, &button1_prior, &button1_next, &button1_last},
                          [this](TXBMove move) {
                              if (!XBHasRecords(CallerDataSet)) return;
                              const auto reload = qScopeGuard([this] { OpenAdjuncts(); });
                              XBMoveRecord(CallerDataSet, move, false);
                          });

    XBDBComboEdit29->OnButtonClick = [this](QObject*) { ui::guarded([this] { PickAdjunctPart(); }); };
    // The box learns through `value` whether the picker was shown. An exception in the picker
    // skips the assignment, so `value` then keeps what it came in with.
    XBDBComboEdit29->OnSelect = [this](bool& value) { ui::guarded([&] { value = PickAdjunctPart(); }); };
    XBDBComboEdit9->OnButtonClick = [this](QObject*) { ui::guarded([this] { PickAdjunctType(); }); };
    XBDBComboEdit1->OnButtonClick = [this](QObject*) { ui::guarded([this] { PickAdjunctWarranty(true); }); };
    XBDBComboEdit1->OnSelect = [this](bool& value) {
        ui::guarded([&] { value = PickAdjunctWarranty(false); });
    };
    // The two focus flags break a loop, since a bound box changes its text when code sets its
    // field too. Typing the amount 50 for a quantity of 4 sets the price to 12.5; without the flag
    // that change would run amountFromPrice and overwrite the amount while it is being typed.
    XBDBEdit5->OnEnter = [this](QObject*) { PriceFocused = true; };
    XBDBEdit5->OnExit = [this](QObject*) { PriceFocused = false; };
    XBDBEdit4->OnEnter = [this](QObject*) { AmountFocused = true; };
    XBDBEdit4->OnExit = [this](QObject*) { AmountFocused = false; };
    // The quantity needs no focus flag because neither rule writes it. Text changes that come from
    // browsing the lines are stopped by the editing test in amountFromPrice.
    connect(XBDBEdit2, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { amountFromPrice(); }); });
    connect(XBDBEdit5, &QLineEdit::textChanged, this, [this] {
        if (PriceFocused) ui::guarded([this] { amountFromPrice(); });
    });
    connect(XBDBEdit4, &QLineEdit::textChanged, this, [this] {
        if (AmountFocused) ui::guarded([this] { priceFromAmount(); });
    });

    Query->SetTableName(kind.TableName);
    SetTableUpdateSql(*UpdateSQL1, kind.TableName, {kind.OwnerColumn, kOrder, kTypeId});
    // The type name is looked up, not stored: the line holds ADJUNCT_TYPE_ID and the name is found
    // through it in QyAdjunctType. Writing the identifier is therefore enough for the pickers to
    // change the name shown.
    TField* typeName = Query->AddField(kTypeName, TFieldType::ftString, 20, TFieldKind::fkLookup);
    typeName->LookupDataSet = QyAdjunctType;
    typeName->KeyFields = typeName->LookupKeyFields = kTypeId;
    typeName->LookupResultField = kTypeName;
    if (kind.Owner == TAdjunctOwner::Order) {
        // The order's values on every line, for the print.
        for (const QString& column : orderValueColumns())
            Query->AddField(column, TFieldType::ftString, 120, TFieldKind::fkCalculated)->Calculate =
                [this, column](const TDataSet&, int) -> QVariant { return fieldText(CallerDataSet, column); };
        // For the prefix SERVER this makes SERVER_DATE_TIME from the caller's SERVER_DATE, a blank
        // and SERVER_TIME. The order kind lists both joined names among its print columns. If date
        // and time are empty the value is a single blank.
        for (const char* dateTime : {"SERVER", "ACCOMPLISH"}) {
            const QString prefix = QLatin1String(dateTime);
            Query
                ->AddField(prefix + QStringLiteral("_DATE_TIME"), TFieldType::ftString, 21,
                           TFieldKind::fkCalculated)
                ->Calculate = [this, prefix](const TDataSet&, int) -> QVariant {
                return fieldText(CallerDataSet, prefix + QStringLiteral("_DATE")) + QLatin1Char(' ') +
                       fieldText(CallerDataSet, prefix + QStringLiteral("_TIME"));
            };
        }
    }
    FieldsArray = lineFields(kind.OwnerColumn);
    // The grid shows its columns in the descriptors' order, whatever the table's.
    for (int i = 0; i < int(FieldsArray.size()); ++i) {
        const QString& name = FieldsArray[size_t(i)].FieldName;
        // The lookup field for the type name is found here because it was added above. Were this
        // loop to run first, it would add that name as an ordinary field without the lookup.
        TField* f = Query->FindField(name);
        if (!f) f = Query->AddField(name, TFieldType::ftUnknown);
        f->SetIndex(i);
    }
    CheckArray = {numberCheck(kind.TableName, kind.OwnerColumn)};
    CheckArray.front().FocusControl = XBDBEdit10;
    // The query gets the addresses of the member arrays. FormShow fills the insert and edit arrays
    // later, and button_addClick changes the insert array before each add, so these members have
    // to stay in place as long as the query uses them.
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->XBQuerySetCheckData(&CheckArray);
    Query->XBQuerySetInsertData(&InsertArray);
    Query->XBQuerySetEditData(&EditArray);
    Query->XBDS = DS;
    Query->ActiveControl = XBDBComboEdit29->objectName();
    // The owner column is required but has no box, so a new line receives it here from the
    // caller's current row. Without it the line would belong to no owner and OpenAdjuncts would
    // not select it again.
    Query->AfterInsert = [this](TDataSet*) {
        Query->FieldByName(kind.OwnerColumn)->SetAsString(ownerRecordId());
        // A new product line shows (and prints) its client as the stored lines do.
        if (kind.Owner == TAdjunctOwner::Product)
            for (const QString& column : productClientColumns())
                if (TField* f = Query->FindField(column)) f->SetAsString(fieldText(CallerDataSet, column));
    };

    // Both windows keep one layout per user.
    DBGrid->LayoutFormName = QStringLiteral("SelectEndproductAdjunctForm");
    DBGrid->LayoutTableName = QStringLiteral("SYS_SELECT_EMPLOYEE_PICTURE_TABLE");
    DBGrid->LayoutDatabaseName = db::ServerDatabaseName;
    DBGrid->LayoutUserId = UserId;
    DBGrid->LayoutHasOrder = true;
    DBGrid->SetFooterColor(Qt::yellow);
    DBGrid->SetGridFieldsData(&FieldsArray);
    DBGrid->OnMouseDown = [this](TDBGridEh*, Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint&) {
        if (button == Qt::RightButton) DBGrid->ResetUserColumnLayout();
    };
}

TSelectAdjunctLinesForm::~TSelectAdjunctLinesForm() {
    // The base closes the lines after this part is gone: their edits must not reach it then.
    for (QObject* edit : {static_cast<QObject*>(XBDBEdit2), static_cast<QObject*>(XBDBEdit5),
                          static_cast<QObject*>(XBDBEdit4)})
        edit->disconnect(this);
    DBGrid->SaveColumnLayout();
    // The pickers are made without a parent, so this window has to free them. One that was never
    // opened is still null, and deleting null does nothing.
    delete PartPicker;
    delete TypePicker;
}

// Read anew on each call, so it follows the record buttons. One column name serves both sides,
// reading the caller's row here and filling the line in AfterInsert.
QString TSelectAdjunctLinesForm::ownerRecordId() const {
    return fieldText(CallerDataSet, kind.OwnerColumn);
}

// Filled before the base shows the window, so new and changed lines carry the user and day current
// at that time. The line-number entry has no owner condition yet; button_addClick sets it.
void TSelectAdjunctLinesForm::FormShow() {
    InsertArray = {FixedInsertData(QStringLiteral("CREATE_NAME"), UserName),
                   FixedInsertData(QStringLiteral("CREATE_DATE"), Today),
                   NumberedInsertData(kOrder, QStringLiteral("C"), 0)};
    EditArray = {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
    TXBAppPopForm::FormShow();
}

void TSelectAdjunctLinesForm::OpenAdjuncts() {
    Label8->setText(kind.HeaderCaptions->value(kind.HeaderColumn) + QLatin1Char(':') +
                    fieldText(CallerDataSet, kind.HeaderColumn));
    // Comes before the lines are opened, because their type names are looked up in these rows.
    refreshTypes();
    Query->XBQueryClose();
    // Order lines get the order's values from calculated fields, so their own table is enough.
    // Product lines are joined with the client table instead; the text between the names turns the
    // list into "A.*, B.CLIENT_REGION_ID, B.CLIENT_ID, ...", the first "B." being written in front
    // of it.
    if (kind.Owner == TAdjunctOwner::Order)
        Query->SetSQL(
            QStringLiteral("SELECT * FROM XB_SERVER_ADJUNCT_TABLE WHERE SERVER_RECORD_ID = :OWNER"));
    else
        Query->SetSQL(
            QStringLiteral("SELECT A.*, B.") + productClientColumns().join(QStringLiteral(", B.")) +
            QStringLiteral(" FROM XB_CLIENT_ADJUNCT_TABLE A, XB_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = "
                           "B.CLIENT_RECORD_ID AND A.CLIENT_RECORD_ID = :OWNER"));
    Query->ParamByName(QStringLiteral("OWNER"))->SetAsString(ownerRecordId());
    Query->XBQueryOpen();
}

// The condition names the owner, which changes with the record buttons, so it is rewritten before
// each add and ahead of the base call that uses it. The identifier stands in the SQL text itself,
// not in a parameter, which is why it is tested first; text that fails the test is replaced by
// nothing and the condition compares with ''.
void TSelectAdjunctLinesForm::button_addClick(QObject* Sender) {
    // Record identifiers are codes of our own; anything else numbers among no lines.
    const QString owner = ownerRecordId();
    for (TInsertData& d : InsertArray)
        if (d.FieldName == kOrder)
            d.Condition = QLatin1Char(' ') + kind.OwnerColumn + QStringLiteral(" = '") +
                          (IsAttachmentRecordId(owner) ? owner : QString()) + QLatin1Char('\'');
    TXBAppPopForm::button_addClick(Sender);
}

// ---- pickers ----

// The part types read again: the pickers can add types.
void TSelectAdjunctLinesForm::refreshTypes() {
    QyAdjunctType->Close();
    QyAdjunctType->Open();
}

// Returns false only when no line is being added or edited. After the picker was cancelled the
// result is still true, and the line is unchanged.
bool TSelectAdjunctLinesForm::PickAdjunctPart() {
    if (!XBIsEditing(Query)) return false;
    if (!PartPicker) PartPicker = new TSelectAdjunctEditForm();
    ForceFocus(PartPicker);
    if (PartPicker->showModal() == ui::mrOk) {
        TDataSet* part = PartPicker->Query;
        // Catalogue column on the left, line column on the right; only the price changes its name,
        // from SELL_PRICE to ADJUNCT_PRICE. The type goes over as its identifier.
        const QPair<const char*, QString> copied[] = {{"ADJUNCT_NAME", kName},
                                                      {"ADJUNCT_TYPE_ID", kTypeId},
                                                      {"SELL_PRICE", kPrice},
                                                      {"ADJUNCT_REPAIR_DATE", kWarranty}};
        // The picker may just have added the part's type. The type rows are read again before the
        // identifier is set, or the lookup would not find its name.
        refreshTypes();
        for (const auto& [from, to] : copied)
            Query->FieldByName(to)->SetAsString(part->FieldByName(QLatin1String(from))->AsString());
        // The quantity comes next: typing it multiplies it by the price just copied.
        XBDBEdit2->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// Only the identifier is written; the name shown follows through the lookup, which is why the
// types are read again first.
void TSelectAdjunctLinesForm::PickAdjunctType() {
    if (!XBIsEditing(Query)) return;
    if (!TypePicker) TypePicker = new TSelectAdjunctTypeForm();
    ForceFocus(TypePicker);
    if (TypePicker->showModal() != ui::mrOk) return;
    refreshTypes();
    Query->FieldByName(kTypeId)->SetAsString(TypePicker->SelectID);
    XBDBEdit2->setFocus(Qt::OtherFocusReason);
}

bool TSelectAdjunctLinesForm::PickAdjunctWarranty(bool fromButton) {
    if (!XBIsEditing(Query)) return false;
    // Enter in a box already filled returns false, so the list does not get in the way; a text of
    // blanks counts as empty. The button opens the list whatever the box holds.
    if (!fromButton && !XBDBComboEdit1->text().trimmed().isEmpty()) return false;
    QString value;
    if (TSelectEditForm::Pick(kWarranty, QStringLiteral("保修期限"),
                              QStringLiteral("XB_ADJUNCT_REPAIR_DATE_TABLE"), value)) {
        Query->FieldByName(kWarranty)->SetAsString(value);
        XBDBEdit1->setFocus(Qt::OtherFocusReason);
    }
    // Also reached after a cancelled list: the line keeps its warranty and the focus is not sent
    // on to the note.
    return true;
}

// ---- amount and price ----

double TSelectAdjunctLinesForm::typedNumber(const TXBDBEdit* edit) const {
    return MoneyTextToFloat(edit->text());
}

// A quantity of 3 at a price of 2.5 puts 7.5 into the amount. Setting it changes the amount box's
// text, but that box lacks the focus, so priceFromAmount does not run in answer.
void TSelectAdjunctLinesForm::amountFromPrice() {
    if (!XBIsEditing(Query)) return;
    Query->FieldByName(kAmount)->SetAsString(
        RoundByRule(2, {}, typedNumber(XBDBEdit2) * typedNumber(XBDBEdit5)));
}

// A quantity of 0 empties the price, as there is nothing to divide by. The typed amount is kept
// even where the rounded price does not multiply back to it: 10 for 3 pieces at 3.33 would give
// 9.99.
void TSelectAdjunctLinesForm::priceFromAmount() {
    if (!XBIsEditing(Query)) return;
    const double number = typedNumber(XBDBEdit2);
    Query->FieldByName(kPrice)->SetAsString(
        number == 0 ? QString() : RoundByRule(2, {}, typedNumber(XBDBEdit4) / number));
}

// ---- print ----

TPrintFieldsArray TSelectAdjunctLinesForm::AdjunctPrintFields() const {
    TPrintFieldsArray out;
    // A caller list shorter than the kind's count is read to its end: with 20 entries and a count
    // of 48, 20 are read.
    const int read = std::min<int>(kind.CallerPrintEntries, int(CallerPrintFields.size()));
    for (int i = 0; i < read; ++i) {
        const QString& name = CallerPrintFields[i].FieldName;
        for (const auto& [column, dataSetName] : kind.CallerPrintColumns) {
            if (column != name) continue;
            // The column's prefix chooses the caption table: CLIENT_NAME is captioned from the
            // client's table, ACCOMPLISH_DATE from the order's. SELL_DATE has neither client
            // prefix and is named explicitly, then gets a fixed caption below.
            const bool client = column.startsWith(QLatin1String("CLIENT_")) ||
                                column == QLatin1String("SELL_DATE") ||
                                column.startsWith(QLatin1String("ENDPRODUCT_"));
            QString caption = (client ? ClientFieldCaption : ServerFieldCaption).value(column);
            if (column == QLatin1String("SELL_DATE")) caption = QStringLiteral("销售日期");
            out.push_back({column, caption, dataSetName, true, true});
        }
    }
    for (const auto& [column, caption] : partPrintColumns())
        out.push_back({column, caption, QStringLiteral("D"), true, true});
    return out;
}

void TSelectAdjunctLinesForm::PrintAdjuncts() {
    const TPrintFieldsArray columns = AdjunctPrintFields();
    TPrintChoice choice;
    choice.ReportKind = kind.ReportKind;
    choice.TemplateCaption = kind.TemplateCaption;
    (kind.ReportKind == 2 ? choice.DetailFields : choice.MasterFields) = columns;
    choice.PrintDataSet = Query;
    choice.ExcelDataSet = Query;
    choice.ExcelReportName = kind.ExcelReportName;
    choice.ExportRowNumbers = true;
    // Fields and footers are appended in step, so that footer entry n belongs to column n. Columns
    // other than quantity and amount get an empty entry to keep that match; those two take the sum
    // from the grid's footer, where lineFields asks for "@Sum".
    for (const TPrintFields& f : columns) {
        choice.ExportFields.append({f.FieldName, f.Caption});
        QString sum;
        if (f.FieldName == kNumber || f.FieldName == kAmount) GetFooterSumText(DBGrid, f.FieldName, sum);
        choice.ExportFooter.append({sum, {}});
    }
    ShowPrintChoice(kind.PrintIndex, choice, this);
}

void ShowAdjunctLines(TAdjunctOwner owner, TXBQuery* caller, const TRightsData& rights,
                      const TPrintFieldsArray& printFields, QWidget* button) {
    if (!caller || XBIsEditing(caller) || !XBHasRecords(caller)) return;
    if (button) button->setEnabled(false);
    const auto enable = qScopeGuard([button] {
        if (button) button->setEnabled(true);
    });
    // Declared after the guard and so destroyed before it runs: the window is gone by the time the
    // button can be pressed again, also when opening or showing it throws.
    std::unique_ptr<TSelectAdjunctLinesForm> form;
    if (owner == TAdjunctOwner::Order)
        form = std::make_unique<TSelectServerAdjunctForm>();
    else
        form = std::make_unique<TSelectEndproductAdjunctForm>();
    // The caller has to be set before OpenAdjuncts, which takes the header text and the owner's
    // identifier from its current row.
    form->Rights = rights;
    form->Query->QyMaster = caller;
    form->CallerDataSet = caller;
    form->CallerPrintFields = printFields;
    form->OpenAdjuncts();
    ForceFocus(form.get());
    form->showModal();
}
