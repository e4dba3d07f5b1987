/*
 * Passes the parent on to the captioned combo edit, which supplies the behaviour.
 */
#include "controls/XBLComboEdit.h"

TXBLComboEdit::TXBLComboEdit(QWidget* parent) : TXBLCustomComboEdit(parent) {}
