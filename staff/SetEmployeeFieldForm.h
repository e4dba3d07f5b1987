#pragma once
// "员工资料字段设置窗口": the field designer configured for the employee dictionary
// (EmployeeFieldDesign): the number and the name in slots 1 and 2, the free slots 3 to 20 and
// the note row 21. The three fixed slots can be given another caption; their rows keep their place.
#include "records/SetFieldForm.h"

class TSetEmployeeFieldForm : public TSetFieldForm {
    Q_OBJECT
public:
    explicit TSetEmployeeFieldForm(QWidget* owner = nullptr);

protected:
    TSelectFieldForm* CreateSlotDialog() override;
};
