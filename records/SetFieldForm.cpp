/*
 * Builds a field designer window from a TFieldDesign: a button for each slot above a preview of
 * read-only boxes. The first show loads the dictionary rows into button captions and box
 * positions. A click on a slot fills a TSelectFieldForm through startSlot, runs it, and after OK
 * carries the result back to the button and the preview. Whether rows existed is decided once, at
 * loading, and steers where later slot dialogs take their starting values. FieldsChanged collects
 * the outcome for the caller of RunFieldDesigner.
 */
#include "records/SetFieldForm.h"

#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"
#include "records/RecordSlotLayout.h"
#include "records/SelectFieldForm.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

namespace {
const QString kDatabase = db::ServerDatabaseName;
// The y of a parked box. It must not be less than the preview panel's height, because
// ChainPreviewTabs tells parked boxes by that comparison.
constexpr int kOutOfSight = 1000;
// The preview's slot grid: columns at these lefts, rows 20 apart from 10, boxes 135 wide.
constexpr int kBoxLefts[] = {63, 264, 466, 668};
constexpr int kBoxWidth = 135;
constexpr int kBoxHeight = 20;

// A column may have one box for each input kind, so the column name alone would not identify a
// box.
QString key(const QString& column, const QString& kind) {
    return column + QLatin1Char('/') + kind;
}

// A static inside the function is built on first use, so the editor can be set even while other
// files' globals are being initialised.
FieldDesignTitleEditor& titleEditor() {
    static FieldDesignTitleEditor editor;
    return editor;
}
} // namespace

// Returns the previous editor, so a caller can put it back later. With an empty one the title
// button does nothing.
FieldDesignTitleEditor setFieldDesignTitleEditor(FieldDesignTitleEditor editor) {
    std::swap(titleEditor(), editor);
    return editor;
}

TSetFieldForm::TSetFieldForm(const TFieldDesign& d, QWidget* owner)
    : ui::TForm(owner, Qt::Dialog), design(d) {
    SetWindowHelpTopic(this, HelpTopics::FieldDesigner);
    setObjectName(design.FormName);
    setWindowTitle(design.Caption);
    setTitleButtons(ui::CloseAndMinimise);
    const int width = design.ClientSize.width(), height = design.ClientSize.height();
    setFixedSize(width, height);
    auto* panel = new QFrame(this);
    panel->setObjectName(design.PreviewPanelName);
    panel->setGeometry(0, 0, width, height - design.BottomHeight);

    // Indexed by the slot number itself, hence the extra entry: with 40 buttons the last index is
    // 40. Slot numbers and LastPreviewSlot must stay within ButtonCount.
    SpeedButton.fill(nullptr, design.ButtonCount() + 1);
    for (const TFieldDesignSlot& s : design.Slots) {
        auto* b = new QToolButton(panel);
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(s.Number));
        b->setText(UndefinedSlotCaption);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setGeometry(s.Button);
        // Copied so that the click handler keeps the number and not a reference to the loop's
        // slot.
        const int n = s.Number;
        connect(b, &QToolButton::clicked, this,
                [this, n] { ui::guarded([this, n] { SpeedButtonClick(n); }); });
        SpeedButton[n] = b;
    }
    auto* hint = new QLabel(design.Hint, panel);
    hint->setObjectName(QStringLiteral("Label10"));
    hint->setGeometry(design.HintGeometry);
    QPalette red = hint->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    hint->setPalette(red);

    // One read-only, unbound box per column and input kind; the movable ones wait out of sight.
    for (const TFieldPreviewBox& preview : design.Boxes) {
        QWidget* box;
        const QString& name = preview.Name.isEmpty() ? preview.Column : preview.Name;
        // PlainEdit gives a plain edit box even to a column whose kind is not typed; the box is
        // still filed under its real kind.
        if (preview.Kind == FieldFindCode::Typed || preview.PlainEdit) {
            auto* e = new TXBDBEdit(panel);
            e->SetReadOnly(true);
            e->setObjectName(QStringLiteral("XBDBEdit_") + name);
            box = e;
        } else {
            auto* e = new TXBDBComboEdit(panel);
            e->SetReadOnly(true);
            e->SetButtonEnabled(false);
            e->setEnabled(false);
            e->setObjectName(QStringLiteral("XBDBComboEdit_") + name);
            box = e;
        }
        // A box without a place of its own is parked until PlacePreviewField gives it a slot. A
        // FixedOnRow box is parked too, until its column's row turns up in the dictionary. The
        // remaining ones stand in their place at once.
        if (preview.Fixed.isNull())
            box->setGeometry(kBoxLefts[0], kOutOfSight, kBoxWidth, kBoxHeight);
        else if (preview.FixedOnRow) {
            // Only y is shifted: a place at y 30 moves down by 970 to 1000 and keeps its x and
            // size.
            box->setGeometry(preview.Fixed.translated(0, kOutOfSight - preview.Fixed.y()));
            rowPlaces.insert(preview.Column, {box, preview.Fixed});
        } else
            box->setGeometry(preview.Fixed);
        boxes.insert(key(preview.Column, preview.Kind), box);
        // PlacePreviewField leaves these boxes alone, so their tab position must come from here,
        // taken from the slot that is fixed to the same column.
        if (!preview.Fixed.isNull()) {
            fixedBoxes.insert(box);
            for (const TFieldDesignSlot& s : design.Slots)
                if (s.FixedColumn == preview.Column) SetTabPosition(box, s.Number);
        }
        // A FirstSlot of 0 stands for the design's general lower bound.
        firstSlots.insert(box, preview.FirstSlot ? preview.FirstSlot : design.FirstPreviewSlot);
    }
    // The note box comes at the end of the tab run unless a fixed slot has already given it a
    // position.
    NoteBox = PreviewBox(design.NoteColumn, FieldFindCode::Typed);
    if (NoteBox && TabPosition(NoteBox) < 0) SetTabPosition(NoteBox, design.ButtonCount());
    // Must be set before the tab chain is built, which walks this panel's children.
    previewPanel = panel;
    ChainPreviewTabs();

    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("Panel2"));
    bottom->setGeometry(0, height - design.BottomHeight, width, design.BottomHeight);
    bottom->setFrameShape(QFrame::StyledPanel);
    Button_Close = new QPushButton(QStringLiteral("关闭"), bottom);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    Button_Close->setGeometry((width - 75) / 2, 22, 75, 25);
    connect(Button_Close, &QPushButton::clicked, this, [this] { close(); });
    if (design.Title != TFieldDesignTitle::None) {
        BitBtn1 = new QPushButton(QStringLiteral("修改标题"), bottom);
        BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
        // The two buttons touch: 329 plus the width of 75 is 404, where Close is moved from its
        // centred place.
        BitBtn1->setGeometry(329, 22, 75, 25);
        Button_Close->setGeometry(404, 22, 75, 25);
        QWidget::setTabOrder(BitBtn1, Button_Close);
        connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
    }
}

void TSetFieldForm::BitBtn1Click() {
    if (!titleEditor()) return;
    BitBtn1->setEnabled(false);
    // Enables the button again on every way out, including an exception from the editor.
    const auto enable = qScopeGuard([this] { BitBtn1->setEnabled(true); });
    titleEditor()(design.Title);
}

TSetFieldForm::~TSetFieldForm() = default;

bool FieldDesignAllowed() {
    if (IsSystemUser) return true;
    ShowInfoMessage(QStringLiteral("只有系统管理员才能设置"));
    return false;
}

// The dictionary is assigned before the window is shown because the first show reads it. A
// designer loads just once, so use a new one for each run.
bool RunFieldDesigner(TSetFieldForm& designer, TDataSet* dictionary) {
    designer.FieldQuery = dictionary;
    ForceFocus(&designer);
    designer.showModal();
    return designer.FieldsChanged;
}

// Gives null when the design has no box for this column and kind.
QWidget* TSetFieldForm::PreviewBox(const QString& column, const QString& kind) const {
    return boxes.value(key(column, kind));
}

// The dialog has no owner widget; the caller must delete it.
TSelectFieldForm* TSetFieldForm::CreateSlotDialog() {
    return new TSelectFieldForm(design);
}

void TSetFieldForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    ui::CentreFrameOver(this, nullptr);
    // Later show events must not load again, or captions changed during the run would be replaced
    // by the rows of the caller's dataset.
    if (loaded) return;
    loaded = true;
    ui::guarded([this] { LoadFieldPreview(); });
}

void TSetFieldForm::LoadFieldPreview() {
    // Not refreshed after a slot is saved. startSlot relies on this value to choose between the
    // table and the values kept from this run.
    hasFieldRows = FieldQuery && FieldQuery->Active() && !FieldQuery->IsEmpty();
    if (!hasFieldRows) {
        if (!design.ProposalCaptions) return;
        for (const TFieldDesignSlot& s : design.Slots)
            if (!s.Proposal.FieldDisplayName.isEmpty())
                SpeedButton[s.Number]->setText(s.Proposal.FieldDisplayName);
        return;
    }
    for (FieldQuery->First(); !FieldQuery->Eof(); FieldQuery->Next()) {
        const QString column = FieldQuery->FieldByName(QStringLiteral("FIELD_NAME"))->AsString();
        const QString caption = FieldQuery->FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString();
        // A fixed column captions its own slot's button whatever FIELD_ORDER its row holds.
        for (const TFieldDesignSlot& s : design.Slots)
            if (!s.FixedColumn.isEmpty() && s.FixedColumn == column) SpeedButton[s.Number]->setText(caption);
        if (const auto place = rowPlaces.constFind(column); place != rowPlaces.cend()) {
            place->first->setGeometry(place->second);
            place->first->raise();
            ChainPreviewTabs();
        }
        // The order is passed on as a floating number, so that a fraction is still there for the
        // whole-number test in PlacePreviewField.
        PlacePreviewField(
            column, FieldQuery->FieldByName(QStringLiteral("FIELD_FIND_TYPE"))->AsString(),
            MoneyTextToFloat(FieldQuery->FieldByName(QStringLiteral("FIELD_ORDER"))->AsString()), caption);
    }
}

// A box never leaves a slot: one that stood where the column has changed stays under the new one.
// Boxes with a place of their own never move, and a slot that is no whole number of the box's
// range moves nothing.
void TSetFieldForm::PlacePreviewField(const QString& column, const QString& kind, double order,
                                      const QString& caption) {
    QWidget* box = PreviewBox(column, kind);
    if (!box || fixedBoxes.contains(box)) return;
    // The column's box of the other kind is parked, so that a column changed from typed to picked
    // is not previewed twice. A date box has no such counterpart.
    const QString other = kind == FieldFindCode::Typed ? FieldFindCode::Picked : FieldFindCode::Typed;
    if (kind != FieldFindCode::Date)
        if (QWidget* twin = PreviewBox(column, other)) twin->move(twin->x(), kOutOfSight);
    // Truncation exposes fractions: 3.5 becomes 3, which differs, so the box is not moved. The tab
    // chain is rebuilt even then, because the other kind's box may just have been parked.
    const int slot = int(order);
    if (slot != order || slot < firstSlots.value(box) || slot > design.LastPreviewSlot)
        return ChainPreviewTabs();
    SetTabPosition(box, slot);
    // Slots run left to right, four to a row: slot 6 gives index 5, so the left is 264 (5 % 4 = 1)
    // and the top is 10 + 20 * 1 = 30.
    box->setGeometry(kBoxLefts[(slot - 1) % 4], 10 + 20 * ((slot - 1) / 4), kBoxWidth, kBoxHeight);
    box->raise();
    SpeedButton[slot]->setText(caption);
    ChainPreviewTabs();
}

// Tab runs by slot through the boxes in sight; a parked box, or one that another covers, takes no
// focus.
void TSetFieldForm::ChainPreviewTabs() {
    // Qt keeps child widgets in stacking order and raise() moves one to the end, so a later
    // sibling lies on top.
    const QObjectList& stack = previewPanel->children();
    const QSet<QObject*> all(boxes.cbegin(), boxes.cend());
    for (QWidget* box : std::as_const(boxes)) {
        // The picked boxes are disabled when built, so they drop out here. For the rest, only a
        // higher box with exactly the same geometry counts as covering.
        bool inSight = box->isEnabled() && box->y() < previewPanel->height();
        for (qsizetype i = stack.indexOf(box) + 1; inSight && i < stack.size(); ++i)
            if (all.contains(stack[i]) && static_cast<QWidget*>(stack[i])->geometry() == box->geometry())
                inSight = false;
        SetTabStop(box, inSight);
    }
    ApplyTabOrder(previewPanel);
}

// What the slot's dialog starts from: what the run wrote into it, its row, its proposal, or
// nothing.
void TSetFieldForm::startSlot(TSelectFieldForm& dialog, const TFieldDesignSlot& slot) {
    const bool fixed = !slot.FixedColumn.isEmpty();
    // Without rows at loading the table is not consulted, so a slot saved earlier in this run
    // would otherwise show its proposal again. This holds for a cleared slot too, which stays
    // empty.
    if (!hasFieldRows && savedInRun.contains(slot.Number)) {
        const SlotValues& v = savedInRun[slot.Number];
        dialog.SlotFieldName = v.FieldName;
        // A cleared slot was kept with the caption for undefined slots; passing that on would
        // offer it as a real field name.
        dialog.SlotDisplayName = v.FieldName.isEmpty() ? QString() : v.DisplayName;
        dialog.SlotFieldType = v.FieldType;
        dialog.SlotFindType = v.FindType;
        dialog.SlotFieldWidth = v.FieldWidth;
        dialog.SlotDisplayWidth = v.DisplayWidth;
        dialog.SortKeyBox->setChecked(v.SortKey);
        return;
    }
    const QString table = design.Dictionary.Table;
    std::unique_ptr<TQuery> row;
    // A fixed slot is found by its column because its row may stand at another order; the others
    // are found by their order.
    if (hasFieldRows)
        row =
            fixed
                ? OpenSql(kDatabase, QStringLiteral("SELECT * FROM %1 WHERE FIELD_NAME = :NAME").arg(table),
                          {{QStringLiteral("NAME"), slot.FixedColumn}})
                : OpenSql(kDatabase, QStringLiteral("SELECT * FROM %1 WHERE FIELD_ORDER = :SLOT").arg(table),
                          {{QStringLiteral("SLOT"), slot.Order}});
    if (row && !row->IsEmpty()) {
        const auto text = [&](const char* f) { return row->FieldByName(QLatin1String(f))->AsString(); };
        dialog.SlotFieldName = text("FIELD_NAME");
        dialog.SlotDisplayName = text("FIELD_DISPLAY_NAME");
        dialog.SlotFieldType = text("FIELD_TYPE");
        dialog.SlotFindType = text("FIELD_FIND_TYPE");
        dialog.SlotFieldWidth = text("FIELD_WIDTH");
        dialog.SlotDisplayWidth = text("FIELD_DISPLAY_WIDTH");
        dialog.SortKeyBox->setChecked(IsFieldSortKey(text("FIELD_ORDER_TYPE")));
        return;
    }
    // With rows present a slot takes its RowsProposal, even an empty one, which leaves the dialog
    // blank. A fixed slot is the exception: if its RowsProposal is empty it falls back to
    // Proposal.
    const TFieldDictionaryRow& p =
        hasFieldRows && !(fixed && slot.RowsProposal.FieldName.isEmpty()) ? slot.RowsProposal : slot.Proposal;
    // A proposal stands even where another slot holds its column: the dialog refuses that column
    // on OK, and only ever deletes this slot's own row.
    if (p.FieldName.isEmpty()) return;
    dialog.SlotFieldName = p.FieldName;
    dialog.SlotDisplayName = p.FieldDisplayName;
    dialog.SlotFieldType = p.FieldType;
    dialog.SlotFindType = p.FieldFindType;
    // Two zero widths leave the texts empty. If one is set both are written, so 0 and 12 become
    // "0" and "12".
    if (p.FieldWidth || p.FieldDisplayWidth) {
        dialog.SlotFieldWidth = QString::number(p.FieldWidth);
        dialog.SlotDisplayWidth = QString::number(p.FieldDisplayWidth);
    }
}

void TSetFieldForm::SpeedButtonClick(int n) {
    const TFieldDesignSlot* slot = design.Slot(n);
    if (!slot) return;
    const std::unique_ptr<TSelectFieldForm> dialog(CreateSlotDialog());
    startSlot(*dialog, *slot);
    // startSlot does not fill the order, so it must be set here before the dialog is shown; it
    // comes from the slot and need not equal the button number n.
    dialog->SlotOrder = QString::number(slot->Order);
    ForceFocus(dialog.get());
    // A dialog closed without OK wrote nothing, so the caller has nothing to rebuild.
    if (dialog->showModal() != ui::mrOk) return;
    // Clearing a slot also ends with OK and counts as a change.
    FieldsChanged = true;
    savedInRun[n] = {dialog->SlotFieldName,          dialog->SlotDisplayName, dialog->SlotFieldType,
                     dialog->SlotFindType,           dialog->SlotFieldWidth,  dialog->SlotDisplayWidth,
                     dialog->SortKeyBox->isChecked()};
    SpeedButton[n]->setText(dialog->SlotDisplayName);
    // A fixed slot's box keeps its place, so only its button caption changes. For a cleared slot
    // the column is empty and the previous box stays where it is.
    if (slot->FixedColumn.isEmpty())
        PlacePreviewField(dialog->SlotFieldName, dialog->SlotFindType, n, dialog->SlotDisplayName);
}
