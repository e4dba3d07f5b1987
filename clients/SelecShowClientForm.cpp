/*
 * Narrows the client pick window to a viewer by hiding its editing, finding, printing and
 * confirming buttons. Each showing first composes the find line and then opens the query. The
 * call's number and time replace that line while a call is known, and they also head the request
 * for a client's orders.
 */
#include "clients/SelecShowClientForm.h"

#include "clients/ClientOpeners.h"
#include "core/XBQuery.h"
#include "platform/db/DataSet.h"

#include <QPushButton>

TSelecShowClientForm::TSelecShowClientForm(QWidget* owner) : TClientPickForm(Kind::Show, owner) {
    setObjectName(QStringLiteral("SelecShowClientForm"));
    setWindowTitle(QStringLiteral("客户资料显示窗口"));
    for (QPushButton* b : {button_add, button_edit, button_delete, button_save, button_cancel, button_find,
                           Button_Print, button_Ok, button_Check})
        b->setVisible(false);
}

TSelecShowClientForm::~TSelecShowClientForm() = default;

void TSelecShowClientForm::ShowClients() {
    TClientPickForm::ShowClients();
    line = QStringLiteral("查找条件：") + FindText;
    // When this find applies, the line is taken again from FindText, because the copy made above
    // predates it.
    if (findWhenUnlimited(QStringLiteral("查找条件："))) line = FindText;
    OpenClientQuery();
}

// The find condition, within the call's clients when both are set.
TFindCondition TSelecShowClientForm::ClientCondition() const {
    if (FindCondition.IsEmpty()) return PhoneCondition;
    // The parentheses keep an OR inside either part from escaping the AND: "a OR b" and "c OR d"
    // give "(a OR b) AND (c OR d)".
    TFindCondition c{
        QStringLiteral("(") + FindCondition.Text + QStringLiteral(")"), FindCondition.Params, {}};
    if (!PhoneCondition.IsEmpty())
        c.Append({QStringLiteral(" AND (") + PhoneCondition.Text + QStringLiteral(")"),
                  PhoneCondition.Params,
                  {}});
    return c;
}

namespace {
// Yields an empty text for a null or closed dataset or an absent column, so callers can pass
// CallQuery unchecked.
QString fieldText(const TDataSet* ds, const char* column) {
    const TField* field = ds && ds->Active() ? ds->FindField(QLatin1String(column)) : nullptr;
    return field ? field->AsString() : QString();
}
} // namespace

QString TSelecShowClientForm::ConditionLine() const {
    if (PhoneNumber.isEmpty() || !CallQuery || !CallQuery->Active()) return line;
    return QStringLiteral("来电号码:") + fieldText(CallQuery, "PHONE_NUMBER") +
           QStringLiteral("  来电时间:") + fieldText(CallQuery, "PHONE_DATE_TIME");
}

void TSelecShowClientForm::OrdersRequest(TClientLinkedRequest& r) const {
    r.OrderCondition = ClientOrPhoneCondition(fieldText(Query, "CLIENT_RECORD_ID"),
                                              fieldText(Query, "CLIENT_PHONE"), QStringLiteral("A."));
    r.CallerPhone = PhoneNumber;
    r.CallTime = fieldText(CallQuery, "PHONE_DATE_TIME");
}
