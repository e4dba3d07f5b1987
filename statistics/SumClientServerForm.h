#pragma once
// "售后派工数据统计报表窗口": dispatch orders counted and their money summed by client (within the
// selected region), by product type or by client region. A type or region row stands for one
// node of the tree (the first-level nodes at the root, else the selected node) and sums the
// orders of the clients filed anywhere in its subtree. Each grouping is one statement; a
// grouping already computed for its node is shown again without computing. A statistics list
// window opened by the main window and freed when it closes.
#include "reports/PrintFields.h"
#include "statistics/XBAnalyzeForm.h"

#include <memory>

class QRadioButton;

// The by-client statement: orders counted and summed per client number, name, product and model,
// under `where` (over A, the orders, and B, their clients), then `order`.
QString OrderClientStatisticSql(const QString& where, const QString& order);
// The by-node statement over the product-type tree (`byType`) or the region tree: one row per
// first-level node at the root ("G001"), else for the node `code`, summing the orders of the
// clients anywhere in the node's subtree that meet `find`.
QString OrderNodeStatisticSql(bool byType, const QString& code, const QString& find);
// What the by-node statement of `code` runs under: `find` and, below the root, the clients of the
// node's subtree found through their code column's index (ClientCodeCondition: the clients the
// statement's own prefix join takes), the node's values bound after those of `find`.
TFindCondition OrderNodeCondition(bool byType, const QString& code, const TFindCondition& find);
class QToolButton;

class TSumClientServerForm : public TXBAnalyzeForm {
    Q_OBJECT
public:
    enum TSumMode { ByClient = 1, ByRegion = 2, ByType = 3 };

    explicit TSumClientServerForm(QWidget* owner = nullptr);
    ~TSumClientServerForm() override;

    TXBTreeView* XBTreeViewType;
    TXBQuery* QyTypeSum;
    TXBQuery* QyRegionSum;
    TXBDataSource* DSTypeSum;
    TXBDataSource* DSRegionSum;
    TXBNDBGrid* DBGrid2; // by region
    TXBNDBGrid* DBGrid3; // by product type
    TXBQuery* QyFieldName;
    TXBQuery* QyClientFieldName;
    TXBQuery* QyClientRegion;
    QRadioButton* RadioButton1; // "按客户名称汇总"
    QRadioButton* RadioButton3; // "按客户区域汇总"
    QRadioButton* RadioButton4; // "按产品类别汇总"
    QToolButton* SpeedButton4;  // "相关派工单明细"
    TFieldsDataArray RegionFieldsArray;
    // The summed columns of the dispatch dictionary, as offered to the templates.
    TPrintFieldsArray PrintColumns;
    QStringList SortCaptions;
    QStringList SortFields;

    TSumMode Mode() const;
    // The dataset of the mode's rows.
    TXBQuery* ModeQuery() const;
    // The orders behind the mode's current row, as the order list counts them: the statistic's
    // conditions with their values and the row's own group (compared null-safe).
    TFindCondition RowCondition() const;

    void button_printClick(QObject* Sender);
    // "相关派工单明细": the orders behind the mode's current row.
    void SpeedButton4Click();

protected:
    void FormShow() override;
    void RunStatistic() override;
    void OpeningFindCancelled() override;
    void FindChanged() override;
    // Only the by-client grouping sorts.
    bool FindResetsOrder() const override { return Mode() == ByClient; }

private:
    void buildFieldDescriptors();
    void showMode(TSumMode mode);
    void byClient();
    void byNode(TSumMode mode);

    struct Private;
    std::unique_ptr<Private> d;
};
