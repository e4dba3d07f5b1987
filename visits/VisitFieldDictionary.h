#pragma once
// The field dictionary of the return visits, and its designer.
#include "records/FieldDesign.h"
#include "records/FieldDictionary.h"

#include <QList>

inline const TFieldDictionaryKind DemandFieldDictionary{QStringLiteral("SYS_CLIENT_DEMAND_FIELD_TABLE"),
                                                        QStringLiteral("XB_CLIENT_DEMAND_TABLE")};

inline const QString DemandNumberField = QStringLiteral("DEMAND_ID");
inline const QString DemandNoteField = QStringLiteral("DEMAND_TEXT_NOTE");

// The six rows the return-visit windows write into an empty dictionary.
const QList<TFieldDictionaryRow>& DemandFieldDefaultRows();
// Writes the default rows when the return-visit dictionary has no row, all or none; true when it
// wrote them. Failures throw EDatabaseError.
bool SeedDemandFieldTable();

// The return-visit field designer: the number in slot 1, the grid slots 2 to 20 and the note row
// 21, laid out as the complaints' (ContactFieldDesign).
const TFieldDesign& DemandFieldDesign();

// The value table of DEMAND_TEXT_FIELD1 ... DEMAND_TEXT_FIELD12 ("XB_DEMAND_TEXT_FIELD1_TABLE",
// its value column named as the visit column); empty for any other column.
QString DemandValueTableOf(const QString& column);
// Stores a dictionary row's caption in the caption variables of its column: the visit's own
// columns in DemandFieldCaption, the client's number, name, contact, phone and address in
// ClientFieldCaption; any other name is ignored (DEMAND_ID among them: the lists store it).
void DemandCaptionRegister(const QString& fieldName, const QString& caption);
