#pragma once
// "客户资料录入编辑窗口": the client file. The operator picks a region in the tree on the left and
// sees its clients (those of every region below it included) in the grid; finds clients by
// conditions, chooses the sort order, adds and edits clients in the client edit window, deletes
// them with what belongs to them, opens their documents and pictures, and, as administrator,
// lays out the client fields. A list window opened by the main window and freed when it closes.
#include "records/TreeListForm.h"
#include "reports/PrintFields.h"

#include <memory>

class QAction;
class QMenu;
class QToolButton;
class TQuery;
class TSelectClientRegionForm;
struct TClientLinkedRequest;

class TClientForm : public TTreeListForm {
    Q_OBJECT
public:
    explicit TClientForm(QWidget* owner = nullptr);
    ~TClientForm() override;

    TXBQuery* QyClientRegion;
    TQuery* QyEndProductType;
    QToolButton* SpeedButton4;
    // The region menu: on the tree and under SpeedButton4, for users with the region program's
    // add right.
    QMenu* PopupMenu;
    QAction* MenuItem1;
    QAction* MenuItem20;
    QAction* MenuItem3;
    // Under the grid: documents and pictures (3), parts (1), dispatch orders (2), complaints (5),
    // return visits (7), reminders (6).
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QToolButton* SpeedButton7;
    // What the list offers its report templates.
    TPrintFieldsArray PrintFields;
    // The list handed to the related windows.
    TPrintFieldsArray LinkedPrintFields;
    // The region whose clients are listed ("G001" for all).
    const QString& CurrentRegionCode() const { return CurrentCode(); }

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    // "设 置": the administrator's settings.
    void button_saveClick(QObject* Sender) override;
    // "移动": the current client to another region.
    void button_cancelClick(QObject* Sender) override;
    // The print choice on the client list's templates ("ClientFormMaster").
    void button_printClick(QObject* Sender);
    void DBGrid1DblClick();
    // The region menu: add under the selected region, rename it, delete it. Each needs this
    // window's add right.
    void MenuItem1Click();
    void MenuItem20Click();
    void MenuItem3Click();
    void SpeedButton4Click();
    void SpeedButton3Click();
    // The return visits of the current client, with the return-visit program's rights.
    void SpeedButton7Click();
    // The client's dispatch orders.
    void SpeedButton2Click();

    // Builds the descriptors, sort choices and caption variables from the dictionary.
    void ResetClientGridColumns();

protected:
    void ListShowing() override;
    TFindCondition NodeCondition() override;
    void SetTreeLevelSources(QTreeWidgetItem* node) override;
    void ArrangeListFields() override;
    void BeforeListOpen() override;

private:
    TClientLinkedRequest linkedRequest(QToolButton* button);
    void openEditWindow(int command);
    void openFieldDesigner();
    void chooseBirthdayColumn();
    bool regionCommandAllowed(const QString& refusal);
    QTreeWidgetItem* selectedRegion();
    bool saveRegion(const QString& order, const QString& name);
    void regionsChanged();

    struct Private;
    std::unique_ptr<Private> d;
};
