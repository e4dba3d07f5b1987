#pragma once
// "售后服务派工单字段设置窗口": the field designer configured for the dispatch dictionary
// (ServerFieldDesign): the order number in slot 1, the grid slots 2 to 28 and the note row 29.
#include "records/SetFieldForm.h"

class TSetClientServerFieldForm : public TSetFieldForm {
    Q_OBJECT
public:
    explicit TSetClientServerFieldForm(QWidget* owner = nullptr);

protected:
    TSelectFieldForm* CreateSlotDialog() override;
};
