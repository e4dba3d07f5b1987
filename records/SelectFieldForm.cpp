/*
 * Runs one slot's dialog from the Slot texts to the dictionary row and back. Showing it copies
 * those texts into the controls; OK goes through Button_okClick to confirm, which checks the
 * input, then hands an empty caption to clearSlot or writes the row itself. The Slot texts are the
 * state shared with the caller: they hold the starting values until the database work has
 * succeeded and the result afterwards. SlotOrder is not changed here and must be set before OK,
 * since the lookups, the delete and the write depend on it. The sort-key mark has no Slot text, so
 * callers set and read SortKeyBox directly.
 */
#include "records/SelectFieldForm.h"

#include "controls/DialogKeys.h"
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"
#include "records/FieldDesign.h"
#include "records/RecordSlotLayout.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
const QString kDatabase = db::ServerDatabaseName;

QLabel* label(QWidget* parent, const QString& text, int left) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(left, 18, 100, 14);
    return l;
}
} // namespace

// The design is kept by reference, so it must outlive the dialog.
TSelectFieldForm::TSelectFieldForm(const TFieldDesign& d, QWidget* owner)
    : ui::TForm(owner, Qt::Dialog), design(d) {
    setWindowTitle(QStringLiteral("字段选择窗口"));
    setFixedSize(369, 149);
    label(this, QStringLiteral("字段名称"), 34);
    label(this, QStringLiteral("字段选择"), 135);
    label(this, QStringLiteral("输入方式选择"), 236);
    CaptionEdit = new TXBEdit(this);
    CaptionEdit->setObjectName(QStringLiteral("XBEdit1"));
    CaptionEdit->setGeometry(34, 32, 100, 20);
    CaptionEdit->SetMaxLength(12);
    FieldChoice = new TXBComboBox(this);
    FieldChoice->setObjectName(QStringLiteral("XBComboBox1"));
    FieldChoice->setEditable(true);
    FieldChoice->AutoDropDown = design.ChoiceDropsWhileTyping;
    FieldChoice->setGeometry(135, 32, 100, 20);
    for (const TFieldChoice& c : design.Choices)
        FieldChoice->addItem(c.Caption);
    // Blank rows after the real choices. Picking one leaves an empty text, which confirm refuses.
    for (int i = 0; i < design.EmptyChoiceItems; ++i)
        FieldChoice->addItem(QString());
    KindChoice = new TXBComboBox(this);
    KindChoice->setObjectName(QStringLiteral("XBComboBox2"));
    KindChoice->setEditable(false);
    KindChoice->setGeometry(236, 32, 100, 20);
    KindChoice->addItems({FieldFindTypedCaption, FieldFindPickedCaption});
    SortKeyBox = new QCheckBox(QStringLiteral("是排序字段"), this);
    SortKeyBox->setObjectName(QStringLiteral("CheckBox1"));
    SortKeyBox->setGeometry(34, 56, 120, 18);
    auto* bottom = new QFrame(this);
    bottom->setGeometry(0, 149 - 52, 369, 52);
    bottom->setFrameShape(QFrame::StyledPanel);
    Button_ok = new QPushButton(QStringLiteral("确定"), bottom);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_ok->setGeometry(107, 13, 75, 25);
    Button_close = new QPushButton(QStringLiteral("关闭"), bottom);
    Button_close->setObjectName(QStringLiteral("Button_Close"));
    Button_close->setGeometry(187, 13, 75, 25);
    connect(Button_ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button_okClick(); }); });
    connect(Button_close, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    // Escape presses OK, with all its checks: an empty caption clears the slot.
    TDialogKeys::of(this)->setCancelButton(Button_ok);
    // Connected after both lists are filled, so adding the first item does not run the handler.
    connect(FieldChoice, &QComboBox::currentTextChanged, this, &TSelectFieldForm::fieldChoiceChanged);
    for (TXBComboBox* c : {FieldChoice, KindChoice})
        c->SetStateColors(AppEditColor, AppFocusColor);
    CaptionEdit->SetStateColors(AppEditColor, AppFocusColor);
    // In the screen's middle, wherever its designer stands.
    ui::CentreFrameOver(this, nullptr);
}

TSelectFieldForm::~TSelectFieldForm() = default;

void TSelectFieldForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    ui::CentreFrameOver(this, nullptr);
    CaptionEdit->setText(SlotDisplayName);
    // The kind list has two entries, so a date column is shown under the picked one.
    const bool pickedKind = SlotFindType == FieldFindCode::Picked || SlotFindType == FieldFindCode::Date;
    const QString asRow = pickedKind ? FieldFindPickedCaption : FieldFindTypedCaption;
    const TFieldChoice* choice = FindFieldChoiceByField(design.Choices, SlotFieldName);
    {
        // Signals are held back because fieldChoiceChanged would apply the rule for typed text,
        // while showing the slot uses the rule for its stored column just below. A column without
        // a choice shows an empty text.
        const QSignalBlocker block(FieldChoice);
        FieldChoice->setCurrentIndex(-1);
        FieldChoice->setEditText(choice ? choice->Caption : QString());
    }
    // A rule with a caption overrides the kind stored in the slot; one without a caption lets the
    // stored kind stand.
    const TFieldKindRule rule =
        FieldKindRuleOfColumn(design.Choices, SlotFieldName, design.NumberKindFreeOnShow);
    KindChoice->setCurrentText(rule.Caption.isEmpty() ? asRow : rule.Caption);
    KindChoice->setEnabled(!rule.Locked);
    // The disabled box does more than block typing: clearSlot reads it as the mark of a column
    // that cannot be undefined.
    FieldChoice->setEnabled(!design.IsFixedColumn(SlotFieldName));
    CaptionEdit->setFocus();
}

// The column typed or picked decides the input kind of the columns that have only one.
void TSelectFieldForm::fieldChoiceChanged(const QString& text) {
    // A column with a free kind leaves the operator's last kind selected and just unlocks the
    // list.
    const TFieldKindRule rule = FieldKindRuleOfChoiceText(design.Choices, text);
    if (rule.Locked) KindChoice->setCurrentText(rule.Caption);
    KindChoice->setEnabled(!rule.Locked);
}

// The dialog closes when confirm returns true. A refusal returns false, and an EAbort from
// deleteRow leaves before the modal result is set, so both keep it open.
void TSelectFieldForm::Button_okClick() {
    if (confirm()) setModalResult(ui::mrOk);
}

namespace {
// Returns false so that a check can show its message and fail in one statement. A disabled
// control, such as the field list of a fixed column, is not given the focus.
bool refuse(const QString& message, QWidget* focus) {
    ShowInfoMessage(message);
    if (focus && focus->isEnabled()) focus->setFocus();
    return false;
}

// Deletes the slot's row, `column` standing at `order`, so no other slot's row goes with it; a
// failure shows its message and aborts.
void deleteRow(TDatabase& db, const QString& table, const QString& column, const QString& order) {
    // An empty column means that the slot held nothing, so there is no row to remove.
    if (column.isEmpty()) return;
    try {
        db.Execute(QStringLiteral("DELETE FROM %1 WHERE FIELD_NAME = ? AND FIELD_ORDER = ?").arg(table),
                   {column, order.toInt()});
    } catch (const EDatabaseError&) {
        ShowInfoMessage(QStringLiteral("设置保存错误"));
        // The message has been shown, so this only unwinds the caller. Inside confirm it also
        // skips the Commit.
        throw EAbort();
    }
}
} // namespace

// An empty caption undefines the slot: its row goes; a fixed row cannot be undefined.
bool TSelectFieldForm::clearSlot() {
    if (!FieldChoice->isEnabled())
        return refuse(QStringLiteral("该字段是关键字段,必须输入字段名称"), CaptionEdit);
    deleteRow(*TDatabase::Find(kDatabase), design.Dictionary.Table, SlotFieldName, SlotOrder);
    // The caller puts this text on the slot's button. The empty SlotFieldName, not this caption,
    // is what marks the slot as undefined.
    SlotDisplayName = UndefinedSlotCaption;
    SlotFieldName.clear();
    SlotFieldType.clear();
    SlotFindType.clear();
    SlotFieldWidth.clear();
    SlotDisplayWidth.clear();
    return true;
}

// Returns true only once the row is written or the slot cleared. The checks that need just the
// controls come first, then those that query the dictionary.
bool TSelectFieldForm::confirm() {
    const QString caption = CaptionEdit->text().trimmed();
    if (caption.isEmpty()) return clearSlot();
    const QString table = design.Dictionary.Table;
    const QString old = SlotFieldName;
    TDatabase& db = *TDatabase::Find(kDatabase);
    const QString choiceText = FieldChoice->currentText().trimmed();
    if (choiceText.isEmpty()) return refuse(QStringLiteral("必须选择一个字段"), FieldChoice);
    if (KindChoice->currentText().isEmpty()) return refuse(QStringLiteral("必须选择输入方式"), KindChoice);
    // Some choices are bound to one position: a rule with Order 3 lets its choice pass when
    // SlotOrder is "3" and refuses it when it is "5".
    for (const TFieldPositionRule& rule : design.PositionRules)
        if (choiceText == rule.Choice && SlotOrder != QString::number(rule.Order))
            return refuse(rule.Message, FieldChoice);
    // The list is editable, so the text may match no choice. The column is then empty, and the
    // null choice must not be read before the check further down.
    const TFieldChoice* choice = FindFieldChoiceByCaption(design.Choices, choiceText);
    const QString column = choice ? choice->FieldName : QString();
    // The slot's own row: a proposal for an empty slot stands for no row of this slot.
    const QString current =
        design.IsFixedColumn(old)
            ? old
            : SelectString(kDatabase,
                           QStringLiteral("SELECT FIELD_NAME FROM %1 WHERE FIELD_ORDER = :SLOT").arg(table),
                           {{QStringLiteral("SLOT"), SlotOrder.toInt()}});
    // Another column under the same caption; the slot's own row and the new column do not count.
    QString others = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FIELD_DISPLAY_NAME = :CAPTION").arg(table);
    // Each name condition is added together with its parameter, so the statement and the
    // parameters stay in step. When a slot moves from column A to B, the rows of A and B are left
    // out, and a row C with the same caption gives a count of 1 and refuses.
    SqlParams params{{QStringLiteral("CAPTION"), caption}};
    if (!column.isEmpty()) {
        others += QStringLiteral(" AND FIELD_NAME <> :NEW_NAME");
        params.insert(QStringLiteral("NEW_NAME"), column);
    }
    if (!current.isEmpty()) {
        others += QStringLiteral(" AND FIELD_NAME <> :OLD_NAME");
        params.insert(QStringLiteral("OLD_NAME"), current);
    }
    if (SelectNumber(kDatabase, others, params) >= 1)
        return refuse(QStringLiteral("字段名称重复"), CaptionEdit);
    std::unique_ptr<TQuery> row;
    try {
        row = OpenSql(kDatabase, QStringLiteral("SELECT * FROM %1 WHERE FIELD_NAME = :NAME").arg(table),
                      {{QStringLiteral("NAME"), column}});
    } catch (const EDatabaseError&) {
        return refuse(QStringLiteral("数据库打开错误"), nullptr);
    }
    // From here on the choice is known to exist; the code below reads its type and widths.
    if (!choice) return refuse(QStringLiteral("字段类别错误"), nullptr);
    const bool exists = !row->IsEmpty();
    // A fixed row renamed in its own slot keeps the place it has; any other column stands in one
    // slot only.
    const bool ownFixedRow = exists && column == old && design.IsFixedColumn(column);
    int order = SlotOrder.toInt();
    // For the other columns, an existing row must already stand at this slot's order. The
    // comparison is made on doubles, so a row at 3.5 is not taken for slot 3, as it would be after
    // truncation.
    if (ownFixedRow)
        order = int(row->FieldByName(QStringLiteral("FIELD_ORDER"))->AsInteger());
    else if (exists && row->FieldByName(QStringLiteral("FIELD_ORDER"))->AsFloat() != SlotOrder.toDouble())
        return refuse(QStringLiteral("该字段已被定义为：") +
                          row->FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString() +
                          QStringLiteral("\r\n不能重复定义"),
                      nullptr);
    row.reset();
    // A text picked from a list; a date-and-time text keeps its date picker.
    const QString findType = KindChoice->currentText() == FieldFindPickedCaption &&
                                     choice->FieldType == FieldTypeCode::String &&
                                     choice->FieldFindType != FieldFindCode::Date
                                 ? FieldFindCode::Picked
                                 : choice->FieldFindType;
    // One list serves both statements, so its order must match the placeholders of each. The
    // column comes last because it is the WHERE value of the UPDATE and the last value of the
    // INSERT.
    const QVariantList values{caption,
                              choice->FieldType,
                              choice->FieldWidth,
                              choice->FieldDisplayWidth,
                              findType,
                              SortKeyBox->isChecked() ? FieldSortKeyFlag : FieldNoSortKeyFlag,
                              order,
                              column};
    {
        // The old column's row goes only together with the new one's writing.
        TTransaction transaction(db);
        // An unchanged column keeps its row and is updated in place. An empty slot has an empty
        // old name, for which deleteRow does nothing.
        if (column != old) deleteRow(db, table, old, SlotOrder);
        try {
            if (exists)
                db.Execute(QStringLiteral("UPDATE %1 SET FIELD_DISPLAY_NAME = ?, FIELD_TYPE = ?, "
                                          "FIELD_WIDTH = ?, FIELD_DISPLAY_WIDTH = ?, FIELD_FIND_TYPE = ?, "
                                          "FIELD_ORDER_TYPE = ?, FIELD_ORDER = ? WHERE FIELD_NAME = ?")
                               .arg(table),
                           values);
            else
                db.Execute(QStringLiteral("INSERT INTO %1 (FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_WIDTH, "
                                          "FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER_TYPE, "
                                          "FIELD_ORDER, FIELD_NAME) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(table),
                           values);
            // Commit stands inside the try, so a database error raised by it is reported like a
            // failed write and the dialog stays open.
            transaction.Commit();
        } catch (const EDatabaseError& e) {
            ui::handleException(e);
            return false;
        }
    }
    // Set only after the commit. After a failed write SlotFieldName still names the old column,
    // which the next OK needs to find the row to replace.
    SlotDisplayName = caption;
    SlotFieldName = column;
    SlotFieldType = choice->FieldType;
    SlotFindType = findType;
    SlotFieldWidth = QString::number(choice->FieldWidth);
    SlotDisplayWidth = QString::number(choice->FieldDisplayWidth);
    return true;
}
