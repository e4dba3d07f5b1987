#pragma once
// The field dictionary of the dispatch orders, SYS_CLIENT_SERVER_FIELD_TABLE: the default rows
// the order lists write into an empty dictionary, and the value tables of the generic text columns.
#include "records/FieldDesign.h"
#include "records/FieldDictionary.h"

#include <QList>
#include <QString>

inline const TFieldDictionaryKind ServerFieldDictionary{QStringLiteral("SYS_CLIENT_SERVER_FIELD_TABLE"),
                                                        QStringLiteral("XB_CLIENT_SERVER_TABLE")};

// The 15 rows the order lists write into an empty dictionary.
const QList<TFieldDictionaryRow>& ServerFieldDefaultRows();
// Writes the default rows when the dispatch dictionary has no row, all or none; true when it
// wrote them. Failures throw EDatabaseError.
bool SeedServerFieldTable();

// The value table of SERVER_TEXT_FIELD1 ... SERVER_TEXT_FIELD12 ("XB_SERVER_TEXT_FIELD1_TABLE",
// its value column named as the order column); empty for any other column.
QString ServerValueTableOf(const QString& column);

// The order number's slot and the note row of the order windows.
constexpr int ServerNumberSlot = 1;
constexpr int ServerNoteSlot = 29;
inline const QString ServerNumberField = QStringLiteral("SERVER_ID");
inline const QString ServerNoteField = QStringLiteral("SERVER_TEXT_NOTE");

// The 34 columns the dispatch designer offers, in its order.
const QList<TFieldChoice>& ServerFieldChoices();
// The dispatch field designer: the grid slots 1 to 28 (slot 1 the order number's) and the note
// row 29. Its grid slots propose their columns while the dictionary has rows.
const TFieldDesign& ServerFieldDesign();
