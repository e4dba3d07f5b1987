/*
 * Makes the closing buttons that the report dialogs share. A click runs an optional step, stores
 * the modal result and closes the form.
 */
#include "reports/DialogButtons.h"

#include "controls/DialogKeys.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"

#include <QPushButton>

QPushButton* DialogButton(ui::TForm* form, const char* name, const QString& caption, int left, int top,
                          int result) {
    auto* b = new QPushButton(caption, form);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, top, 75, 25);
    // With result 0 no closing handler is attached. OkCancelButtons relies on this and connects
    // its own handlers.
    if (result != 0)
        QObject::connect(b, &QPushButton::clicked, form, [form, result] {
            form->setModalResult(result);
            form->close();
        });
    return b;
}

void OkCancelButtons(ui::TForm* form, int left, int top, QPushButton** ok, QPushButton** cancel,
                     std::function<void()> onOk, std::function<void()> onCancel) {
    QPushButton* okButton = DialogButton(form, "OKBtn", QStringLiteral("确定"), left, top);
    // The offset of 85 is the button's width of 75 and a gap of 10: with left 60, cancel stands at
    // 145.
    QPushButton* cancelButton = DialogButton(form, "CancelBtn", QStringLiteral("取消"), left + 85, top);
    QObject::connect(okButton, &QPushButton::clicked, form, [form, onOk] {
        // A step that threw makes guarded return false, and the form stays open with its input.
        if (onOk && !ui::guarded(onOk)) return;
        form->setModalResult(ui::mrOk);
        form->close();
    });
    QObject::connect(cancelButton, &QPushButton::clicked, form, [form, onCancel] {
        // The outcome is ignored here, so cancel closes the form even when its step failed.
        if (onCancel) ui::guarded(onCancel);
        form->setModalResult(ui::mrCancel);
        form->close();
    });
    TDialogKeys* keys = TDialogKeys::of(form);
    keys->setDefaultButton(okButton);
    keys->setCancelButton(cancelButton);
    if (ok) *ok = okButton;
    if (cancel) *cancel = cancelButton;
}
