#include "clients/ClientDeletion.h"

#include "clients/ClientTable.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "records/CascadeDeletion.h"

void InstallClientDeletion(TXBQuery& query) {
    // The module titles may be renamed while the window is open: the messages are made at the
    // delete.
    // The copies of document and picture rows whose client went before go; their rows stay, and
    // so do the copies of the client's own rows.
    auto rows = [] {
        return QList<TOwnedRows>{
            // The documents of the client's visits and complaints, rows and copies, before them.
            {QStringLiteral("XB_DEMAND_MASTER_FILE_TABLE"),
             QStringLiteral("该客户的") + DemandTitle + QStringLiteral("电子文档记录删除过程发生错误"),
             QStringLiteral("FILE_RECORD_ID"),
             QStringLiteral("FILE_TITLE_NAME"),
             {},
             TOwnCopies::Removed,
             QStringLiteral("XB_CLIENT_DEMAND_TABLE"),
             QStringLiteral("DEMAND_RECORD_ID")},
            {QStringLiteral("XB_CLIENT_DEMAND_TABLE"),
             QStringLiteral("该客户的") + DemandTitle + QStringLiteral("资料删除过程发生错误")},
            {QStringLiteral("XB_TRUCK_MASTER_FILE_TABLE"),
             QStringLiteral("该客户的") + TruckTitle + QStringLiteral("资料删除过程发生错误"),
             QStringLiteral("FILE_RECORD_ID"),
             QStringLiteral("FILE_TITLE_NAME"),
             {},
             TOwnCopies::Removed,
             QStringLiteral("XB_CLIENT_TRUCK_TABLE"),
             QStringLiteral("TRUCK_RECORD_ID")},
            {QStringLiteral("XB_CLIENT_TRUCK_TABLE"),
             QStringLiteral("该客户的") + TruckTitle + QStringLiteral("资料删除过程发生错误")},
            {QStringLiteral("XB_CLIENT_ADJUNCT_TABLE"),
             QStringLiteral("该客户的产品配件资料删除过程发生错误")},
            {QStringLiteral("XB_CLIENT_MASTER_FILE_TABLE"),
             QStringLiteral("该客户电子文档记录删除过程发生错误"), QStringLiteral("FILE_RECORD_ID"),
             QStringLiteral("FILE_TITLE_NAME"), ClientTableName},
            {QStringLiteral("XB_CLIENT_MASTER_PICTURE_TABLE"),
             QStringLiteral("该客户图片文件记录删除过程发生错误"), QStringLiteral("PICTURE_RECORD_ID"),
             QStringLiteral("PICTURE_TITLE_NAME"), ClientTableName},
            {QStringLiteral("XB_CLIENT_AWAKE_TABLE"),
             QStringLiteral("该客户的事务提醒记录删除过程发生错误")}};
    };
    // Dispatch orders keep their client.
    auto guard = [&query](const QString& client) {
        if (query.Database().HasTable(QStringLiteral("XB_CLIENT_SERVER_TABLE")) &&
            SelectNumber(db::ServerDatabaseName,
                         QStringLiteral("SELECT Count(CLIENT_RECORD_ID) FROM XB_CLIENT_SERVER_TABLE WHERE "
                                        "CLIENT_RECORD_ID = :CLIENT_RECORD_ID"),
                         {{QStringLiteral("CLIENT_RECORD_ID"), client}}) > 0) {
            ShowInfoMessage(QStringLiteral("有该客户的售后派工记录，该客户不能删除"));
            throw EAbort();
        }
    };
    InstallCascadeDeletion(query, QStringLiteral("CLIENT_RECORD_ID"), rows, guard);
}
