#pragma once
// A cell's font as report templates keep it: the old platform's logical-font record (heights in
// page pixels, a negative height being the characters' height; weight 0 the default, 700 bold;
// the face name in code page 936).
#include <QFont>
#include <QString>

struct TLogFont {
    qint32 Height = -16;
    qint32 Width = 0;
    qint32 Escapement = 0;
    qint32 Orientation = 0;
    qint32 Weight = 0;
    quint8 Italic = 0;
    quint8 Underline = 0;
    quint8 StrikeOut = 0;
    quint8 CharSet = 1;
    quint8 OutPrecision = 0;
    quint8 ClipPrecision = 0;
    quint8 Quality = 0;
    quint8 PitchAndFamily = 0;
    QString FaceName = QStringLiteral("宋体");

    bool operator==(const TLogFont&) const = default;

    // The font to measure and draw with: the face, or an installed CJK face where it is
    // missing, at a pixel size of |Height| (16 when 0).
    QFont ToQFont() const;
};
