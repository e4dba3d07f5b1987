/*
 * Attaches a chosen file to the current row of a query, and opens or exports it again, for any
 * kind of attachment. The functions returning field, check and insert data describe the kind's
 * table for such a query. A new row is normally saved first and the file copied under its
 * identifier; with StoreWithFile the copy comes first and the row follows. Both ways end with the
 * query in edit state and a call of `stored`, which runs on success only. Whether a save worked is
 * read from the query's state, as EAbort is swallowed here.
 */
#include "records/AttachmentRows.h"

#include "base/XBFormActions.h"
#include "controls/SharedDialogs.h"
#include "core/FileDialogs.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/QueryDescriptors.h"
#include "core/SharedFunctions.h"
#include "core/XBNumbering.h"
#include "core/XBQuery.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Shell.h"
#include "records/AttachmentFiles.h"
#include "records/AttachmentKind.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

QString text(const TXBQuery& query, const QString& column) {
    return query.FieldByName(column)->AsString();
}

// A record identifier of the kind's form that neither a row of the table nor a stored copy of any
// kind has.
QString freeRecordId(const TXBQuery& query, const TAttachmentKind& kind) {
    QDateTime at = QDateTime::currentDateTime();
    for (;;) {
        const QString id =
            XBFreeTimestampId(query.DatabaseName(), kind.TableName, kind.RecordIdColumn, kind.IdPrefix, at);
        if (!StoredAttachmentExists(id)) return id;
        // The identifier's time is taken as the next starting point, one second on. Qt reads a
        // two-digit year as 19xx, hence the 100 years: "240131093000" is read as 1924 and becomes
        // 2024-01-31 09:30:01. The prefix is cut off first because it is no part of the time.
        at = QDateTime::fromString(id.mid(kind.IdPrefix.size()), QStringLiteral("yyMMddHHmmss"))
                 .addYears(100)
                 .addSecs(1);
    }
}

// StoreWithFile: the new row is saved once its file is in place; a failure leaves nothing stored.
void attachToNewRow(TXBQuery& query, const TAttachmentKind& kind, const QString& path, const QString& name,
                    const std::function<void()>& stored) {
    const QString recordId = freeRecordId(query, kind);
    // The copy is made before any field is set, so a failure here leaves the new row as it was.
    if (StoreAttachmentCopy(path, recordId) != TAttachCopyResult::Stored) {
        ShowErrorMessage(kind.SaveFailedMessage);
        return;
    }
    query.FieldByName(kind.RecordIdColumn)->SetAsString(recordId);
    query.FieldByName(kind.TitleColumn)->SetAsString(name);
    try {
        query.XBQuerySave();
    } catch (const EAbort&) {
    }
    // Still editing means the row was not saved. Its copy is taken away again, since no row names
    // it, and the title is cleared so that the row does not show a file it lacks; another attempt
    // draws a new identifier.
    if (XBIsEditing(&query)) {
        RemoveStoredAttachment(recordId);
        query.FieldByName(kind.TitleColumn)->SetAsString(QString());
        return;
    }
    query.XBQueryEdit();
    if (stored) stored();
}
} // namespace

TFieldsDataArray AttachmentFieldsData(const TAttachmentKind& kind) {
    const QString C = QStringLiteral("C");
    // Widths in characters that keep every column of the list in view: the title and the note
    // hold up to 255 characters, the user names 20.
    TFieldsDataArray fields{FieldsDataOf(kind.TitleColumn, kind.TitleCaption, C, {}, true, true, 36),
                            FieldsDataOf(QStringLiteral("NOTE"), QStringLiteral("备注"), C,
                                         QStringLiteral("T"), true, false, 30)};
    // The stamp columns have to be in the list before the loop below, which finds the user names
    // by column name to narrow them.
    AppendStampFieldsData(fields);
    for (TFieldsData& f : fields)
        if (f.FieldName == QLatin1String("CREATE_NAME") || f.FieldName == QLatin1String("EDIT_NAME"))
            f.DisplayWidth = 10;
    fields.push_back(FieldsDataOf(kind.OwnerColumn, kind.OwnerColumn, C, {}, false, true));
    fields.push_back(FieldsDataOf(kind.RecordIdColumn, QStringLiteral("纪录编号重复"), C, {}, false, true));
    // The order column goes in front of the title. When the kind does not list it, it gets no
    // entry at all.
    if (kind.OrderListed)
        fields.insert(fields.begin(), FieldsDataOf(kind.OrderColumn, QStringLiteral("序号"),
                                                   QStringLiteral("N"), {}, true, true));
    return fields;
}

TCheckDataArray AttachmentCheckData(const TAttachmentKind& kind) {
    // This check covers one table, while the kinds share one folder of stored copies; freeRecordId
    // is what looks at both.
    return {UniqueColumnCheck(kind.TableName, kind.RecordIdColumn, QStringLiteral("纪录编号重复"))};
}

QString AttachmentOrderCondition(const TAttachmentKind& kind, const QString& ownerRecordId) {
    // The owner's identifier is a timestamp code of our own; anything else matches no row.
    const QString id = IsAttachmentRecordId(ownerRecordId) ? ownerRecordId : QString();
    // The identifier becomes part of the SQL text, so only letters and digits may reach it. Owner
    // "C240131093000" gives " CLIENT_RECORD_ID = 'C240131093000'" for a kind with that owner
    // column.
    return QLatin1Char(' ') + kind.OwnerColumn + QStringLiteral(" = '") + id + QLatin1Char('\'');
}

// UserName and Today are read when this is called, not when a row is inserted. The condition on
// the last entry ties the order number to this owner's rows.
TInsertDataArray AttachmentInsertData(const TAttachmentKind& kind, const QString& ownerRecordId) {
    return {FixedInsertData(QStringLiteral("CREATE_NAME"), UserName),
            FixedInsertData(QStringLiteral("CREATE_DATE"), Today),
            NumberedInsertData(kind.RecordIdColumn, QStringLiteral("T"), 12, kind.IdPrefix),
            NumberedInsertData(kind.OrderColumn, QStringLiteral("C"), 0, {},
                               AttachmentOrderCondition(kind, ownerRecordId))};
}

void AttachFileToRow(TXBQuery& query, const TAttachmentKind& kind, QWidget* window, QString& openDialogPath,
                     const std::function<void()>& stored) {
    // The question comes before any change, so a refusal leaves the query untouched. A row without
    // a title has nothing to replace and is not asked about.
    const QString oldTitle = text(query, kind.TitleColumn);
    if (!oldTitle.isEmpty() && !AskConfirm(QStringLiteral("以前保存的") + kind.Word + QLatin1Char('"') +
                                           oldTitle + QLatin1Char('"') + QStringLiteral("将被新选的") +
                                           kind.Word + QStringLiteral("替换，是否继续")))
        return;
    // A new row is stored at once; when that fails it stays new.
    bool created = query.State() == TDataSetState::dsInsert && !kind.StoreWithFile;
    // `created` records that a save was tried, not that it worked; an aborted one leaves the query
    // in insert state, which the clean-up after a failed copy takes into account.
    if (created) {
        query.SkipCheck = true;
        try {
            query.XBQuerySave();
        } catch (const EAbort&) {
        }
    }
    // A successful save ends editing, so the row is opened again to take the title. A query
    // without rows has nothing to attach to.
    if (!XBIsEditing(&query)) {
        if (query.IsEmpty()) return;
        query.XBQueryEdit();
    }
    // Pictures hand the last chosen file itself to the dialog, other kinds only its folder:
    // "/home/a/x.doc" becomes "/home/a".
    const QString start =
        kind.Pictures || openDialogPath.isEmpty() ? openDialogPath : QFileInfo(openDialogPath).path();
    const QString path = askOpenFileName(window, QString(), kind.OpenFilter, start);
    // Cancelling the dialog does not undo the save above: the new row stays, without a file.
    if (path.isEmpty()) return;
    openDialogPath = path;
    const QString name = AttachmentBareName(path);
    if (name.isEmpty()) {
        ShowInfoMessage(kind.ChooseFileMessage);
        return;
    }
    // "a.Jpg" is compared as ".JPG". A name without an extension gives an empty string, which is
    // not in the list, and is refused.
    if (!kind.Extensions.isEmpty() && !kind.Extensions.contains(AttachmentExtension(name).toUpper())) {
        ShowInfoMessage(kind.FormatMessage);
        return;
    }
    // Testing the folder here gives its failure a message of its own, with the path, before
    // anything is copied.
    if (!EnsureAttachmentFolder()) {
        ShowInfoMessage(QStringLiteral("文件夹 ") + AttachmentFolder() + QStringLiteral(" 建立过程发生错误"));
        return;
    }
    // StoreWithFile matters only for a row still being inserted; replacing the file of a saved row
    // takes the common path below.
    if (kind.StoreWithFile && query.State() == TDataSetState::dsInsert) {
        attachToNewRow(query, kind, path, name, stored);
        return;
    }
    const QString recordId = text(query, kind.RecordIdColumn);
    if (StoreAttachmentCopy(path, recordId) == TAttachCopyResult::Stored) {
        // The title is only set in the edited row; saving it is left to the caller or to `stored`.
        query.FieldByName(kind.TitleColumn)->SetAsString(name);
        if (stored) stored();
        return;
    }
    // The copy failed: an older row keeps its file and values; a row made here goes again.
    const bool inserting = query.State() == TDataSetState::dsInsert;
    // Cancelling ends the insert or edit state, which is why `inserting` is read before it.
    query.XBQueryCancel();
    // Only a row saved by this call may be deleted. If the save was aborted, the cancel has
    // already dropped the row, and the current one may be an older row; the comparison of
    // identifiers guards against deleting that.
    if (created && !inserting && !query.IsEmpty() && text(query, kind.RecordIdColumn) == recordId) {
        query.NoAskDelete = true;
        try {
            query.XBQueryDelete();
        } catch (const EAbort&) {
        }
    }
    ShowErrorMessage(kind.SaveFailedMessage);
}

void OpenAttachmentOfRow(TXBQuery& query, const TAttachmentKind& kind, QWidget* window, bool recordWindow) {
    // Active is tested first so that no field is read from a closed query.
    if (!query.Active() || query.IsEmpty() || text(query, kind.TitleColumn).isEmpty()) {
        if (!kind.NothingToOpen.isEmpty()) ShowInfoMessage(kind.NothingToOpen);
        return;
    }
    const QString title = text(query, kind.TitleColumn);
    const QString recordId = text(query, kind.RecordIdColumn);
    const QString first = kind.BrowseFirst ? kind.BrowseChoice : kind.ExportChoice;
    const QString second = kind.BrowseFirst ? kind.ExportChoice : kind.BrowseChoice;
    const int choice = ChooseOf2WithCloseAt(0, first, second, QStringLiteral("操作选择窗口"));
    if (choice == 0) return;
    const QString missing = QLatin1Char('"') + title + QLatin1Char('"') + kind.MissingMessage;
    // The first button gives 1, and its meaning depends on BrowseFirst: with true, 1 browses and 2
    // exports; with false, 1 exports and 2 browses.
    const bool browse = (choice == 1) == kind.BrowseFirst;
    if (!browse) {
        // A picture is exported through the picture types' filter, as it was attached.
        const QString target = askSaveFileName(window, QString(), kind.OpenFilter, title);
        if (target.isEmpty()) return;
        // The test comes before the copy so that a missing file gets its own message instead of
        // the general export failure.
        if (!StoredAttachmentExists(recordId)) {
            ShowInfoMessage(missing);
            return;
        }
        if (ExportAttachmentCopy(recordId, target))
            ShowInfoMessage(kind.ExportedMessage + target);
        else
            ShowInfoMessage(recordWindow ? kind.ExportFailedRecord : kind.ExportFailedList);
        return;
    }
    if (!StoredAttachmentExists(recordId)) {
        ShowInfoMessage(missing);
        return;
    }
    // The viewer gets a copy named after the title, so changes made there do not reach the stored
    // file. Opening the same record and title again replaces that copy.
    const QString copy = MakeAttachmentViewCopy(recordId, title);
    if (copy.isEmpty()) {
        ShowInfoMessage(kind.ViewFailedMessage);
        return;
    }
    if (kind.Pictures)
        ShowPictureFile(kind.ViewerCaption, copy, title);
    else if (!sys::openDocument(copy))
        ShowInfoMessage(QStringLiteral("没有可以打开\"") + title + QStringLiteral("\"的程序"));
}
