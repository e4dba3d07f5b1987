#pragma once
// "售后事务提醒信息窗口": the reminders of one client, the client of the caller's current row,
// listed by date and edited in place in the fields above the grid. The record buttons step the
// caller's list from client to client (the list stays where they leave it). New reminders belong
// to that client; the status button voids them or makes them valid again, and the print shows the
// client's reminder list. Only the creator of a reminder, or a user with the manage right, changes
// or deletes it. A modal pop-up: the caller loads the reminder rights into Rights (the browse
// right checked), sets the caller's list and the employee picker, shows it and frees it.
#include "base/XBAppPopForm.h"
#include "visits/ReminderFieldBoxes.h"

class QLabel;
class QPushButton;
class TSelectEmployeeForm;

class TSelectClientAwakeForm : public TXBAppPopForm {
    Q_OBJECT
public:
    explicit TSelectClientAwakeForm(QWidget* owner = nullptr);
    ~TSelectClientAwakeForm() override;

    // The caller's list: its current row names the client by CLIENT_RECORD_ID, CLIENT_ID and
    // CLIENT_NAME.
    TXBQuery* ClientDataSet = nullptr;
    TSelectEmployeeForm* EmployeePicker = nullptr;

    QLabel* Label3; // caption of the client number
    QLabel* Label2; // client number
    QLabel* Label7; // caption of the client name
    QLabel* Label6; // client name
    TReminderFieldBoxes Fields;
    QPushButton* button1_first;
    QPushButton* button1_prior;
    QPushButton* button1_next;
    QPushButton* button1_last;

    // The header and the reminders of the current row's client.
    void RequeryClientReminders();
    void button_editClick(QObject* Sender) override;
    void button_deleteClick(QObject* Sender) override;
    // The status change.
    void button_OkClick(QObject* Sender) override;
    void Button_PrintClick();

protected:
    // What the reminders beside a dispatch order change: the caller's rows are orders, whose
    // identifier new reminders take too, captioned as the order windows caption them, and the
    // number, date, content and employee must be given.
    struct Kind {
        const char* ObjectName;
        bool OrderRows;
    };
    TSelectClientAwakeForm(const Kind& kind, QWidget* owner);
    // The caller's rows.
    virtual TXBQuery* CallerRows() const { return ClientDataSet; }
    void FormShow() override;

private:
    QString callerText(const char* field) const;
    void stateChanged();

    Kind kind;
};

// "售后事务提醒信息窗口" beside a dispatch order: every reminder of the order's client, whatever
// order it was written from; a new one carries the current order's identifier.
class TSelectClientServerAwakeForm : public TSelectClientAwakeForm {
    Q_OBJECT
public:
    explicit TSelectClientServerAwakeForm(QWidget* owner = nullptr);
    ~TSelectClientServerAwakeForm() override;

    // The caller's order list; its current row is the order.
    TXBQuery* OrderDataSet = nullptr;

protected:
    TXBQuery* CallerRows() const override { return OrderDataSet; }
};

// What the callers' reminder buttons do: nothing for an empty list, the refusal without the browse
// right; otherwise the picker is made once into `picker` (owned by `owner`) and the window (the
// order pop-up when `orders`) shown modally over `rows`, `button` disabled meanwhile.
void ShowClientReminders(TXBQuery* rows, bool orders, TSelectEmployeeForm*& picker, QWidget* button,
                         TXBChild* child, QWidget* owner);
