#pragma once
// "售后服务派工单显示窗口": the orders behind the current row of a caller's dataset, read-only:
// the orders of one client (mode 0, the management window's "全部派工单据"), of the clients with
// one number and name (1), of a region and the regions below it (2) or of a product type and the
// types below it (3), the statistics' rows. A double click shows the order; the documents are
// shown read-only; the list prints; F3 is the administrator's field set-up. The caller sets the
// fields, shows it modally and frees it.
#include "dispatchviews/ServerOrderListForm.h"

class TSelectShowClientServerForm : public TServerOrderListForm {
    Q_OBJECT
public:
    explicit TSelectShowClientServerForm(QWidget* owner = nullptr);
    ~TSelectShowClientServerForm() override;

    int DrillDownMode = 0;
    QPushButton* button_File;

    void DBGridDblClick();
    void button_FileClick();
    void button_printClick(QObject* Sender);
    // "设置" (F3 only): the field set-up.
    void button_OkClick(QObject* Sender) override;

protected:
    QString HeaderLine() override;
    TFindCondition ListCondition() override;
    QString ListOrder() override { return ServerListDefaultOrder; }
};
