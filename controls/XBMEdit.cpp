/*
 * Passes the parent on; the mask comes later through SetEditMask.
 */
#include "controls/XBMEdit.h"

TXBMEdit::TXBMEdit(QWidget* parent) : TXBCustomEdit(parent) {}
