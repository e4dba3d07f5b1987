#pragma once
// The audit of an order, as every order window runs it: the status chooser over ServerStatusNames,
// then the status, the verifier's stamps and the recount of the client's completed orders in one
// transaction. A failure anywhere rolls it back and puts the order's row back as it was.
#include <QString>

class TXBQuery;

// The audit button of an order list or window over the current order of `orders` (a query with
// the order rules). `clientRow`, when given, is the caller's dataset whose current row is the
// order's client (a client list, or a call list carrying a copy of the client): it shows the new
// count too. Nothing happens on an empty list, for a cancelled chooser or for the order's own
// status. True when the audit was written.
bool AuditServerOrder(TXBQuery& orders, TXBQuery* clientRow);
// The audit to `status` without the chooser.
bool AuditServerOrderTo(TXBQuery& orders, const QString& status, TXBQuery* clientRow);
// Counts the client's orders whose status is "已完工" into XB_CLIENT_TABLE.SERVER_NUMBER (bound
// values), then into the rows that show it (the order's, and `clientRow`'s when given), without
// stamps or checks; false with "修改客户资料里的派工次数发生错误" when the client table refused it.
bool RecountClientServerNumber(TXBQuery& orders, TXBQuery* clientRow);
