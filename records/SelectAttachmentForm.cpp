/*
 * Lists the attachments of one owner record in a grid and lets the user add, edit, delete and open
 * them. The table, columns, captions and buttons come from the kind descriptor. The constructor
 * wires the inherited query, grid and buttons, FormShow settles the rights, and LoadAttachments
 * rebuilds the header and reruns the select for the current owner. That owner is resolved in
 * ownerRecordId alone, so after the caller's dataset moves a reload is enough. MasterQuery or
 * OwnerRecordID, and Rights, must be set before the window is shown.
 */
#include "records/SelectAttachmentForm.h"

#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "records/AttachmentFiles.h"
#include "records/AttachmentRows.h"
#include "records/EditAttachmentForm.h"
#include "platform/db/Database.h"
#include "records/TableUpdateSql.h"

#include <QFrame>
#include <QPushButton>

#include <memory>

// The kind is kept by reference and read by the callbacks for as long as the window lives, so the
// descriptor must outlive the window.
TSelectAttachmentForm::TSelectAttachmentForm(const TAttachmentKind& k, QWidget* owner)
    : TXBAppPopForm(owner), kind(k) {
    setWindowTitle(kind.ListCaption);
    setFixedSize(790, 450);
    button_find->setText(kind.OpenButtonCaption);
    Button_Print->setVisible(false);
    button_Ok->setVisible(false);
    button_save->setVisible(kind.ListSaveButtons);
    button_cancel->setVisible(kind.ListSaveButtons);

    HeaderLabel = new TXB3DLabel(Panel3);
    HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
    HeaderLabel->SetAutoSize(false);
    HeaderLabel->SetAlignment(Qt::AlignCenter);

    MakeNavigationButtons(Buttons, {&button1_first, &button1_prior, &button1_next, &button1_last},
                          [this](TXBMove move) { moveOwner(int(move)); });
    Buttons->SetOnClick(button_find, [this](QObject* s) { button_findClick(s); });

    Query->SetTableName(kind.TableName);
    SetTableUpdateSql(*UpdateSQL1, kind.TableName, {kind.OwnerColumn, kind.RecordIdColumn});
    FieldsArray = AttachmentFieldsData(kind);
    CheckArray = AttachmentCheckData(kind);
    EditArray = {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
    // The query gets the addresses of these member lists once. FormShow and openRecordWindow later
    // refill EditArray and InsertArray in place without handing them over again.
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->XBQuerySetCheckData(&CheckArray);
    Query->XBQuerySetInsertData(&InsertArray);
    Query->XBQuerySetEditData(&EditArray);
    Query->XBDS = DS;
    Query->DBNGride = DBGrid;
    OrderByText = kind.OrderClause;
    // The open puts the fields in the table's order; the grid shows them in the descriptors'.
    Query->AfterOpen = [this](TDataSet*) {
        QStringList order;
        for (const TFieldsData& d : FieldsArray)
            order << d.FieldName;
        Query->PlaceFields(order);
    };

    DBGrid->LayoutFormName = kind.LayoutFormName;
    DBGrid->LayoutTableName = kind.LayoutTableName;
    DBGrid->LayoutDatabaseName = db::ServerDatabaseName;
    DBGrid->LayoutUserId = UserId;
    DBGrid->LayoutHasOrder = true;
    DBGrid->SetGridFieldsData(&FieldsArray);
    DBGrid->OnMouseDown = [this](TDBGridEh*, Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint&) {
        if (button == Qt::RightButton) DBGrid->ResetUserColumnLayout();
    };

    Query->AfterInsert = [this](TDataSet*) {
        // Gives a new row the same owner id that LoadAttachments selects by, so the row belongs to
        // the list it was added from.
        Query->FieldByName(kind.OwnerColumn)->SetAsString(ownerRecordId());
    };
    // The stored copy goes only once the row is gone.
    Query->BeforeDelete = [this](TDataSet*) {
        // The id has to be taken now, because after the delete the row can no longer be read. An
        // empty title column leaves it empty, and AfterDelete then removes no stored copy. Should
        // a delete fail, the id left behind is overwritten by the next BeforeDelete.
        deletedRecordId = Query->FieldByName(kind.TitleColumn)->AsString().isEmpty()
                              ? QString()
                              : Query->FieldByName(kind.RecordIdColumn)->AsString();
    };
    Query->AfterDelete = [this](TDataSet*) {
        if (!deletedRecordId.isEmpty()) RemoveStoredAttachment(deletedRecordId);
        deletedRecordId.clear();
    };
}

TSelectAttachmentForm::~TSelectAttachmentForm() {
    DBGrid->SaveColumnLayout();
    BeforeDestruction();
}

// The caller takes the result into a unique_ptr, so an override must return a window made with new
// and must not keep or delete it itself.
TEditAttachmentForm* TSelectAttachmentForm::CreateRecordWindow() {
    return new TEditAttachmentForm(kind, this);
}

// MasterQuery wins when both it and OwnerRecordID are set. A closed or empty master yields an
// empty id instead of a field read without a row.
QString TSelectAttachmentForm::ownerRecordId() const {
    if (!MasterQuery) return OwnerRecordID;
    if (!MasterQuery->Active() || MasterQuery->IsEmpty()) return {};
    return MasterQuery->FieldByName(kind.OwnerColumn)->AsString();
}

void TSelectAttachmentForm::FormShow() {
    // The add right decides about adding, editing and deleting rows.
    Rights.EditRight = Rights.DeleteRight = Rights.AddRight;
    EditArray = {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
    TXBAppPopForm::FormShow();
    for (QPushButton* b : {button1_first, button1_prior, button1_next, button1_last})
        b->setVisible(MasterQuery != nullptr);
    LoadAttachments();
}

void TSelectAttachmentForm::LoadAttachments() {
    // The text is cleared only when the kind builds its own header; otherwise the caller's
    // HeaderText must survive each reload.
    if (!kind.HeaderColumns.isEmpty()) HeaderText.clear();
    for (const QString& column : kind.HeaderColumns) {
        // A column's own caption table takes precedence over the kind's general one. A column with
        // no caption is left out, while one whose field is missing still shows its caption with
        // nothing after the colon. Captions A and B with values 1 and 2 give "A:1  B:2  ",
        // trailing blanks included.
        const QHash<QString, QString>* captions = kind.OtherHeaderCaptions.value(column, kind.HeaderCaptions);
        const QString caption = captions ? captions->value(column) : QString();
        if (caption.isEmpty()) continue;
        const TField* f = MasterQuery ? MasterQuery->FindField(column) : nullptr;
        HeaderText += caption + QLatin1Char(':') + (f ? f->AsString() : QString()) + QStringLiteral("  ");
    }
    HeaderLabel->SetCaption(HeaderText);
    placeHeader();
    Query->XBQueryClose();
    // The ordering is kept out of SelectText and added only when the SQL is set. Table and column
    // names cannot be parameters, so they come from the kind; the owner id is bound.
    SelectText = QStringLiteral("SELECT * FROM ") + kind.TableName + QStringLiteral(" WHERE ") +
                 kind.OwnerColumn + QStringLiteral(" = :OWNER_RECORD_ID");
    Query->SetSQL(SelectText + OrderByText);
    Query->ParamByName(QStringLiteral("OWNER_RECORD_ID"))->SetAsString(ownerRecordId());
    Query->XBQueryOpen();
}

QString JoinedHeaderLine(const TDataSet* owner,
                         const QList<std::pair<QString, QString>>& captionsAndColumns) {
    QStringList parts;
    for (const auto& [caption, column] : captionsAndColumns) {
        const TField* f = owner ? owner->FindField(column) : nullptr;
        parts << caption + QLatin1Char(':') + (f ? f->AsString() : QString());
    }
    // Joining puts the blanks only between parts: "A:1  B:2", or "A:  B:" when there is no owner.
    return parts.join(QStringLiteral("  "));
}

// The record window's heading may use other columns than the list's; a kind that names none reuses
// the list's heading.
QString TSelectAttachmentForm::recordHeader() const {
    if (kind.RecordHeaderColumns.isEmpty()) return HeaderText;
    QList<std::pair<QString, QString>> parts;
    for (const QString& column : kind.RecordHeaderColumns)
        parts.append(
            {kind.RecordHeaderCaptions ? kind.RecordHeaderCaptions->value(column) : QString(), column});
    return JoinedHeaderLine(MasterQuery, parts);
}

void TSelectAttachmentForm::placeHeader() {
    // A panel 600 wide and 40 high without a fixed header width gives a label 590 wide at left 5,
    // top 11; a fixed width of 400 puts it at left 100. The lower bound keeps a panel narrower
    // than 10 from giving a negative width.
    const int width = kind.ListHeaderWidth > 0 ? kind.ListHeaderWidth : std::max(0, Panel3->width() - 10);
    HeaderLabel->setGeometry((Panel3->width() - width) / 2, (Panel3->height() - 18) / 2, width, 18);
}

void TSelectAttachmentForm::resizeEvent(QResizeEvent* e) {
    TXBAppPopForm::resizeEvent(e);
    placeHeader();
}

void TSelectAttachmentForm::moveOwner(int move) {
    XBMoveRecord(MasterQuery, TXBMove(move), false);
    // The owner id is bound when the select is opened, so the list does not follow the master by
    // itself.
    LoadAttachments();
}

void TSelectAttachmentForm::button_addClick(QObject*) {
    openRecordWindow(true);
}

void TSelectAttachmentForm::button_editClick(QObject*) {
    openRecordWindow(false);
}

void TSelectAttachmentForm::openRecordWindow(bool add) {
    XBOpenQuery(Query);
    if (!add && Query->IsEmpty()) {
        ShowInfoMessage(kind.NoRowsToEdit);
        return;
    }
    // Rebuilt for each opening, before the record window exists, because the owner may have moved
    // since the last one.
    InsertArray = AttachmentInsertData(kind, ownerRecordId());
    const std::unique_ptr<TEditAttachmentForm> form(CreateRecordWindow());
    // The record window works on the list's own query, so its changes are made in the dataset the
    // grid shows.
    form->EditDataSet = Query;
    form->Rights = Rights;
    form->OwnerRecordID = ownerRecordId();
    form->HeaderText = recordHeader();
    form->StartAppend = add;
    form->StartEdit = !add;
    ForceFocus(form.get());
    form->showModal();
}

void TSelectAttachmentForm::button_findClick(QObject*) {
    OpenAttachmentOfRow(XBOpenQuery(Query), kind, this, false);
}
