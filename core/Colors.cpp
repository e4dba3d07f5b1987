#include "core/Colors.h"

QColor colorFromTColor(quint32 value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

quint32 tColorFromColor(const QColor& color) {
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

QColor colorFromText(const QString& text) {
    const QString s = text.trimmed();
    bool ok = false;
    const qint64 value =
        s.startsWith(QLatin1Char('$')) ? s.mid(1).toLongLong(&ok, 16) : s.toLongLong(&ok, 10);
    if (!ok || value < 0 || value > 0xFFFFFFFFLL) return QColor();
    return colorFromTColor(quint32(value));
}
