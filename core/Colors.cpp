/*
 * Converts between QColor, integer colour values with red in the low byte, and colour texts.
 * Reading a text tries the fixed names, then the system names looked up in the application's
 * palette, then a number. Writing a text uses only the fixed names and the hexadecimal form, so a
 * system colour is written as the value it had at that moment and its name is lost.
 */
#include "core/Colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>
#include <utility>

namespace {
// The standard colours a chosen colour is named by.
constexpr std::pair<const char*, quint32> kNamed[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0}};

// The system colours, read as the application's palette shows them.
struct SystemColor {
    const char* name;
    // The state the colour is taken from; the Inactive and Disabled groups give the dimmed
    // variants of a role.
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
// Several names share one role, such as clMenu and clScrollBar, so this table cannot be searched
// backwards from a colour to a name.
constexpr SystemColor kSystem[] = {{"clScrollBar", QPalette::Active, QPalette::Window},
                                   {"clBackground", QPalette::Active, QPalette::Window},
                                   {"clActiveCaption", QPalette::Active, QPalette::Highlight},
                                   {"clInactiveCaption", QPalette::Inactive, QPalette::Highlight},
                                   {"clMenu", QPalette::Active, QPalette::Window},
                                   {"clWindow", QPalette::Active, QPalette::Base},
                                   {"clWindowFrame", QPalette::Active, QPalette::Shadow},
                                   {"clMenuText", QPalette::Active, QPalette::WindowText},
                                   {"clWindowText", QPalette::Active, QPalette::Text},
                                   {"clCaptionText", QPalette::Active, QPalette::HighlightedText},
                                   {"clActiveBorder", QPalette::Active, QPalette::Window},
                                   {"clInactiveBorder", QPalette::Inactive, QPalette::Window},
                                   {"clAppWorkSpace", QPalette::Active, QPalette::Dark},
                                   {"clHighlight", QPalette::Active, QPalette::Highlight},
                                   {"clHighlightText", QPalette::Active, QPalette::HighlightedText},
                                   {"clBtnFace", QPalette::Active, QPalette::Button},
                                   {"clBtnShadow", QPalette::Active, QPalette::Mid},
                                   {"clGrayText", QPalette::Disabled, QPalette::Text},
                                   {"clBtnText", QPalette::Active, QPalette::ButtonText},
                                   {"clInactiveCaptionText", QPalette::Inactive, QPalette::HighlightedText},
                                   {"clBtnHighlight", QPalette::Active, QPalette::Light},
                                   {"cl3DDkShadow", QPalette::Active, QPalette::Shadow},
                                   {"cl3DLight", QPalette::Active, QPalette::Midlight},
                                   {"clInfoText", QPalette::Active, QPalette::ToolTipText},
                                   {"clInfoBk", QPalette::Active, QPalette::ToolTipBase}};
} // namespace

// For example 0x688DA2 gives red 0xA2, green 0x8D and blue 0x68.
QColor colorFromTColor(quint32 value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Alpha is dropped. An invalid QColor has all components 0, so it gives 0, which colorToText names
// "clBlack".
quint32 tColorFromColor(const QColor& color) {
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

QColor colorFromText(const QString& text) {
    // Surrounding spaces and letter case do not matter for the names.
    const QString s = text.trimmed();
    for (const auto& [name, value] : kNamed)
        if (s.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return colorFromTColor(value);
    for (const SystemColor& c : kSystem)
        if (s.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return QGuiApplication::palette().color(c.group, c.role);
    bool ok = false;
    // Parsing in 64 bits lets the range test see numbers that do not fit in 32 bits instead of
    // wrapping them. "$00FFF7FF" gives red 0xFF, green 0xF7 and blue 0xFF; "$" alone fails to
    // parse, and "-1" fails the range test.
    const qint64 value =
        s.startsWith(QLatin1Char('$')) ? s.mid(1).toLongLong(&ok, 16) : s.toLongLong(&ok, 10);
    if (!ok || value < 0 || value > 0xFFFFFFFFLL) return QColor();
    return colorFromTColor(quint32(value));
}

QString colorToText(const QColor& color) {
    const quint32 value = tColorFromColor(color);
    for (const auto& [name, named] : kNamed)
        if (named == value) return QLatin1String(name);
    // The value never exceeds 0xFFFFFF, so the first two digits are 00: 0x688DA2 becomes
    // "$00688DA2".
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

void SetBackgroundColor(QWidget* widget, const QColor& color) {
    // Starting from the widget's own palette keeps its other roles.
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    // Qt leaves a plain child widget's background unfilled by default, so the palette colour alone
    // would not show.
    widget->setAutoFillBackground(true);
}
