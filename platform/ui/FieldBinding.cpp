/*
 * Connects a control to a field of a dataset through callbacks. Signals of the data source lead to
 * the private handlers, which refresh the editing and modified flags and call the control back.
 * The modified flag marks text the field does not have yet: updateData hands it over, while a data
 * or state change or Reset drops it.
 */
#include "platform/ui/FieldBinding.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QApplication>

namespace ui {

FieldBinding::FieldBinding(QObject* control) : QObject(control) {}

FieldBinding::~FieldBinding() = default;

void FieldBinding::SetDataSource(TDataSource* s) {
    if (s == source) return;
    // Otherwise the former source would go on driving this control.
    for (const auto& c : links)
        disconnect(c);
    links.clear();
    source = s;
    if (source) {
        links << connect(source, &TDataSource::dataChanged, this, [this](TField* f) { dataChanged(f); });
        links << connect(source, &TDataSource::stateChanged, this, [this] { stateChanged(); });
        links << connect(source, &TDataSource::updateData, this, [this] { updateData(); });
        // The QPointer is already null when destroyed is emitted, so the control refreshes as one
        // without a source.
        links << connect(source, &QObject::destroyed, this, [this] { stateChanged(); });
    }
    stateChanged();
}

void FieldBinding::SetFieldName(const QString& name) {
    fieldName = name;
    stateChanged();
}

TDataSet* FieldBinding::DataSet() const {
    return source ? source->DataSet() : nullptr;
}

TField* FieldBinding::Field() const {
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || fieldName.isEmpty()) return nullptr;
    return ds->FindField(fieldName);
}

void FieldBinding::SetReadOnly(bool on) {
    readOnly = on;
    updateEditing();
}

bool FieldBinding::Active() const {
    TDataSet* ds = DataSet();
    return ds && ds->Active();
}

bool FieldBinding::CanModify() const {
    TField* f = Field();
    return !readOnly && f && !f->ReadOnly() && f->FieldKind() == TFieldKind::fkData &&
           f->DataSet()->CanModify();
}

bool FieldBinding::Edit() {
    // A dataset already editing or inserting is left alone. The editing flag returned below is not
    // set here but in updateEditing, when the source signals its new state.
    if (CanModify() && source && source->AutoEdit() && source->State() == TDataSetState::dsBrowse)
        DataSet()->Edit();
    return editing;
}

void FieldBinding::Reset() {
    modified = false;
    if (OnDataChange) OnDataChange();
}

void FieldBinding::UpdateRecord() {
    updateData();
}

// Judges one character without its neighbours: a float field takes each character of "1e-5", but
// of "e-e" as well.
bool FieldBinding::IsValidChar(QChar c) const {
    TField* f = Field();
    if (!f) return true;
    const bool digitOrSign =
        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-');
    switch (f->DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftLargeint:
        return digitOrSign;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return digitOrSign || c == QLatin1Char('.') || c == QLatin1Char('E') || c == QLatin1Char('e');
    default:
        return true;
    }
}

bool FieldBinding::KeyPress(QChar key) {
    const char16_t code = key.unicode();
    // Codes below 32 skip the check, so Backspace is not refused in a number field.
    if (code >= 32 && !IsValidChar(key)) {
        QApplication::beep();
        return false;
    }
    if (code == 27) {
        Reset();
        return false;
    }
    if (code == 8 || code == 22 || code == 24 || code >= 32) Edit();
    return true;
}

void FieldBinding::dataChanged(TField* f) {
    // A looked-up or calculated value follows the other fields of its record.
    const TField* own = Field();
    // A null field means a refresh in any case. Bound to data field A, the control ignores a
    // change of B; bound to a field of another kind, it refreshes for B too.
    if (f && f != own && (!own || own->FieldKind() == TFieldKind::fkData)) return;
    modified = false;
    if (OnDataChange) OnDataChange();
}

void FieldBinding::stateChanged() {
    updateEditing();
    // Open, close, cancel and post all change what the control shows.
    modified = false;
    if (OnDataChange) OnDataChange();
}

void FieldBinding::updateEditing() {
    const TDataSetState st = source ? source->State() : TDataSetState::dsInactive;
    const bool now = (st == TDataSetState::dsEdit || st == TDataSetState::dsInsert) && CanModify();
    // Going from dsEdit to dsInsert leaves the result true, so the control gets no second call.
    if (now == editing) return;
    editing = now;
    if (OnEditingChange) OnEditingChange();
}

void FieldBinding::updateData() {
    if (!modified) return;
    if (OnUpdateData) OnUpdateData();
    // Skipped when the callback throws, so this line does not drop text the field refused.
    modified = false;
}

} // namespace ui
