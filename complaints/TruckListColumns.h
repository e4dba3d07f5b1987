#pragma once
// The complaint lists' columns as the browse window, the list of one client's complaints and the
// read-only list build them from the complaint field dictionary: the query's fields and their
// order, the descriptors shared by the query, the grid and the find dialog, the print fields and
// the sort choices; the row colours of unaudited complaints; the find pop-ups. Writes the caption
// variables of the complaint columns as it goes.
#include "core/QueryDescriptors.h"
#include "reports/PrintFields.h"

#include <QColor>
#include <QStringList>
#include <optional>

class TDataSet;
class TFindFormDialog;
class TXBNDBGrid;
class TXBQuery;

enum class TTruckListKind {
    Browse,       // all complaints under the region tree: the client's key columns shown and printed
    ClientTrucks, // one client's complaints: the client's columns hidden, the number counted
    ShowOnly      // the read-only list behind a statistics row
};

struct TTruckListColumns {
    TFieldsDataArray Fields;
    TPrintFieldsArray PrintFields;
    // Parallel: the sort choices' captions and what they order by ("A.TRUCK_DATE", "TRUCK_ID").
    QStringList SortCaptions;
    QStringList SortColumns;
    // The caption of the number when the dictionary has a row for it.
    QString NumberCaption;
};

// The order when none was chosen: number then date, the read-only list date then number.
QString TruckListDefaultOrder(TTruckListKind kind);
// The statement of the list, before its conditions and order.
QString TruckListSelectSql(TTruckListKind kind);

// Declares the list's fields on a closed query, once, in the list's order (STATUS first): the
// complaint table's and the joined client columns of the kind, the two date-and-time texts (the
// date, `separator`, the time) and the looked-up region name.
void DeclareTruckListFields(TXBQuery& query, TTruckListKind kind, TDataSet* regions,
                            const QString& separator);
// Closes the query, hides every field but STATUS, puts the dictionary's columns after it in
// FIELD_ORDER order and shows the number, STATUS and the stamp columns whatever the dictionary
// says.
void OrderTruckListFields(TXBQuery& query, TDataSet* dictionary);
// The descriptors, print fields and sort choices from the dictionary (rows read first to last). A
// row naming no field of the list is left out (its name never reaches a statement). Without rows
// only the status column is described.
TTruckListColumns BuildTruckListColumns(TTruckListKind kind, TDataSet* dictionary, const TXBQuery& query);

// The colours of a row of `status`: background and font of an unselected cell, or the font of a
// selected one; none where the row keeps the grid's colours.
struct TTruckRowColours {
    std::optional<QColor> Background;
    QColor Font;
};
std::optional<TTruckRowColours> TruckRowColours(TTruckListKind kind, const QString& status, bool selected);
// The grid of a complaint list: the descriptors, one footer row, the per-user layout of
// `formName` in `layoutTable` with the column order, the row colours, and the right mouse button
// offering the default columns again.
void SetupTruckListGrid(TXBNDBGrid& grid, TFieldsDataArray* fields, TTruckListKind kind,
                        const QString& formName, const QString& layoutTable);
// The find dialog's pop-ups of the complaint columns: the value lists of TRUCK_TEXT_FIELD1 to 12
// and the telephone entry (client alias "B").
void InstallTruckFindPopups(TFindFormDialog& dialog);
