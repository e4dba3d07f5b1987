#pragma once
// "事务提醒资料管理窗口": every reminder, by one of eleven date ranges picked in the tree on the
// left, narrowed by the find dialog. Reminders are added, edited (in the reminder edit window),
// deleted, their status changed and printed; "相关客户资料" shows the current reminder's client and
// "设置" the user's start-up switch. Only the creator of a reminder, or a user with the manage
// right, changes or deletes it. A list window opened by the main window and freed when it closes;
// the start-up prompt opens it on a range with a status condition.
#include "controls/FindCondition.h"
#include "base/XBDForm.h"

class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFindFormDialog;
class TQuery;
class TSelectClientRegionForm;
class TSelectEmployeeForm;
class TXB3DLabel;
class TXBNDBGrid;
class TXBTreeView;

class TClientAwakeForm : public TXBDForm {
    Q_OBJECT
public:
    explicit TClientAwakeForm(QWidget* owner = nullptr);
    ~TClientAwakeForm() override;

    // Joined in front of the date range (values bound); set by the find and the start-up prompt.
    TFindCondition FindCondition;
    // The node selected at the first showing when FindCondition is set: 0, 1, 4 or 7.
    int StartNodeIndex = 0;
    // The window was opened by the start-up prompt.
    bool StartFromPrompt = false;
    // Made at the first need, freed with the window.
    TSelectEmployeeForm* EmployeePicker = nullptr;
    TSelectClientRegionForm* RegionPicker = nullptr;

    TXBTreeView* TreeView1;
    TXB3DLabel* XB3DLabel1;
    TXBNDBGrid* DBGrid1;
    TFindFormDialog* FindFormDialog;
    TQuery* QyClientFieldName;
    TQuery* QyClientRegion;
    QToolButton* SpeedButton1;

    // Lists the reminders of the node's range (0 to 10) under the find condition.
    void ReminderRangeQuery(int node);
    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_deleteClick(QObject* Sender) override;
    void button_checkClick(QObject* Sender) override;
    void button_findClick(QObject* Sender);
    void button_printClick(QObject* Sender);
    void Button_OtherClick(QObject* Sender);
    void DBGrid1DblClick();
    void SpeedButton1Click();

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void openEditWindow(bool add);
    void findPopup(QString& value, QString& id, QString& fieldName);
    int selectedNode() const;

    struct Private;
    std::unique_ptr<Private> d;
};
