#include "platform/ui/MessageBox.h"

#include "platform/ui/Form.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace ui {
namespace {
MessageHook& hook() {
    static MessageHook h;
    return h;
}

// A box as wide as its text needs, up to two thirds of the screen, where longer texts wrap; never
// narrower than its caption needs in the title bar.
class TMessageBox : public QMessageBox {
public:
    TMessageBox(QWidget* owner, const QString& caption)
        : QMessageBox(owner), captionWidth(TitleBarWidth(caption)) {}

protected:
public:
    // Sized and placed before it is shown, so that the window manager maps it there.
    void setVisible(bool visible) override {
        if (visible && !isVisible() && !placedAt.isValid()) {
            ensurePolished();
            fitText();
            place();
        }
        QMessageBox::setVisible(visible);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        shownAt.start();
        fitText();
    }
    // QMessageBox sizes itself again on these.
    bool event(QEvent* event) override {
        const bool done = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible()) fitText();
        // The manager may have mapped it where an earlier size or frame put it: placed once more
        // when it is first active, framed and at its final size.
        // A busy manager may map it where its first, narrower size was placed: while it is new,
        // a move that leaves it off its place puts it back.
        if (event->type() == QEvent::Move && isVisible() && shownAt.isValid() && shownAt.elapsed() < 1500)
            recentre();
        if (event->type() == QEvent::WindowActivate && !placedActive) {
            placedActive = true;
            recentre();
        }
        return done;
    }
    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);
        if (isVisible() && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
            fitText();
    }

private:
    // Placed by frames: over its owner when that is shown, else in the screen's middle.
    void place() {
        placedAt = size();
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        CentreFrameOver(this, owner && !owner->isMinimized() ? owner : nullptr);
    }
    // Its frame in its owner's middle (the screen's without a shown owner), on the screen.
    void recentre() {
        placedAt = size();
        const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        const QScreen* where = screen() ? screen() : QApplication::primaryScreen();
        const QRect area = where->availableGeometry();
        QRect frame = frameGeometry();
        frame.moveCenter(over && over->isVisible() && !over->isMinimized() ? over->frameGeometry().center()
                                                                           : area.center());
        frame.moveLeft(
            qBound(area.left(), frame.left(), qMax(area.left(), area.right() - frame.width() + 1)));
        frame.moveTop(qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() - frame.height() + 1)));
        if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
    }
    void fitText() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label || !layout()) return;
        const QScreen* where = screen() ? screen() : QApplication::primaryScreen();
        const int limit = qMax(captionWidth, where->availableGeometry().width() * 2 / 3);
        if (label->wordWrap()) label->setWordWrap(false);
        layout()->activate();
        int width = layout()->totalMinimumSize().width();
        if (width > limit) {
            label->setWordWrap(true);
            layout()->activate();
            // A word longer than the line widens the box rather than being cut.
            const int screenWidth = where->availableGeometry().width();
            width = qMin(qMax(limit, layout()->totalMinimumSize().width()), screenWidth);
        }
        width = qMax(width, captionWidth);
        layout()->activate();
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                         : layout()->totalMinimumSize().height();
        setFixedSize(width, height);
        // Sized again after it was placed: centred again at its new size.
        if (placedAt.isValid()) recentre();
        // Qt's own sizing answers the layout requests this raised; it must not undo this one.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    int captionWidth;
    QSize placedAt;
    bool placedActive = false;
    QElapsedTimer shownAt;
};
} // namespace

void setMessageHook(MessageHook h) {
    hook() = std::move(h);
}
bool hasMessageHook() {
    return static_cast<bool>(hook());
}

int TitleBarWidth(const QString& caption) {
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    constexpr int iconAndButtons = 4 * 24 + 16;
    return QFontMetrics(font).horizontalAdvance(caption) + iconAndButtons;
}

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* owner, const MessageRecord& box) {
    // A window not on the screen (the hidden main window during the first-run set-up) owns no
    // box: the manager would place a transient of an unmapped window in the screen's corner.
    if (owner && !owner->window()->isVisible()) owner = nullptr;
    auto mb = std::make_unique<TMessageBox>(owner, box.caption);
    mb->setWindowTitle(box.caption);
    mb->setText(box.text);
    if (box.topmost) mb->setWindowFlag(Qt::WindowStaysOnTopHint);
    KeepModalWindowInSight(mb.get());
    switch (box.icon) {
    case MsgIcon::None:
        mb->setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        mb->setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        mb->setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Error:
        mb->setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        mb->setIcon(QMessageBox::Question);
        break;
    }
    auto add = [&](QMessageBox::StandardButton b, const char* text) {
        mb->addButton(b)->setText(QString::fromUtf8(text));
    };
    switch (box.buttons) {
    case MsgButtons::Ok:
        add(QMessageBox::Ok, "确定");
        break;
    case MsgButtons::OkCancel:
        add(QMessageBox::Ok, "确定");
        add(QMessageBox::Cancel, "取消");
        break;
    case MsgButtons::YesNo:
        add(QMessageBox::Yes, "是");
        add(QMessageBox::No, "否");
        break;
    case MsgButtons::YesNoCancel:
        add(QMessageBox::Yes, "是");
        add(QMessageBox::No, "否");
        add(QMessageBox::Cancel, "取消");
        break;
    }
    return mb;
}

MsgResult showMessage(QWidget* owner, const MessageRecord& box) {
    if (hook()) return hook()(box);
    if (!owner) owner = QApplication::activeWindow();
    const std::unique_ptr<QMessageBox> mb = makeMessageBox(owner, box);
    switch (mb->exec()) {
    case QMessageBox::Ok:
        return MsgResult::Ok;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    default:
        return box.buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
    }
}

} // namespace ui
