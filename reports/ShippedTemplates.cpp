/*
 * Builds default print templates in code for the windows listed in printPoints and stores them as
 * files in a folder or as rows of a content table. ShippedTemplateContent finds the window by its
 * print index, chooses a list or a record layout from the title and takes the captions from the
 * dictionary tables; DefaultTemplateStream turns the columns into lines of cells on an A4 page and
 * returns the stream. WriteShippedTemplates and SeedShippedTemplateTable do this for each title
 * and store the result under its print id. Captions are fixed when a template is made, so later
 * dictionary changes do not reach it.
 */
#include "reports/ShippedTemplates.h"

#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/system/FaultPoints.h"
#include "reports/PrintTemplateStore.h"
#include "reports/TemplateStream.h"

#include <QDir>
#include <QFile>
#include <numeric>

namespace {
// Columns and print points hold pointers to these strings, where a null pointer means no
// dictionary, so they must live as long as the table in printPoints.
const QString kClient = QStringLiteral("SYS_CLIENT_FIELD_TABLE");
const QString kServer = QStringLiteral("SYS_CLIENT_SERVER_FIELD_TABLE");
const QString kDemand = QStringLiteral("SYS_CLIENT_DEMAND_FIELD_TABLE");
const QString kTruck = QStringLiteral("SYS_CLIENT_TRUCK_FIELD_TABLE");
const QString kEmployee = QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE");

// A column of a print list: the dictionary it is laid out from (none: a fixed caption), the
// column and the caption the window gives it on a new installation; `bound` when every result of
// the window carries the column, so the template names it whatever the print list offers.
struct Column {
    const QString* dictionary;
    const char* name;
    const char* caption;
    int weight;
    bool bound = false;
};

struct PrintPoint {
    const char* printIndex;
    // The dictionary whose rows a form for one record shows (none: the list's columns).
    const QString* recordDictionary;
    std::vector<Column> columns;
};

// The table is built on the first call and then shared. The order of the columns is the order of
// the cells on the page, and a set such as server or demand serves several windows, so a change to
// it reaches all of them.
const std::vector<PrintPoint>& printPoints() {
    static const std::vector<Column> client = {{nullptr, "STATUS", "状态", 8},
                                               {&kClient, "CLIENT_ID", "客户编号", 10},
                                               {&kClient, "CLIENT_NAME", "客户名称", 12},
                                               {&kClient, "SELL_DATE", "销售日期", 11},
                                               {&kClient, "CLIENT_PHONE", "联系电话", 13},
                                               {&kClient, "ENDPRODUCT_NAME", "产品名称", 12},
                                               {&kClient, "CLIENT_ADD", "客户地址", 12}};
    static const std::vector<Column> server = {{nullptr, "STATUS", "派工状态", 8},
                                               {&kServer, "SERVER_ID", "派工编号", 10},
                                               {&kServer, "SERVER_DATE_TIME", "派工时间", 12},
                                               {&kServer, "CLIENT_NAME", "客户名称", 14},
                                               {&kServer, "SERVER_TEXT_FIELD1", "服务类型", 10},
                                               {&kServer, "SERVER_EMPLOYEE_NAME", "服务人员", 10},
                                               {&kServer, "SERVER_TOTAL_MONEY", "合计费用", 10}};
    static const std::vector<Column> demand = {
        {&kDemand, "DEMAND_ID", "回访编号", 10},          {&kDemand, "DEMAND_DATE_TIME", "回访时间", 12},
        {&kDemand, "TRANSACT_DATE_TIME", "结束时间", 12}, {&kDemand, "DEMAND_TEXT_FIELD1", "客户反馈", 16},
        {&kDemand, "DEMAND_TEXT_FIELD2", "处理结果", 16}, {&kDemand, "DEMAND_TEXT_NOTE", "备注", 16}};
    static const std::vector<Column> truck = {{&kTruck, "TRUCK_ID", "投诉编号", 10},
                                              {&kTruck, "TRUCK_DATE_TIME", "投诉时间", 12},
                                              {&kTruck, "TRUCK_TEXT_FIELD1", "投诉原因", 16},
                                              {&kTruck, "TRUCK_TEXT_FIELD2", "处理结果", 16},
                                              {&kTruck, "TRUCK_TEXT_NOTE", "备注", 16}};
    // The order statistics sum the three fees in every grouping; their print list offers only
    // the fees the dispatch dictionary lays out.
    static const std::vector<Column> money = {{&kServer, "SERVER_MONEY", "服务费用", 10, true},
                                              {&kServer, "SERVER_ADJUNCT_MONEY", "配件费用", 10, true},
                                              {&kServer, "SERVER_TOTAL_MONEY", "合计费用", 10, true}};
    // Takes the head by value and adds the tail to that copy, so the shared fee columns stay
    // untouched and come last in each of the order statistics.
    const auto with = [](std::vector<Column> head, const std::vector<Column>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    static const std::vector<PrintPoint> points = {
        {"ClientFormMaster", nullptr, client},
        {"SelectClientServerForm", &kServer, server},
        {"EditClientServerForm", &kServer, server},
        {"ClientServerForm", &kServer, server},
        {"ClientDemandForm", &kDemand, demand},
        {"ClientDemandQueryForm", &kDemand, demand},
        {"SelectClientDemandForm", &kDemand, demand},
        {"ClientTruckForm", &kTruck, truck},
        {"ClientTruckQueryForm", &kTruck, truck},
        {"SelectClientTruckForm", &kTruck, truck},
        {"EmployeeFormMaster",
         &kEmployee,
         {{&kEmployee, "EMPLOYEE_ID", "员工编号", 10},
          {&kEmployee, "EMPLOYEE_NAME", "员工姓名", 10},
          {&kEmployee, "COMPANY_DEPT_NAME", "任职部门", 14},
          {&kEmployee, "EMPLOYEE_TEXT_FIELD1", "性别", 6},
          {&kEmployee, "EMPLOYEE_TEXT_FIELD5", "工作职务", 12},
          {&kEmployee, "EMPLOYEE_TEXT_FIELD6", "联系电话", 12}}},
        {"SelectEndproductAdjunct",
         nullptr,
         {{&kClient, "CLIENT_NAME", "客户名称", 14},
          {nullptr, "ADJUNCT_TYPE_NAME", "配件类别", 10},
          {nullptr, "ADJUNCT_NAME", "配件名称", 12},
          {nullptr, "ADJUNCT_NUMBER", "数量", 6},
          {nullptr, "ADJUNCT_PRICE", "单价", 8},
          {nullptr, "ADJUNCT_SELL_MONEY", "金额", 8},
          {nullptr, "ADJUNCT_SERIAL_ID", "配件序号", 10}}},
        {"SumClientServerForm1", nullptr,
         with({{&kClient, "CLIENT_ID", "客户编号", 10},
               {&kClient, "CLIENT_NAME", "客户名称", 14},
               {nullptr, "SERVER_NUMBER", "派工次数", 8}},
              money)},
        {"SumClientServerForm2", nullptr,
         with({{nullptr, "ENDPRODUCT_TYPE_NAME", "客户区域", 16}, {nullptr, "SERVER_NUMBER", "派工次数", 8}},
              money)},
        {"SumClientServerForm3", nullptr,
         with({{nullptr, "ENDPRODUCT_TYPE_NAME", "产品类别", 16}, {nullptr, "SERVER_NUMBER", "派工次数", 8}},
              money)},
        {"AdjunctSellSumForm1",
         nullptr,
         {{nullptr, "ADJUNCT_TYPE_NAME", "配件类别", 16},
          {nullptr, "ADJUNCT_NUMBER", "数量", 8},
          {nullptr, "ADJUNCT_SELL_MONEY", "金额", 10}}},
        {"AdjunctSellSumForm2",
         nullptr,
         {{nullptr, "ADJUNCT_NAME", "配件名称", 16},
          {nullptr, "ADJUNCT_NUMBER", "数量", 8},
          {nullptr, "ADJUNCT_SELL_MONEY", "金额", 10}}},
        {"SumClientServerEmployee",
         nullptr,
         {{&kEmployee, "EMPLOYEE_ID", "员工编号", 10},
          {&kEmployee, "EMPLOYEE_NAME", "员工姓名", 10},
          {nullptr, "SERVER_EMPLOYEE_NUMBER", "派工次数", 8},
          {nullptr, "SERVER_EMPLOYEE_MONEY", "员工提成", 10},
          {nullptr, "SERVER_EVECTION_MONEY", "差旅费用", 10},
          {nullptr, "EMPLOYEE_TOTAL_MONEY", "合计费用", 10}}},
        {"ShowClientServerEmployeeDetail",
         nullptr,
         {{nullptr, "STATUS", "状态", 6},
          {&kServer, "SERVER_ID", "派工编号", 10},
          {&kServer, "CLIENT_NAME", "客户名称", 14},
          {nullptr, "SERVER_EMPLOYEE_MONEY", "员工提成", 10},
          {nullptr, "SERVER_EVECTION_MONEY", "差旅费用", 10},
          {nullptr, "EMPLOYEE_TOTAL_MONEY", "合计费用", 10}}},
    };
    return points;
}

// The dictionary's captions by column, in slot order; empty when it has no rows (or no table).
QList<std::pair<QString, QString>> dictionaryRows(const QString& table) {
    QList<std::pair<QString, QString>> rows;
    TDatabase* db = TDatabase::Find(db::ServerDatabaseName);
    // An absent database or table gives the same empty list as a table without rows, and the
    // callers then fall back on the fixed captions. Testing for the table first keeps the SELECT
    // from running against one that does not exist.
    if (!db || !db->HasTable(table)) return rows;
    const auto q = OpenSql(
        db::ServerDatabaseName,
        FormatSql(QStringLiteral("SELECT FIELD_NAME, FIELD_DISPLAY_NAME FROM %1 ORDER BY FIELD_ORDER"),
                  {table}));
    for (q->First(); !q->Eof(); q->Next())
        rows.append({q->FieldByName(QStringLiteral("FIELD_NAME"))->AsString(),
                     q->FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString()});
    return rows;
}

// Money prints with two decimals.
QString valueFormat(const QString& column) {
    // Any column with _MONEY in its name qualifies, such as SERVER_ADJUNCT_MONEY. ADJUNCT_PRICE
    // does not, so it prints without a format and, as listColumns sums by the format, without a
    // total.
    return column.contains(QLatin1String("_MONEY")) ? QStringLiteral("0.00") : QString();
}

// The list's columns with their captions now: a dictionary with rows gives its caption, and a
// column it does not lay out is no column of the print list.
QList<TDefaultTemplateColumn> listColumns(const PrintPoint& point) {
    QList<TDefaultTemplateColumn> out;
    for (const Column& c : point.columns) {
        QString caption = QString::fromUtf8(c.caption);
        if (c.dictionary) {
            // The dictionary is read once for each column that names one, so a window with seven
            // such columns runs seven queries.
            const auto rows = dictionaryRows(*c.dictionary);
            // There are three outcomes: a dictionary without rows leaves the fixed caption, a row
            // with a caption replaces it, and a missing row or an empty caption drops the column.
            // With CLIENT_PHONE renamed in the dictionary the template carries the new name; with
            // its row gone the client list has one column less and the others share its width.
            if (!rows.isEmpty()) {
                auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
                    return r.first.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0;
                });
                if (it == rows.end() || it->second.isEmpty()) continue;
                caption = it->second;
            }
        }
        // Counts and money are totalled.
        const QLatin1String name(c.name);
        // A money column is recognised by the format it was given, a count by its name, since
        // counts print without a format.
        const QString format = valueFormat(name);
        const bool count = name == QLatin1String("SERVER_NUMBER") ||
                           name == QLatin1String("SERVER_EMPLOYEE_NUMBER") ||
                           name == QLatin1String("ADJUNCT_NUMBER");
        out.append(
            {caption, c.weight, format, !format.isEmpty() || count, c.bound ? QString(name) : QString()});
    }
    return out;
}

QList<TDefaultTemplateColumn> recordColumns(const PrintPoint& point) {
    if (point.recordDictionary) {
        QList<TDefaultTemplateColumn> out;
        // A record form shows the whole dictionary and not just the columns of the print list. The
        // weight of 10 has no effect there, because the record layout uses fixed shares.
        for (const auto& [name, caption] : dictionaryRows(*point.recordDictionary))
            if (!caption.isEmpty()) out.append({caption, 10, valueFormat(name)});
        if (!out.isEmpty()) return out;
    }
    // Reached without a record dictionary, and also when that dictionary has no row with a
    // caption, so the form still gets the list's columns.
    QList<TDefaultTemplateColumn> out;
    for (const TDefaultTemplateColumn& c : listColumns(point))
        out.append(c);
    return out;
}

enum class Style { Title, Plain, Head, Body, Foot };

// A line of cells across the printable width, `widths` wide, with the texts in that style.
void addLine(TReportTemplate& t, const QList<int>& widths, const QStringList& texts, Style style,
             const QStringList& formats = {}) {
    auto line = std::make_unique<TReportLine>();
    // The line keeps a pointer to the template, so t must stay at its address for as long as its
    // lines are in use.
    line->Control = &t;
    line->CreateCells(t.LeftMarginPx, int(widths.size()), t.PageWidth - t.LeftMarginPx - t.RightMarginPx);
    const bool ruled = style == Style::Head || style == Style::Body;
    for (int i = 0; i < widths.size(); ++i) {
        TReportCell& cell = *line->Cells[size_t(i)];
        cell.SetWidth(widths[i]);
        TLogFont font;
        font.Height = style == Style::Title ? -24 : -12;
        font.Weight = style == Style::Title || style == Style::Head ? 700 : 400;
        cell.SetFont(font);
        // All four borders are set for every cell, on or off, so the title, plain and foot lines
        // do not depend on what a new cell starts with.
        for (auto border : {&TReportCell::SetLeftBorder, &TReportCell::SetTopBorder,
                            &TReportCell::SetRightBorder, &TReportCell::SetBottomBorder})
            (cell.*border)(ruled);
        cell.HAlign = style == Style::Title || style == Style::Head ? 1 : style == Style::Foot ? 2 : 0;
        // value(i) gives an empty string past the end of the list, so a line may have fewer texts
        // than cells; the last line of a record form relies on this.
        cell.SetText(texts.value(i));
        if (i < formats.size()) cell.SetDisplayFormat(formats[i]);
    }
    line->ArrangeCells();
    // The template takes over the line here, after its cells have been given widths and texts and
    // been arranged; the local pointer is null from then on.
    t.Lines.push_back(std::move(line));
}

// Widths in proportion to the weights, together the printable width.
QList<int> shares(const QList<int>& weights, int total) {
    // At least 1, so weights that are missing or all zero cause no division by zero.
    const int sum = std::max(1, std::accumulate(weights.begin(), weights.end(), 0));
    QList<int> widths;
    int used = 0;
    for (int i = 0; i < weights.size(); ++i) {
        const int w = i + 1 == weights.size() ? total - used : total * weights[i] / sum;
        widths << w;
        used += w;
    }
    return widths;
}
} // namespace

QByteArray DefaultTemplateStream(const QString& title, const QList<TDefaultTemplateColumn>& columns,
                                 TDefaultTemplateLayout layout) {
    TReportTemplate t;
    const QSize a4 = *TReportTemplate::PaperPixelSize(9, 1);
    t.PageWidth = t.SavedPageWidth = a4.width();
    t.PageHeight = t.SavedPageHeight = a4.height();
    // The paper is stated twice, in pixels above for the layout and here as the paper itself, with
    // A4's 297 by 210 millimetres in tenths. The two must agree if the size is changed.
    t.PaperSize = 9;
    t.Orientation = 1;
    t.PaperLength = 2970;
    t.PaperWidth = 2100;
    const int width = t.PageWidth - t.LeftMarginPx - t.RightMarginPx;
    addLine(t, {width}, {title}, Style::Title);
    addLine(t, {width}, {QStringLiteral("<单位名称>")}, Style::Plain);
    if (layout == TDefaultTemplateLayout::List) {
        // These five lists run in parallel, one entry to a cell, and start with the record
        // number's column. Each pass of the loop must add one entry to every list, or texts,
        // widths and formats slip against each other.
        QList<int> weights{6};
        QStringList heads{QStringLiteral("序号")}, cells{QStringLiteral("<序号>")};
        // The sums count on this first entry. In AdjunctSellSumForm1 the type name is column 2; at
        // the quantity totals holds two entries, which gives <Sum(3)>, and at the amount three,
        // which gives <Sum(4)>. A column inserted in front moves the numbers along with it.
        QStringList totals{QStringLiteral("合计")}, formats{QString()};
        bool summed = false;
        for (const TDefaultTemplateColumn& c : columns) {
            weights << c.Weight;
            heads << c.Caption;
            // A bound column is named by its field, as in #D.SERVER_MONEY, and the others by their
            // caption in square brackets, as in [配件名称]. An unbound cell therefore depends on the
            // caption it was made with.
            cells << (c.Field.isEmpty() ? QLatin1Char('[') + c.Caption + QLatin1Char(']')
                                        : QStringLiteral("#D.") + c.Field);
            formats << c.Format;
            // The detail line's column number of this cell (the record number is column 1).
            totals << (c.Summed ? QStringLiteral("<Sum(%1)>").arg(totals.size() + 1) : QString());
            summed = summed || c.Summed;
        }
        const QList<int> widths = shares(weights, width);
        addLine(t, widths, heads, Style::Head);
        addLine(t, widths, cells, Style::Body, formats);
        // Without a summed column the totals line is left out, as in the client list, which has
        // neither money nor counts.
        if (summed) addLine(t, widths, totals, Style::Body, formats);
    } else {
        // Two captions with their values to a line.
        const QList<int> widths = shares({2, 4, 2, 4}, width);
        // With five columns the loop makes three lines, and the last holds a single pair; addLine
        // leaves its other two cells blank but ruled, so the grid stays closed.
        for (int i = 0; i < columns.size(); i += 2) {
            QStringList texts, formats;
            for (int k = i; k < std::min<int>(i + 2, int(columns.size())); ++k) {
                texts << columns[k].Caption << QLatin1Char('{') + columns[k].Caption + QLatin1Char('}');
                // The caption cell gets an empty format, so the column's own format lands on the
                // value cell beside it.
                formats << QString() << columns[k].Format;
            }
            addLine(t, widths, texts, Style::Body, formats);
        }
    }
    addLine(t, {width}, {QStringLiteral("<PageNum/>")}, Style::Foot);
    // Runs once, when the last line is in place, and before the stream is written from those
    // lines.
    t.Relayout();
    return WriteTemplateStream(t, t.Lines);
}

QByteArray ShippedTemplateContent(const QString& printIndex, const QString& title) {
    const auto& points = printPoints();
    auto it = std::find_if(points.begin(), points.end(),
                           [&](const PrintPoint& p) { return printIndex == QLatin1String(p.printIndex); });
    // An unknown print index gives empty content, which both writers below take as a title to pass
    // over. The comparison is exact, upper and lower case included.
    if (it == points.end()) return {};
    // A form of one record ("…单"); every other title lists its records.
    if (title.endsWith(QStringLiteral("单")))
        return DefaultTemplateStream(title, recordColumns(*it), TDefaultTemplateLayout::Record);
    return DefaultTemplateStream(title, listColumns(*it), TDefaultTemplateLayout::List);
}

int WriteShippedTemplates(const QString& folder, const QList<TShippedTitle>& titles) {
    int written = 0;
    for (const TShippedTitle& title : titles) {
        const QString path = QDir(folder).filePath(title.PrintId);
        // A file already there is kept, whatever it holds, so a template the operator has changed
        // survives and a repeated run adds just the missing ones. The return value counts the
        // files written in this run.
        if (QFile::exists(path)) continue;
        const QByteArray content = ShippedTemplateContent(title.PrintIndex, title.Title);
        if (content.isEmpty()) continue;
        WriteTemplateContent(TTemplateStore{folder, {}}, title.PrintId, content);
        sys::faultAt(QStringLiteral("templates.written"), path);
        ++written;
    }
    return written;
}

int SeedShippedTemplateTable(const QString& table, const QString& printIndex) {
    // A single row is enough to leave the table alone, so this fills a new table and does not
    // restore titles deleted from one in use.
    if (SelectNumber(db::ServerDatabaseName, FormatSql(QStringLiteral("SELECT COUNT(*) FROM %1"), {table})) >
        0)
        return 0;
    // The index goes in as a parameter, while the table name above is put into the text, because
    // SQL takes no parameter in the place of a table name.
    const auto titles = OpenSql(db::ServerDatabaseName,
                                QStringLiteral("SELECT PRINT_ID, PRINT_NAME FROM SYS_PRINT_NAME_TABLE WHERE "
                                               "PRINT_INDEX = :PRINT_INDEX ORDER BY PRINT_ID"),
                                {{QStringLiteral("PRINT_INDEX"), printIndex}});
    int written = 0;
    for (titles->First(); !titles->Eof(); titles->Next()) {
        const QByteArray content =
            ShippedTemplateContent(printIndex, titles->FieldByName(QStringLiteral("PRINT_NAME"))->AsString());
        if (content.isEmpty()) continue;
        // The store has an empty folder and a table name here, the reverse of the one in
        // WriteShippedTemplates; the print id is the key in both.
        WriteTemplateContent(TTemplateStore{{}, table},
                             titles->FieldByName(QStringLiteral("PRINT_ID"))->AsString(), content);
        ++written;
    }
    return written;
}
