/*
 * Holds the set-up's starting rows as constant tables of plain C strings and turns them into Qt
 * lists. The titles are converted once and then shared by reference. The dictionary tables serve
 * two trades at once: rowsOf walks a table and lets ofTrade pick the trade's half of a split text,
 * so both trades get the same fields in the same order. Nothing here touches the database; the
 * set-up window passes the rows on.
 */
#include "frame/EnrolData.h"

// The lambda builds the list on the first call; being static, it lasts until the program ends, so
// callers may keep the reference.
const QList<TEnrolPrintName>& EnrolPrintNames() {
    static const QList<TEnrolPrintName> rows = [] {
        // The set-up finds rows already stored by their id, so an id must not occur twice here. An
        // index may repeat, as SelectClientServerForm does with two titles.
        const struct {
            const char* id;
            const char* index;
            const char* name;
        } table[] = {
            {"200900000001", "ClientFormMaster", "客户资料"},
            {"200900000002", "SelectClientServerForm", "售后服务派工单报表"},
            {"200900000003", "EditClientServerForm", "售后服务派工单"},
            {"200900000004", "SelectClientServerForm", "售后服务派工单"},
            {"200900000005", "ClientServerForm", "售后服务派工单报表"},
            {"200900000006", "ClientServerForm", "售后服务派工单"},
            {"200900000007", "ClientDemandForm", "客户回访单资料"},
            {"200900000008", "ClientDemandQueryForm", "客户回访统计报表"},
            {"200900000009", "ClientDemandForm", "客户回访单"},
            {"200900000010", "ClientTruckForm", "客户投诉单"},
            {"200900000011", "ClientTruckForm", "客户投诉单资料"},
            {"200900000012", "ClientTruckQueryForm", "客户投诉统计报表"},
            {"200900000013", "EmployeeFormMaster", "员工资料报表"},
            {"200900000014", "SelectClientDemandForm", "客户回访资料报表"},
            {"20090000015", "SelectClientTruckForm", "客户投诉资料报表"},
            {"200900000114", "SelectClientDemandForm", "客户回访单"},
            {"200900000115", "SelectClientTruckForm", "客户投诉单"},
            {"201900000016", "SelectEndproductAdjunct", "产品配件明细"},
            {"201900000017", "SumClientServerForm1", "售后服务派工统计报表"},
            {"201900000018", "SumClientServerForm2", "售后服务派工分区统计报表"},
            {"201900000019", "SumClientServerForm3", "售后服务派工分类统计报表"},
            {"202900000016", "AdjunctSellSumForm1", "售后配件更换分类统计报表"},
            {"202900000017", "AdjunctSellSumForm2", "售后配件更换统计报表"},
            {"202900000018", "SumClientServerEmployee", "员工派工费用统计报表"},
            {"202900000019", "ShowClientServerEmployeeDetail", "员工派工费用明细报表"},
        };
        QList<TEnrolPrintName> out;
        for (const auto& r : table)
            out.append({QString::fromUtf8(r.id), QString::fromUtf8(r.index), QString::fromUtf8(r.name)});
        return out;
    }();
    return rows;
}

namespace {
// One dictionary row as the set-up tables give it: "a|b" holds the values of the two trades.
struct RowText {
    const char* name;
    // Only caption and find may hold an "a|b" pair; rowsOf copies the other columns whole, bar
    // included.
    const char* caption;
    const char* type;
    const char* find;
    int width;
    int displayWidth;
    int order;
    const char* orderType;
};

// A text without a bar holds for both trades. "DT|T" gives "DT" for GeneralService and "T" for
// ComputerService; only the first bar splits.
QString ofTrade(const char* text, TEnrolTrade trade) {
    const QString s = QString::fromUtf8(text);
    const int bar = s.indexOf(QLatin1Char('|'));
    if (bar < 0) return s;
    return trade == ComputerService ? s.mid(bar + 1) : s.left(bar);
}

// The array comes by reference so that N follows its size and no row count needs upkeep. The
// values go out in the order of TFieldDictionaryRow, not of RowText: find comes after the widths
// and order last.
template <std::size_t N> QList<TFieldDictionaryRow> rowsOf(const RowText (&table)[N], TEnrolTrade trade) {
    QList<TFieldDictionaryRow> out;
    for (const RowText& r : table)
        out.append({QString::fromUtf8(r.name), ofTrade(r.caption, trade), QString::fromUtf8(r.type), r.width,
                    r.displayWidth, ofTrade(r.find, trade), QString::fromUtf8(r.orderType), r.order});
    return out;
}
} // namespace

QList<TFieldDictionaryRow> EnrolClientFieldRows(TEnrolTrade trade) {
    // Order numbers are given, not counted, and leave gaps: 2 is followed by 4, and 8 by 21.
    static const RowText table[] = {
        {"CLIENT_ID", "客户编号", "String", "T", 20, 13, 1, "是"},
        {"CLIENT_NAME", "客户名称", "String", "T", 50, 30, 2, "是"},
        {"SELL_DATE", "销售日期", "DATE", "D", 10, 10, 4, "是"},
        {"CLIENT_PHONE", "联系电话", "String", "T", 60, 20, 5, ""},
        {"ENDPRODUCT_NAME", "产品名称|电脑型号", "String", "DT", 50, 10, 6, ""},
        {"ENDPRODUCT_STANDARD", "产品ID|主机ID", "String", "T", 50, 10, 7, ""},
        {"TEXT_FIELD1", "保修期限|显示器ID", "String", "DT|T", 50, 20, 8, "是"},
        {"CLIENT_ADD", "客户地址", "String", "T", 120, 60, 21, "是"},
        {"TEXT_NOTE", "客户备注", "String", "T", 160, 80, 26, ""},
    };
    return rowsOf(table, trade);
}

QList<TFieldDictionaryRow> EnrolServerFieldRows(TEnrolTrade trade) {
    // Fields shared with the client table have their own settings here: CLIENT_NAME is "T" with
    // order 2 there, but "DT" with order 5 here. A change in one table does not reach the other.
    static const RowText table[] = {
        {"SERVER_ID", "派工编号", "String", "T", 20, 13, 1, ""},
        {"SERVER_DATE_TIME", "派工时间", "String", "D", 17, 17, 2, ""},
        {"ACCOMPLISH_DATE_TIME", "完工时间", "String", "D", 17, 17, 3, ""},
        {"SERVER_TEXT_FIELD1", "服务类型", "String", "DT", 50, 40, 4, ""},
        {"CLIENT_NAME", "客户名称", "String", "DT", 50, 30, 5, "是"},
        {"ENDPRODUCT_NAME", "产品名称|电脑型号", "String", "T", 50, 10, 6, ""},
        {"ENDPRODUCT_STANDARD", "产品ID|主机ID", "String", "T", 50, 10, 7, ""},
        {"SELL_DATE", "销售日期", "DATE", "D", 10, 10, 8, "是"},
        {"CLIENT_PHONE", "联系电话", "String", "T", 60, 20, 9, ""},
        {"CLIENT_ADD", "客户地址", "String", "T", 120, 60, 10, "是"},
        {"SERVER_TEXT_FIELD10", "故障现象", "String", "T", 250, 80, 13, ""},
        {"SERVER_TEXT_FIELD11", "解决方案|维修过程", "String", "T", 50, 40, 17, ""},
        {"SERVER_MONEY", "服务费用", "Float", "T", 0, 10, 21, ""},
        {"SERVER_ADJUNCT_MONEY", "配件费用", "Float", "T", 0, 10, 22, ""},
        {"SERVER_TOTAL_MONEY", "合计费用", "Float", "T", 0, 10, 23, ""},
        {"SERVER_EMPLOYEE_NAME", "服务人员", "String", "DT", 120, 20, 24, ""},
        {"SERVER_TEXT_FIELD12", "客户反馈", "String", "DT", 50, 40, 25, ""},
        {"SERVER_TEXT_NOTE", "派工备注", "String", "T", 160, 80, 29, ""},
    };
    return rowsOf(table, trade);
}
