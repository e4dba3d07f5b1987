#pragma once
// The field dictionary of the complaints, and its designer.
#include "records/ContactFieldDesign.h"
#include "records/FieldDictionary.h"

inline const TFieldDictionaryKind TruckFieldDictionary{QStringLiteral("SYS_CLIENT_TRUCK_FIELD_TABLE"),
                                                       QStringLiteral("XB_CLIENT_TRUCK_TABLE")};

// The complaint number's slot and the note row of the complaint windows.
constexpr int TruckNumberSlot = ContactNumberSlot;
constexpr int TruckNoteSlot = ContactNoteSlot;
inline const QString TruckNumberField = QStringLiteral("TRUCK_ID");
inline const QString TruckNoteField = QStringLiteral("TRUCK_TEXT_NOTE");

// The five rows the complaint windows write into an empty dictionary.
const QList<TFieldDictionaryRow>& TruckFieldDefaultRows();
// Writes the default rows when the complaint dictionary has no row, all or none; true when it
// wrote them. Failures throw EDatabaseError.
bool SeedTruckFieldTable();

// The 22 columns the complaint designer offers, in its order.
const QList<TFieldChoice>& TruckFieldChoices();
// The complaint field designer: the number in slot 1, the grid slots 2 to 20 and the note row 21.
const TFieldDesign& TruckFieldDesign();
