#pragma once
// What a start settles in the database folder, the attachment folder and the backup folder after
// a kill, once it knows no other copy runs on the database.
class TDatabase;

enum class TDatabaseStart {
    Present, // the database file is there
    New,     // there is none and nothing could stand in for it: the connection makes a new one
    End      // the program ends (the operator declined the copy offered, or it could not be used)
};

// Before the connection opens: finishes or undoes the restores cut off beside the database
// folder and tells what was done. When the database file is missing while a copy kept by a
// restore is there, says so and offers that copy.
TDatabaseStart PrepareDatabaseFiles(const TDatabase& database);
// Once the connection is open on a database that was there: removes the stored attachment copies
// no row names and the temporary files of killed backups, and packs a file whose repair was cut
// off before its pack.
void RemoveLeftoverFiles(TDatabase& database);
