#include "reports/LogFont.h"

#include <QStringList>

QFont TLogFont::ToQFont() const {
    // Most cells of a report share one font: the last one made serves again.
    static TLogFont lastRecord;
    static QFont last;
    static bool made = false;
    if (made && lastRecord == *this) return last;
    QFont font;
    font.setFamilies({FaceName, QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(Height == 0 ? 16 : qAbs(Height));
    font.setWeight(Weight <= 0 ? QFont::Normal : QFont::Weight(qBound(1, int(Weight), 1000)));
    font.setItalic(Italic != 0);
    font.setUnderline(Underline != 0);
    font.setStrikeOut(StrikeOut != 0);
    // Measured the same on every device, so lines break alike on screen and on paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    lastRecord = *this;
    last = font;
    made = true;
    return font;
}
