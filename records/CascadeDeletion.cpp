/*
 * Hangs two handlers on a query so that deleting a record takes its dependent rows and stored
 * files with it. Before the delete an optional guard is asked, then the table entries are worked
 * through in the order given: identifiers of files to drop are read first, the rows deleted after.
 * Once the record has gone, the second handler removes the collected files. Both handlers share
 * one identifier list, which is filled after the last table succeeded.
 */
#include "records/CascadeDeletion.h"

#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "records/AttachmentFiles.h"

#include <QStringList>
#include <memory>

namespace {
// The condition of the owned rows, with one parameter for the owner's value.
QString ownedCondition(const TOwnedRows& rows, const QString& ownerColumn, const QString& parameter) {
    if (rows.ThroughTable.isEmpty()) return FormatSql(QStringLiteral("%1 = "), {ownerColumn}) + parameter;
    // With table VISITS and column VISIT_ID this gives VISIT_ID IN (SELECT VISIT_ID FROM VISITS
    // WHERE owner = ?). The subquery needs the linking rows to be there still, hence the order of
    // the entries.
    return FormatSql(QStringLiteral("%1 IN (SELECT %1 FROM %2 WHERE %3 = "),
                     {rows.ThroughColumn, rows.ThroughTable, ownerColumn}) +
           parameter + QLatin1Char(')');
}

// The copies of the record's own attachment rows.
QStringList attachedFiles(TXBQuery& query, const TOwnedRows& rows, const QString& ownerColumn,
                          const QString& owner) {
    QStringList ids;
    const std::unique_ptr<TQuery> q =
        OpenSql(query.DatabaseName(),
                FormatSql(QStringLiteral("SELECT %1 FROM %2 WHERE "), {rows.FileIdColumn, rows.Table}) +
                    ownedCondition(rows, ownerColumn, QStringLiteral(":OWNER")) +
                    FormatSql(QStringLiteral(" AND %1 <> ''"), {rows.FileTitleColumn}),
                {{QStringLiteral("OWNER"), owner}});
    for (q->First(); !q->Eof(); q->Next())
        ids << q->Fields(0)->AsString();
    return ids;
}
// The copies of attachment rows whose owner is no longer in `rows.OrphansOf`.
QStringList orphanedFiles(TXBQuery& query, const TOwnedRows& rows, const QString& ownerColumn,
                          const QString& owner) {
    QStringList ids;
    if (!query.Database().HasTable(rows.OrphansOf)) return ids;
    // The deleted record's rows are left out; whether their copies go is decided by OwnCopies
    // alone.
    const std::unique_ptr<TQuery> q =
        OpenSql(query.DatabaseName(),
                FormatSql(QStringLiteral(
                              "SELECT %1 FROM %2 WHERE %3 <> :OWNER AND NOT(%3 IN( SELECT %3 FROM %4)) AND "
                              "%5 <> ''"),
                          {rows.FileIdColumn, rows.Table, ownerColumn, rows.OrphansOf, rows.FileTitleColumn}),
                {{QStringLiteral("OWNER"), owner}});
    for (q->First(); !q->Eof(); q->Next())
        ids << q->Fields(0)->AsString();
    return ids;
}
} // namespace

void InstallCascadeDeletion(TXBQuery& query, const QString& ownerColumn,
                            std::function<QList<TOwnedRows>()> rows,
                            std::function<void(const QString& ownerId)> guard) {
    // Shared ownership keeps the list alive after this function returns, for as long as a handler
    // refers to it.
    auto files = std::make_shared<QStringList>();
    query.BeforeDelete = [&query, files, ownerColumn, rows = std::move(rows),
                          guard = std::move(guard)](TDataSet*) {
        // Drops identifiers left by an earlier delete that got past this handler but did not
        // complete; its rows still exist and need their files.
        files->clear();
        const QString owner = query.FieldByName(ownerColumn)->AsString();
        if (guard) guard(owner);
        QStringList gone;
        for (const TOwnedRows& table : rows()) {
            if (!query.Database().HasTable(table.Table) ||
                (!table.ThroughTable.isEmpty() && !query.Database().HasTable(table.ThroughTable)))
                continue;
            // Reads the identifiers before the DELETE below, which takes away the rows that hold
            // them.
            if (table.OwnCopies == TOwnCopies::Removed)
                gone += attachedFiles(query, table, ownerColumn, owner);
            if (!table.OrphansOf.isEmpty()) gone += orphanedFiles(query, table, ownerColumn, owner);
            try {
                query.Database().Execute(FormatSql(QStringLiteral("DELETE FROM %1 WHERE "), {table.Table}) +
                                             ownedCondition(table, ownerColumn, QStringLiteral("?")),
                                         {owner});
            } catch (const EDatabaseError&) {
                ShowInfoMessage(table.FailureMessage);
                throw EAbort();
            }
        }
        *files = gone;
    };
    query.AfterDelete = [files](TDataSet*) {
        for (const QString& id : *files)
            RemoveStoredAttachment(id);
        files->clear();
    };
}
