#pragma once
// Colours kept as the old platform's colour values: an integer $00BBGGRR (blue in the high byte),
// and their colour texts: a standard colour's name ("clWhite") or "$" and eight hexadecimal digits.
#include <QColor>
#include <QString>

class QWidget;

// The colour of a colour value; the top byte is ignored.
QColor colorFromTColor(quint32 value);
// The colour value of a colour, for storing it.
quint32 tColorFromColor(const QColor& color);
// Reads a colour text: a standard colour's name, a system colour's name ("clBtnFace", read from
// the application's palette), "$00FFF7FF" (hexadecimal after "$") or a decimal integer such as
// "16777215"; any other text, the empty text included, gives an invalid colour.
QColor colorFromText(const QString& text);
// The colour text of a colour: the name of the standard colour of that value ("clWhite",
// "clMoneyGreen", ...), else "$" and the value in eight upper-case hexadecimal digits.
QString colorToText(const QColor& color);
// A panel's colour: the widget fills its background with it.
void SetBackgroundColor(QWidget* widget, const QColor& color);
