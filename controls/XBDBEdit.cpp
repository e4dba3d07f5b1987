/*
 * Keeps the edit writable only while its binding is editing, and still entered when link.exit()
 * fails.
 */
#include "controls/XBDBEdit.h"

TXBDBEdit::TXBDBEdit(QWidget* parent)
    : TXBCustomEdit(parent), link(this, [this] { setReadOnly(!link.binding.Editing()); }) {
    setReadOnly(true);
}

void TXBDBEdit::exitControl() {
    if (!link.exit()) {
        entered = true;
        return;
    }
    TXBCustomEdit::exitControl();
}
