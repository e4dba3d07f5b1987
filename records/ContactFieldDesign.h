#pragma once
// The field designer shared by the complaint and return-visit windows: the number in slot 1, the
// grid slots 2 to 20 and the note row 21.
#include "records/FieldDesign.h"

constexpr int ContactNumberSlot = 1;
constexpr int ContactNoteSlot = 21;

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
