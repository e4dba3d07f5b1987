#pragma once
// Packs the tables of a database: gives the room of deleted rows back to the file system.
class TDatabase;

class TXBPackTable {
public:
    explicit TXBPackTable(TDatabase& database) : database(database) {}

    // Packs every table of the database (one VACUUM of the database file). Throws EDatabaseError
    // when the engine refuses, for example inside an open transaction.
    void PackAllTables();

private:
    TDatabase& database;
};
