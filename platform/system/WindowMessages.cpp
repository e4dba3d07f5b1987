/*
 * Gives each message name one Qt event type, remembered in a static table, and posts events of
 * such types to a receiver.
 */
#include "platform/system/WindowMessages.h"

#include <QCoreApplication>
#include <QHash>

namespace sys {

QEvent::Type registerWindowMessage(const QString& name) {
    static QHash<QString, QEvent::Type> types;
    auto it = types.constFind(name);
    if (it != types.constEnd()) return *it;
    const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    types.insert(name, type);
    return type;
}

void postWindowMessage(QObject* receiver, QEvent::Type message, qintptr wParam, qintptr lParam) {
    // The event queue takes ownership of the event.
    if (receiver) QCoreApplication::postEvent(receiver, new TWindowMessage(message, wParam, lParam));
}

} // namespace sys
