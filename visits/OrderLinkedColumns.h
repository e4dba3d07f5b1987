#pragma once
// What the lists of an order's return visits and complaints share: the order's columns taken
// from the caller's current order, the caller's columns that lead their print fields, and the
// places of their buttons.
#include "reports/SelectPrintTableForm.h"

#include <QList>
#include <QStringList>
#include <functional>

class QWidget;
class TDBGridEh;
class TDataSet;
class TXBQuery;

// Declares on a closed query, once, the order's columns as calculated texts of the current row
// of `orders()` (asked at each calculation): SERVER_ID, SERVER_DATE, SERVER_TIME, ACCOMPLISH_DATE,
// ACCOMPLISH_TIME, and SERVER_DATE_TIME and ACCOMPLISH_DATE_TIME (the date, a blank, the time).
void DeclareOrderLinkedFields(TXBQuery& query, std::function<const TDataSet*()> orders);

// The entries of the caller's print fields, among its first `walked` (all when negative), whose
// column is one of `columns`, in the caller's order, at most `most` of them (no limit when
// negative): offered as detail fields in both lists, captioned by the caption variables (the
// order's by ServerFieldCaption, "销售日期" for SELL_DATE, the client's by ClientFieldCaption),
// the caller's caption where the variable is empty.
TPrintFieldsArray LinkedPrintFields(const TPrintFieldsArray& caller, const QStringList& columns, int walked,
                                    int most = -1);
// The order columns the lists of an order print before their own.
const QStringList& OrderLinkedPrintColumns();

// The print choice of an order's list: `printed` offered to the master-detail templates of the
// print key, the list printed and exported to Excel as "<title>报表".
TPrintChoice OrderLinkedPrintChoice(TDataSet* list, const TPrintFieldsArray& printed, const QString& title);

// Places 76 × 27 buttons of a list's button panel side by side, the first at `left`, `top` from
// the top.
void PlaceLinkedButtonRow(const QList<QWidget*>& buttons, int left, int top);

// The colours of the lists beside an order and of one client's complaints: the grid's rows
// aquamarine, its even rows `evenRows`, the fixed cells sky blue, the footer light yellow; the
// header panel teal and the busy panel (when there is one) light blue.
void SetLinkedListColours(TDBGridEh& grid, QWidget* headerPanel, QWidget* busyPanel, quint32 evenRows);
constexpr quint32 LinkedListRowColour = 0x00E0FC98;
