#include "visits/VisitFieldDictionary.h"

#include "complaints/ComplaintFieldDictionary.h"

const TFieldDesign& DemandFieldDesign() {
    static const TFieldDesign design = ContactFieldDesign(
        {DemandFieldDictionary, QStringLiteral("SetClientDemandFieldForm"), QStringLiteral("DEMAND"),
         QStringLiteral("DEMAND_DATE_TIME"), QStringLiteral("TRANSACT_DATE_TIME"), DemandNumberField,
         DemandNoteField, QStringLiteral("回访编号"), QStringLiteral("回访时间"),
         QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"),
         QStringLiteral("备注字段和字符字段12 可以输入160英文字符,其他字符字段可以输入50个英文字符")});
    return design;
}
