/*
 * Keeps named string values under one group of an INI file. Each call opens its own QSettings on
 * settingsFile(), and the functions that change a value sync before reading the status, because a
 * write error shows only when the data goes to disk.
 */
#include "platform/system/Registry.h"

#include "platform/system/Paths.h"

#include <QSettings>

namespace sys {
namespace {
const QString kGroup = QStringLiteral("HKEY_LOCAL_MACHINE/SOFTWARE/RUZORUDAZO/");
}

QString registryRead(const QString& name, bool* ok) {
    QSettings s(settingsFile(), QSettings::IniFormat);
    const QVariant v = s.value(kGroup + name);
    // Tells a missing value from a stored empty string.
    if (ok) *ok = v.isValid();
    return v.toString();
}

bool registryOpens() {
    QSettings s(settingsFile(), QSettings::IniFormat);
    s.value(kGroup);
    return s.status() == QSettings::NoError;
}

bool registryWrite(const QString& name, const QString& value) {
    QSettings s(settingsFile(), QSettings::IniFormat);
    s.setValue(kGroup + name, value);
    s.sync();
    return s.status() == QSettings::NoError;
}

bool registryDelete(const QString& name) {
    QSettings s(settingsFile(), QSettings::IniFormat);
    s.remove(kGroup + name);
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace sys
