#pragma once
// A modal edit window over its own query (the order-status editor's base): the record window's
// buttons acting on Query, and a find button a descendant binds. Closing only hides it; the
// caller gives it Rights and frees it. Function keys: F3 OK, F5 add, F6 edit, F7 delete, F8 save,
// F9 cancel, F10 find, F11 print, F12 close.
#include "frame/XBBaseForm.h"

#include <memory>

class QFrame;
class QPushButton;
class TUpdateSQL;

class TXBBasePopForm : public TXBBaseForm {
    Q_OBJECT
public:
    explicit TXBBasePopForm(QWidget* owner = nullptr);
    ~TXBBasePopForm() override;

    QFrame* Panel1;
    QFrame* Panel2;
    QPushButton* Button_add;
    QPushButton* button_edit;
    QPushButton* button_delete;
    QPushButton* button_find;
    QPushButton* button_save;
    QPushButton* button_cancel;
    QPushButton* Button_Print;
    QPushButton* button_Ok;
    QPushButton* button_close;
    // Cached updates written by UpdateSQL1.
    TXBQuery* Query;
    TXBDataSource* DS;
    TUpdateSQL* UpdateSQL1;

    // Set by add.
    bool Adding = false;

    virtual void Button_addClick(QObject* Sender);
    virtual void button_editClick(QObject* Sender);
    virtual void button_deleteClick(QObject* Sender);
    virtual void button_saveClick(QObject* Sender);
    virtual void button_cancelClick(QObject* Sender);
    virtual void button_OkClick(QObject* Sender);
    virtual void button_closeClick(QObject* Sender);

protected:
    void FormShow() override;

private:
    std::unique_ptr<TUpdateSQL> updateSql;
};
