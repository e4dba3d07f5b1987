#pragma once
// "客户资料显示窗口": the call windows' read-only list of the clients of one call (the client the
// call names and those whose telephone numbers hold the calling number), with the buttons to a
// client's documents, pictures and dispatch orders. Only those and "关闭[F12]" show, so function
// keys change nothing; a double click on a row closes it.
#include "clients/ClientPickForm.h"

class TDataSet;

class TSelecShowClientForm : public TClientPickForm {
    Q_OBJECT
public:
    explicit TSelecShowClientForm(QWidget* owner = nullptr);
    ~TSelecShowClientForm() override;

    // The call log dataset whose current row is the call shown (PHONE_NUMBER, PHONE_DATE_TIME).
    TDataSet* CallQuery = nullptr;

protected:
    void ShowClients() override;
    TFindCondition ClientCondition() const override;
    QString ConditionLine() const override;
    // The orders of the client or of its telephone text, headed by the call.
    void OrdersRequest(TClientLinkedRequest& r) const override;

private:
    QString line;
};
