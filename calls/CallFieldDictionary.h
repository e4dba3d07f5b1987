#pragma once
// The field dictionary of the calls, and its designer.
#include "records/FieldDesign.h"
#include "records/FieldDictionary.h"

inline const TFieldDictionaryKind PhoneFieldDictionary{QStringLiteral("SYS_CLIENT_PHONE_FIELD_TABLE"),
                                                       QStringLiteral("XB_CLIENT_PHONE_TABLE")};

// The nine rows the call windows write into an empty dictionary.
const QList<TFieldDictionaryRow>& PhoneFieldDefaultRows();
// Writes the default rows when the call dictionary has no row, all or none; true when it wrote
// them. Failures throw EDatabaseError.
bool SeedPhoneFieldTable();

// The 25 columns the call designer offers, in its order.
const QList<TFieldChoice>& PhoneFieldChoices();
// The call field designer: the client designer's slots (20 free grid slots, the address row 21
// and the note row 26 on button 22) over the call dictionary, whose client columns are picked.
const TFieldDesign& PhoneFieldDesign();
