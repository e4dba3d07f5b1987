#pragma once
// Registered window messages: a name gives one event type, the same for every caller in the
// program. Messages are posted, never sent, so the receiver handles them after the poster's
// own handler has returned.
#include <QEvent>
#include <QString>

class QObject;

namespace sys {

// The event type of the message `name`, registered on first use.
QEvent::Type registerWindowMessage(const QString& name);

class TWindowMessage : public QEvent {
public:
    TWindowMessage(QEvent::Type message, qintptr wParam, qintptr lParam)
        : QEvent(message), WParam(wParam), LParam(lParam) {}
    const qintptr WParam;
    const qintptr LParam;
};

// Posts the message to `receiver`; nothing when it is null.
void postWindowMessage(QObject* receiver, QEvent::Type message, qintptr wParam, qintptr lParam);

} // namespace sys
