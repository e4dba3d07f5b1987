/*
 * Fills the call being edited from selection dialogs and opens the caller's clients and orders as
 * lists. BindBoxes ties the pick methods to the boxes of a field layout; each of them does nothing
 * unless the call is in edit state, and writes into the call's data set, not into the box. The two
 * list methods work the other way round and start from a stored call. Selection windows are
 * created at first use and kept, and a window lent by the owner takes precedence over an own one.
 */
#include "calls/PhonePickers.h"

#include "base/XBChild.h"
#include "base/XBFormActions.h"
#include "calls/CallRecords.h"
#include "calls/PhoneFieldLayout.h"
#include "clients/SelecShowClientForm.h"
#include "clients/SelectClientForm.h"
#include "clients/SelectClientRegionForm.h"
#include "controls/SharedDialogs.h"
#include "controls/XBDBComboEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "dispatchviews/SelectClientServerForm.h"
#include "platform/ui/Guard.h"
#include "records/PickBoxes.h"
#include "records/SelectEditForm.h"
#include "records/WindowOpener.h"
#include "staff/SelectEndproductTypeForm.h"

#include <QWidget>

namespace {
// Does nothing for a missing column or one that is not a stored data field, such as a lookup
// field.
void writeField(TDataSet* ds, const QString& field, const QString& value) {
    if (TField* f = ds->FindField(field); f && f->FieldKind() == TFieldKind::fkData) f->SetAsString(value);
}
} // namespace

TPhonePickers::TPhonePickers(TXBQuery* c, TXBQuery* dictionary, TDataSet* r)
    : call(c), clientDictionary(dictionary), regions(r) {}

TPhonePickers::~TPhonePickers() = default;

TSelectClientRegionForm* TPhonePickers::RegionPicker() {
    if (!ownRegionPicker) ownRegionPicker = std::make_unique<TSelectClientRegionForm>();
    return ownRegionPicker.get();
}

TSelectEndproductTypeForm* TPhonePickers::ProductTypePicker() {
    if (LentProductTypePicker) return LentProductTypePicker;
    if (!ownTypePicker) ownTypePicker = std::make_unique<TSelectEndproductTypeForm>();
    return ownTypePicker.get();
}

// Readies the picker on every call, not just on the first, because ShowCallerClients and
// ShowCallerOrders may have closed the dictionary in between. A region picker that a lent window
// already has is kept.
TSelectClientForm* TPhonePickers::ClientPicker() {
    TSelectClientForm* picker = LentClientPicker;
    if (!picker) {
        if (!ownClientPicker) ownClientPicker = std::make_unique<TSelectClientForm>();
        picker = ownClientPicker.get();
    }
    if (clientDictionary && !clientDictionary->Active()) clientDictionary->Open();
    if (regions && !regions->Active()) regions->Open();
    picker->FieldQuery = clientDictionary;
    picker->RegionLookup = regions;
    if (!picker->RegionPicker) picker->RegionPicker = RegionPicker();
    TXBQuery* clients = picker->Query;
    // The lookup is set just while the client query is closed; an open one keeps the lookup it was
    // opened with.
    if (!clients->Active())
        clients->FieldByName(QStringLiteral("CLIENT_REGION_NAME"))->LookupDataSet = regions;
    return picker;
}

// Returns true only when a client was copied into the call. A typed text that PresetTypedClient
// settles on its own is taken without showing the window, unless forced asks for it. Confirming an
// empty list copies nothing.
bool TPhonePickers::PickPhoneClient(const QString& typed, bool forced) {
    if (!XBIsEditing(call)) return false;
    TSelectClientForm* picker = ClientPicker();
    const bool single = picker->PresetTypedClient(typed);
    if (forced || !single) {
        ForceFocus(picker);
        if (picker->showModal() != ui::mrOk) return false;
    }
    if (!XBHasRecords(picker->Query)) return false;
    CopyClientIntoCall(picker->Query, call);
    // Runs after the copy, so the owner's header already reads the new values.
    if (AfterClientPick) AfterClientPick();
    return true;
}

// The result has the opposite sense of PickPhoneClient's: true when the dialog gave no value,
// false when one was written and also when the call is not being edited.
bool TPhonePickers::PickPhoneValue(const QString& column) {
    if (!XBIsEditing(call)) return false;
    QString value;
    if (!TSelectEditForm::Pick(column, PhoneFieldCaption.value(column),
                               TPhoneFieldLayout::ValueTableOf(column), value))
        return true;
    writeField(call, column, value);
    return false;
}

bool TPhonePickers::PickPhoneDate(TXBCustomComboEdit* box, const QString& column, bool onlyWhenEmpty) {
    if (!XBIsEditing(call)) return false;
    // With onlyWhenEmpty a box that already holds a date is left alone and no dialog appears.
    if (onlyWhenEmpty && !box->text().trimmed().isEmpty()) return false;
    QString date;
    PickDate(box->text(), Today, date);
    // An empty date means that none was chosen; the field keeps its value and the result is true,
    // as in PickPhoneValue.
    if (date.isEmpty()) return true;
    writeField(call, column, date);
    return false;
}

void TPhonePickers::PickPhoneProductType() {
    if (!XBIsEditing(call)) return;
    TSelectEndproductTypeForm* picker = ProductTypePicker();
    ForceFocus(picker);
    if (picker->showModal() != ui::mrOk) return;
    // The name is looked up from the code.
    writeField(call, QStringLiteral("ENDPRODUCT_TYPE_ID"), picker->SelectID);
}

// The handlers keep this and the box, so the pickers must live as long as the boxes can be used.
// The layout needs a combo box for each column named here, placed or not.
void TPhonePickers::BindBoxes(TPhoneFieldLayout& f) {
    for (const char* column : {"CLIENT_ID", "CLIENT_NAME"}) {
        TXBDBComboEdit* box = f.ComboEdit(QLatin1String(column));
        box->OnButtonClick = [this, box](QObject*) {
            // The button forces the window open, while OnSelect below first tries the typed text.
            ui::guarded([this, box] { PickPhoneClient(box->text().trimmed(), true); });
        };
        box->OnSelect = [this, box](bool& stay) {
            // Starts as false, so stay is set unless a client was really copied; a cancelled
            // window keeps the user in the box.
            bool picked = false;
            ui::guarded([&] { picked = PickPhoneClient(box->text().trimmed(), false); });
            stay = !picked;
        };
    }
    for (const QString& column : TPhoneFieldLayout::ListColumns())
        BindListPick(f.ComboEdit(column), [this, column] { return PickPhoneValue(column); });
    for (const QString& column : TPhoneFieldLayout::DateColumns()) {
        TXBDBComboEdit* box = f.ComboEdit(column);
        BindDatePick(box, [this, box, column] { return PickPhoneDate(box, column, false); });
    }
    f.ComboEdit(QStringLiteral("ENDPRODUCT_TYPE_NAME"))->OnButtonClick = [this](QObject*) {
        ui::guarded([this] { PickPhoneProductType(); });
    };
}

namespace {
QString callText(const TDataSet* call, const char* field) {
    if (!call || !call->Active()) return {};
    const TField* f = call->FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}
} // namespace

void TPhonePickers::ShowCallerClients(const QString& clientIdCaption) {
    if (XBIsEditing(call) || !XBHasRecords(call)) return;
    // When the seeding reports a change, an open dictionary is closed so that the next line reads
    // its rows anew. Unlike in ClientPicker, the dictionary must not be null.
    if (SeedClientFieldTableCaptioned(clientIdCaption) && clientDictionary->Active())
        clientDictionary->Close();
    if (!clientDictionary->Active()) clientDictionary->Open();
    if (regions && !regions->Active()) regions->Open();
    TSelecShowClientForm list;
    list.FieldQuery = clientDictionary;
    list.RegionLookup = regions;
    list.RegionPicker = RegionPicker();
    list.PhoneCondition = CallerClientCondition(call);
    list.PhoneNumber = callText(call, "PHONE_NUMBER");
    list.CallQuery = call;
    ForceFocus(&list);
    list.showModal();
}

void TPhonePickers::ShowCallerOrders(const QString& clientIdCaption, TXBChild* child, QWidget* button) {
    // The function passed in captures by reference and so may run only during this call. The
    // rights it receives go on to the list.
    OpenLinkedList({call, QStringLiteral("没有客户来电记录,不能有售后服务派工单资料"),
                    QStringLiteral("售后服务派工管理"), child, button},
                   [&](const TRightsData& rights) {
                       if (SeedClientFieldTableCaptioned(clientIdCaption) && clientDictionary->Active())
                           clientDictionary->Close();
                       TSelectClientServerForm list;
                       list.Rights = rights;
                       list.SourceDataSet = call;
                       // This call also reopens the dictionary closed above and opens the regions,
                       // so it is needed for more than the picker.
                       list.ClientPicker = ClientPicker();
                       list.RegionPicker = RegionPicker();
                       list.RegionDataSet = regions;
                       list.ClientFieldQuery = clientDictionary;
                       // The orders' statement names the client table "B".
                       list.CallerCondition = CallerClientCondition(call, QStringLiteral("B."));
                       list.CallerClientFilter = CallerClientCondition(call);
                       list.CallerPhone = callText(call, "PHONE_NUMBER");
                       list.CallTime = callText(call, "PHONE_DATE_TIME");
                       ForceFocus(&list);
                       list.showModal();
                   });
}
