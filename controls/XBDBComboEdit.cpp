#include "controls/XBDBComboEdit.h"

TXBDBComboEdit::TXBDBComboEdit(QWidget* parent)
    : TXBCustomComboEdit(parent), link(this, [this] { updateReadOnly(); }) {
    updateReadOnly();
}

void TXBDBComboEdit::SetReadOnly(bool on) {
    link.binding.SetReadOnly(on);
    updateReadOnly();
}

void TXBDBComboEdit::exitControl() {
    if (!link.exit()) {
        entered = true;
        if (!DirectInput()) deselect();
        return;
    }
    TXBCustomComboEdit::exitControl();
}
