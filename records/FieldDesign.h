#pragma once
// What one entity's field designer is: its dictionary, its slot buttons (the grid slots and the
// fixed rows), the preview boxes, the columns its slot dialog offers with the values written for
// them, and its texts. The designer window (records/SetFieldForm.h) and its slot dialog
// (records/SelectFieldForm.h) are written once over it; each entity describes its own.
#include "records/FieldDictionary.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// One column the slot dialog offers, with the values it writes for it.
struct TFieldChoice {
    QString Caption;   // the dialog's entry, "1字符字段", "备注字段", ...
    QString FieldName; // the column (or a looked-up name the windows show)
    QString FieldType;
    int FieldWidth = 0;
    int FieldDisplayWidth = 0;
    QString FieldFindType; // written for "直接输入"
    bool MayPick = false;  // "选择输入" writes "DT" instead
    // A date column that opens on "选择输入" whatever its row says; without it the row's kind.
    bool PickedOnShow = false;
};
// The choice of an entry or of a column; null when none.
const TFieldChoice* FindFieldChoiceByCaption(const QList<TFieldChoice>& choices, const QString& caption);
const TFieldChoice* FindFieldChoiceByField(const QList<TFieldChoice>& choices, const QString& fieldName);

// How the input-kind list stands for a column: its entry (empty: as the slot's row says) and
// whether the operator may change it.
struct TFieldKindRule {
    QString Caption;
    bool Locked = false;
};
// A column that may be picked, and one the designer does not know, leave the list free; a date
// column locks it as its row says (or on "选择输入", see PickedOnShow); any other column locks it to its own
// input kind, except a number column when `numbersFree`.
TFieldKindRule FieldKindRuleOfColumn(const QList<TFieldChoice>& choices, const QString& column,
                                     bool numbersFree = false);
// The same for the entry the operator chose or typed; an entry that is no choice but names a date
// ("日期字段") or number ("数据字段") column locks the list too.
TFieldKindRule FieldKindRuleOfChoiceText(const QList<TFieldChoice>& choices, const QString& text);

// One slot button (SpeedButton<Number>).
struct TFieldDesignSlot {
    int Number = 0;
    QRect Button;
    // The FIELD_ORDER the slot writes, handed to the dialog as its SlotOrder.
    int Order = 0;
    // A fixed row's own column: looked up by name, its choice locked, never cleared; renaming it
    // keeps the row's stored FIELD_ORDER. Empty for a grid slot, looked up by FIELD_ORDER.
    QString FixedColumn;
    // The built-in proposal: its caption labels the button while the dictionary is empty (where
    // the design says so); with a column it is what the dialog starts from when the slot has no
    // row (a grid slot only while the dictionary was empty when the designer was shown).
    TFieldDictionaryRow Proposal;
    // What the slot proposes while the dictionary has rows but none for the slot; a fixed row
    // without one keeps its Proposal.
    TFieldDictionaryRow RowsProposal;
};

// A proposal: column, caption, input kind and, where known, type and widths.
TFieldDictionaryRow FieldProposal(const QString& column, const QString& caption, const QString& kind,
                                  const QString& type = {}, int width = 0, int displayWidth = 0);

// Grid slot n (1 to 20) of the designers: its button at left 0, 196, 398 or 600 by column, top
// 10 + 20 * row, 65 wide in the first column and 70 in the others; it writes FIELD_ORDER n.
TFieldDesignSlot FieldDesignGridSlot(int n);
// A fixed row's button at left 0 and `top`, 65 wide.
TFieldDesignSlot FieldDesignRowSlot(int n, int top, int order, const QString& column);

// A preview box of a column for an input kind ("T": an edit, "D" and "DT": a combo edit). A box
// with a fixed place stands there and is never moved; the others wait out of sight until a slot
// takes them.
struct TFieldPreviewBox {
    TFieldPreviewBox(const QString& column, const QString& kind, const QRect& fixed = {}, int firstSlot = 0)
        : Column(column), Kind(kind), Fixed(fixed), FirstSlot(firstSlot) {}
    QString Column;
    QString Kind;
    // The control's name after its class ("XBDBEdit_<Name>"); empty: the column.
    QString Name;
    QRect Fixed;
    // The fixed place is taken only when the column's row is loaded; until then the box waits.
    bool FixedOnRow = false;
    // A plain edit although its rows pick (a value the window shows from another record).
    bool PlainEdit = false;
    // The first grid slot the box moves into; 0: the design's FirstPreviewSlot.
    int FirstSlot = 0;
};

// The module whose title word the set-up window's "修改标题" renames.
enum class TFieldDesignTitle { None, Truck, Demand };

// A choice that belongs to one slot only.
struct TFieldPositionRule {
    QString Choice;
    int Order = 0;
    QString Message; // "最后一个字段才能是\"备注字段\""
};

struct TFieldDesign {
    TFieldDictionaryKind Dictionary;
    QString FormName; // "SetClientFieldForm"
    QString Caption;  // "客户资料字段设置窗口"
    QSize ClientSize;
    QString PreviewPanelName = QStringLiteral("Panel1");
    int BottomHeight = 70;
    QString Hint;
    QRect HintGeometry;
    QList<TFieldDesignSlot> Slots;
    // The grid slots a dictionary row's preview box moves into.
    int FirstPreviewSlot = 1;
    int LastPreviewSlot = 20;
    QList<TFieldPreviewBox> Boxes;
    // The column of the full-width note box (a box with a fixed place).
    QString NoteColumn;
    QList<TFieldChoice> Choices;
    // Empty items the slot dialog's choice list offers after the choices.
    int EmptyChoiceItems = 0;
    QList<TFieldPositionRule> PositionRules;
    // The buttons of an empty dictionary read their proposals' captions; otherwise "未定义".
    bool ProposalCaptions = true;
    // The slot dialog opened on a number column leaves its input kind free (a change of entry
    // still locks it).
    bool NumberKindFreeOnShow = false;
    // The slot dialog's choice list drops down while the operator types in it.
    bool ChoiceDropsWhileTyping = false;
    // With a module, the window has the button "修改标题" beside "关闭".
    TFieldDesignTitle Title = TFieldDesignTitle::None;

    const TFieldDesignSlot* Slot(int number) const;
    int ButtonCount() const;
    // True for the column of a fixed slot.
    bool IsFixedColumn(const QString& column) const;
};
