#pragma once
// "<title>资料管理窗口": the complaint file. The operator picks a region in the tree on the left and
// sees the complaints of its clients (those of every region below it included) with their
// clients' key columns; finds complaints by conditions (asked when the window opens), chooses the
// sort order, adds and edits complaints in the complaint edit window, deletes them with their
// documents, audits them, opens a complaint's client and documents, prints, and, as
// administrator, lays out the complaint fields. A list window opened by the main window and freed
// when it closes.
#include "complaints/TruckQuery.h"
#include "records/TreeListForm.h"
#include "reports/PrintFields.h"

#include <memory>

class QToolButton;
class TSelectClientRegionForm;
class TSelectEmployeeForm;

class TClientTruckForm : public TTreeListForm {
    Q_OBJECT
public:
    explicit TClientTruckForm(QWidget* owner = nullptr);
    ~TClientTruckForm() override;

    TXBQuery* QyClientFieldName;
    TXBQuery* QyClientRegion;
    // Under the grid: the client, the documents, the reminders.
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton6;
    TPrintFieldsArray PrintFields;
    TTruckQueryRules& Rules() { return rules; }

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_checkClick(QObject* Sender) override;
    void button_printClick(QObject* Sender);
    // "设 置": the complaint field set-up.
    void Button_OtherClick(QObject* Sender);
    void DBGrid1DblClick();
    void SpeedButton1Click();
    void SpeedButton4Click();

protected:
    // The defaults, the set-up button and the find asked before the first list.
    void ListShowing() override;
    TFindCondition NodeCondition() override;
    void SetTreeLevelSources(QTreeWidgetItem* node) override;
    void ArrangeListFields() override;

private:
    void openEditWindow(bool add);

    TTruckQueryRules rules;
    bool rulesInstalled = false;
    std::unique_ptr<TSelectClientRegionForm> regionPicker;
    TSelectEmployeeForm* employeePicker = nullptr; // owned by the window
};
