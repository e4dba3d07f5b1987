/*
 * Builds the labels of a pop-up's header strip; a resize filter on the strip keeps the heading 5
 * pixels clear of either side.
 */
#include "dispatch/PopStrip.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace {
class HeadingWidth : public QObject {
public:
    HeadingWidth(QLabel* label, int top) : QObject(label), label(label), top(top) {}

    // A strip 400 wide gives a heading of 390; one under 10 gives 0, not a negative width.
    void place() const { label->setGeometry(5, top, std::max(0, label->parentWidget()->width() - 10), 18); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) place();
        return false;
    }

private:
    QLabel* label;
    int top;
};
} // namespace

QLabel* MakePopHeading(QWidget* strip, const char* name, int top) {
    auto* label = new QLabel(strip);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    auto* width = new HeadingWidth(label, top);
    // As the label's child the filter goes with it, and Qt then drops it from the strip.
    strip->installEventFilter(width);
    width->place();
    return label;
}

QLabel* PopCaption(QWidget* strip, const QString& text, int left, int top) {
    auto* l = new QLabel(text, strip);
    l->setGeometry(left, top + 2, 52, 16);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}
