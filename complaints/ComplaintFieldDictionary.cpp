/*
 * Supplies the complaint field dictionary's design and its default rows. The design is the general
 * contact design filled with the complaint columns; the choices are read from it, and seeding
 * writes the default rows. Both tables are built on the first call and then shared by reference.
 */
#include "complaints/ComplaintFieldDictionary.h"

const QList<TFieldChoice>& TruckFieldChoices() {
    return TruckFieldDesign().Choices;
}

const TFieldDesign& TruckFieldDesign() {
    static const TFieldDesign design = ContactFieldDesign(
        {TruckFieldDictionary,
         QStringLiteral("SetClientTruckFieldForm"),
         QStringLiteral("TRUCK"),
         QStringLiteral("TRUCK_DATE_TIME"),
         QStringLiteral("FINISH_DATE_TIME"),
         TruckNumberField,
         TruckNoteField,
         QStringLiteral("往来编号"),
         QStringLiteral("往来时间"),
         {},
         {},
         QStringLiteral("备注字段 和字符字段12 可以输入160英文字符,其他字符字段可以输入50个英文字符"),
         TFieldDesignTitle::Truck});
    return design;
}

const QList<TFieldDictionaryRow>& TruckFieldDefaultRows() {
    // The last number is the row's slot: the number takes 1, the note 21, and slot 4 stays free
    // between the two text fields.
    static const QList<TFieldDictionaryRow> rows{
        {"TRUCK_ID", "投诉编号", "String", 20, 13, "T", "", 1},
        {"TRUCK_DATE_TIME", "投诉时间", "String", 17, 17, "D", "", 2},
        {"TRUCK_TEXT_FIELD1", "投诉原因", "String", 50, 40, "T", "", 3},
        {"TRUCK_TEXT_FIELD2", "处理结果", "String", 50, 40, "T", "", 5},
        {"TRUCK_TEXT_NOTE", "备注", "String", 160, 80, "T", "", 21}};
    return rows;
}

bool SeedTruckFieldTable() {
    return SeedFieldDictionary(TruckFieldDictionary, TruckFieldDefaultRows());
}
