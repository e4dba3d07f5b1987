/*
 * Gives the combo edit a caption face instead of a button, and keeps the caption's font and colour
 * in that face itself, so no second copy can drift from what is shown.
 */
#include "controls/XBLCustomComboEdit.h"

#include <QLabel>

TXBLCustomComboEdit::TXBLCustomComboEdit(QWidget* parent)
    : TXBCustomComboEdit(parent, TButtonFace::Caption) {}

TXBLCustomComboEdit::~TXBLCustomComboEdit() = default;

QFont TXBLCustomComboEdit::ButtonFont() const {
    return CaptionFace()->font();
}

void TXBLCustomComboEdit::SetButtonFont(const QFont& f) {
    CaptionFace()->setFont(f);
}

QColor TXBLCustomComboEdit::ButtonColor() const {
    return CaptionFace()->palette().color(QPalette::WindowText);
}

void TXBLCustomComboEdit::SetButtonColor(const QColor& c) {
    // Changes a copy of the current palette, so the face's other colour roles stay as they were.
    QPalette p = CaptionFace()->palette();
    p.setColor(QPalette::WindowText, c);
    CaptionFace()->setPalette(p);
}
