#pragma once
// The field dictionary of the complaints, and its designer.
#include "records/FieldDesign.h"
#include "records/FieldDictionary.h"

inline const TFieldDictionaryKind TruckFieldDictionary{QStringLiteral("SYS_CLIENT_TRUCK_FIELD_TABLE"),
                                                       QStringLiteral("XB_CLIENT_TRUCK_TABLE")};

// The complaint number's slot and the note row of the complaint windows.
constexpr int TruckNumberSlot = 1;
constexpr int TruckNoteSlot = 21;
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

// What the complaint and return-visit designers differ by: their dictionary, the prefix of their
// numbered columns, the two date-and-time columns, the number and note columns, the captions the
// number and the start time propose, slot 3's proposal over a filled dictionary, the hint, the
// module whose title the window renames and where the date-and-time columns may stand. Both lay out 20 grid
// slots (slot 1 the number's) and the note row 21.
struct TContactFieldNames {
    TFieldDictionaryKind Dictionary;
    QString FormName;
    QString Prefix;
    QString StartColumn;
    QString FinishColumn;
    QString NumberColumn;
    QString NoteColumn;
    QString NumberCaption;
    QString StartCaption;
    QString ThirdProposal;
    QString ThirdCaption;
    QString Hint;
    TFieldDesignTitle Title = TFieldDesignTitle::None;
    // The two date-and-time columns may stand in slot 1 too.
    bool DateTimesInSlotOne = false;
};
TFieldDesign ContactFieldDesign(const TContactFieldNames& names);
