#pragma once
// The modal record window: edits or shows the current record of its caller's dataset. The caller
// creates it, sets EditDataSet, copies its own Rights into it, shows it modally and frees it;
// closing only hides it. It refuses to close while the record is being edited or inserted.
// Function keys: F3 OK, F5 add, F6 edit, F7 delete, F8 save, F9 cancel, F11 print, F12 close.
#include "frame/XBBaseForm.h"

class QFrame;
class QPushButton;

class TXBBasePopEditShowForm : public TXBBaseForm {
    Q_OBJECT
public:
    explicit TXBBasePopEditShowForm(QWidget* owner = nullptr);
    ~TXBBasePopEditShowForm() override;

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
    QPushButton* button1_first;
    QPushButton* button1_prior;
    QPushButton* button1_next;
    QPushButton* button1_last;
    QPushButton* button_Ok;
    QPushButton* button_close;
    // Bound to EditDataSet when the window is first shown.
    TXBDataSource* DS;

    // Set by add.
    bool Adding = false;
    // The caller's dataset.
    TXBQuery* EditDataSet = nullptr;

    virtual void Button_addClick(QObject* Sender);
    virtual void button_editClick(QObject* Sender);
    virtual void button_deleteClick(QObject* Sender);
    virtual void button_saveClick(QObject* Sender);
    virtual void button_cancelClick(QObject* Sender);
    virtual void button_OkClick(QObject* Sender);
    virtual void button_closeClick(QObject* Sender);
    virtual void button1_firstClick(QObject* Sender);
    virtual void button1_priorClick(QObject* Sender);
    virtual void button1_nextClick(QObject* Sender);
    virtual void button1_lastClick(QObject* Sender);

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    // A change left pending while the save button is disabled is cancelled.
    virtual void FormActivate();
    bool event(QEvent* e) override;
};
