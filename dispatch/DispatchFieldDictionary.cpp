/*
 * Supplies the field settings of the service dispatch slip: the default dictionary rows, the
 * fields that can be chosen, and the design of the form that arranges them. The rows, choices and
 * design are each built on first use and then handed out by constant reference, so callers share
 * one unchanging copy. The design takes in the choices and refers to some of them by caption,
 * which ties the two builders together.
 */
#include "dispatch/DispatchFieldDictionary.h"

#include <QMap>
#include <QRegularExpression>

const QList<TFieldDictionaryRow>& ServerFieldDefaultRows() {
    // The last number of a row is not its index in this list: it runs from 1 to 10 and then jumps
    // to 13, 17, 21, 22 and 29. A row put in between must bring its own number.
    static const QList<TFieldDictionaryRow> rows{
        {"SERVER_ID", "派工编号", "String", 20, 13, "T", "", 1},
        {"SERVER_DATE_TIME", "派工时间", "String", 17, 17, "D", "", 2},
        {"ACCOMPLISH_DATE_TIME", "完工时间", "String", 17, 17, "D", "", 3},
        {"SERVER_TEXT_FIELD1", "服务类型", "String", 50, 40, "DT", "", 4},
        {"CLIENT_ID", "产品ID", "String", 20, 13, "DT", "是", 5},
        {"CLIENT_NAME", "客户名称", "String", 50, 30, "DT", "是", 6},
        {"SELL_DATE", "销售日期", "DATE", 10, 10, "D", "是", 7},
        {"ENDPRODUCT_NAME", "产品型号", "String", 50, 10, "T", "", 8},
        {"CLIENT_PHONE", "联系电话", "String", 60, 20, "T", "", 9},
        {"CLIENT_ADD", "客户地址", "String", 120, 60, "T", "是", 10},
        {"SERVER_TEXT_FIELD10", "故障现象", "String", 250, 80, "T", "", 13},
        {"SERVER_TEXT_FIELD11", "解决方案", "String", 50, 40, "T", "", 17},
        {"SERVER_MONEY", "服务费用", "Float", 0, 10, "T", "", 21},
        {"SERVER_EMPLOYEE_NAME", "服务人员", "String", 120, 20, "DT", "", 22},
        {"SERVER_TEXT_NOTE", "派工备注", "String", 160, 80, "T", "", 29}};
    return rows;
}

bool SeedServerFieldTable() {
    return SeedFieldDictionary(ServerFieldDictionary, ServerFieldDefaultRows());
}

// Gives the value table of a generic text column, or an empty string for other columns.
// SERVER_TEXT_FIELD7 becomes XB_SERVER_TEXT_FIELD7_TABLE, while SERVER_TEXT_FIELD0,
// SERVER_TEXT_FIELD07 and SERVER_TEXT_FIELD13 do not match. The anchors and the case-sensitive
// match keep longer or lower-case names out.
QString ServerValueTableOf(const QString& column) {
    static const QRegularExpression generic(QStringLiteral("^SERVER_TEXT_FIELD([1-9]|1[0-2])$"));
    if (!generic.match(column).hasMatch()) return {};
    return QStringLiteral("XB_%1_TABLE").arg(column);
}

namespace {
QList<TFieldChoice> makeServerChoices() {
    using namespace FieldTypeCode;
    const QString T = FieldFindCode::Typed, DT = FieldFindCode::Picked, D = FieldFindCode::Date;
    QList<TFieldChoice> c;
    // The number leads the caption but ends the column name: for i = 3 the caption is "3字符字段" and
    // the column SERVER_TEXT_FIELD3.
    for (int i = 1; i <= 12; ++i)
        c.append({QStringLiteral("%1字符字段").arg(i), QStringLiteral("SERVER_TEXT_FIELD%1").arg(i), String,
                  50, 20, T, true});
    for (int i = 1; i <= 2; ++i)
        c.append({QStringLiteral("%1日期字段").arg(i), QStringLiteral("SERVER_DATE_FIELD%1").arg(i), Date, 0,
                  10, D});
    for (int i = 1; i <= 2; ++i)
        c.append({QStringLiteral("%1数据字段").arg(i), QStringLiteral("SERVER_NUMBER_FIELD%1").arg(i), Float,
                  0, 10, T});
    const auto add = [&](const char* caption, const char* column, const QString& type, int width,
                         int displayWidth, const QString& kind) {
        // Captions hold Chinese text and must be read as UTF-8; the column names are plain ASCII,
        // for which Latin-1 is enough.
        c.append({QString::fromUtf8(caption), QLatin1String(column), type, width, displayWidth, kind});
    };
    add("编号字段", "SERVER_ID", String, 20, 13, T);
    add("备注字段", "SERVER_TEXT_NOTE", String, 160, 80, T);
    add("客户编号字段", "CLIENT_ID", String, 20, 13, DT);
    add("销售日期字段", "SELL_DATE", Date, 0, 10, D);
    add("产品类别字段", "ENDPRODUCT_TYPE_NAME", String, 50, 20, T);
    add("产品名称字段", "ENDPRODUCT_NAME", String, 50, 20, T);
    add("产品型号字段", "ENDPRODUCT_STANDARD", String, 50, 20, T);
    add("客户名称字段", "CLIENT_NAME", String, 50, 50, DT);
    add("客户电话字段", "CLIENT_PHONE", String, 60, 20, T);
    add("客户地址字段", "CLIENT_ADD", String, 120, 80, T);
    add("联系人员字段", "CLIENT_RELATION_NAME", String, 20, 20, T);
    // Both times have the find code D but are String fields of 17 characters. The closing loop
    // goes by FieldType, so they do not get PickedOnShow, while SELL_DATE and the two generic date
    // fields do.
    add("派工时间字段", "SERVER_DATE_TIME", String, 17, 17, D);
    add("完工时间字段", "ACCOMPLISH_DATE_TIME", String, 17, 17, D);
    add("服务人员字段", "SERVER_EMPLOYEE_NAME", String, 120, 20, DT);
    add("服务费用字段", "SERVER_MONEY", Float, 0, 10, T);
    add("配件费用字段", "SERVER_ADJUNCT_MONEY", Float, 0, 10, T);
    add("合计费用字段", "SERVER_TOTAL_MONEY", Float, 0, 10, T);
    add("派工次数字段", "SERVER_NUMBER", Float, 0, 10, T);
    // Every date opens on "选择输入", whatever its row says.
    for (TFieldChoice& choice : c)
        choice.PickedOnShow = choice.FieldType == Date;
    return c;
}

TFieldDesign makeServerDesign() {
    using namespace FieldTypeCode;
    const QString T = FieldFindCode::Typed, DT = FieldFindCode::Picked, D = FieldFindCode::Date;
    TFieldDesign d;
    d.Dictionary = ServerFieldDictionary;
    d.FormName = QStringLiteral("SetClientServerFieldForm");
    d.Caption = QStringLiteral("售后服务派工单字段设置窗口");
    d.ClientSize = QSize(809, 281);
    d.Hint = QStringLiteral("备注字段、字符字段10、字符字段11 和字符字段12 "
                            "可以输入255英文字符,其他字符字段可以输入50个英文字符");
    d.HintGeometry = QRect(139, 194, 660, 16);
    d.ProposalCaptions = false;
    d.ChoiceDropsWhileTyping = true;
    // Keyed by slot number. Slots without an entry, such as 1 and 4, receive a default-constructed
    // row from value(n) in the loop below.
    const QMap<int, TFieldDictionaryRow> proposals{
        {2, FieldProposal(QStringLiteral("SERVER_DATE_TIME"), QStringLiteral("派工时间"), D, String, 17, 17)},
        {3, FieldProposal(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"), T, String, 50, 30)},
        {6, FieldProposal(QStringLiteral("ACCOMPLISH_DATE_TIME"), QStringLiteral("结束时间"), D, String, 17,
                          17)},
        {7,
         FieldProposal(QStringLiteral("SERVER_TEXT_FIELD1"), QStringLiteral("客户反馈"), T, String, 50, 40)},
        {9,
         FieldProposal(QStringLiteral("SERVER_TEXT_FIELD2"), QStringLiteral("处理结果"), T, String, 50, 40)}};
    // Slots are appended in number order, so slot n sits at index n - 1. The assignments to
    // Slots[0] below rely on this, and the note slot continues the order as the last one.
    for (int n = 1; n < ServerNoteSlot; ++n) {
        TFieldDesignSlot s = FieldDesignGridSlot(n);
        s.RowsProposal = proposals.value(n);
        d.Slots.append(s);
    }
    // Slot 1 is tied to the number column, so its proposal is set here and not through the map.
    d.Slots[0].FixedColumn = ServerNumberField;
    d.Slots[0].Proposal = FieldProposal(ServerNumberField, QStringLiteral("派工编号"), T, String, 20, 13);
    TFieldDesignSlot note = FieldDesignRowSlot(ServerNoteSlot, 150, ServerNoteSlot, ServerNoteField);
    note.Proposal = FieldProposal(ServerNoteField, QStringLiteral("备注"), T, String, 160, 80);
    d.Slots.append(note);
    // Slot 1 previews the number alone (its own box).
    d.FirstPreviewSlot = 2;
    // The note slot is left out of the preview range; its box is placed by its own rectangle
    // further down.
    d.LastPreviewSlot = ServerNoteSlot - 1;

    for (const char* c :
         {"SERVER_DATE_FIELD1", "SERVER_DATE_FIELD2", "SERVER_DATE_TIME", "ACCOMPLISH_DATE_TIME"})
        d.Boxes.append(TFieldPreviewBox(QLatin1String(c), D));
    // The client's sale date is shown, not picked: a plain edit.
    d.Boxes.append(TFieldPreviewBox(QStringLiteral("SELL_DATE"), D));
    // last() means the SELL_DATE box appended just above, so nothing may be appended between the
    // two lines.
    d.Boxes.last().PlainEdit = true;
    for (const char* c : {"CLIENT_ID", "CLIENT_NAME", "SERVER_EMPLOYEE_NAME"})
        d.Boxes.append(TFieldPreviewBox(QLatin1String(c), DT));
    // A generic text column can be either picked or typed, so it gets a box of each kind, 24 in
    // all. The other columns get one box each.
    for (int i = 1; i <= 12; ++i) {
        const QString c = QStringLiteral("SERVER_TEXT_FIELD%1").arg(i);
        d.Boxes << TFieldPreviewBox(c, DT) << TFieldPreviewBox(c, T);
    }
    for (const char* c :
         {"ENDPRODUCT_TYPE_NAME", "ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD", "CLIENT_RELATION_NAME",
          "CLIENT_PHONE", "CLIENT_ADD", "SERVER_NUMBER_FIELD1", "SERVER_NUMBER_FIELD2", "SERVER_MONEY",
          "SERVER_ADJUNCT_MONEY", "SERVER_TOTAL_MONEY", "SERVER_NUMBER"})
        d.Boxes.append(TFieldPreviewBox(QLatin1String(c), T));
    // The number and the note are the only boxes given a rectangle here. FixedOnRow below applies
    // to the note box alone, as the last one appended.
    d.Boxes.append(TFieldPreviewBox(ServerNumberField, T, QRect(63, 10, 135, 20)));
    d.Boxes.append(TFieldPreviewBox(ServerNoteField, T, QRect(63, 149, 740, 20)));
    d.Boxes.last().FixedOnRow = true;
    d.NoteColumn = ServerNoteField;
    // This may build the choices list on the spot. It cannot loop back, because makeServerChoices
    // does not use the design.
    d.Choices = ServerFieldChoices();
    d.EmptyChoiceItems = 2;
    // The rules name their fields by caption, with the same strings as in makeServerChoices. A
    // caption changed there has to be changed here as well, or the rule no longer names an
    // existing choice.
    d.PositionRules = {
        {QStringLiteral("编号字段"), ServerNumberSlot, QStringLiteral("第一个字段才能是\"编号字段\"")},
        {QStringLiteral("备注字段"), ServerNoteSlot, QStringLiteral("最后一个字段才能是\"备注字段\"")}};
    return d;
}
} // namespace

const QList<TFieldChoice>& ServerFieldChoices() {
    // A function static is initialised once, even with several threads calling, and the returned
    // reference stays valid until the program ends.
    static const QList<TFieldChoice> choices = makeServerChoices();
    return choices;
}

const TFieldDesign& ServerFieldDesign() {
    static const TFieldDesign design = makeServerDesign();
    return design;
}
