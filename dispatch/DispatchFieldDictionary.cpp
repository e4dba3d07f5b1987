#include "dispatch/DispatchFieldDictionary.h"

#include <QRegularExpression>

const QList<TFieldDictionaryRow>& ServerFieldDefaultRows() {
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

QString ServerValueTableOf(const QString& column) {
    static const QRegularExpression generic(QStringLiteral("^SERVER_TEXT_FIELD([1-9]|1[0-2])$"));
    if (!generic.match(column).hasMatch()) return {};
    return QStringLiteral("XB_%1_TABLE").arg(column);
}
