/*
 * Puts the database folder in order around the opening of the connection. PrepareDatabaseFiles
 * works before it, reports interrupted restores and decides whether to go on with a file, with a
 * new database or not at all; RemoveLeftoverFiles then needs the opened database to clear what was
 * left behind.
 */
#include "frame/StartupFiles.h"

#include "core/Messages.h"
#include "maintenance/Leftovers.h"
#include "platform/db/Database.h"
#include "platform/db/TableUtility.h"
#include "platform/system/Exceptions.h"
#include "records/AttachmentFiles.h"

#include <QDir>
#include <QFileInfo>

TDatabaseStart PrepareDatabaseFiles(const TDatabase& database) {
    const TDatabaseLeftovers left = SettleDatabaseFolder(database);
    if (left.Finished > 0) ShowInfoMessage(QStringLiteral("上次的数据库恢复过程被中断,现已完成该次恢复"));
    if (left.Undone > 0) ShowInfoMessage(QStringLiteral("上次的数据库恢复过程被中断,数据库保持恢复前的状态"));
    for (const QString& folder : left.Unsettled)
        ShowInfoMessage(QStringLiteral("上次被中断的数据库恢复不能完成,其文件保存在：") +
                        QDir::toNativeSeparators(folder));
    const QString file = database.FileName();
    if (QFileInfo::exists(file)) return TDatabaseStart::Present;
    // New is returned only when no kept copy exists, so a missing file is not replaced by an empty
    // database while its data could still be brought back.
    if (left.StandIns.isEmpty()) return TDatabaseStart::New;
    // Just the first copy is offered, however many were found.
    const QString copy = left.StandIns.first();
    if (!AskConfirm(QStringLiteral("没有找到数据库文件：") + QDir::toNativeSeparators(file) +
                    QStringLiteral("\r\n数据库恢复时保存的数据库文件：") + QDir::toNativeSeparators(copy) +
                    QStringLiteral("\r\n是否用该文件作为数据库")))
        return TDatabaseStart::End;
    if (!CopyFileOver(copy, file))
        throw Exception(QStringLiteral("数据库文件复制失败：") + QDir::toNativeSeparators(copy));
    return TDatabaseStart::Present;
}

void RemoveLeftoverFiles(TDatabase& database) {
    RemoveUnnamedAttachmentCopies(database);
    RemoveBackupTemporaries(database);
    // A repair cut off before its pack; a pack that fails now is owed to the next start.
    try {
        db::TTableUtility(database).PackIfOwed();
    } catch (const EDatabaseError&) {
    }
}
