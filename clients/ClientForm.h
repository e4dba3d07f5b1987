#pragma once
// "客户资料录入编辑窗口": the client file. The operator picks a region in the tree on the left and
// sees its clients (those of every region below it included) in the grid; finds clients by
// conditions, chooses the sort order, adds and edits clients in the client edit window, deletes
// them with what belongs to them, opens their documents and pictures, and, as administrator,
// lays out the client fields. A list window opened by the main window and freed when it closes.
#include "controls/FindCondition.h"
#include "frame/base/XBDForm.h"
#include "reports/PrintFields.h"

#include <QStringList>
#include <memory>

class QFrame;
class QLabel;
class QToolButton;
class QTreeWidgetItem;
class TFindFormDialog;
class TQuery;
class TSelectClientRegionForm;
class TXB3DLabel;
class TXBNDBGrid;
class TXBTreeView;

class TClientForm : public TXBDForm {
    Q_OBJECT
public:
    explicit TClientForm(QWidget* owner = nullptr);
    ~TClientForm() override;

    // A condition over client columns applied to every list, its values bound; set by the
    // birthday prompt before the window is shown, and by the find.
    TFindCondition FindCondition;
    // The condition line's text.
    QString FindText = QStringLiteral("查找条件：");

    TXBQuery* QyFieldName;
    TXBQuery* QyClientRegion;
    TQuery* QyEndProductType;
    TXBNDBGrid* DBGrid1;
    TXBTreeView* XBTreeView;
    TXB3DLabel* XB3DLabel1;
    TFindFormDialog* FindFormDialog;
    QFrame* PanelShow;
    QFrame* Panel6;
    QToolButton* SpeedButton4;
    // Under the grid: documents and pictures (3), parts (1), dispatch orders (2), complaints (5),
    // return visits (7), reminders (6).
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QToolButton* SpeedButton7;
    // The sort choices: captions and the columns they order by.
    QStringList SortCaptions;
    QStringList SortColumns;
    // What the list offers its report templates.
    TPrintFieldsArray PrintFields;
    // The region whose clients are listed ("G001" for all).
    const QString& CurrentRegionCode() const;

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    // "设 置": the administrator's settings.
    void button_saveClick(QObject* Sender) override;
    // "移动": the current client to another region.
    void button_cancelClick(QObject* Sender) override;
    void button_findClick(QObject* Sender);
    // The print choice on the client list's templates ("ClientFormMaster").
    void button_printClick(QObject* Sender);
    void DBGrid1DblClick();
    void SpeedButton3Click();

    // Reads the list of the current region again when it changed (or after a find).
    void OpenClientQuery();
    // Builds the descriptors, sort choices and caption variables from the dictionary.
    void ResetClientGridColumns();

protected:
    void FormShow() override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void openEditWindow(int command);
    void treeChange(QTreeWidgetItem* node);
    void openFieldDesigner();
    void chooseBirthdayColumn();
    void centreButtonBar();

    struct Private;
    std::unique_ptr<Private> d;
};
