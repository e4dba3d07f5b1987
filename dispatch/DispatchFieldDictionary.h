#pragma once
// The field dictionary of the dispatch orders, SYS_CLIENT_SERVER_FIELD_TABLE: the default rows
// the order lists write into an empty dictionary, and the value tables of the generic text columns.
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
