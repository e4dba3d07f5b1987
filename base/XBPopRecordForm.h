#pragma once
// The record window and the edit window: the client panel over the bottom panel of record buttons
// (TXBPopButtons) acting on the window's record dataset. Closing only hides the window; the caller
// gives it Rights and frees it.
#include "base/XBBaseForm.h"
#include "base/XBPopButtons.h"

class TXBPopRecordForm : public TXBBaseForm, public TXBPopButtons {
    Q_OBJECT
public:
    ~TXBPopRecordForm() override;

    QPushButton* Button_add;

    // Set by add.
    bool Adding = false;

    virtual void Button_addClick(QObject* Sender);

protected:
    explicit TXBPopRecordForm(QWidget* owner);
    void closeWithResult(int result) override;
    // Reads the rights of the window's program when it names one, then enables add, edit, delete
    // and print by the rights.
    void FormShow() override;
};
