#pragma once
// "售后服务派工管理窗口": every dispatch order in one window. The operator picks a region in the
// tree on the left and sees the orders of its clients (those of every region below it included),
// narrowed by a find and in the chosen order, coloured by status; adds, edits, audits, deletes
// and prints orders, opens what belongs to the current order (documents, client, the client's
// other orders, staff and fees) and, as administrator, lays out the dispatch fields or sets the
// start-up dispatch reminder. A list window opened by the main window and freed when it closes.
//
// A caller that wants a preset list (the start-up reminders) sets FindCondition and FindText
// after creating the window and before showing it: the find dialog is not shown then.
#include "records/TreeListForm.h"
#include "reports/PrintFields.h"

#include <memory>

class QToolButton;
class TQuery;
class TSelectEmployeeForm;

class TClientServerForm : public TTreeListForm {
    Q_OBJECT
public:
    explicit TClientServerForm(QWidget* owner = nullptr);
    ~TClientServerForm() override;

    TXBQuery* QyClientFieldName;
    TXBQuery* QyClientRegion;
    TQuery* QyEndProductType;
    // Under the grid: documents (4), client (1), the client's orders (2), return visits (3),
    // complaints (6), reminders (7), parts (5), staff and fees (8).
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QToolButton* SpeedButton7;
    QToolButton* SpeedButton8;
    TPrintFieldsArray PrintFields;
    // Automatic order numbering ("售后派工编号"), read at creation.
    bool AutoServerId = false;
    TSelectEmployeeForm* EmployeePicker() const;

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    // The audit.
    void button_checkClick(QObject* Sender) override;
    // "设 置": the field set-up or the dispatch reminder.
    void Button_OtherClick(QObject* Sender);
    void button_printClick(QObject* Sender);
    void DBGrid1DblClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void SpeedButton8Click();

    // Builds the descriptors, print fields, sort choices and caption variables from the dictionary.
    void InitServerFindFields();

protected:
    void ListShowing() override;
    TFindCondition NodeCondition() override;
    void SetTreeLevelSources(QTreeWidgetItem* node) override;
    void ArrangeListFields() override;
    void BeforeListOpen() override;

private:
    void openEditWindow(int command);

    struct Private;
    std::unique_ptr<Private> d;
};
