#pragma once
// "售后配件更换数据统计报表窗口": the part lines of the orders that meet the find condition, their
// quantity and money summed by part type (the parts filed under the selected type itself, then
// one row per child type with everything below it; rows of no quantity are left out) or by part
// name within the selected type's subtree. Each grouping is one statement; part-type codes are
// time stamps, so a subtree is walked by PRIOR_ID in the statement. A statistics list window
// opened by the main window and freed when it closes.
#include "reports/PrintFields.h"
#include "statistics/XBAnalyzeForm.h"

#include <memory>

class QRadioButton;
class QToolButton;

// The by-type statement of the node `code` (named `name` in its own row) under `find`: the
// values of `code` and `name` are bound as :FIND1 and :FIND2, so `find` numbers its own from 3.
QString AdjunctTypeStatisticSql(const QString& find);
// The by-name statement under `where` (over A, the part lines, and B, their orders), then `order`.
QString AdjunctNameStatisticSql(const QString& where, const QString& order);
// The part lines of the type `code` (bound as the condition's first value) and every type below it.
TFindCondition AdjunctTypeTreeCondition(const QString& code);

// The find fields of the part lines (A), their orders (B) and the orders' clients (C, joined by
// AdjunctClientJoin: the product name, picked from the product catalogue); the order's date and
// completion date under the dispatch dictionary's captions, when it has them (stored as the
// captions of SERVER_DATE and ACCOMPLISH_DATE).
TFieldsDataArray AdjunctFindFields(TXBQuery& dispatchDictionary);
// What follows "XB_CLIENT_SERVER_TABLE B" in the part lines' statements: the order's client as C.
inline QString AdjunctClientJoin() {
    return QStringLiteral(" LEFT JOIN XB_CLIENT_TABLE C ON C.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID");
}

class TAdjunctServerSumForm : public TXBAnalyzeForm {
    Q_OBJECT
public:
    explicit TAdjunctServerSumForm(QWidget* owner = nullptr);
    ~TAdjunctServerSumForm() override;

    TXBQuery* QyTypeSum;
    TXBDataSource* DSTypeSum;
    TXBNDBGrid* DBGrid2; // by name, over Query
    TXBQuery* QyFieldName;
    QRadioButton* RadioButton3; // "按配件类别汇总"
    QRadioButton* RadioButton4; // "按配件名称汇总"
    QToolButton* SpeedButton4;  // "配件明细资料"
    TFieldsDataArray TypeFieldsArray;
    TFieldsDataArray FindFieldsArray;

    bool ByType() const;
    // "配件明细资料": the part lines of the current row.
    void SpeedButton4Click();
    void button_printClick(QObject* Sender);

protected:
    void RunStatistic() override;
    void OpeningFindCancelled() override;
    void FindChanged() override;
    // Only the by-name grouping sorts.
    bool FindResetsOrder() const override { return !ByType(); }

private:
    void byType();
    void byName();

    struct Private;
    std::unique_ptr<Private> d;
};
