#pragma once
// The field dictionary of the dispatch orders.
#include "records/FieldDictionary.h"

inline const TFieldDictionaryKind ServerFieldDictionary{QStringLiteral("SYS_CLIENT_SERVER_FIELD_TABLE"),
                                                        QStringLiteral("XB_CLIENT_SERVER_TABLE")};
