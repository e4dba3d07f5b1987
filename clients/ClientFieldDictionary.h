#pragma once
// The client field dictionary SYS_CLIENT_FIELD_TABLE: its slots, the columns that can be placed,
// the default rows, and the caption variables of the client columns.
#include "records/FieldDesign.h"
#include "records/FieldDictionary.h"

#include <QList>
#include <QString>

inline const TFieldDictionaryKind ClientFieldDictionary{QStringLiteral("SYS_CLIENT_FIELD_TABLE"),
                                                        QStringLiteral("XB_CLIENT_TABLE")};

// Slots 1 to 20 form the grid of the record windows; the address and the note have rows of their
// own below it. Slots 22 to 25 are never used.
constexpr int ClientGridSlotCount = 20;
constexpr int ClientAddressSlot = 21;
constexpr int ClientNoteSlot = 26;
inline const QString ClientAddressField = QStringLiteral("CLIENT_ADD");
inline const QString ClientNoteField = QStringLiteral("TEXT_NOTE");

// One column the client designer can place (a client column, or the looked-up
// ENDPRODUCT_TYPE_NAME), with the values it writes for it.
using TClientFieldChoice = TFieldChoice;
// The 25 columns in the designer's order.
const QList<TClientFieldChoice>& ClientFieldChoices();
// The choice of a designer entry or of a column; null when none.
const TClientFieldChoice* FindClientFieldChoiceByCaption(const QString& caption);
const TClientFieldChoice* FindClientFieldChoiceByField(const QString& fieldName);

// The client field designer: 20 grid slots, the address row (button 21, FIELD_ORDER 21) and
// the note row (button 22, FIELD_ORDER 26).
const TFieldDesign& ClientFieldDesign();

// The eight rows the client windows write into an empty dictionary.
const QList<TFieldDictionaryRow>& ClientFieldDefaultRows();
// Writes the default rows when the client dictionary has no row; true when it wrote them.
bool SeedClientFieldTable();

// Writes `caption` into the ClientFieldCaption variable of `column`; any other name is ignored.
void StoreClientFieldCaption(const QString& column, const QString& caption);
// True for the client columns that have a caption variable.
bool HasClientFieldCaption(const QString& column);
// Stores the caption of every row of the client dictionary.
void LoadClientFieldCaptions();
// The caption a list gives a joined client column: its ClientFieldCaption, or the usual name while
// the client dictionary names the column not (never the column's own name); empty for columns
// without a usual name.
QString ClientColumnCaption(const QString& column);
