/*
 * Fills one TFieldDesign from a set of entity names, so that windows with different columns and
 * captions can share a designer. ContactFieldDesign lays out the slot list first, then overrides
 * single entries by index, and finally adds the preview boxes and the choices from makeChoices.
 * The overrides write to entries that the loop has appended, so the list must be filled before
 * them. No state is kept between calls; each call builds a new value.
 */
#include "records/ContactFieldDesign.h"

#include <QMap>

namespace {
// Column names are the prefix plus a counter: with the prefix TRUCK the first loop gives
// TRUCK_TEXT_FIELD1 to TRUCK_TEXT_FIELD12. The result has 22 entries: 12 text, 2 date, 4 number
// and 4 single columns whose names the caller supplies.
QList<TFieldChoice> makeChoices(const TContactFieldNames& n) {
    using namespace FieldTypeCode;
    const QString T = FieldFindCode::Typed, D = FieldFindCode::Date;
    QList<TFieldChoice> c;
    for (int i = 1; i <= 12; ++i)
        c.append({QStringLiteral("%1字符字段").arg(i), n.Prefix + QStringLiteral("_TEXT_FIELD%1").arg(i),
                  String, 50, 20, T, true});
    for (int i = 1; i <= 2; ++i)
        c.append({QStringLiteral("%1日期字段").arg(i), n.Prefix + QStringLiteral("_DATE_FIELD%1").arg(i),
                  Date, 0, 10, D});
    for (int i = 1; i <= 4; ++i)
        c.append({QStringLiteral("%1数据字段").arg(i), n.Prefix + QStringLiteral("_NUMBER_FIELD%1").arg(i),
                  Float, 0, 10, T, false, true});
    // The date-and-time columns are strings of 17 characters, yet carry the date find code like
    // the real Date columns above.
    c.append({QStringLiteral("1时间字段"), n.StartColumn, String, 17, 17, D});
    c.append({QStringLiteral("2时间字段"), n.FinishColumn, String, 17, 17, D});
    c.append({QStringLiteral("编号字段"), n.NumberColumn, String, 20, 13, T});
    c.append({QStringLiteral("备注字段"), n.NoteColumn, String, 160, 80, T});
    return c;
}

} // namespace

TFieldDesign ContactFieldDesign(const TContactFieldNames& n) {
    using namespace FieldTypeCode;
    const QString T = FieldFindCode::Typed, DT = FieldFindCode::Picked, D = FieldFindCode::Date;
    TFieldDesign d;
    d.Dictionary = n.Dictionary;
    d.FormName = n.FormName;
    d.Caption = QStringLiteral("资料字段设置窗口"); // after the entity's title
    d.ClientSize = QSize(809, 227);
    d.PreviewPanelName = QStringLiteral("Panel3");
    d.Hint = n.Hint;
    d.HintGeometry = QRect(185, 138, 614, 16);
    d.ProposalCaptions = false;
    d.Title = n.Title;
    // Keyed by slot number, not by list index. For a slot without an entry, value() below returns
    // a default-constructed row.
    const QMap<int, TFieldDictionaryRow> whenEmpty{
        {6, FieldProposal(n.FinishColumn, QStringLiteral("结束时间"), D, String, 17, 17)},
        {7, FieldProposal(n.Prefix + QStringLiteral("_TEXT_FIELD1"), QStringLiteral("客户反馈"), T, String,
                          50, 40)},
        {9, FieldProposal(n.Prefix + QStringLiteral("_TEXT_FIELD2"), QStringLiteral("处理结果"), T, String,
                          50, 40)}};
    for (int slot = 1; slot < ContactNoteSlot; ++slot) {
        TFieldDesignSlot s = FieldDesignGridSlot(slot);
        s.Proposal = whenEmpty.value(slot);
        d.Slots.append(s);
    }
    // The index is the slot number less one, so Slots[0] is slot 1 and Slots[2] further down is
    // slot 3.
    d.Slots[0].FixedColumn = n.NumberColumn;
    d.Slots[0].Proposal = FieldProposal(n.NumberColumn, n.NumberCaption, T, String, 20, 13);
    d.Slots[1].RowsProposal = FieldProposal(n.StartColumn, n.StartCaption, D, String, 17, 17);
    // The loop stopped at slot 20, so this entry lands at index 20 and keeps the index rule for
    // slot 21.
    TFieldDesignSlot note = FieldDesignRowSlot(ContactNoteSlot, 110, ContactNoteSlot, n.NoteColumn);
    note.Proposal = FieldProposal(n.NoteColumn, QStringLiteral("备注"), T, String, 160, 80);
    d.Slots.append(note);
    // An empty column name means that the entity proposes nothing for slot 3.
    if (!n.ThirdProposal.isEmpty())
        d.Slots[2].RowsProposal = FieldProposal(n.ThirdProposal, n.ThirdCaption, T);
    d.FirstPreviewSlot = 2;
    d.LastPreviewSlot = ContactNoteSlot - 1;

    // The boxes are named by the column without the entity's prefix, a date-and-time by its date.
    const auto box = [&](const QString& column, const QString& kind, const QString& name,
                         const QRect& fixed = {}, int firstSlot = 0) {
        TFieldPreviewBox b(column, kind, fixed, firstSlot);
        b.Name = name;
        d.Boxes.append(b);
    };
    const QString prefix = n.Prefix + QLatin1Char('_');
    for (int i = 1; i <= 2; ++i)
        box(prefix + QStringLiteral("DATE_FIELD%1").arg(i), D, QStringLiteral("DATE_FIELD%1").arg(i));
    // A column named X_TIME gets a box named X. The last argument is 1 when the pair may stand in
    // slot 1, otherwise the default 0.
    for (const QString& c : {n.StartColumn, n.FinishColumn})
        box(c, D, QString(c).remove(QStringLiteral("_TIME")), {},
            n.DateTimesInSlotOne ? ContactNumberSlot : 0);
    // Each text column gets two boxes of the same name that differ only in find code, one picked
    // and one typed, 24 in all.
    for (int i = 1; i <= 12; ++i) {
        const QString name = QStringLiteral("TEXT_FIELD%1").arg(i);
        box(prefix + name, DT, name);
        box(prefix + name, T, name);
    }
    // Six number boxes, though the slot dialog offers four columns.
    for (int i = 1; i <= 6; ++i)
        box(prefix + QStringLiteral("NUMBER_FIELD%1").arg(i), T, QStringLiteral("NUMBER_FIELD%1").arg(i));
    box(n.NumberColumn, T, n.NumberColumn, QRect(63, 10, 135, 20));
    box(n.NoteColumn, T, QStringLiteral("TEXT_NOTE"), QRect(63, 109, 740, 20));
    d.NoteColumn = n.NoteColumn;
    d.Choices = makeChoices(n);
    // The first string of each rule repeats a caption from makeChoices, so change both together.
    d.PositionRules = {
        {QStringLiteral("编号字段"), ContactNumberSlot, QStringLiteral("第一个字段才能是\"编号字段\"")},
        {QStringLiteral("备注字段"), ContactNoteSlot, QStringLiteral("最后一个字段才能是\"备注字段\"")}};
    return d;
}
