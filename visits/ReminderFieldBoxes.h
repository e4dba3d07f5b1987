#pragma once
// The fields of a reminder as the record and the one-client windows show them: "提醒日期" with its
// date dialog, "提醒内容" and "处理结果" picked from their value lists (beside an order also
// typed, the result at most 20 bytes), "提醒人员" typed or
// picked from the employees, and "备注". Picks act only while the reminder is edited or inserted.
// Enter in the date box opens the dialog for a text that is no date, in the content and result
// boxes the list while the box is empty; after a pick the focus moves on (content to employee,
// employee to result, result to note), after a cancelled one it stays.
#include <QString>
#include <functional>

class QLabel;
class QWidget;
class TDataSource;
class TSelectEmployeeForm;
class TXBDBComboEdit;
class TXBDBEdit;
class TXBQuery;

struct TReminderFieldBoxes {
    TXBDBComboEdit* XBDBComboEdit14; // AWAKE_DATE
    TXBDBComboEdit* XBDBComboEdit15; // AWAKE_NAME
    TXBDBComboEdit* XBDBComboEdit11; // AWAKE_EMPLOYEE_NAME
    TXBDBComboEdit* XBDBComboEdit1;  // AWAKE_RESULT
    TXBDBEdit* XBDBEdit18;           // NOTE

    // Where the boxes get the reminder and the employee picker when a pick runs.
    std::function<TXBQuery*()> Reminder;
    std::function<TSelectEmployeeForm*()> EmployeePicker;
    // The value list of the results this window offers.
    QString ResultTable;
    // The caption of the message a wrong typed date gets.
    QString DateCaption = QStringLiteral("提醒日期");

    // The date dialog; true when it was cancelled.
    bool PickDate();
    // Content or result from its list; true when the list was shown (the pick then decides the
    // focus).
    bool PickListValue(bool content);
    // The employee picker, from the button.
    void PickEmployee();
};

// Makes the five boxes with their captions in `parent`, two to a line from `top` (lines 24 pixels
// apart, the note across the whole width), bound to `dataSource`, and binds their picks. Without
// `typedLists` the content and result boxes are display only.
void MakeReminderFieldBoxes(TReminderFieldBoxes& boxes, QWidget* parent, TDataSource* dataSource, int top,
                            bool typedLists = false);
