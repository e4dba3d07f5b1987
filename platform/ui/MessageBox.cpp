#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>

namespace ui {
namespace {
MessageHook& hook() {
    static MessageHook h;
    return h;
}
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
    auto mb = std::make_unique<QMessageBox>(owner);
    mb->setWindowTitle(box.caption);
    mb->setText(box.text);
    mb->setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (box.icon) {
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
    // A short text makes a narrow box, whose title bar would cut the caption.
    mb->setStyleSheet(
        QStringLiteral("QLabel#qt_msgbox_label { min-width: %1px; }").arg(TitleBarWidth(box.caption)));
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
