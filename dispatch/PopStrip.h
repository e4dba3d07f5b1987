#pragma once
// The header strip of the order pop-ups: the heading line ("派工编号:…"), a centred label across
// the strip kept as wide as the strip when the window is resized, and the captions and bound
// boxes of the edit rows below it.
#include <QString>

class QLabel;
class QWidget;
class TXBDataSource;

QLabel* MakePopHeading(QWidget* strip, const char* name, int top);
// A caption right-aligned in 52 pixels at the left of a box on row `top`.
QLabel* PopCaption(QWidget* strip, const QString& text, int left, int top);

// A box of kind `Edit` (TXBDBEdit, TXBDBComboEdit) bound to `field` of `ds`, 20 pixels high.
template <class Edit>
Edit* PopBox(QWidget* strip, TXBDataSource* ds, const char* name, const QString& field, int left, int top,
             int width) {
    auto* e = new Edit(strip);
    e->setObjectName(QLatin1String(name));
    e->SetDataSource(ds);
    e->SetDataField(field);
    e->setGeometry(left, top, width, 20);
    return e;
}
