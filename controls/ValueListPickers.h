#pragma once
// What the find dialogs' pop-up handlers call for a field whose value is picked: the value-list
// pickers (the values stored for a pick-list column, in the record pick dialog), the region
// picker, the telephone entry and the birthday. Each takes the value text the operator typed and
// the identifier (both in and out) and returns true when something was picked; on cancel, or when
// nothing matches, both stay as they were.
//
// A condition handed back as identifier holds "?" placeholders for the values it appends to
// `params`, in placeholder order (the find dialog numbers them); codes from the code trees are
// written into the text. All statements run on the connection "XBServerDataBase"; database errors
// pass to the caller.
#include "core/QueryDescriptors.h"

#include <QString>
#include <QVariantList>

class TCodeTreePickForm;

// The list picker: lists column `field` of `table` where it contains `value`, ordered by it, and
// lets the operator take one; on OK value := the chosen row's value and id := `identifier`. With
// no row: `emptyMessage` when given, else "不能找到符合查找条件的" + caption.
bool FindPickListValue(const QString& field, const QString& table, const QString& caption,
                       const QString& identifier, QString& value, QString& id,
                       const QString& emptyMessage = {});

// The pick-list text columns of each entity, by number (identifier "0"); a number the entity does
// not have picks nothing. Dispatch orders, visits, complaints and employees have 12, clients and
// calls 9.
bool FindPickTruckTextField(int n, QString& value, QString& id, const QString& caption);
bool FindPickDemandTextField(int n, QString& value, QString& id, const QString& caption);
bool FindPickClientTextField(int n, QString& value, QString& id, const QString& caption);
bool FindPickEmployeeTextField(int n, QString& value, QString& id, const QString& caption);
bool FindPickServerTextField(int n, QString& value, QString& id, const QString& caption);
bool FindPickPhoneTextField(int n, QString& value, QString& id, const QString& caption);
bool FindPickEndproductName(QString& value, QString& id, const QString& caption);
bool FindPickEndproductStandard(QString& value, QString& id, const QString& caption);
// Fixed captions and messages, identifier "G".
bool FindPickAwakeName(QString& value, QString& id);
bool FindPickAwakeResult(QString& value, QString& id);
bool FindPickAdjunctRepairDate(QString& value, QString& id);

// Shows the caller's region picker; on OK value := the region's name and id := the prefix
// condition of its code at the level of the chosen node.
bool FindPickRegionCondition(TCodeTreePickForm* picker, QString& value, QString& id,
                             const QString& alias = {});

// Shows the telephone entry window; on OK with n its trimmed number: value := n, id := a condition
// that CLIENT_PHONE_NEW holds n between blanks or at its end after a blank, its two patterns
// appended to `params`.
bool FindInputPhoneCondition(QString& value, QString& id, QVariantList& params, const QString& alias = {});

// Shows the date window; on OK dateText := the chosen date ("YYYY-MM-DD") and condition := the
// date column `column` (a column name; anything else is refused with EDatabaseError) has the
// chosen month and day, their numbers appended to `params`. `dialect` is the program's dialect.
bool BirthdayCondition(QString& dateText, QString& condition, QVariantList& params, const QString& column,
                       TSqlType dialect);
