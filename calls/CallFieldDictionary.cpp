#include "calls/CallFieldDictionary.h"

#include "clients/ClientFieldDictionary.h"

namespace {
QList<TFieldChoice> makeChoices() {
    using namespace FieldTypeCode;
    const QString T = FieldFindCode::Typed, DT = FieldFindCode::Picked, D = FieldFindCode::Date;
    QList<TFieldChoice> c;
    for (int i = 1; i <= 9; ++i)
        c.append({QStringLiteral("%1字符字段").arg(i), QStringLiteral("TEXT_FIELD%1").arg(i), String,
                  i == 6 ? 160 : 50, 20, T, true});
    for (int i = 1; i <= 3; ++i)
        c.append(
            {QStringLiteral("%1日期字段").arg(i), QStringLiteral("DATE_FIELD%1").arg(i), Date, 0, 10, D});
    for (int i = 1; i <= 3; ++i)
        c.append(
            {QStringLiteral("%1数据字段").arg(i), QStringLiteral("NUMBER_FIELD%1").arg(i), Float, 0, 10, T});
    const auto add = [&](const char* caption, const char* column, const QString& type, int width,
                         int displayWidth, const QString& kind, bool mayPick = false) {
        c.append(
            {QString::fromUtf8(caption), QLatin1String(column), type, width, displayWidth, kind, mayPick});
    };
    // The client's number and name are picked: they are written "DT".
    add("客户编号字段", "CLIENT_ID", String, 20, 13, DT);
    add("销售日期字段", "SELL_DATE", Date, 0, 10, D);
    add("产品类别字段", "ENDPRODUCT_TYPE_NAME", String, 50, 20, DT);
    add("产品名称字段", "ENDPRODUCT_NAME", String, 50, 20, DT);
    add("产品型号字段", "ENDPRODUCT_STANDARD", String, 50, 20, T, true);
    add("客户名称字段", "CLIENT_NAME", String, 50, 50, DT);
    add("客户电话字段", "CLIENT_PHONE", String, 60, 20, T);
    add("客户地址字段", "CLIENT_ADD", String, 120, 80, T);
    add("联系人员字段", "CLIENT_RELATION_NAME", String, 20, 20, T);
    add("备注字段", "TEXT_NOTE", String, 160, 80, T);
    return c;
}

TFieldDesign makeDesign() {
    const QString T = FieldFindCode::Typed, DT = FieldFindCode::Picked, D = FieldFindCode::Date;
    TFieldDesign d = ClientFieldDesign();
    d.Dictionary = PhoneFieldDictionary;
    d.FormName = QStringLiteral("SetClientPhoneFieldForm");
    d.Caption = QStringLiteral("客户来电资料字段设置窗口");
    d.Choices = PhoneFieldChoices();
    // The address and the note show their captions only.
    d.Boxes.clear();
    d.NoteColumn.clear();
    for (const char* c : {"SELL_DATE", "DATE_FIELD1", "DATE_FIELD2"})
        d.Boxes.append(TFieldPreviewBox(QLatin1String(c), D));
    for (const char* c : {"CLIENT_ID", "CLIENT_NAME", "ENDPRODUCT_TYPE_NAME", "ENDPRODUCT_NAME"})
        d.Boxes.append(TFieldPreviewBox(QLatin1String(c), DT));
    QStringList both{QStringLiteral("ENDPRODUCT_STANDARD")};
    for (int i = 1; i <= 9; ++i)
        both << QStringLiteral("TEXT_FIELD%1").arg(i);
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
