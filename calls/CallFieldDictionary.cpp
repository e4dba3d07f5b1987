/*
 * Derives the calls' field choices and designer from the clients' ones, changing only what
 * differs, and supplies the rows for an empty call dictionary. Choices, design and default rows
 * are each built on first use and then handed out by reference to the same object. The design
 * takes its choices from PhoneFieldChoices, so a changed find type reaches both.
 */
#include "calls/CallFieldDictionary.h"

#include "clients/ClientFieldDictionary.h"

namespace {
// The client designer's columns; the client's number and name are picked here, so they are
// written "DT".
QList<TFieldChoice> makeChoices() {
    QList<TFieldChoice> c = ClientFieldChoices();
    for (TFieldChoice& choice : c)
        if (choice.FieldName == QLatin1String("CLIENT_ID") ||
            choice.FieldName == QLatin1String("CLIENT_NAME"))
            choice.FieldFindType = FieldFindCode::Picked;
    return c;
}

TFieldDesign makeDesign() {
    const QString T = FieldFindCode::Typed, DT = FieldFindCode::Picked, D = FieldFindCode::Date;
    // Works on a copy of the client design: whatever is not set below keeps the client designer's
    // value.
    TFieldDesign d = ClientFieldDesign();
    d.Dictionary = PhoneFieldDictionary;
    d.FormName = QStringLiteral("SetClientPhoneFieldForm");
    d.Caption = QStringLiteral("客户来电资料字段设置窗口");
    d.Choices = PhoneFieldChoices();
    d.NumberKindFreeOnShow = true;
    // The address and the note show their captions only.
    d.Boxes.clear();
    d.NoteColumn.clear();
    for (const char* c : {"SELL_DATE", "DATE_FIELD1", "DATE_FIELD2"})
        d.Boxes.append(TFieldPreviewBox(QLatin1String(c), D));
    for (const char* c : {"CLIENT_ID", "CLIENT_NAME", "ENDPRODUCT_TYPE_NAME"})
        d.Boxes.append(TFieldPreviewBox(QLatin1String(c), DT));
    QStringList both{QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("ENDPRODUCT_STANDARD")};
    for (int i = 1; i <= 9; ++i)
        both << QStringLiteral("TEXT_FIELD%1").arg(i);
    // Each of these eleven columns gets a picked box and a typed box, 22 of the 33 boxes in the
    // list.
    for (const QString& c : both)
        d.Boxes << TFieldPreviewBox(c, DT) << TFieldPreviewBox(c, T);
    for (const char* c :
         {"CLIENT_RELATION_NAME", "CLIENT_PHONE", "NUMBER_FIELD1", "NUMBER_FIELD2", "NUMBER_FIELD3"})
        d.Boxes.append(TFieldPreviewBox(QLatin1String(c), T));
    return d;
}
} // namespace

const QList<TFieldChoice>& PhoneFieldChoices() {
    static const QList<TFieldChoice> choices = makeChoices();
    return choices;
}

const TFieldDesign& PhoneFieldDesign() {
    static const TFieldDesign design = makeDesign();
    return design;
}

// The last number in a row is its slot. Gaps such as 2 and 7 leave slots free, but the address
// must stay at 21 and the note at 26.
const QList<TFieldDictionaryRow>& PhoneFieldDefaultRows() {
    static const QList<TFieldDictionaryRow> rows{
        {"CLIENT_NAME", "客户名称", "String", 50, 30, "DT", "是", 1},
        {"CLIENT_ID", "产品ID", "String", 20, 13, "DT", "是", 3},
        {"SELL_DATE", "销售日期", "DATE", 10, 10, "D", "是", 4},
        {"CLIENT_PHONE", "联系电话", "String", 60, 20, "T", "", 5},
        {"ENDPRODUCT_NAME", "产品型号", "String", 50, 10, "DT", "", 6},
        {"TEXT_FIELD1", "保修期限", "String", 50, 20, "DT", "是", 8},
        {"TEXT_FIELD9", "客户需求", "String", 160, 50, "DT", "是", 9},
        {"CLIENT_ADD", "客户地址", "String", 120, 60, "T", "是", 21},
        {"TEXT_NOTE", "客户备注", "String", 160, 80, "T", "", 26}};
    return rows;
}

bool SeedPhoneFieldTable() {
    return SeedFieldDictionary(PhoneFieldDictionary, PhoneFieldDefaultRows());
}
