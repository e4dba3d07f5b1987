#include "platform/system/InputMethods.h"

#include <QDir>
#include <QLibraryInfo>
#include <QRegularExpression>

namespace sys {

namespace {
InputMethodLister& lister() {
    static InputMethodLister l;
    return l;
}

QStringList desktopInputMethods() {
    QStringList names;
    const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                       QStringLiteral("/platforminputcontexts"));
    static const QRegularExpression pluginName(QStringLiteral("^lib(.+)platforminputcontextplugin\\."));
    for (const QString& file : plugins.entryList(QDir::Files, QDir::Name)) {
        const auto m = pluginName.match(file);
        if (m.hasMatch() && !names.contains(m.captured(1))) names << m.captured(1);
    }
    const QString session = qEnvironmentVariable("QT_IM_MODULE").trimmed();
    if (!session.isEmpty()) {
        names.removeAll(session);
        names.prepend(session);
    }
    return names;
}
} // namespace

QStringList installedInputMethods() {
    return lister() ? lister()() : desktopInputMethods();
}

InputMethodLister setInputMethodLister(InputMethodLister l) {
    return std::exchange(lister(), std::move(l));
}

} // namespace sys
