#pragma once
// The table utility over SQLite: verifies one table with integrity_check, rebuilds a damaged table
// through a copy of the rows that can still be read, and packs the file. The repair window runs it
// table by table.
#include <QString>
#include <QStringList>
#include <vector>

class TDatabase;
struct sqlite3_value;

namespace db {

// What makes a table: its CREATE TABLE statement and those of its indexes, as the schema holds them.
struct TTableStructure {
    QString CreateSql;
    QStringList IndexSql;
};

class TTableUtility {
public:
    explicit TTableUtility(TDatabase& database) : database(database) {}

    // The problems integrity_check finds in the table and its indexes; empty when it is sound. A
    // table the engine cannot even check is damaged: the error's text is its problem.
    QStringList VerifyTable(const QString& table);
    // The statements of the table and its indexes; false when the schema does not hold them.
    bool ReadStructure(const QString& table, TTableStructure& structure);
    // Reads every row that can still be read (in the engine's order, in key order and backwards by
    // key, each as far as the damage lets it; a row read twice is kept once), then makes the table
    // again by its own statements in one transaction and writes those rows into it. The old table
    // leaves the schema without its pages being read; they stay unused until the file is packed,
    // and the file is marked as owing its pack in the same transaction. Returns the rows kept;
    // failures throw EDatabaseError and leave the table as it was.
    int RebuildTable(const QString& table, const TTableStructure& structure);
    // Packs the file (VACUUM): the room of removed tables and rows goes back to the file system,
    // and the mark of a rebuild goes.
    void PackDatabase();
    // Packs the file when a rebuild marked it and no pack followed (a repair cut off between the
    // two); true when it packed.
    bool PackIfOwed();

private:
    using TSalvagedRows = std::vector<std::vector<sqlite3_value*>>;
    void salvage(const QString& table, const QString& order, TSalvagedRows& rows);
    void removeTable(const QString& table);
    bool packOwed();

    TDatabase& database;
};

} // namespace db
