#pragma once
// "员工派工费用统计报表窗口": the staff lines of the orders of the selected region that meet the find
// condition, counted and their commission, travel money and total summed per employee (number
// and name as written on the lines), in one grouped statement. From a row the staff fee detail
// window lists the lines counted. A statistics list window opened by the main window and freed
// when it closes.
#include "reports/PrintFields.h"
#include "statistics/XBAnalyzeForm.h"

class QToolButton;

// The statement: staff lines counted and their money summed per employee number and name, under
// `where` (over C, the lines, A, their orders, and B, the orders' clients), then `order`.
QString StaffFeeStatisticSql(const QString& where, const QString& order);

class TSumClientServerEmployeeForm : public TXBAnalyzeForm {
    Q_OBJECT
public:
    explicit TSumClientServerEmployeeForm(QWidget* owner = nullptr);
    ~TSumClientServerEmployeeForm() override;

    TXBQuery* QyFieldName;
    QToolButton* SpeedButton2; // "相关派工单明细"
    TFieldsDataArray FindFieldsArray;
    TPrintFieldsArray PrintFields;
    // The region condition of the rows shown (over the client table B).
    TFindCondition ShownRegionCondition;

    void button_printClick(QObject* Sender);
    void SpeedButton2Click();

protected:
    void RunStatistic() override;
    void OpeningFindCancelled() override;
    void FindChanged() override { computedCode.clear(); }

private:
    void buildFindFields();

    QString computedCode;
};
