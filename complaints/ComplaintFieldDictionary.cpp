#include "complaints/ComplaintFieldDictionary.h"

#include <QMap>

namespace {
QList<TFieldChoice> makeChoices() {
    using namespace FieldTypeCode;
    const QString T = FieldFindCode::Typed, D = FieldFindCode::Date;
    QList<TFieldChoice> c;
    for (int i = 1; i <= 12; ++i)
        c.append({QStringLiteral("%1字符字段").arg(i), QStringLiteral("TRUCK_TEXT_FIELD%1").arg(i), String,
                  50, 20, T, true});
    for (int i = 1; i <= 2; ++i)
        c.append({QStringLiteral("%1日期字段").arg(i), QStringLiteral("TRUCK_DATE_FIELD%1").arg(i), Date, 0,
                  10, D});
    for (int i = 1; i <= 4; ++i)
        c.append({QStringLiteral("%1数据字段").arg(i), QStringLiteral("TRUCK_NUMBER_FIELD%1").arg(i), Float,
                  0, 10, T});
    c.append({QStringLiteral("1时间字段"), QStringLiteral("TRUCK_DATE_TIME"), String, 17, 17, D});
    c.append({QStringLiteral("2时间字段"), QStringLiteral("FINISH_DATE_TIME"), String, 17, 17, D});
    c.append({QStringLiteral("编号字段"), TruckNumberField, String, 20, 13, T});
    c.append({QStringLiteral("备注字段"), TruckNoteField, String, 160, 80, T});
    return c;
}

TFieldDesign makeDesign() {
    using namespace FieldTypeCode;
    const QString T = FieldFindCode::Typed, DT = FieldFindCode::Picked, D = FieldFindCode::Date;
    TFieldDesign d;
    d.Dictionary = TruckFieldDictionary;
    d.FormName = QStringLiteral("SetClientTruckFieldForm");
    d.Caption = QStringLiteral("资料字段设置窗口"); // after the complaint title
    d.ClientSize = QSize(809, 227);
    d.Hint = QStringLiteral("备注字段 和字符字段12 可以输入160英文字符,其他字符字段可以输入50个英文字符");
    d.HintGeometry = QRect(139, 136, 660, 16);
    d.ProposalCaptions = false;
    const QMap<int, TFieldDictionaryRow> whenEmpty{
        {6, FieldProposal(QStringLiteral("FINISH_DATE_TIME"), QStringLiteral("结束时间"), D, String, 17, 17)},
        {7,
         FieldProposal(QStringLiteral("TRUCK_TEXT_FIELD1"), QStringLiteral("客户反馈"), T, String, 50, 40)},
        {9,
         FieldProposal(QStringLiteral("TRUCK_TEXT_FIELD2"), QStringLiteral("处理结果"), T, String, 50, 40)}};
    for (int n = 1; n < TruckNoteSlot; ++n) {
        TFieldDesignSlot s = FieldDesignGridSlot(n);
        s.Proposal = whenEmpty.value(n);
        d.Slots.append(s);
    }
    d.Slots[0].FixedColumn = TruckNumberField;
    d.Slots[0].Proposal = FieldProposal(TruckNumberField, QStringLiteral("往来编号"), T, String, 20, 13);
    d.Slots[1].RowsProposal =
        FieldProposal(QStringLiteral("TRUCK_DATE_TIME"), QStringLiteral("往来时间"), D, String, 17, 17);
    TFieldDesignSlot note = FieldDesignRowSlot(TruckNoteSlot, 110, TruckNoteSlot, TruckNoteField);
    note.Proposal = FieldProposal(TruckNoteField, QStringLiteral("备注"), T, String, 160, 80);
    d.Slots.append(note);
    d.FirstPreviewSlot = 2;
    d.LastPreviewSlot = TruckNoteSlot - 1;

    for (const char* c : {"TRUCK_DATE_FIELD1", "TRUCK_DATE_FIELD2", "TRUCK_DATE_TIME", "FINISH_DATE_TIME"})
        d.Boxes.append(TFieldPreviewBox(QLatin1String(c), D));
    for (int i = 1; i <= 12; ++i) {
        const QString c = QStringLiteral("TRUCK_TEXT_FIELD%1").arg(i);
        d.Boxes << TFieldPreviewBox(c, DT) << TFieldPreviewBox(c, T);
    }
    for (int i = 1; i <= 4; ++i)
        d.Boxes.append(TFieldPreviewBox(QStringLiteral("TRUCK_NUMBER_FIELD%1").arg(i), T));
    d.Boxes.append(TFieldPreviewBox(TruckNumberField, T, QRect(63, 10, 135, 20)));
    d.Boxes.append(TFieldPreviewBox(TruckNoteField, T, QRect(63, 109, 740, 20)));
    d.NoteColumn = TruckNoteField;
    d.Choices = TruckFieldChoices();
    d.PositionRules = {
        {QStringLiteral("编号字段"), TruckNumberSlot, QStringLiteral("第一个字段才能是\"编号字段\"")},
        {QStringLiteral("备注字段"), TruckNoteSlot, QStringLiteral("最后一个字段才能是\"备注字段\"")}};
    return d;
}
} // namespace

const QList<TFieldChoice>& TruckFieldChoices() {
    static const QList<TFieldChoice> choices = makeChoices();
    return choices;
}

const TFieldDesign& TruckFieldDesign() {
    static const TFieldDesign design = makeDesign();
    return design;
}
