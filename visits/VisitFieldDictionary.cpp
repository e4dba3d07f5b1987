/*
 * Describes the configurable columns of a return visit to the shared dictionary code. The design
 * and the default rows are built on first use and then shared by reference, while
 * DemandValueTableOf and DemandCaptionRegister sort column names by what they stand for.
 */
#include "visits/VisitFieldDictionary.h"

#include "records/ContactFieldDesign.h"
#include "core/Globals.h"
#include "records/RecordFieldLayout.h"

#include <QRegularExpression>

const TFieldDesign& DemandFieldDesign() {
    static const TFieldDesign design = ContactFieldDesign(
        {DemandFieldDictionary, QStringLiteral("SetClientDemandFieldForm"), QStringLiteral("DEMAND"),
         QStringLiteral("DEMAND_DATE_TIME"), QStringLiteral("TRANSACT_DATE_TIME"), DemandNumberField,
         DemandNoteField, QStringLiteral("回访编号"), QStringLiteral("回访时间"),
         QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"),
         QStringLiteral("备注字段和字符字段12 可以输入160英文字符,其他字符字段可以输入50个英文字符"),
         TFieldDesignTitle::Demand, true});
    return design;
}

const QList<TFieldDictionaryRow>& DemandFieldDefaultRows() {
    // The last number is the slot. The note takes 21, so the defaults leave slots 6 to 20 free for
    // further fields.
    static const QList<TFieldDictionaryRow> rows{
        {"DEMAND_ID", "回访编号", "String", 20, 13, "T", "", 1},
        {"DEMAND_DATE_TIME", "回访时间", "String", 17, 17, "D", "", 2},
        {"TRANSACT_DATE_TIME", "结束时间", "String", 17, 17, "D", "", 3},
        {"DEMAND_TEXT_FIELD1", "客户反馈", "String", 50, 40, "T", "", 4},
        {"DEMAND_TEXT_FIELD2", "处理结果", "String", 50, 40, "T", "", 5},
        {"DEMAND_TEXT_NOTE", "备注", "String", 160, 80, "T", "", 21}};
    return rows;
}

bool SeedDemandFieldTable() {
    return SeedFieldDictionary(DemandFieldDictionary, DemandFieldDefaultRows());
}

QString DemandValueTableOf(const QString& column) {
    // The anchors and the two alternatives admit 1 to 12 without a leading zero:
    // DEMAND_TEXT_FIELD12 gives XB_DEMAND_TEXT_FIELD12_TABLE, while DEMAND_TEXT_FIELD13 and
    // DEMAND_TEXT_FIELD01 give an empty name.
    static const QRegularExpression generic(QStringLiteral("^DEMAND_TEXT_FIELD([1-9]|1[0-2])$"));
    if (!generic.match(column).hasMatch()) return {};
    return QStringLiteral("XB_%1_TABLE").arg(column);
}

void DemandCaptionRegister(const QString& fieldName, const QString& caption) {
    // Built once, on the first call: seven fixed names, then the numbered date, number and text
    // columns.
    static const QStringList own = [] {
        QStringList l{QStringLiteral("DEMAND_DATE"),      QStringLiteral("DEMAND_TIME"),
                      QStringLiteral("DEMAND_DATE_TIME"), QStringLiteral("TRANSACT_DATE"),
                      QStringLiteral("TRANSACT_TIME"),    QStringLiteral("TRANSACT_DATE_TIME"),
                      QStringLiteral("DEMAND_TEXT_NOTE")};
        l += NumberedColumns(QStringLiteral("DEMAND_DATE_FIELD%1"), 4);
        l += NumberedColumns(QStringLiteral("DEMAND_NUMBER_FIELD%1"), 6);
        l += NumberedColumns(QStringLiteral("DEMAND_TEXT_FIELD%1"), 12);
        return l;
    }();
    static const QStringList client{QStringLiteral("CLIENT_ID"), QStringLiteral("CLIENT_NAME"),
                                    QStringLiteral("CLIENT_RELATION_NAME"), QStringLiteral("CLIENT_PHONE"),
                                    QStringLiteral("CLIENT_ADD")};
    // The two lists share no name, so a caption goes into one map at most.
    if (own.contains(fieldName)) DemandFieldCaption[fieldName] = caption;
    if (client.contains(fieldName)) ClientFieldCaption[fieldName] = caption;
}
