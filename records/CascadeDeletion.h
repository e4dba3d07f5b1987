#pragma once
// What goes with a record when it is deleted: the rows of other tables that name it go in the
// same transaction as the record's own row; stored copies are removed once that transaction is
// committed. A window installs it on its query.
#include <QList>
#include <QString>
#include <functional>

class TXBQuery;

// What becomes of the stored copies of the attachment rows that go with the record.
enum class TOwnCopies { Stay, Removed };

// The rows of one table that belong to the record being deleted.
struct TOwnedRows {
    QString Table;
    QString FailureMessage; // shown when they cannot be deleted
    // Attachment tables: the record identifier that names a row's stored copy, and the title
    // column; a copy exists only for the rows whose title is not empty.
    QString FileIdColumn = {};
    QString FileTitleColumn = {};
    // Attachment tables: the owners' table. Rows whose owner is gone from it (left by deletions
    // elsewhere: a client's, old data's) keep their rows, but their stored copies go.
    QString OrphansOf = {};
    TOwnCopies OwnCopies = TOwnCopies::Stay;
    // Rows that belong to the record through rows of another table (a client's visits'
    // documents): their `ThroughColumn` is the `ThroughColumn` of a row of `ThroughTable` whose
    // owner column is the record's. Such an entry comes before the entry of `ThroughTable`.
    QString ThroughTable = {};
    QString ThroughColumn = {};
};

// Sets the query's BeforeDelete: `guard` (it may refuse: show its message and throw EAbort), then
// the owned rows of `rows()`, table by table, where `ownerColumn` equals the record's value (bound),
// on the query's connection inside the delete's transaction. A table that does not exist yet holds
// no rows. A failing table shows its message and aborts the whole delete: nothing is gone then.
// AfterDelete removes the stored copies of the orphaned rows, and those of the rows that went
// where their entry says `TOwnCopies::Removed`.
void InstallCascadeDeletion(TXBQuery& query, const QString& ownerColumn,
                            std::function<QList<TOwnedRows>()> rows,
                            std::function<void(const QString& ownerId)> guard = {});
