#include "base/SmallWindows.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

QPushButton* XBPushButton(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    return b;
}

void CenterOnScreen(QWidget* window) {
    if (QScreen* s = QGuiApplication::primaryScreen())
        window->move(s->geometry().center() - window->rect().center());
}
