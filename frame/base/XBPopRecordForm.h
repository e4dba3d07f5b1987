#pragma once
// What the record window and the edit window share: the client panel over a bottom panel of
// 76 × 27 buttons, the data source of those buttons, and the buttons' actions on the window's
// record dataset (add, edit, delete, save, cancel, OK, close), with the function keys F3 OK,
// F5 add, F6 edit, F7 delete, F8 save, F9 cancel, F11 print and F12 close. Closing only hides the
// window; the caller gives it Rights and frees it.
#include "frame/base/XBBaseForm.h"

class QFrame;
class QPushButton;

class TXBPopRecordForm : public TXBBaseForm {
    Q_OBJECT
public:
    ~TXBPopRecordForm() override;

    // The client area above the button panel.
    QFrame* Panel1;
    // The bottom panel (70 pixels): two rows of buttons.
    QFrame* Panel2;
    QPushButton* Button_add;
    QPushButton* button_edit;
    QPushButton* button_delete;
    QPushButton* button_save;
    QPushButton* button_cancel;
    QPushButton* Button_Print;
    QPushButton* button_Ok;
    QPushButton* button_close;
    TXBDataSource* DS;

    // Set by add.
    bool Adding = false;

    virtual void Button_addClick(QObject* Sender);
    virtual void button_editClick(QObject* Sender);
    virtual void button_deleteClick(QObject* Sender);
    // Focus to the button panel (posting the typed value), then saves a row being edited.
    virtual void button_saveClick(QObject* Sender);
    virtual void button_cancelClick(QObject* Sender);
    // With at least one record the window closes with result OK, else "必须选择一个记录".
    virtual void button_OkClick(QObject* Sender);
    virtual void button_closeClick(QObject* Sender);

protected:
    explicit TXBPopRecordForm(QWidget* owner);
    // The dataset the buttons act on.
    virtual TXBQuery* RecordDataSet() const = 0;
    // Enables add, edit, delete and print by the rights.
    void FormShow() override;
};
