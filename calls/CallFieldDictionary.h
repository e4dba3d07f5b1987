#pragma once
// The field dictionary of the calls.
#include "records/FieldDictionary.h"

inline const TFieldDictionaryKind PhoneFieldDictionary{QStringLiteral("SYS_CLIENT_PHONE_FIELD_TABLE"),
                                                       QStringLiteral("XB_CLIENT_PHONE_TABLE")};
