#pragma once
// The client list's columns as the browse window and the client pickers build them from the client
// field dictionary: the descriptors shared by the query, the grid and the find dialog, the sort
// choices, and the order of the query's fields. Writes the caption variables of the client
// columns as it goes.
#include "clients/ClientTable.h"
#include "core/QueryDescriptors.h"
#include "reports/PrintFields.h"

#include <QStringList>

class QObject;
class TDataSet;
class TFindFormDialog;
class TQuery;
class TXBNDBGrid;
class TXBQuery;

enum class TClientGridKind { Browse, Picker };

struct TClientGridColumns {
    TFieldsDataArray Fields;
    // Parallel: the captions offered as sort choices and what they order by (ClientSortColumn).
    QStringList SortCaptions;
    QStringList SortColumns;
    // What the client list offers its report templates: the status ("D"), the dictionary's
    // columns and, with a dictionary, the audit and stamp columns ("M"), each for braces and
    // brackets alike.
    TPrintFieldsArray PrintFields;
    // What the related windows get: 76 entries, the first empty, then the dictionary's (or the
    // built-in) columns for braces only.
    TPrintFieldsArray LinkedPrintFields;
};

// The descriptors from the dictionary (its rows read first to last; null or empty gives the
// built-in list): the status column, the dictionary's columns, then the audit, stamp and key
// columns. The dictionary's column names are checked against the client table (a name the table
// does not have, looked-up names aside, is refused with a message and EAbort).
TClientGridColumns BuildClientGridColumns(TClientGridKind kind, TDataSet* dictionary);
// What a sort choice orders the client table by: the column, a looked-up name its key column.
// It is written "+COLUMN": the same order in the column's collation, but SQLite then sorts the
// rows found instead of walking a whole index of the table in order (with the GBK collation on
// the key that is several times slower than the sort).
QString ClientSortColumn(const QString& column);
// The order of a list without a chosen sort: by the client number.
inline const QString ClientDefaultOrder = QStringLiteral(" ORDER BY +CLIENT_ID");

// Declares the client query's fields (the client table's columns and the looked-up region and
// product-type names) on a closed query, once.
void DeclareClientQueryFields(TXBQuery& query, TDataSet* regions, TDataSet* productTypes);
// The client columns a list shows, in order, when the dictionary has no rows: number, name, first
// date, first two texts, note and the four stamps.
const QStringList& ClientDefaultColumns();
// Closes the query and puts the dictionary's columns in slot order: after STATUS in the browse
// window, before it in the pickers; the number, name and stamps are always shown.
void OrderClientQueryFields(TClientGridKind kind, TXBQuery& query, TDataSet* dictionary);

// Marks the birthday column's find kind: "BS" (the birthday picker) when on, "D" when off.
void SetBirthdayFindKind(TFieldsDataArray& fields, const QString& column, bool on);

// The grid of a client list: the descriptors, footers, the per-user layout of `formName` in
// `layoutTable`, the rows of `openStatus` painted light (the font light when selected), and the right
// mouse button offering the default columns again.
void SetupClientListGrid(TXBNDBGrid& grid, TFieldsDataArray* fields, const QString& formName,
                         const QString& layoutTable, const QString& openStatus = ClientUnverifiedStatus);
// The find dialog of a client list: "客户资料", all data offered, the program's colours, and the
// pop-ups of its columns: the telephone entry and the value lists of TEXT_FIELD1 to TEXT_FIELD9
// in every list; the browse window also picks the birthday, the product name and the model.
TFindFormDialog* NewClientFindDialog(QObject* owner, TClientGridKind kind);
// The pop-ups of a client list's find dialog made elsewhere.
void InstallClientFindPopups(TFindFormDialog& dialog, TClientGridKind kind);
// The product types the product-type names are looked up in; opened by OpenProductTypeLookup,
// which leaves it closed while the product-type table does not exist.
TQuery* NewProductTypeLookup(QObject* owner);
void OpenProductTypeLookup(TQuery& productTypes);
