#pragma once
// Text measured, wrapped and drawn the way the old platform's multi-line edit control shows it,
// so that a text breaks into the same lines wherever it is measured or drawn (screen, preview,
// printer, PDF). A line ends at CR LF, a lone CR or a lone LF; a text ending in a line break has
// no empty line after it. A line breaks after blanks and on either side of a CJK character; a
// word wider than the box is broken between characters. Blanks where a line breaks take no room.
// Lines are one font height (ascent + descent) apart. All sizes are in the painter's units.
#include <QFont>
#include <QStringList>

class QPainter;
class QRect;

namespace prn {

// The lines the text shows in a box `width` wide.
QStringList wrapText(const QFont& font, const QString& text, int width);
// The distance between two lines of the font.
int textLineHeight(const QFont& font);
// The height of the wrapped text: its number of lines times the line height.
int measureText(const QFont& font, const QString& text, int width);
// Draws the text wrapped in `wrapWidth` (the box's width when negative) from the top of `box`:
// left (0), centred (1) or right (2) in the box by `hAlign` (anything else: left). Nothing is
// clipped.
void drawText(QPainter& painter, const QRect& box, const QFont& font, const QString& text, int hAlign,
              int wrapWidth = -1);

} // namespace prn
