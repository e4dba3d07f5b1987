#pragma once
// Helpers shared by the files of TXBQuery (XBQuery*.cpp); not for other code.
#include "platform/db/Field.h"

#include <QString>
#include <QVariant>

class TDataSet;

namespace xbquery {

bool isEditing(const TDataSet* ds);
bool sameName(const QString& a, const QString& b);

// Shows the refusal and ends the operation silently (EAbort).
[[noreturn]] void refuse(const QString& message);

// Runs `body`; `after` runs when it returns and when it throws (and may throw itself).
template <class Body, class After> void thenAlways(Body body, After after) {
    try {
        body();
    } catch (...) {
        after();
        throw;
    }
    after();
}

// A typed value of a field text as a key or check compares it: null for the empty text, numbers
// and logical values as numbers, dates as dates, the rest (and what does not read) as text.
QVariant typedValue(const QString& text, TFieldType type);

} // namespace xbquery
