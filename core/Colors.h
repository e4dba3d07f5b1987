#pragma once
// Colours kept as the old platform's colour values: an integer $00BBGGRR (blue in the high byte).
#include <QColor>
#include <QString>

// The colour of a colour value; the top byte is ignored.
QColor colorFromTColor(quint32 value);
// The colour value of a colour, for storing it.
quint32 tColorFromColor(const QColor& color);
// Reads "$00FFF7FF" (hexadecimal after "$") or a decimal integer such as "16777215";
// any other text, the empty text included, gives an invalid colour.
QColor colorFromText(const QString& text);
