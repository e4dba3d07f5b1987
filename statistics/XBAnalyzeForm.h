#pragma once
// The statistics windows' base: a list window without record buttons (find, the four moves,
// print and close), a code tree on the left, the condition line, the grid and a bar of buttons
// under it. At its first showing the window asks its find dialog and computes its statistic for
// the tree's root; then it computes again for every other node selected and after every
// confirmed find. A descendant gives its tree, its opening refusal and its statistic; every
// statistic is one grouped statement whose find values are bound.
#include "base/XBDForm.h"
#include "controls/FindCondition.h"
#include "records/TreeListLayout.h"

#include <initializer_list>
#include <memory>

class QTreeWidgetItem;
class TDBGridEh;
class TCodeTreeKind;
class TFindFormDialog;
class TSelectAdjunctEditForm;
class TSelectEmployeeForm;
class TSelectEndproductEditForm;
struct TPrintChoice;
class TXBTreeView;

// The audit columns of the orders (or another entity table A) as the statistics find them ("审核人员",
// "审核日期", "建档人员", …), over the order table A; `NamesFirst` gives the three names, then the three
// dates.
enum class TAuditFieldsOrder { Paired, NamesFirst };
void AppendOrderAuditFieldsData(TFieldsDataArray& fields,
                                TAuditFieldsOrder order = TAuditFieldsOrder::Paired);
// The descriptor of the dispatch dictionary's current row over `alias`.
TFieldsData OrderDictionaryFieldsData(TDataSet* dictionary, const QString& alias);

// The statistics' drill-down lists: a row whose STATUS is "未审核" is drawn on pink, its text pink
// while it is selected.
void PaintUnauditedRows(TXBNDBGrid& grid);

struct TAnalyzeSettings {
    QString FindCaption; // the find dialog's caption
    QString FindTable;   // the find dialog's all-data table
    QString RootCaption; // the tree's root
    const TCodeTreeKind* TreeKind = nullptr;
};

class TXBAnalyzeForm : public TXBDForm {
    Q_OBJECT
public:
    ~TXBAnalyzeForm() override;

    // The find condition of every statistic ("(...)" with its values bound); empty for all data.
    TFindCondition FindCondition;
    // Hidden before the find button; F5 presses the statistics button, which runs nothing.
    QToolButton* Button_New;
    QToolButton* button_analyze;
    TXBTreeView* XBTreeView;
    TXB3DLabel* XB3DLabel1;
    TXBNDBGrid* DBGrid1;
    TFindFormDialog* FindFormDialog;

    // The selected node and its code ("G001" for the root and when none is selected).
    QTreeWidgetItem* CurrentNode() const { return currentNode; }
    const QString& CurrentCode() const { return currentCode; }
    // The selected node's level, 0 at the root.
    int CurrentLevel() const;

    void button_findClick(QObject* Sender);
    // The moves do nothing on an empty or closed statistic.
    void button_FirstClick(QObject* Sender) override;
    void button_PriorClick(QObject* Sender) override;
    void button_nextClick(QObject* Sender) override;
    void button_LastClick(QObject* Sender) override;

    // `a` and `b` joined with " AND " (either alone when the other is empty), values renumbered.
    static TFindCondition Joined(const TFindCondition& a, const TFindCondition& b);
    // The clients of the selected region node's subtree (ClientCodeCondition over `alias`, the
    // client table's alias), its code bound; empty at the root.
    TFindCondition RegionCondition(const QString& alias) const;

protected:
    TXBAnalyzeForm(QWidget* owner, const TAnalyzeSettings& settings);
    const TTreeListLayout& List() const { return list; }
    // The condition line keeps `width`, centred in its panel (0: its panel's width less 10).
    void SetConditionWidth(int width);
    // The look of the statistics over orders and parts: the left panel light yellow, the grids
    // violet with sky-blue fixed cells and a yellow footer.
    void UseStatisticsColours(std::initializer_list<TDBGridEh*> grids);

    // Computes the statistic of the selected node (a node already computed shows its rows).
    virtual void RunStatistic() = 0;
    // The opening find dialog was cancelled: the condition that shows nothing.
    virtual void OpeningFindCancelled() = 0;
    // A confirmed find changed the condition: what was computed under the old one is forgotten.
    virtual void FindChanged() {}
    // Whether a confirmed find asks the sort order again (the grouping shown sorts by it).
    virtual bool FindResetsOrder() const { return true; }
    // Sets the condition line after a confirmed find ("查找条件：" and the readable condition).
    virtual void ShowFindText(const QString& display);
    void FormShow() override;
    void resizeEvent(QResizeEvent* e) override;

    // Hooks a code tree of `kind` with its root `rootCaption`; `changed` runs at every selection
    // once the window has been shown.
    void HookCodeTree(TXBTreeView& tree, const TCodeTreeKind& kind, const QString& rootCaption,
                      std::function<void(QTreeWidgetItem*)> changed);
    // Loads the tree's root and selects it (no statistic runs while the window opens).
    void LoadRoot(TXBTreeView& tree);
    bool Opening() const { return opening; }
    // Runs the statement with its values in the query and rebuilds the grid's columns.
    void OpenStatistic(TXBQuery& query, TXBNDBGrid& grid, const QString& sql, const TFindCondition& where);
    // The caption text of the condition line.
    void SetConditionText(const QString& text);
    // The order find's pickers: the telephone over the clients B, the orders' value lists, the
    // employee (the window's picker, made at its first use) and the client's product and model.
    void InstallOrderFindPickers();
    // The part finds' pickers of the part name and of the product name (the window's part and
    // product pickers, each made at its first use).
    void InstallPartFindPicker();
    // Shows the print choice of `printIndex`; with a grid, the Excel footer of every "_MONEY" and
    // "_NUMBER" column is that grid's footer, and `footerLabel` stands under the first column.
    void PrintStatistic(const QString& printIndex, const TPrintChoice& choice, TXBNDBGrid* footerGrid,
                        const QString& footerLabel = {});

private:
    void treeChange(QTreeWidgetItem* node);

    TAnalyzeSettings settings;
    std::unique_ptr<TSelectEmployeeForm> employeePicker;
    std::unique_ptr<TSelectAdjunctEditForm> partPicker;
    std::unique_ptr<TSelectEndproductEditForm> productPicker;
    TTreeListLayout list;
    QTreeWidgetItem* currentNode = nullptr;
    QString currentCode;
    bool opening = true;
};
