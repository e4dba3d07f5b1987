/*
 * Answers questions about a designer's description: which choice an entry or column stands for,
 * how its input kind is locked, and where a slot's button stands. Both rule functions look up a
 * choice and pass it to ruleOf, then differ in number columns, dates without a caption and unknown
 * entries. The pointers returned lead into the list or design searched, so they hold only while
 * that stays alive and unchanged.
 */
#include "records/FieldDesign.h"

// The comparison is exact and case-sensitive, and the first of several equal captions wins.
const TFieldChoice* FindFieldChoiceByCaption(const QList<TFieldChoice>& choices, const QString& caption) {
    for (const TFieldChoice& c : choices)
        if (c.Caption == caption) return &c;
    return nullptr;
}

const TFieldChoice* FindFieldChoiceByField(const QList<TFieldChoice>& choices, const QString& fieldName) {
    for (const TFieldChoice& c : choices)
        if (c.FieldName == fieldName) return &c;
    return nullptr;
}

namespace {
// The empty rule means a free list. For a date the caption may stay empty although the list is
// locked, so callers must test Locked and not the caption.
TFieldKindRule ruleOf(const TFieldChoice* choice) {
    if (!choice || choice->MayPick) return {};
    if (choice->FieldType == FieldTypeCode::Date)
        return {choice->PickedOnShow ? FieldFindPickedCaption : QString(), true};
    return {choice->FieldFindType == FieldFindCode::Typed ? FieldFindTypedCaption : FieldFindPickedCaption,
            true};
}
} // namespace

TFieldKindRule FieldKindRuleOfColumn(const QList<TFieldChoice>& choices, const QString& column,
                                     bool numbersFree) {
    const TFieldChoice* choice = FindFieldChoiceByField(choices, column);
    // Only Float is freed here; an Integer column still goes through ruleOf.
    if (numbersFree && choice && choice->FieldType == FieldTypeCode::Float) return {};
    return ruleOf(choice);
}

TFieldKindRule FieldKindRuleOfChoiceText(const QList<TFieldChoice>& choices, const QString& text) {
    if (const TFieldChoice* choice = FindFieldChoiceByCaption(choices, text)) {
        TFieldKindRule rule = ruleOf(choice);
        // A date column takes its date picker.
        if (rule.Locked && rule.Caption.isEmpty()) rule.Caption = FieldFindPickedCaption;
        return rule;
    }
    // Reached when the text matches no caption exactly. The date test comes first, so a text with
    // both words is treated as a date.
    if (text.contains(QStringLiteral("日期字段"))) return {FieldFindPickedCaption, true};
    if (text.contains(QStringLiteral("数据字段"))) return {FieldFindTypedCaption, true};
    return {};
}

TFieldDictionaryRow FieldProposal(const QString& column, const QString& caption, const QString& kind,
                                  const QString& type, int width, int displayWidth) {
    TFieldDictionaryRow r;
    r.FieldName = column;
    r.FieldDisplayName = caption;
    r.FieldFindType = kind;
    r.FieldType = type;
    r.FieldWidth = width;
    r.FieldDisplayWidth = displayWidth;
    return r;
}

// Numbers count from 1, and a lower n would index outside lefts. Slot 6 gives column 5 % 4 = 1 and
// row 5 / 4 = 1, so its button stands at left 196, top 30, 70 wide.
TFieldDesignSlot FieldDesignGridSlot(int n) {
    constexpr int lefts[] = {0, 196, 398, 600};
    const int column = (n - 1) % 4;
    TFieldDesignSlot s;
    s.Number = n;
    s.Order = n;
    s.Button = QRect(lefts[column], 10 + 20 * ((n - 1) / 4), column == 0 ? 65 : 70, 20);
    return s;
}

TFieldDesignSlot FieldDesignRowSlot(int n, int top, int order, const QString& column) {
    TFieldDesignSlot s;
    s.Number = n;
    s.Order = order;
    s.FixedColumn = column;
    s.Button = QRect(0, top, 65, 20);
    return s;
}

const TFieldDesignSlot* TFieldDesign::Slot(int number) const {
    for (const TFieldDesignSlot& s : Slots)
        if (s.Number == number) return &s;
    return nullptr;
}

// This is the highest slot number, not the length of the list: slots 1, 2 and 21 give 21, and no
// slots give 0.
int TFieldDesign::ButtonCount() const {
    int n = 0;
    for (const TFieldDesignSlot& s : Slots)
        n = std::max(n, s.Number);
    return n;
}

bool TFieldDesign::IsFixedColumn(const QString& column) const {
    // Grid slots have an empty FixedColumn, so without this test an empty name would match them.
    if (column.isEmpty()) return false;
    for (const TFieldDesignSlot& s : Slots)
        if (s.FixedColumn == column) return true;
    return false;
}
