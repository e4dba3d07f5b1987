#pragma once
// The field dictionary of the return visits.
#include "records/FieldDictionary.h"

inline const TFieldDictionaryKind DemandFieldDictionary{QStringLiteral("SYS_CLIENT_DEMAND_FIELD_TABLE"),
                                                        QStringLiteral("XB_CLIENT_DEMAND_TABLE")};
