#include "platform/system/InputMethods.h"

#include <QProcessEnvironment>

namespace sys {

QStringList inputMethodNames() {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString modifiers = env.value(QStringLiteral("XMODIFIERS"));
    const int at = modifiers.indexOf(QLatin1String("@im="));
    modifiers = at < 0 ? QString() : modifiers.mid(at + 4).section(QLatin1Char('@'), 0, 0);
    QStringList names;
    for (const QString& name :
         {env.value(QStringLiteral("QT_IM_MODULE")), env.value(QStringLiteral("GTK_IM_MODULE")), modifiers}) {
        const QString n = name.trimmed();
        if (!n.isEmpty() && !names.contains(n, Qt::CaseInsensitive)) names << n;
    }
    return names;
}

} // namespace sys
