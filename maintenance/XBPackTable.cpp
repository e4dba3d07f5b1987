/*
 * Compacts the database through the caller's TDatabase reference.
 */
#include "maintenance/XBPackTable.h"

#include "platform/db/Database.h"

// VACUUM without a name covers every table.
void TXBPackTable::PackAllTables() {
    database.Execute(QStringLiteral("VACUUM"));
}
