#pragma once
// "员工资料录入编辑窗口": the employee file. The operator picks a department in the company's tree
// on the left and sees its employees (those of every department below it included) in the grid;
// finds employees by conditions, chooses the sort order, adds and edits employees in the employee
// record window, deletes them with their documents and pictures, moves them to another
// department, opens their documents and pictures and, as administrator, lays out the employee
// fields. A list window opened by the main window and freed when it closes.
#include "controls/FindCondition.h"
#include "frame/base/XBDForm.h"

#include <QStringList>
#include <memory>

class QFrame;
class QToolButton;
class QTreeWidgetItem;
class TFindFormDialog;
class TQuery;
class TXB3DLabel;
class TXBNDBGrid;
class TXBTreeView;

class TEmployeeForm : public TXBDForm {
    Q_OBJECT
public:
    explicit TEmployeeForm(QWidget* owner = nullptr);
    ~TEmployeeForm() override;

    // The selected node ("G001" for the company and when nothing is selected) and its name.
    QString SelectedCompanyId = QStringLiteral("G001");
    QString SelectedCompanyName;
    // The department of the last employee query.
    QString QueriedCompanyId;
    // The find dialog's condition, its values bound; empty for all data.
    TFindCondition FindCondition;
    QString FindText = QStringLiteral("查找条件：");
    // The sort choices and what they order by.
    QStringList SortCaptions;
    QStringList SortFields;
    // The settings switch "员工编号", read when the window is made.
    bool AutoEmployeeId = false;

    TXBQuery* QyFieldName;
    TQuery* QyCompany;
    TXBTreeView* XBTreeView;
    TXB3DLabel* XB3DLabel1;
    TXBNDBGrid* DBGrid1;
    TFindFormDialog* FindFormDialog;
    QFrame* PanelShow;
    QFrame* Panel6;
    // Under the grid: pictures (3) and documents (2) of the current employee.
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton2;

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    // "移动": the current employee to another department.
    void button_checkClick(QObject* Sender) override;
    void button_findClick(QObject* Sender);
    // "设 置": the field designer, for administrators.
    void Button_OtherClick(QObject* Sender);
    void DBGrid1DblClick();
    void SpeedButton2Click();
    void SpeedButton3Click();

    // Reads the list of the selected department again when it changed (or after a find).
    void OpenEmployeeQuery();
    // Builds the descriptors, sort choices and caption variables from the dictionary.
    void ResetEmployeeGridColumns();
    bool QueryIsEmpty() const;

protected:
    void FormShow() override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void openRecordWindow(int command);
    void openAttachments(bool pictures);
    void treeChange(QTreeWidgetItem* node);
    void findPopup(QString& value, QString& id, QString& fieldName, QVariantList& params);

    struct Private;
    std::unique_ptr<Private> d;
};
