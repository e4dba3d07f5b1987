/*
 * Shows a message box with a fixed caption and brings windows to the front; forceFocus accepts
 * null and then does nothing.
 */
#include "controls/InfoMessage.h"

#include "platform/ui/MessageBox.h"

#include <QWidget>

void infoMessage(const QString& text) {
    ui::MessageRecord box;
    box.caption = QStringLiteral("提示信息");
    box.text = text;
    box.icon = ui::MsgIcon::Warning;
    ui::showMessage(nullptr, box);
}

void forceFocus(QWidget* w) {
    if (!w)
        return;
    w->raise();
    w->activateWindow();
}
