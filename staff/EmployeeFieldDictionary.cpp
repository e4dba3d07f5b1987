/*
 * Supplies the fixed data behind the employee field dictionary: the columns on offer, the
 * designer's arrangement, the first rows and the set of columns that have captions. Each of these
 * is built on its first use, kept in a function-local static and handed out from there, so later
 * calls cost nothing and the data stays the same for the whole run. The numbered column names come
 * from three small helpers, which keeps the choices, the preview boxes and the caption set in
 * step. The design takes its choices from the same shared list that callers see.
 */
#include "staff/EmployeeFieldDictionary.h"

#include "core/Globals.h"

#include <QSet>

namespace {
// Numbers start at 1, so textField(12) gives EMPLOYEE_TEXT_FIELD12. TEmployeeFieldLayout builds
// the same names from patterns of its own, so a changed name or count has to be changed there too.
QString textField(int i) {
    return QStringLiteral("EMPLOYEE_TEXT_FIELD%1").arg(i);
}
QString dateField(int i) {
    return QStringLiteral("EMPLOYEE_DATE_FIELD%1").arg(i);
}
QString numberField(int i) {
    return QStringLiteral("EMPLOYEE_NUMBER_FIELD%1").arg(i);
}

// Gives 12 text, 4 date, 6 number and 3 fixed columns, 25 in all, in the order in which the
// designer offers them.
QList<TFieldChoice> makeChoices() {
    using namespace FieldTypeCode;
    const QString T = FieldFindCode::Typed;
    QList<TFieldChoice> c;
    for (int i = 1; i <= 12; ++i)
        c.append({QStringLiteral("%1字符字段").arg(i), textField(i), String, 50, 20, T, true});
    for (int i = 1; i <= 4; ++i)
        c.append({QStringLiteral("%1日期字段").arg(i), dateField(i), Date, 0, 10, FieldFindCode::Date});
    for (int i = 1; i <= 6; ++i)
        c.append({QStringLiteral("%1数据字段").arg(i), numberField(i), Float, 0, 10, T});
    // The captions of these three choices appear again in the position rules of makeDesign, so a
    // new wording must go into both places.
    c.append({QStringLiteral("编号字段"), EmployeeNumberField, String, 20, 13, T});
    c.append({QStringLiteral("名称字段"), EmployeeNameField, String, 20, 20, T});
    c.append({QStringLiteral("备注字段"), EmployeeNoteField, String, 160, 80, T});
    return c;
}

// Fills the slots in ascending order, 1 to 20 for the grid and then 21 for the note, and adds a
// preview box for each column and input kind that can be shown.
TFieldDesign makeDesign() {
    const QString T = FieldFindCode::Typed, DT = FieldFindCode::Picked, D = FieldFindCode::Date;
    TFieldDesign d;
    d.Dictionary = EmployeeFieldDictionary;
    d.FormName = QStringLiteral("SetEmployeeFieldForm");
    d.Caption = QStringLiteral("员工资料字段设置窗口");
    d.ClientSize = QSize(809, 230);
    d.Hint = QStringLiteral("备注字段和字符字段12可以输入160英文字符,其他字符字段可以输入50个英文字符");
    d.HintGeometry = QRect(188, 138, 610, 16);
    // What the slots offer while the dictionary is empty.
    const QList<TFieldDictionaryRow> proposals{
        FieldProposal(EmployeeNumberField, QStringLiteral("员工编号"), T),
        FieldProposal(EmployeeNameField, QStringLiteral("员工姓名"), T),
        FieldProposal(textField(1), QStringLiteral("性别"), T),
        FieldProposal(dateField(1), QStringLiteral("出生日期"), D),
        FieldProposal(textField(2), QStringLiteral("工作职业"), DT),
        FieldProposal(textField(3), QStringLiteral("身份证号"), T),
        FieldProposal(textField(4), QStringLiteral("联系电话"), T),
        FieldProposal(textField(5), QStringLiteral("房产类别"), DT),
        FieldProposal(textField(6), QStringLiteral("房型"), DT),
        FieldProposal(numberField(1), QStringLiteral("建筑面积"), T),
        FieldProposal(numberField(2), QStringLiteral("套内面积"), T),
        FieldProposal(dateField(2), QStringLiteral("入住日期"), D)};
    // The twelve proposals cover slots 1 to 12: slot 4, for instance, takes proposals[3], the
    // first date column. Slots 13 to 20 keep what FieldDesignGridSlot gave them, and the size test
    // keeps the index inside the list.
    for (int n = 1; n <= EmployeeGridSlotCount; ++n) {
        TFieldDesignSlot s = FieldDesignGridSlot(n);
        if (n <= proposals.size()) s.Proposal = proposals[n - 1];
        // Slots 1 and 2 are tied to the number and the name; the free slots begin at
        // EmployeeFirstFreeSlot, which is 3.
        if (n == 1) s.FixedColumn = EmployeeNumberField;
        if (n == 2) s.FixedColumn = EmployeeNameField;
        d.Slots.append(s);
    }
    TFieldDesignSlot note = FieldDesignRowSlot(EmployeeNoteSlot, 110, EmployeeNoteSlot, EmployeeNoteField);
    note.Proposal = FieldProposal(EmployeeNoteField, QStringLiteral("备注"), T);
    d.Slots.append(note);
    d.FirstPreviewSlot = EmployeeFirstFreeSlot;

    d.Boxes << TFieldPreviewBox(EmployeeNumberField, T, QRect(63, 10, 135, 20))
            << TFieldPreviewBox(EmployeeNameField, T, QRect(264, 10, 135, 20))
            << TFieldPreviewBox(EmployeeNoteField, T, QRect(63, 109, 740, 20));
    // A text column can be typed or picked, so it needs a box for either kind, 24 in all. Dates
    // and numbers have one input kind and one box each.
    for (int i = 1; i <= 12; ++i)
        d.Boxes << TFieldPreviewBox(textField(i), T) << TFieldPreviewBox(textField(i), DT);
    for (int i = 1; i <= 4; ++i)
        d.Boxes << TFieldPreviewBox(dateField(i), D);
    for (int i = 1; i <= 6; ++i)
        d.Boxes << TFieldPreviewBox(numberField(i), T);
    d.NoteColumn = EmployeeNoteField;
    d.Choices = EmployeeFieldChoices();
    // Each rule ties a choice to one slot: the number to 1, the name to 2 and the note to 21. The
    // text is the message that goes with that rule.
    d.PositionRules = {
        {QStringLiteral("编号字段"), 1, QStringLiteral("第一个字段才能是\"编号字段\"")},
        {QStringLiteral("名称字段"), 2, QStringLiteral("第二个字段才能是\"名称字段\"")},
        {QStringLiteral("备注字段"), EmployeeNoteSlot, QStringLiteral("最后一个字段才能是\"备注字段\"")}};
    return d;
}

// Orders run from 0 to 12 without a gap and the note takes 22, which leaves 13 to 21 unused. These
// rows are not the designer's proposals: text column 2 is 身份证号 here but 工作职业 there. The department
// row has no input kind, so no placer of TEmployeeFieldLayout takes it.
QList<TFieldDictionaryRow> makeDefaultRows() {
    using namespace FieldTypeCode;
    const QString T = FieldFindCode::Typed, DT = FieldFindCode::Picked, D = FieldFindCode::Date;
    const QString yes = FieldSortKeyFlag;
    // The birth date's row carries the type "String", as the first rows always did.
    return {{EmployeeNumberField, QStringLiteral("员工编号"), String, 13, 10, T, yes, 0},
            {EmployeeNameField, QStringLiteral("员工姓名"), String, 20, 10, T, yes, 1},
            {EmployeeDeptNameField, QStringLiteral("任职部门"), String, 120, 20, {}, {}, 2},
            {textField(1), QStringLiteral("性别"), String, 50, 4, DT, {}, 3},
            {dateField(1), QStringLiteral("出生日期"), String, 0, 10, D, yes, 4},
            {textField(2), QStringLiteral("身份证号"), String, 50, 20, T, {}, 5},
            {textField(3), QStringLiteral("文化水平"), String, 50, 20, DT, {}, 6},
            {textField(4), QStringLiteral("技术职称"), String, 50, 20, DT, {}, 7},
            {textField(5), QStringLiteral("工作职务"), String, 50, 20, DT, {}, 8},
            {dateField(2), QStringLiteral("任职日期"), Date, 0, 10, D, yes, 9},
            {textField(6), QStringLiteral("联系电话"), String, 50, 20, T, {}, 10},
            {numberField(1), QStringLiteral("养老保险"), Float, 0, 10, T, yes, 11},
            {numberField(2), QStringLiteral("医疗保险"), Float, 0, 10, T, yes, 12},
            {EmployeeNoteField, QStringLiteral("备注"), String, 160, 80, T, {}, 22}};
}

// Holds the same 25 columns as makeChoices. The department name is not among them, so
// StoreEmployeeFieldCaption ignores it.
QSet<QString> makeCaptionColumns() {
    QSet<QString> s{EmployeeNumberField, EmployeeNameField, EmployeeNoteField};
    for (int i = 1; i <= 12; ++i)
        s.insert(textField(i));
    for (int i = 1; i <= 4; ++i)
        s.insert(dateField(i));
    for (int i = 1; i <= 6; ++i)
        s.insert(numberField(i));
    return s;
}
} // namespace

const QList<TFieldChoice>& EmployeeFieldChoices() {
    static const QList<TFieldChoice> choices = makeChoices();
    return choices;
}

const TFieldDesign& EmployeeFieldDesign() {
    static const TFieldDesign design = makeDesign();
    return design;
}

const QList<TFieldDictionaryRow>& EmployeeFieldDefaultRows() {
    static const QList<TFieldDictionaryRow> rows = makeDefaultRows();
    return rows;
}

bool SeedEmployeeFieldTable() {
    return SeedFieldDictionary(EmployeeFieldDictionary, EmployeeFieldDefaultRows());
}

// The comparison is exact and respects case: EMPLOYEE_ID is found, employee_id is not.
bool HasEmployeeFieldCaption(const QString& column) {
    static const QSet<QString> columns = makeCaptionColumns();
    return columns.contains(column);
}

// The test must come first, because indexing a Qt map with an unknown name would add an entry for
// it.
void StoreEmployeeFieldCaption(const QString& column, const QString& caption) {
    if (HasEmployeeFieldCaption(column)) EmployeeFieldCaption[column] = caption;
}
