#pragma once
// "售后配件更换数据查询窗口": the part lines of the orders, of the selected part type and every type
// below it, that meet the find condition, with their order's number and dates and footer totals;
// from a line the operator opens its client or its order. A statistics list window opened by the main window
// and freed when it closes.
#include "reports/PrintFields.h"
#include "statistics/XBAnalyzeForm.h"

class QToolButton;
class TQuery;

class TAdjunctServerQueryForm : public TXBAnalyzeForm {
    Q_OBJECT
public:
    explicit TAdjunctServerQueryForm(QWidget* owner = nullptr);
    ~TAdjunctServerQueryForm() override;

    TXBQuery* QyServerFieldName;
    TXBQuery* QyClientFieldName;
    TQuery* QyAdjunctType;
    QToolButton* SpeedButton3; // "相关客户资料"
    QToolButton* SpeedButton4; // "相关派工单资料"
    TFieldsDataArray FindFieldsArray;
    QStringList SortCaptions;
    QStringList SortFields;
    TPrintFieldsArray PrintFields;

    void button_printClick(QObject* Sender);
    void SpeedButton3Click();
    // The order display of the current line's order.
    void SpeedButton4Click();

protected:
    void RunStatistic() override;
    void OpeningFindCancelled() override;
    void FindChanged() override;
    // The sort chosen stays for the window's life.
    bool FindResetsOrder() const override { return false; }

private:
    QString listedCode = QStringLiteral("-");
    bool cancelledOpening = false;
};
