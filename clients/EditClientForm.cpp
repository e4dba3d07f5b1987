/*
 * Edits the client rows of EditDataSet, one at a time. The base class carries out insert, edit,
 * delete, save and cancel, and the overrides here add the region, the required fields, the focus
 * and the status strip around those calls. FormShow lays out the fields before it starts an insert
 * or edit, because these focus controls of that layout. The region and product type pickers write
 * to the record just while it is being edited.
 */
#include "clients/EditClientForm.h"

#include "clients/ClientTable.h"
#include "clients/SelectClientRegionForm.h"
#include "controls/SharedDialogs.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SharedFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "records/SetStatusForm.h"
#include "base/XBChild.h"
#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "platform/ui/Guard.h"
#include "records/CheckFocusLoan.h"
#include "records/PickBoxes.h"
#include "records/SelectEditForm.h"
#include "staff/SelectEndproductTypeForm.h"

#include <QPushButton>

namespace {
const QString kRegionId = QStringLiteral("CLIENT_REGION_ID");
const QString kRootRegion = QStringLiteral("G001");

void placeButton(QPushButton* b, int left) {
    b->move(left, b->y());
}
} // namespace

struct TEditClientForm::Private {
    std::unique_ptr<TSelectEndproductTypeForm> ownProductTypePicker;
    // The CLIENT_ID check focuses this window's number edit while the window lives.
    TCheckFocusLoan numberCheck;
};

TEditClientForm::TEditClientForm(QWidget* owner)
    : TClientRecordForm(owner, TClientFieldLayout::TWindowKind::Edit, 311), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("EditClientForm"));
    setWindowTitle(QStringLiteral("客户资料录入编辑窗口"));

    // The base window's print button serves as the region button here, in caption, click handler
    // and enabling.
    Button_Print->setText(QStringLiteral("客户区域"));
    button_Check = XBBitButton(Panel2, "button_Check", QStringLiteral("审核"), 0, 0);
    button_Ok->setVisible(false);
    // Neighbouring left edges are 76 apart. Some values, such as 213, occur twice; placeButton
    // changes just the left edge and keeps each button's y.
    const std::pair<QPushButton*, int> lefts[] = {
        {Button_add, 137},    {button_edit, 213},  {button_delete, 289}, {button_save, 365},
        {button_cancel, 441}, {Button_Print, 517}, {button_Check, 593},  {button1_first, 213},
        {button1_prior, 289}, {button1_next, 365}, {button1_last, 441},  {button_close, 517}};
    for (const auto& [button, left] : lefts)
        placeButton(button, left);
    Buttons->SetOnClick(Button_Print, [this](QObject*) { PickClientRegion(); });
    Buttons->SetOnClick(button_Check, [this](QObject*) { Audit(); });

    DS->Button_Check = button_Check;
    DS->Button_New = Button_Print;
    DS->OnStateChange = [this](TDataSource*) {
        ShowClientStatusBadge();
        // Follows the save button, so a region can be picked from here just while there is
        // something to save.
        Button_Print->setEnabled(button_save->isEnabled());
    };

    TClientFieldLayout& f = Fields();
    for (const QString& column : TClientFieldLayout::DateColumns())
        BindDatePick(f.ComboEdit(column), [this, column] { return PickClientDate(column); });
    for (const QString& column : TClientFieldLayout::ListColumns())
        BindListPick(f.ComboEdit(column), [this, column] { return PickClientListValue(column); });
    f.ComboEdit(QStringLiteral("ENDPRODUCT_TYPE_NAME"))->OnButtonClick = [this](QObject*) {
        ui::guarded([this] { PickClientProductType(); });
    };
}

TEditClientForm::~TEditClientForm() {
    BeforeDestruction();
}

namespace {
// Gives an empty text for a null or closed dataset and for a missing column, so callers need no
// checks of their own.
QString recordText(const TDataSet* ds, const QString& field) {
    if (!ds || !ds->Active()) return {};
    const TField* f = ds->FindField(field);
    return f ? f->AsString() : QString();
}

// Writes a column of the record; a looked-up name follows its key by itself.
void writeRecord(TDataSet* ds, const QString& field, const QString& value) {
    if (TField* f = ds->FindField(field); f && f->FieldKind() == TFieldKind::fkData) f->SetAsString(value);
}
} // namespace

// The region of the current record, else the caller's.
QString TEditClientForm::regionCode() const {
    const QString code = recordText(EditDataSet, kRegionId);
    return code.isEmpty() ? CurrentRegionId : code;
}

void TEditClientForm::FormShow() {
    TClientRecordForm::FormShow();
    MoveTopTo(50);
    ui::guarded([this] { Fields().LayoutClientEditFields(FieldDictionary); });
    ShowClientStatusBadge();
    ui::guarded([this] {
        if (AddOnShow)
            Button_addClick(this);
        else
            ShowRegionCaption(regionCode());
    });
    if (EditOnShow) ui::guarded([this] { button_editClick(this); });
    // Repeated here because showing the window on a record that is merely viewed need not change
    // the state of the data source.
    Button_Print->setEnabled(button_save->isEnabled());
    // Comes last and so overrides the focus that the add and edit handlers put on the client
    // number.
    if (XBIsEditing(EditDataSet))
        if (QWidget* first = Fields().Slots().RecordedControl(1)) first->setFocus(Qt::OtherFocusReason);
}

void TEditClientForm::Button_addClick(QObject* Sender) {
    // Read before the insert, while the former row is still current. With that row in G003 and
    // CurrentRegionId G002, the new client gets G003; read after the insert, the blank row would
    // yield G002.
    const QString code = regionCode();
    TClientRecordForm::Button_addClick(Sender);
    ShowClientStatusBadge();
    // A new client is not put into the root by default. The picker writes the region itself; when
    // it is cancelled, the region stays as the insert left it.
    if (code.isEmpty() || code == kRootRegion) {
        PickClientRegion();
    } else {
        ShowRegionCaption(code);
        writeRecord(EditDataSet, kRegionId, code);
    }
    TXBDBEdit* number = Fields().Edit(QStringLiteral("CLIENT_ID"));
    d->numberCheck.Lend(ClientChecks, number);
    // Set after the region picker, which takes the focus while it is shown.
    number->setFocus(Qt::OtherFocusReason);
}

void TEditClientForm::button_editClick(QObject* Sender) {
    TClientRecordForm::button_editClick(Sender);
    Fields().Edit(QStringLiteral("CLIENT_ID"))->setFocus(Qt::OtherFocusReason);
}

void TEditClientForm::button_deleteClick(QObject* Sender) {
    TClientRecordForm::button_deleteClick(Sender);
    // The deletion may leave another row current, or none, in which case the status read is empty.
    ShowClientStatusBadge();
}

void TEditClientForm::button_saveClick(QObject* Sender) {
    // Checks the number first, then the name, and stops at the first one missing, so one message
    // appears at a time. Text of blanks alone counts as missing, and nothing is passed to the base
    // save until both are filled.
    for (const QString& column : {QStringLiteral("CLIENT_ID"), QStringLiteral("CLIENT_NAME")}) {
        TXBDBEdit* edit = Fields().Edit(column);
        if (edit->text().trimmed().isEmpty()) {
            ShowInfoMessage(QStringLiteral("必须输入") + ClientFieldCaption.value(column));
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    TClientRecordForm::button_saveClick(Sender);
}

void TEditClientForm::button_cancelClick(QObject* Sender) {
    TClientRecordForm::button_cancelClick(Sender);
    ShowClientStatusBadge();
}

void TEditClientForm::RecordMoved() {
    ShowClientStatusBadge();
    // A record without a region shows the path of CurrentRegionId instead.
    ShowRegionCaption(regionCode());
}

void TEditClientForm::PickClientRegion() {
    if (!RegionPicker) return;
    ForceFocus(RegionPicker);
    if (RegionPicker->showModal() != ui::mrOk) return;
    const QString id = RegionPicker->SelectID;
    // Picking the same region again writes nothing, and neither does a pick while the record is
    // not being edited.
    if (id == recordText(EditDataSet, kRegionId) || !XBIsEditing(EditDataSet)) return;
    writeRecord(EditDataSet, kRegionId, id);
    // Has an effect just where the name is a data column; writeRecord passes over a looked-up one,
    // which follows the identifier written above.
    writeRecord(EditDataSet, QStringLiteral("CLIENT_REGION_NAME"), RegionPicker->SelectName);
    // Becomes the fallback of regionCode, so a later record without a region starts from this
    // choice.
    CurrentRegionId = id;
    ShowRegionCaption(id);
}

void TEditClientForm::PickClientProductType() {
    if (!XBIsEditing(EditDataSet)) return;
    TCodeTreePickForm* picker = ProductTypePicker;
    if (!picker) {
        // Made at the first need and kept for later picks, when the caller has given no picker.
        if (!d->ownProductTypePicker) d->ownProductTypePicker = std::make_unique<TSelectEndproductTypeForm>();
        picker = d->ownProductTypePicker.get();
    }
    ForceFocus(picker);
    // Anything but OK leaves both product type columns as they were.
    if (picker->showModal() != ui::mrOk) return;
    writeRecord(EditDataSet, QStringLiteral("ENDPRODUCT_TYPE_ID"), picker->SelectID);
    writeRecord(EditDataSet, QStringLiteral("ENDPRODUCT_TYPE_NAME"), picker->SelectName);
}

bool TEditClientForm::PickClientListValue(const QString& column) {
    return PickRecordListValue(EditDataSet, column, ClientFieldCaption.value(column),
                               TClientFieldLayout::ValueTableOf(column));
}

bool TEditClientForm::PickClientDate(const QString& column) {
    return PickRecordDate(EditDataSet, Fields().ComboEdit(column), column);
}

// Offers the two statuses along with the record's present one and applies the choice through
// XBQueryVerify rather than by writing STATUS here. Without a choice the record is left alone;
// with no records nothing is asked.
void TEditClientForm::Audit() {
    if (!XBHasRecords(EditDataSet)) return;
    QString chosen;
    if (ChooseAuditStatus({ClientUnverifiedStatus, ClientVerifiedStatus},
                          recordText(EditDataSet, QStringLiteral("STATUS")), chosen))
        EditDataSet->XBQueryVerify(chosen);
    ShowClientStatusBadge();
}

void TEditClientForm::ShowClientStatusBadge() {
    ShowStatusBadge(recordText(EditDataSet, QStringLiteral("STATUS")));
}
