#pragma once
// "<title>录入编辑窗口": the complaints of one client (the current row of the caller's client
// list). The operator adds, edits, deletes, audits and prints them, opens a complaint's documents,
// steps through the caller's clients and, as administrator, changes the complaint field set-up.
// A new complaint takes the client of the current row. The caller sets the fields, shows it
// modally and frees it.
#include "complaints/TruckListForm.h"

class QAbstractButton;
class TXBChild;

class TSelectClientTruckForm : public TTruckListForm {
    Q_OBJECT
public:
    explicit TSelectClientTruckForm(QWidget* owner = nullptr);
    ~TSelectClientTruckForm() override;

    // The caller's printable client columns, and its complaint button (captioned again after a
    // set-up).
    TPrintFieldsArray ClientPrintFields;
    QAbstractButton* OpenerButton = nullptr;

    QPushButton* Button_Check;

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    // "设置" (F3): the complaint field set-up.
    void button_OkClick(QObject* Sender) override;
    void Button_CheckClick(QObject* Sender);
    virtual void Button_PrintClick(QObject* Sender);
    void DBGridDblClick();

protected:
    QString HeaderLine() override;
    void FormShow() override;

private:
    void openEditWindow(bool add, bool edit);
};

// What the client browse window's complaint button does: on an empty client list "没有客户记录,不能
// 有<title>资料"; without the browse right of the complaint program its refusal; otherwise the
// list of the current client's complaints with the complaint program's rights (read by the
// opener's child component), shown modally while `button` is disabled.
void ShowClientTrucks(TXBQuery* clients, TDataSet* regions, const TPrintFieldsArray& clientPrintFields,
                      QAbstractButton* button, TXBChild& child);
