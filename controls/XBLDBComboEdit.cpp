/*
 * Passes the parent on to the data-aware template over the captioned edit.
 */
#include "controls/XBLDBComboEdit.h"

TXBLDBComboEdit::TXBLDBComboEdit(QWidget* parent) : TDBComboEditOf<TXBLCustomComboEdit>(parent) {}
