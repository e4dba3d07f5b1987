#include "clients/ClientDeletion.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "records/AttachmentFiles.h"

#include <memory>

namespace {
const QString kDatabase = db::ServerDatabaseName;

// Tables of later subsystems may not exist yet: a table that is not there holds no rows.
bool hasTable(TXBQuery& query, const QString& table) {
    return query.Database().HasTable(table);
}

void deleteRows(TXBQuery& query, const QString& table, const QString& id, const QString& failure) {
    if (!hasTable(query, table)) return;
    try {
        query.Database().Execute(
            QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE CLIENT_RECORD_ID = ?"), {id});
    } catch (const EDatabaseError&) {
        ShowInfoMessage(failure);
        throw EAbort();
    }
}

QStringList attachedFiles(const QString& table, const QString& idColumn, const QString& title,
                          const QString& client) {
    QStringList ids;
    const std::unique_ptr<TQuery> q = OpenSql(
        kDatabase,
        QStringLiteral("SELECT %1 FROM %2 WHERE CLIENT_RECORD_ID = :CLIENT_RECORD_ID AND %3 IS NOT NULL")
            .arg(idColumn, table, title),
        {{QStringLiteral("CLIENT_RECORD_ID"), client}});
    for (q->First(); !q->Eof(); q->Next())
        ids << q->Fields(0)->AsString();
    return ids;
}
} // namespace

void InstallClientDeletion(TXBQuery& query) {
    auto files = std::make_shared<QStringList>();
    query.BeforeDelete = [&query, files](TDataSet*) {
        files->clear();
        const QString id = query.FieldByName(QStringLiteral("CLIENT_RECORD_ID"))->AsString();
        if (hasTable(query, QStringLiteral("XB_CLIENT_SERVER_TABLE")) &&
            SelectNumber(kDatabase,
                         QStringLiteral("SELECT Count(CLIENT_RECORD_ID) FROM XB_CLIENT_SERVER_TABLE WHERE "
                                        "CLIENT_RECORD_ID = :CLIENT_RECORD_ID"),
                         {{QStringLiteral("CLIENT_RECORD_ID"), id}}) > 0) {
            ShowInfoMessage(QStringLiteral("有该客户的售后派工记录，该客户不能删除"));
            throw EAbort();
        }
        deleteRows(query, QStringLiteral("XB_CLIENT_DEMAND_TABLE"), id,
                   QStringLiteral("该客户的") + DemandTitle + QStringLiteral("资料删除过程发生错误"));
        deleteRows(query, QStringLiteral("XB_CLIENT_TRUCK_TABLE"), id,
                   QStringLiteral("该客户的") + TruckTitle + QStringLiteral("资料删除过程发生错误"));
        deleteRows(query, QStringLiteral("XB_CLIENT_ADJUNCT_TABLE"), id,
                   QStringLiteral("该客户的产品配件资料删除过程发生错误"));
        const QStringList documents =
            attachedFiles(QStringLiteral("XB_CLIENT_MASTER_FILE_TABLE"), QStringLiteral("FILE_RECORD_ID"),
                          QStringLiteral("FILE_TITLE_NAME"), id);
        deleteRows(query, QStringLiteral("XB_CLIENT_MASTER_FILE_TABLE"), id,
                   QStringLiteral("该客户电子文档记录删除过程发生错误"));
        const QStringList pictures =
            attachedFiles(QStringLiteral("XB_CLIENT_MASTER_PICTURE_TABLE"),
                          QStringLiteral("PICTURE_RECORD_ID"), QStringLiteral("PICTURE_TITLE_NAME"), id);
        deleteRows(query, QStringLiteral("XB_CLIENT_MASTER_PICTURE_TABLE"), id,
                   QStringLiteral("该客户图片文件记录删除过程发生错误"));
        deleteRows(query, QStringLiteral("XB_CLIENT_AWAKE_TABLE"), id,
                   QStringLiteral("该客户的事务提醒记录删除过程发生错误"));
        *files = documents + pictures;
    };
    query.AfterDelete = [files](TDataSet*) {
        for (const QString& id : *files)
            RemoveStoredAttachment(id);
        files->clear();
    };
}
