/*
 * Creates a captioned push button at a fixed place, owned by its parent widget.
 */
#include "base/SmallWindows.h"

#include <QPushButton>

QPushButton* XBPushButton(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    return b;
}
