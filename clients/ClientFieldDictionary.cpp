/*
 * Holds what the program knows of the client fields: the columns a designer may choose, the
 * default rows for seeding, the layout of the field designer and the captions in use. The constant
 * lists are built once, at first use, and handed out by const reference. Captions travel from the
 * dictionary table through LoadClientFieldCaptions into the global ClientFieldCaption, and
 * ClientColumnCaption reads them back with fixed texts as a fallback. Choices, design and default
 * rows share the address and note column constants, so these must stay in step with the table.
 */
#include "clients/ClientFieldDictionary.h"

#include "core/Globals.h"

#include <QHash>
#include <QMap>
#include <QSet>

namespace {
QList<TClientFieldChoice> makeChoices() {
    using namespace FieldTypeCode;
    const QString T = FieldFindCode::Typed;
    const QString DT = FieldFindCode::Picked;
    const QString D = FieldFindCode::Date;
    QList<TClientFieldChoice> c;
    // The number goes into caption and column alike: i = 2 gives "2字符字段" for TEXT_FIELD2. Captions
    // must stay distinct, since choices are also looked up by caption.
    for (int i = 1; i <= 9; ++i)
        c.append({QStringLiteral("%1字符字段").arg(i), QStringLiteral("TEXT_FIELD%1").arg(i), String,
                  i == 6 ? 160 : 50, 20, T, true});
    for (int i = 1; i <= 3; ++i)
        c.append(
            {QStringLiteral("%1日期字段").arg(i), QStringLiteral("DATE_FIELD%1").arg(i), Date, 0, 10, D});
    for (int i = 1; i <= 3; ++i)
        c.append(
            {QStringLiteral("%1数据字段").arg(i), QStringLiteral("NUMBER_FIELD%1").arg(i), Float, 0, 10, T});
    c.append({QStringLiteral("客户编号字段"), QStringLiteral("CLIENT_ID"), String, 20, 13, T});
    c.append({QStringLiteral("销售日期字段"), QStringLiteral("SELL_DATE"), Date, 0, 10, D, false, true});
    c.append({QStringLiteral("产品类别字段"), QStringLiteral("ENDPRODUCT_TYPE_NAME"), String, 50, 20, DT});
    c.append({QStringLiteral("产品名称字段"), QStringLiteral("ENDPRODUCT_NAME"), String, 50, 20, DT});
    c.append(
        {QStringLiteral("产品型号字段"), QStringLiteral("ENDPRODUCT_STANDARD"), String, 50, 20, T, true});
    c.append({QStringLiteral("客户名称字段"), QStringLiteral("CLIENT_NAME"), String, 50, 50, T});
    c.append({QStringLiteral("客户电话字段"), QStringLiteral("CLIENT_PHONE"), String, 60, 20, T});
    c.append({QStringLiteral("客户地址字段"), ClientAddressField, String, 120, 80, T});
    c.append({QStringLiteral("联系人员字段"), QStringLiteral("CLIENT_RELATION_NAME"), String, 20, 20, T});
    c.append({QStringLiteral("备注字段"), ClientNoteField, String, 160, 80, T});
    return c;
}

QList<TFieldDictionaryRow> makeDefaultRows() {
    using namespace FieldTypeCode;
    const QString T = FieldFindCode::Typed;
    const QString DT = FieldFindCode::Picked;
    const QString yes = FieldSortKeyFlag;
    // The last value is the slot: 4 and 7 stay free, and the address and the note take their own
    // row slots. Rows with `yes` carry the sort key flag, the others an empty one.
    return {
        {QStringLiteral("CLIENT_ID"), QStringLiteral("产品ID"), String, 20, 13, T, yes, 1},
        {QStringLiteral("SELL_DATE"), QStringLiteral("销售日期"), DateUpper, 10, 10, FieldFindCode::Date, yes,
         2},
        {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"), String, 50, 30, T, yes, 3},
        {QStringLiteral("CLIENT_PHONE"), QStringLiteral("联系电话"), String, 60, 20, T, {}, 5},
        {QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("产品型号"), String, 50, 10, DT, {}, 6},
        {QStringLiteral("TEXT_FIELD1"), QStringLiteral("保修期限"), String, 50, 20, DT, yes, 8},
        {ClientAddressField, QStringLiteral("客户地址"), String, 120, 60, T, yes, ClientAddressSlot},
        {ClientNoteField, QStringLiteral("客户备注"), String, 160, 80, T, {}, ClientNoteSlot},
    };
}

// Lists the columns whose captions StoreClientFieldCaption accepts. It differs from the choices:
// DATE_FIELD4 and NUMBER_FIELD4 to NUMBER_FIELD6 are in it though no choice offers them, while
// SELL_DATE and ENDPRODUCT_TYPE_NAME are not.
QSet<QString> makeCaptionColumns() {
    QSet<QString> s{QStringLiteral("CLIENT_ID"),
                    QStringLiteral("CLIENT_NAME"),
                    QStringLiteral("CLIENT_PHONE"),
                    QStringLiteral("CLIENT_RELATION_NAME"),
                    ClientAddressField,
                    QStringLiteral("ENDPRODUCT_NAME"),
                    QStringLiteral("ENDPRODUCT_STANDARD"),
                    ClientNoteField};
    for (int i = 1; i <= 9; ++i)
        s.insert(QStringLiteral("TEXT_FIELD%1").arg(i));
    for (int i = 1; i <= 4; ++i)
        s.insert(QStringLiteral("DATE_FIELD%1").arg(i));
    for (int i = 1; i <= 6; ++i)
        s.insert(QStringLiteral("NUMBER_FIELD%1").arg(i));
    return s;
}
} // namespace

const QList<TClientFieldChoice>& ClientFieldChoices() {
    // Initialised once and never changed, so a pointer to one of its entries stays valid while the
    // program runs.
    static const QList<TClientFieldChoice> choices = makeChoices();
    return choices;
}

const TClientFieldChoice* FindClientFieldChoiceByCaption(const QString& caption) {
    return FindFieldChoiceByCaption(ClientFieldChoices(), caption);
}

const TClientFieldChoice* FindClientFieldChoiceByField(const QString& fieldName) {
    return FindFieldChoiceByField(ClientFieldChoices(), fieldName);
}

namespace {
TFieldDesign makeDesign() {
    using namespace FieldTypeCode;
    const QString T = FieldFindCode::Typed, DT = FieldFindCode::Picked, D = FieldFindCode::Date;
    TFieldDesign d;
    d.Dictionary = ClientFieldDictionary;
    d.FormName = QStringLiteral("SetClientFieldForm");
    d.Caption = QStringLiteral("客户资料字段设置窗口");
    d.ClientSize = QSize(809, 288);
    d.Hint =
        QStringLiteral("地址字段、备注字段、字符字段9 可以输入160英文字符,其他字符字段可以输入50个英文字符");
    d.HintGeometry = QRect(158, 156, 640, 16);
    // Captions the buttons show while the dictionary is empty; only the two rows propose a column.
    const QMap<int, QString> placeholders{{1, QStringLiteral("客户编号")}, {2, QStringLiteral("客户名称")},
                                          {5, QStringLiteral("往来日期")}, {6, QStringLiteral("联系人员")},
                                          {7, QStringLiteral("联系电话")}, {8, QStringLiteral("邮编")}};
    // value() gives empty text for a number without a placeholder, such as 3 or 4, so those slots
    // propose no caption.
    for (int n = 1; n <= ClientGridSlotCount; ++n) {
        TFieldDesignSlot s = FieldDesignGridSlot(n);
        s.Proposal.FieldDisplayName = placeholders.value(n);
        d.Slots.append(s);
    }
    TFieldDesignSlot address = FieldDesignRowSlot(21, 110, ClientAddressSlot, ClientAddressField);
    address.Proposal = FieldProposal(ClientAddressField, QStringLiteral("客户地址"), T, String, 120, 80);
    // The 130 matches the top of the note's preview box below; change the two together.
    TFieldDesignSlot note = FieldDesignRowSlot(22, 130, ClientNoteSlot, ClientNoteField);
    note.Proposal = FieldProposal(ClientNoteField, QStringLiteral("备注"), T, String, 160, 80);
    d.Slots << address << note;

    // Date boxes: DATE_FIELD3 has one too, so that every slot that holds a row shows its caption.
    for (const char* c : {"SELL_DATE", "DATE_FIELD1", "DATE_FIELD2", "DATE_FIELD3"})
        d.Boxes.append(TFieldPreviewBox(QLatin1String(c), D));
    d.Boxes.append(TFieldPreviewBox(QStringLiteral("ENDPRODUCT_TYPE_NAME"), DT));
    // These columns can be typed or picked, and each gets one box of either kind: 2 + 9 columns
    // make 22 boxes.
    QStringList both{QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("ENDPRODUCT_STANDARD")};
    for (int i = 1; i <= 9; ++i)
        both << QStringLiteral("TEXT_FIELD%1").arg(i);
    for (const QString& c : both)
        d.Boxes << TFieldPreviewBox(c, DT) << TFieldPreviewBox(c, T);
    // Columns with a single typed box, 4 + 3 = 7 of them.
    QStringList plain{QStringLiteral("CLIENT_ID"), QStringLiteral("CLIENT_NAME"),
                      QStringLiteral("CLIENT_RELATION_NAME"), QStringLiteral("CLIENT_PHONE")};
    for (int i = 1; i <= 3; ++i)
        plain << QStringLiteral("NUMBER_FIELD%1").arg(i);
    for (const QString& c : plain)
        d.Boxes.append(TFieldPreviewBox(c, T));
    // The note row shows one full-width box; the address row shows none.
    d.Boxes.append(TFieldPreviewBox(ClientNoteField, T, QRect(63, 130, 738, 20)));
    d.NoteColumn = ClientNoteField;
    d.Choices = ClientFieldChoices();
    // The rule names the note choice by the caption it has in makeChoices; rename one and the
    // other must follow.
    d.PositionRules = {
        {QStringLiteral("备注字段"), ClientNoteSlot, QStringLiteral("最后一个字段才能是\"备注字段\"")}};
    return d;
}
} // namespace

const TFieldDesign& ClientFieldDesign() {
    static const TFieldDesign design = makeDesign();
    return design;
}

const QList<TFieldDictionaryRow>& ClientFieldDefaultRows() {
    static const QList<TFieldDictionaryRow> rows = makeDefaultRows();
    return rows;
}

bool SeedClientFieldTable() {
    return SeedFieldDictionary(ClientFieldDictionary, ClientFieldDefaultRows());
}

bool HasClientFieldCaption(const QString& column) {
    static const QSet<QString> columns = makeCaptionColumns();
    return columns.contains(column);
}

void StoreClientFieldCaption(const QString& column, const QString& caption) {
    // Captions of columns outside the set are dropped silently. An empty caption is stored as well
    // and overwrites the earlier one; ClientColumnCaption then falls back to its fixed text.
    if (HasClientFieldCaption(column)) ClientFieldCaption[column] = caption;
}

void LoadClientFieldCaptions() {
    // Nothing is cleared first: a column missing from the dictionary keeps its earlier caption,
    // and of two rows for one column the later wins.
    for (const TFieldDictionaryRow& r : ReadFieldDictionary(ClientFieldDictionary))
        StoreClientFieldCaption(r.FieldName, r.FieldDisplayName);
}

QString ClientColumnCaption(const QString& column) {
    // Looked up with value(), which adds no entry to the global map for an unknown column.
    const QString caption = ClientFieldCaption.value(column);
    if (!caption.isEmpty()) return caption;
    static const QHash<QString, QString> usual{
        {QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号")},
        {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称")},
        {QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("产品型号")},
        {QStringLiteral("CLIENT_RELATION_NAME"), QStringLiteral("联系人员")},
        {QStringLiteral("CLIENT_PHONE"), QStringLiteral("联系电话")},
        {QStringLiteral("CLIENT_ADD"), QStringLiteral("客户地址")}};
    // A column in neither map gives empty text: with nothing stored, CLIENT_PHONE yields "联系电话"
    // but TEXT_FIELD1 yields nothing.
    return usual.value(column);
}
