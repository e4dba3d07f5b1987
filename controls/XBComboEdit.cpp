/*
 * Builds the combo edit with its glyph button, adding no behaviour.
 */
#include "controls/XBComboEdit.h"

TXBComboEdit::TXBComboEdit(QWidget* parent) : TXBCustomComboEdit(parent) {}
