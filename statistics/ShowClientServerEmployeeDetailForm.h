#pragma once
// "员工派工明细记录显示窗口": the staff lines behind one row of the staff fee statistic, under the
// statistic's region and find conditions with their values, the employee compared null-safe, so
// the lines listed are exactly those counted. The step buttons walk the statistic's rows and
// list the next employee's lines; unaudited lines are drawn pink. Modal; its caller frees it.
#include "controls/FindCondition.h"
#include "base/XBBasePopEditShowForm.h"
#include "reports/PrintFields.h"

class QLabel;
class TXBNDBGrid;

class TShowClientServerEmployeeDetailForm : public TXBBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TShowClientServerEmployeeDetailForm(QWidget* owner = nullptr);
    ~TShowClientServerEmployeeDetailForm() override;

    // Set by the statistics window before showing; EditDataSet is its statistic.
    TFindCondition FindCondition;
    TFindCondition RegionCondition;

    TXBQuery* QyData;
    TXBDataSource* DSData;
    TXBNDBGrid* DBGrid;
    QLabel* Label24;
    TFieldsDataArray FieldsArray;
    TPrintFieldsArray PrintFields;

    void Button_PrintClick(QObject* Sender);
    // "相关派工单": the order of the current line.
    void button_OkClick(QObject* Sender) override;
    // Lists the lines of the statistic's current employee.
    void LoadLines();

protected:
    void FormShow() override;
    void RecordMoved() override { LoadLines(); }
};
