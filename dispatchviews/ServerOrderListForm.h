#pragma once
// The pop-up list of the orders behind the current row of a caller's dataset, as the list of one
// client's orders and the read-only drill-down list share it: 930 × 520, the header line above the
// grid, the orders joined with their clients with the order rules, the columns from the dispatch
// field dictionary, the grid's layout shared by both lists per user ("SelectClientServerForm" in
// SYS_SELECT_CLIENT_DEMAND_TABLE), and the navigation buttons that move the caller's dataset and
// list the orders of its new row. The descendant gives the header line and the condition.
#include "base/XBAppPopForm.h"
#include "controls/FindCondition.h"
#include "dispatch/ServerQuery.h"
#include "dispatchviews/ServerListColumns.h"

#include <QStringList>

class TXB3DLabel;
class TDataSet;
class TFindFormDialog;
class TQuery;

class TServerOrderListForm : public TXBAppPopForm {
    Q_OBJECT
public:
    ~TServerOrderListForm() override;

    // The caller's open dataset whose current row names what is listed; the navigation moves it.
    TXBQuery* SourceDataSet = nullptr;
    // Open regions, the looked-up region names' source.
    TDataSet* RegionDataSet = nullptr;
    // The client dictionary, handed on.
    TXBQuery* ClientFieldQuery = nullptr;

    // The dispatch dictionary: the window's own, or the caller's (UseDictionary).
    TXBQuery* QyFieldName;
    TQuery* QyEndProductType;
    TXB3DLabel* Label24;
    QFrame* PanelShow;
    // Given the descriptors, never shown.
    TFindFormDialog* FindFormDialog;
    QPushButton* button1_first = nullptr;
    QPushButton* button1_prior = nullptr;
    QPushButton* button1_next = nullptr;
    QPushButton* button1_last = nullptr;
    TPrintFieldsArray PrintFields;
    QStringList SortCaptions;
    QStringList SortColumns;
    TServerQueryRules& Rules() { return rules; }

    // Lays the columns out from `dictionary` (open, the caller's) instead of the window's own.
    void UseDictionary(TXBQuery* dictionary);
    // The header line and the orders of the current row of SourceDataSet.
    void RequeryOrders();
    // Moves SourceDataSet and lists the orders of its new row.
    void MoveSource(TXBMove move);

protected:
    TServerOrderListForm(QWidget* owner, TServerListKind kind, bool messageAfterRequery);

    virtual QString HeaderLine() = 0;
    virtual TFindCondition ListCondition() = 0;
    // The order of the list; by default chosen once among the sort choices.
    virtual QString ListOrder();
    // Builds the descriptors and the rest from the dictionary (at creation and after a set-up).
    void ArrangeFields();
    // After a confirmed field set-up: every user's saved layout of the grid goes, the columns are
    // built again and the list opened again.
    void ApplyFieldChanges();
    void FormShow() override;

    TServerListKind kind;

private:
    bool messageAfterRequery;
    TServerQueryRules rules;
};

// The row's text of `field` in `ds`, empty for a closed dataset or a missing field.
QString ServerListText(const TDataSet* ds, const QString& field);
