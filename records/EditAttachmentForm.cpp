/*
 * Lays out the boxes in code, binds them to DS and leaves the row's editing to the base class. The
 * add and edit handlers run the base first and then add their own step, while save checks the file
 * box before it lets the base run. Captions, column names and limits come from the kind, which is
 * held by reference and so must outlive the window. FormShow clicks the add or edit button itself,
 * so the start flags must be set before the window is shown.
 */
#include "records/EditAttachmentForm.h"

#include "base/XBChild.h"
#include "base/XBFormActions.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/ControlTag.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"
#include "records/AttachmentRows.h"
#include "records/RecordFieldLayout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
// The boxes span the heading: from the captions' right to the heading's right edge (797).
constexpr int BoxLeft = 57;
constexpr int BoxWidth = 740;

// The text is 14 high and starts 4 below the box's top, which places it inside the 20 high line.
// With BoxLeft 57 it is 50 wide and ends at 54, three pixels short of the box.
QLabel* caption(QWidget* parent, const QString& text, int top) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(4, top + 4, BoxLeft - 7, 14);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}
} // namespace

TEditAttachmentForm::TEditAttachmentForm(const TAttachmentKind& k, QWidget* owner)
    : TXBBasePopEditShowForm(owner), kind(k) {
    setWindowTitle(kind.RecordCaption);
    resize(801, 190);
    setFixedSize(801, 190);
    XBChild->RestoreTop = 160;
    button_Ok->setVisible(false);
    Button_Print->setVisible(false);

    HeaderLabel = new TXB3DLabel(Panel1);
    HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
    HeaderLabel->SetAutoSize(false);
    HeaderLabel->SetAlignment(Qt::AlignCenter);
    HeaderLabel->setGeometry(4, 6, 793, 18);

    // The file box takes no typing (its button does the work): its caption is blue.
    SetTextColor(caption(Panel1, kind.TitleCaption, 36), Qt::blue);
    FileEdit = new TXBDBComboEdit(Panel1);
    FileEdit->setObjectName(QStringLiteral("XBDBComboEdit_") + kind.TitleColumn);
    FileEdit->setGeometry(BoxLeft, 36, BoxWidth, 20);
    FileEdit->SetDataSource(DS);
    FileEdit->SetDataField(kind.TitleColumn);
    FileEdit->setToolTip(kind.FileHint);
    // Tab passes over the box; FormShow, edit and a refused save move the focus here from code.
    FileEdit->setFocusPolicy(Qt::ClickFocus);
    FileEdit->SetButtonWidth(19);
    FileEdit->SetGlyphKind(gkEllipsis);
    FileEdit->SetDirectInput(false);
    // Its button works in every state (attach while editing, open while browsing), so the data
    // source leaves it alone.
    SetControlTag(FileEdit, ControlTags::LeftAlone);
    FileEdit->OnButtonClick = [this](QObject*) { ui::guarded([this] { FileButtonClick(); }); };

    caption(Panel1, QStringLiteral("备注"), 60);
    NoteEdit = new TXBDBEdit(Panel1);
    NoteEdit->setObjectName(QStringLiteral("XBDBEdit_NOTE"));
    NoteEdit->setGeometry(BoxLeft, 60, BoxWidth, 20);
    NoteEdit->SetDataSource(DS);
    NoteEdit->SetDataField(QStringLiteral("NOTE"));

    caption(Panel1, QStringLiteral("序号"), 84);
    OrderEdit = new TXBDBEdit(Panel1);
    OrderEdit->setObjectName(QStringLiteral("XBDBEdit_") + kind.OrderColumn);
    OrderEdit->setGeometry(BoxLeft, 84, 80, 20);
    OrderEdit->SetDataSource(DS);
    OrderEdit->SetDataField(kind.OrderColumn);
    OrderEdit->SetEditType(etInteger);
    OrderEdit->SetMaxLength(kind.OrderMaxLength);
    setTabOrder(NoteEdit, OrderEdit);
}

TEditAttachmentForm::~TEditAttachmentForm() = default;

// The heading is set here and not in the constructor because HeaderText is assigned after
// construction. When both flags are set, StartAppend wins.
void TEditAttachmentForm::FormShow() {
    TXBBasePopEditShowForm::FormShow();
    MoveTopTo(50);
    HeaderLabel->SetCaption(HeaderText);
    if (StartAppend)
        Button_add->click();
    else if (StartEdit)
        button_edit->click();
    // The data set's state decides, not the flags, because a clicked button alone does not prove
    // that editing began.
    if (XBIsEditing(EditDataSet)) FileEdit->setFocus();
}

// The owner's key can be written only after the base handler has started the new row; it ties the
// attachment to the record in OwnerRecordID.
void TEditAttachmentForm::Button_addClick(QObject* Sender) {
    TXBBasePopEditShowForm::Button_addClick(Sender);
    EditDataSet->FieldByName(kind.OwnerColumn)->SetAsString(OwnerRecordID);
}

void TEditAttachmentForm::button_editClick(QObject* Sender) {
    TXBBasePopEditShowForm::button_editClick(Sender);
    if (XBIsEditing(EditDataSet)) FileEdit->setFocus();
}

// A file box that holds only spaces counts as empty. The early return keeps the base handler from
// running, so nothing is saved and the operator can still choose a file.
void TEditAttachmentForm::button_saveClick(QObject* Sender) {
    if (FileEdit->text().trimmed().isEmpty()) {
        ShowInfoMessage(kind.ChooseFileMessage);
        FileEdit->setFocus();
        return;
    }
    TXBBasePopEditShowForm::button_saveClick(Sender);
}

// The state is read at each click, so the same button changes its action as soon as the row enters
// or leaves editing. The attach call can disable the cancel button through its callback.
void TEditAttachmentForm::FileButtonClick() {
    TXBQuery& query = XBOpenQuery(EditDataSet);
    if (XBIsEditing(&query))
        AttachFileToRow(query, kind, this, openDialogPath, [this] { button_cancel->setEnabled(false); });
    else
        OpenAttachmentOfRow(query, kind, this, true);
}
