#pragma once
// Text in code page 936 (GBK), the 8-bit text of the old tables: byte counts, widths and sort order.
// A character GBK does not have counts as '?', one byte.
#include <QByteArray>
#include <QString>

struct sqlite3;

namespace db {

QByteArray toGbk(const QString& text);
QString fromGbk(const QByteArray& bytes);

// Number of GBK bytes of the text: a Chinese character counts two, ASCII one.
int gbkLength(const QString& text);

// The longest head of the text that fits in `width` GBK bytes, never splitting a character.
QString cutToGbkWidth(const QString& text, int width);

// Orders texts by their GBK byte codes; a total order that is 0 only for identical texts.
int gbkCompare(const QString& a, const QString& b);

// Registers gbkCompare as the collation "GBK" on the connection.
void registerGbkCollation(sqlite3* db);

} // namespace db
