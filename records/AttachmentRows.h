#pragma once
// The rows of one kind of attachment as the list and record windows keep them: the descriptors,
// checks and defaults of the list's query, and the two actions on its current row, attaching a
// file and opening (exporting or viewing) the attached one. The actions show their messages;
// a refusal ends them quietly.
#include "core/QueryDescriptors.h"

#include <functional>

class QWidget;
class TXBQuery;
struct TAttachmentKind;

// Order (when the kind lists it), title, note and the four stamps shown; owner and record
// identifier hidden; order, title, owner and record identifier required.
TFieldsDataArray AttachmentFieldsData(const TAttachmentKind& kind);
// The record identifier must be new ("纪录编号重复").
TCheckDataArray AttachmentCheckData(const TAttachmentKind& kind);
// Creator and creation date (the user and today as they are when called), the record identifier
// (prefix and timestamp) and the order number among the rows of `ownerRecordId`.
TInsertDataArray AttachmentInsertData(const TAttachmentKind& kind, const QString& ownerRecordId);
// The order-number condition of AttachmentInsertData: the rows of that owner.
QString AttachmentOrderCondition(const TAttachmentKind& kind, const QString& ownerRecordId);

// Attaches a file to the current row of `query`, which is being edited or inserted. A new row is
// saved first (without the required-column tests), so that it exists whatever the operator does
// next. The chosen file is copied under the row's record identifier; the previous copy stays
// until the new one is in place. `stored` runs once the copy is in place and the row names it.
// A failed copy keeps an older row and its file as they were (the change is cancelled) and
// deletes only a row this attachment created. `openDialogPath` is the window's open dialog's last
// choice: the dialog starts with it for pictures, in its folder with no name for documents.
void AttachFileToRow(TXBQuery& query, const TAttachmentKind& kind, QWidget* window, QString& openDialogPath,
                     const std::function<void()>& stored);
// Offers to export or view the file of the current row; `recordWindow` chooses the record
// window's export failure message over the list's.
void OpenAttachmentOfRow(TXBQuery& query, const TAttachmentKind& kind, QWidget* window, bool recordWindow);
