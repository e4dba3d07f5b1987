#pragma once
// "<title>资料管理窗口": every return visit. The operator picks a region in the tree on the left and
// sees the visits of its clients (those of every region below it included), finds visits by
// conditions, chooses the sort order, adds and edits visits in the visit edit window, deletes
// them with their documents, audits them, shows their client and documents, prints the list and,
// as administrator, lays out the visit fields. A list window opened by the main window and freed
// when it closes.
#include "records/TreeListForm.h"
#include "reports/PrintFields.h"

#include <memory>

class QToolButton;
class TXBQuery;

class TClientDemandForm : public TTreeListForm {
    Q_OBJECT
public:
    explicit TClientDemandForm(QWidget* owner = nullptr);
    ~TClientDemandForm() override;

    TXBQuery* QyClientFieldName;
    TXBQuery* QyClientRegion;
    // Under the grid: the visit's client (1), documents (4) and reminders (6).
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton6;
    TPrintFieldsArray PrintFields;

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    // "设 置": the administrator's field set-up.
    void Button_OtherClick(QObject* Sender);
    void button_checkClick(QObject* Sender) override;
    void button_printClick(QObject* Sender);
    void DBGrid1DblClick();
    void SpeedButton1Click();
    void SpeedButton4Click();

protected:
    void ListShowing() override;
    TFindCondition NodeCondition() override;
    void SetTreeLevelSources(QTreeWidgetItem* node) override;
    void ArrangeListFields() override;

private:
    void openEditWindow(bool add);

    struct Private;
    std::unique_ptr<Private> d;
};
