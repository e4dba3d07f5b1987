/*
 * Only forwards the parent; the field link lives in the TDBComboEditOf template.
 */
#include "controls/XBDBComboEdit.h"

TXBDBComboEdit::TXBDBComboEdit(QWidget* parent) : TDBComboEditOf<TXBCustomComboEdit>(parent) {}
