/*
 * Only forwards the parent; behaviour comes from TXBCustomEdit and the header's overrides.
 */
#include "controls/XBEdit.h"

TXBEdit::TXBEdit(QWidget* parent) : TXBCustomEdit(parent) {}
