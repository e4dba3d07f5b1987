#pragma once
// The return visits or the complaints of the current order of a dispatch list, in their windows of
// one order's records.
#include "reports/PrintFields.h"

class QAbstractButton;
class TDataSet;
class TXBChild;
class TXBQuery;

enum class TOrderLinked { Visits, Complaints };

// What the dispatch lists' visit and complaint buttons do: on an empty order list the kind's
// "没有…不能有<title>资料"; without the browse right of the kind's program its refusal; otherwise
// the list of the current order's records with that program's rights, shown modally while
// `button` is disabled. The list's step buttons move `orders`.
void ShowOrderLinkedRecords(TOrderLinked kind, TXBQuery* orders, TDataSet* regions,
                            const TPrintFieldsArray& orderPrintFields, QAbstractButton* button,
                            TXBChild* child);
