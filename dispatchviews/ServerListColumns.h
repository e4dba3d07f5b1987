#pragma once
// The order lists' columns as the dispatch management window, the list of one client's orders and
// the read-only drill-down list build them from the dispatch field dictionary: the query's fields
// and their order, the descriptors shared by the query, the grid and the find dialog, the print
// fields and the sort choices; the row colours by status; the find pop-ups; what goes with a
// deleted order. Writes the caption variables of the dispatch columns as it goes.
#include "core/QueryDescriptors.h"
#include "reports/PrintFields.h"

#include <QColor>
#include <QStringList>
#include <optional>

class TDataSet;
class TFindFormDialog;
class TSelectEmployeeForm;
class TXBNDBGrid;
class TXBQuery;
class QWidget;

enum class TServerListKind {
    Management,   // the management window: the client columns are found as it says
    ClientOrders, // one client's orders: the dictionary's find kinds kept
    DrillDown     // the read-only list: fixed status list, print fields for the detail list only
};

struct TServerListColumns {
    TFieldsDataArray Fields;
    TPrintFieldsArray PrintFields;
    // Parallel: the sort choices' captions and what they order by ("B.CLIENT_ID", "A.SERVER_DATE").
    QStringList SortCaptions;
    QStringList SortColumns;
};

// The default order of the lists.
inline const QString ServerListDefaultOrder = QStringLiteral(" ORDER BY A.SERVER_ID,A.SERVER_DATE");

// Declares the order list's fields on a closed query, once, in the list's order (STATUS first):
// the order table's and the joined client columns, the two date-and-time texts and the looked-up
// region and product-type names.
void DeclareServerListFields(TXBQuery& query, TDataSet* regions, TDataSet* productTypes);
// Closes the query, hides every field but STATUS, puts the dictionary's columns after it in
// FIELD_ORDER order and shows the order number, STATUS and the stamp columns whatever the
// dictionary says.
void OrderServerListFields(TXBQuery& query, TDataSet* dictionary);
// The descriptors, print fields and sort choices from the dictionary (rows read first to last).
// A row naming no field of the list is left out (its name never reaches a statement). Without
// rows only the status column is described.
TServerListColumns BuildServerListColumns(TServerListKind kind, TDataSet* dictionary, const TXBQuery& query);
// What a dictionary column sorts by: "B." for the client's columns, "A." for the order's, the
// date-and-time texts by their date columns.
QString ServerSortColumn(const QString& column);
// Stores a dictionary caption in ServerFieldCaption (the order's columns) or, for the product
// name and model, in ClientFieldCaption; other names are ignored.
void SetServerFieldCaption(const QString& column, const QString& caption, bool productCaptions = true);

// The colours of a row of `status`: background and font of an unselected cell, or the font of a
// selected one; none where the row keeps the grid's colours. The management window and one
// client's orders colour by the status table (ServerStatusNames and ServerStatusColors); the
// drill-down list by two fixed words.
struct TRowColours {
    std::optional<QColor> Background;
    QColor Font;
};
std::optional<TRowColours> ServerRowColours(TServerListKind kind, const QString& status, bool selected);
// The grid of an order list: the descriptors, one footer row, the per-user layout of `formName`
// in `layoutTable` with the column order, the row colours, and the right mouse button offering
// the default columns again.
void SetupServerListGrid(TXBNDBGrid& grid, TFieldsDataArray* fields, TServerListKind kind,
                         const QString& formName, const QString& layoutTable);
// The find dialog's pop-ups of the order columns: the telephone entry (client alias "B"), the
// value lists of SERVER_TEXT_FIELD1 to 12, the employee (the picker made in `employeePicker` on
// first use, owned by `owner`), the product name and model.
void InstallServerFindPopups(TFindFormDialog& dialog, TSelectEmployeeForm** employeePicker, QWidget* owner);

// The delete of an order takes its documents, staff and part lines in the delete's transaction,
// and the documents' stored copies after the commit; copies of document rows whose order is gone
// (left by older deletions) are removed before.
void InstallServerDeletion(TXBQuery& query);
