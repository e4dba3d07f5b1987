#pragma once
// The field dictionary of the complaints.
#include "records/FieldDictionary.h"

inline const TFieldDictionaryKind TruckFieldDictionary{QStringLiteral("SYS_CLIENT_TRUCK_FIELD_TABLE"),
                                                       QStringLiteral("XB_CLIENT_TRUCK_TABLE")};
