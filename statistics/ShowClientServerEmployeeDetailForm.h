#pragma once
// "员工派工明细记录显示窗口": the staff lines behind one row of the staff fee statistic, under the
// statistic's region and find conditions with their values, the employee compared null-safe, so
// the lines listed are exactly those counted. The step buttons walk the statistic's rows and
// list the next employee's lines; unaudited lines are drawn pink. Modal; its caller frees it.
#include "base/XBBasePopEditShowForm.h"
#include "controls/FindCondition.h"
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
    // The dispatch dictionary, open in FIELD_ORDER order: the order of the columns.
    TDataSet* ServerFieldQuery = nullptr;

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
    // Hides every field but STATUS, puts the dictionary's columns at their rows' places and shows
    // the order number, STATUS and the stamps.
    void OrderFields();
    void FormShow() override;
    void RecordMoved() override { LoadLines(); }
    // "前条" and "下条" load the employee they reach before they tell of an end.
    void button1_priorClick(QObject* Sender) override;
    void button1_nextClick(QObject* Sender) override;

private:
    void step(bool forward);
};
