/*
 * Reads, writes and deletes the contents of report templates, kept either as files in a folder or
 * as rows of a content table, and sets up the query that edits their titles. Each content function
 * asks the store's InFolder first, so a folder wins when both places are named. PRINT_ID ties the
 * two halves together: it is the title's key, the file's name and the content row's key. Deletion
 * is hooked into the title query's events, so removing a title there also removes its content.
 */
#include "reports/PrintTemplateStore.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "records/TableUpdateSql.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
const QString kDatabase = db::ServerDatabaseName;
const QString kPrintId = QStringLiteral("PRINT_ID");
} // namespace

// The configured directory comes first, then that of the registered database. With neither the
// result is empty, and a store given that as its TemplatePath does not count as a folder store.
QString TemplateFolder() {
    if (!DatabaseDirectory.isEmpty()) return DatabaseDirectory;
    const TDatabase* db = TDatabase::Find(kDatabase);
    return db ? db->Directory() : QString();
}

QString TTemplateStore::FileOf(const QString& printId) const {
    return QDir(TemplatePath).filePath(printId);
}

// A missing template is reported to the user and gives nullopt, while a file that exists but
// cannot be opened throws. An empty file is still a result, an empty array, so callers must test
// the optional and not the length.
std::optional<QByteArray> ReadTemplateContent(const TTemplateStore& store, const QString& printId) {
    if (store.InFolder()) {
        const QString path = store.FileOf(printId);
        QFile file(path);
        if (!file.exists()) {
            ShowInfoMessage(QStringLiteral("报表模版文件:") + QDir::toNativeSeparators(path) +
                            QStringLiteral("\r\n") + QStringLiteral("没有找到报表模版文件"));
            return std::nullopt;
        }
        if (!file.open(QIODevice::ReadOnly))
            throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
        return file.readAll();
    }
    // The table name has to be formatted into the text because SQL cannot bind identifiers; the ID
    // is bound as a value.
    const QVariant row =
        SelectRowValues(kDatabase,
                        FormatSql(QStringLiteral("SELECT PRINT_TABLE FROM %1 WHERE PRINT_ID = :PRINT_ID"),
                                  {store.TemplateTable}),
                        {{kPrintId, printId}});
    if (!row.isValid()) {
        ShowInfoMessage(QStringLiteral("数据库里没有找到报表模版文件"));
        return std::nullopt;
    }
    return row.toByteArray();
}

void WriteTemplateContent(const TTemplateStore& store, const QString& printId, const QByteArray& stream) {
    if (store.InFolder()) {
        // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
        // open, write or commit leaves the old template as it was.
        QSaveFile file(store.FileOf(printId));
        if (!file.open(QIODevice::WriteOnly) || file.write(stream) != stream.size() || !file.commit())
            throw EFOpenError(
                QStringLiteral("Cannot open file \"%1\". %2").arg(file.fileName(), file.errorString()));
        return;
    }
    TDatabase& db = TDatabase::Named(kDatabase);
    TTransaction transaction(db);
    const QVariantList values{QVariant(stream), QVariant(printId)};
    // An update that touches no row means the template is new, and the insert follows in the same
    // transaction. Both statements share one value list, so ?1 must stay the content and ?2 the
    // ID.
    if (db.Execute(FormatSql(QStringLiteral("UPDATE %1 SET PRINT_TABLE = ?1 WHERE PRINT_ID = ?2"),
                             {store.TemplateTable}),
                   values) == 0)
        db.Execute(FormatSql(QStringLiteral("INSERT INTO %1 (PRINT_TABLE, PRINT_ID) VALUES (?1, ?2)"),
                             {store.TemplateTable}),
                   values);
    transaction.Commit();
}

// The query is handed the addresses of the update object and the descriptor lists, so both must
// live as long as the query uses them. The lists are assigned or cleared before being extended, so
// a repeated call does not double their entries.
void SetupPrintTitleQuery(TXBQuery& query, TUpdateSQL& update, TPrintTitleDescriptors& d) {
    query.SetTableName(PrintTitleTable);
    SetTableUpdateSql(update, PrintTitleTable, {kPrintId});
    query.SetCachedUpdates(true);
    query.SetUpdateObject(&update);
    const QString C = QStringLiteral("C"), D = QStringLiteral("D");
    d.Fields = {
        FieldsDataOf(QStringLiteral("PRINT_NAME"), QStringLiteral("报表名称"), C, {}, true, true),
        FieldsDataOf(QStringLiteral("PRINT_INDEX"), QStringLiteral("PRINT_INDEX"), C, {}, false, true),
        FieldsDataOf(kPrintId, QStringLiteral("序号"), C, {}, false, true),
        FieldsDataOf(QStringLiteral("EDIT_NAME"), QStringLiteral("编辑人员"), C, {}, true, false),
        FieldsDataOf(QStringLiteral("EDIT_DATE"), QStringLiteral("编辑日期"), D, {}, true, false),
        FieldsDataOf(QStringLiteral("PRINT_TYPE"), QStringLiteral("PRINT_TYPE"), C, {}, false, true)};
    TCheckData unique;
    unique.Fields[0] = {kPrintId, kPrintId, {}, {}, C};
    unique.Message = QStringLiteral("报表模板记录编号重复");
    unique.KeyField = kPrintId;
    unique.SelectSql = QStringLiteral("SELECT PRINT_ID FROM SYS_PRINT_NAME_TABLE WHERE ");
    unique.MustBeNew = true;
    d.Checks = {unique};
    TInsertData id;
    id.FieldName = kPrintId;
    id.DisplayName = QStringLiteral("序号");
    id.Kind = QStringLiteral("T");
    id.Prefix = QStringLiteral("BX");
    d.Inserts = {id};
    d.Edits.clear();
    // Each stamp goes in for new and for edited titles alike. An empty user name or date is left
    // out altogether, so it does not overwrite a stored stamp with nothing.
    for (const auto& [column, value] :
         {std::pair{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}})
        if (!value.isEmpty()) {
            d.Inserts.push_back({column, {}, {}, 0, value, nullptr, QStringLiteral("A"), {}});
            d.Edits.push_back({column, value});
        }
    query.XBQuerySetFieldsData(&d.Fields);
    query.XBQuerySetCheckData(&d.Checks);
    query.XBQuerySetInsertData(&d.Inserts);
    query.XBQuerySetEditData(&d.Edits);
}

void InstallTemplateContentDeletion(TXBQuery& query, const TTemplateStore& store) {
    // Shared by both handlers: the ID is read while the row is still current, because after the
    // delete the query no longer stands on it.
    auto deleted = std::make_shared<QString>();
    query.BeforeDelete = [&query, store, deleted](TDataSet*) {
        *deleted = query.FieldByName(kPrintId)->AsString();
        if (store.InFolder() || store.TemplateTable.isEmpty()) return;
        try {
            TDatabase::Named(kDatabase).Execute(
                FormatSql(QStringLiteral("DELETE FROM %1 WHERE PRINT_ID = ?1"), {store.TemplateTable}),
                {*deleted});
        } catch (const std::exception&) {
            ShowInfoMessage(QStringLiteral("报表模板删除过程发生错误"));
            // Aborting in BeforeDelete stops the delete, so the title is not left without its
            // content.
            throw EAbort();
        }
    };
    query.AfterDelete = [store, deleted](TDataSet*) {
        // A removed file cannot be rolled back, so it goes only after the title's delete. The
        // check for an empty ID matters because FileOf would then name the folder itself.
        if (store.InFolder() && !deleted->isEmpty()) QFile::remove(store.FileOf(*deleted));
        deleted->clear();
    };
}
