/*
 * Keeps the keys and shown texts of a list dataset as parallel lists, together with the currently
 * chosen key. Changes of the list source lead to rebuild, and changes of the bound field lead to
 * SetKeyValue; the owning control hears of them through OnListChanged and OnKeyChanged. An
 * operator's choice runs the other way, through choose into the bound field.
 */
#include "controls/LookupList.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

TLookupList::TLookupList(QObject* control) : QObject(control), binding(this) {
    binding.OnDataChange = [this] {
        TField* f = binding.Field();
        SetKeyValue(f && !f->IsNull() ? f->Value() : QVariant());
    };
}

void TLookupList::SetListSource(TDataSource* s) {
    for (const auto& c : links)
        disconnect(c);
    links.clear();
    listSource = s;
    if (s) {
        links << connect(s, &TDataSource::dataChanged, this, [this](TField* f) {
            if (!f) rebuild();
        });
        links << connect(s, &TDataSource::stateChanged, this, [this] { rebuild(); });
    }
    rebuild();
}

void TLookupList::SetKeyField(const QString& f) {
    keyField = f;
    rebuild();
}

void TLookupList::SetListField(const QString& f) {
    listField = f;
    rebuild();
}

void TLookupList::SetKeyValue(const QVariant& v) {
    keyValue = v;
    if (OnKeyChanged) OnKeyChanged();
}

int TLookupList::indexOfKey(const QVariant& key) const {
    if (!key.isValid() || key.isNull()) return -1;
    // Keys are compared as text, so a number 5 matches a string "5"; among duplicates the first
    // row wins.
    for (int i = 0; i < keys.size(); ++i)
        if (keys[i].toString() == key.toString()) return i;
    return -1;
}

void TLookupList::rebuild() {
    QStringList newTexts;
    QVariantList newKeys;
    TDataSet* ds = listSource ? listSource->DataSet() : nullptr;
    if (ds && ds->Active()) {
        TField* key = ds->FindField(keyField);
        TField* shown = ds->FindField(ListField());
        if (key && shown) {
            for (int row = 0; row < ds->RecordCount(); ++row) {
                newKeys << ds->CellValue(row, key);
                newTexts << ds->CellText(row, shown);
            }
        }
    }
    // An unchanged list raises no event, which spares the control a refill at each signal.
    if (newTexts == texts && newKeys == keys) return;
    texts = newTexts;
    keys = newKeys;
    if (OnListChanged) OnListChanged();
}

bool TLookupList::canChoose() const {
    if (binding.ReadOnly()) return false;
    if (!binding.DataSource()) return true;
    TField* f = binding.Field();
    return f && binding.CanModify();
}

bool TLookupList::choose(int i) {
    if (i < 0 || i >= keys.size() || !canChoose()) return false;
    // A copy, so a rebuild during the steps below cannot change the key being stored.
    const QVariant key = keys[i];
    if (binding.DataSource()) {
        if (!binding.Edit()) return false;
        binding.Field()->SetValue(key);
    }
    keyValue = key;
    TDataSet* ds = listSource ? listSource->DataSet() : nullptr;
    // The list's cursor follows the choice only in browse state, so a list record being edited or
    // inserted is not left.
    if (ds && ds->State() == TDataSetState::dsBrowse) ds->Locate(keyField, key);
    if (OnKeyChanged) OnKeyChanged();
    return true;
}
