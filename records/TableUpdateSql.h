#pragma once
// The insert, modify and delete statements of a window's update object, made from the columns of
// its table: every column written from the namesake field, rows found by their old key values
// (":OLD_<column>"). The table and key names are the window's own identifiers.
#include <QString>
#include <QStringList>

class TUpdateSQL;

// Fills `update` for `table` on the connection XBServerDataBase, writing every column but those
// in `unwritten`; throws EDatabaseError when the table does not exist.
void SetTableUpdateSql(TUpdateSQL& update, const QString& table, const QStringList& keyColumns,
                       const QStringList& unwritten = {});
