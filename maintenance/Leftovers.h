#pragma once
// What a restore or a backup killed part-way leaves behind, and how the next start settles it
// (after the single-instance check, before the connection opens).
#include <QString>
#include <QStringList>

class TDatabase;

struct TDatabaseLeftovers {
    int Finished = 0;      // restores cut off after their commit began, now finished
    int Undone = 0;        // restores cut off while undoing, now undone
    QStringList Unsettled; // staging folders that could not be settled, kept
    QStringList StandIns;  // copies of the database that can take a missing one's place
};

// Settles the restores cut off beside the database folder and lists the database copies there
// (the one the last restore replaced first, then those of unsettled staging folders).
TDatabaseLeftovers SettleDatabaseFolder(const TDatabase& database);
// Where a restore keeps the database it replaced: Data/XBServerDataBase.before-restore.db.
QString KeptDatabaseCopy(const TDatabase& database);
// Copies `from` over `to`; `to` changes only once the copy is complete.
bool CopyFileOver(const QString& from, const QString& to);
// Removes the temporary files of killed backups: the unfinished archives and document copies in
// the backup folder, the unfinished copy of the replaced database in the database folder.
void RemoveBackupTemporaries(const TDatabase& database);
// A document copy of a backup: `documents` is copied to a new folder beside `copyName`, which
// takes that name once complete (an earlier copy of the name is replaced then).
bool CopyDocumentsAs(const QString& documents, const QString& copyName);
