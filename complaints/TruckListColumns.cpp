/*
 * Turns the complaint field dictionary into what the complaint lists share: statement, query
 * fields, descriptors, print fields, sort choices and row colours, with TTruckListKind picking the
 * variant. The fields must be declared before BuildTruckListColumns runs, because it leaves out
 * dictionary rows whose field the query lacks. That pass also fills TruckFieldCaption, which the
 * find pop-ups read later. STATUS comes first among the declared fields, the descriptors and the
 * print fields, and the ordering code relies on it.
 */
#include "complaints/TruckListColumns.h"

#include "clients/ClientFieldDictionary.h"
#include "complaints/TruckQuery.h"
#include "controls/FindFormDialog.h"
#include "controls/ValueListPickers.h"
#include "controls/XBNDBGrid.h"
#include "core/Colors.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"
#include "records/FieldDictionary.h"
#include "records/ListGrid.h"

#include <QApplication>
#include <QPainter>

namespace {
const QString kStatus = QStringLiteral("STATUS");
const QString kNumber = QStringLiteral("TRUCK_ID");
const QString C = QStringLiteral("C"), N = QStringLiteral("N"), D = QStringLiteral("D"),
              T = QStringLiteral("T");

// The complaint table's columns, STATUS first.
const QStringList& truckColumns() {
    // Built once, on the first call: 11 fixed names, 12 text fields, the note, 4 number fields and
    // 6 stamps, 34 in all. STATUS has to stay first, because OrderTruckListFields starts behind
    // it.
    static const QStringList columns = [] {
        QStringList f{kStatus,
                      QStringLiteral("TRUCK_RECORD_ID"),
                      QStringLiteral("CLIENT_RECORD_ID"),
                      QStringLiteral("SERVER_RECORD_ID"),
                      kNumber,
                      QStringLiteral("TRUCK_DATE"),
                      QStringLiteral("TRUCK_TIME"),
                      QStringLiteral("FINISH_DATE"),
                      QStringLiteral("FINISH_TIME"),
                      QStringLiteral("TRUCK_DATE_FIELD1"),
                      QStringLiteral("TRUCK_DATE_FIELD2")};
        for (int i = 1; i <= 12; ++i)
            f << QStringLiteral("TRUCK_TEXT_FIELD%1").arg(i);
        f << QStringLiteral("TRUCK_TEXT_NOTE");
        for (int i = 1; i <= 4; ++i)
            f << QStringLiteral("TRUCK_NUMBER_FIELD%1").arg(i);
        for (const char* n :
             {"VERIFY_NAME", "VERIFY_DATE", "EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"})
            f << QLatin1String(n);
        return f;
    }();
    return columns;
}

// The client's columns each list reads with its complaints.
QStringList clientColumns(TTruckListKind kind) {
    // Feeds both the select list and the declared fields, so a column added here reaches both
    // where the statement is built from this list. The browse list takes its fields from here but
    // its statement from TruckBrowseSelectSql, so the two must be kept in step by hand.
    QStringList l{QStringLiteral("CLIENT_REGION_ID"), QStringLiteral("CLIENT_ID"),
                  QStringLiteral("CLIENT_NAME")};
    if (kind != TTruckListKind::ShowOnly) l << QStringLiteral("ENDPRODUCT_NAME");
    l << QStringLiteral("CLIENT_RELATION_NAME") << QStringLiteral("CLIENT_PHONE")
      << QStringLiteral("CLIENT_ADD");
    // printedClientColumns names these two as well for the printout of one client's complaints.
    if (kind == TTruckListKind::ClientTrucks)
        l << QStringLiteral("SELL_DATE") << QStringLiteral("ENDPRODUCT_STANDARD");
    return l;
}

// Adds the table alias to the descriptor. CLIENT_REGION_NAME is given an empty one, being looked
// up and not a column of either joined table.
TFieldsData entry(const QString& column, const QString& caption, const QString& type, const QString& find,
                  bool visible, int width, const QString& alias) {
    TFieldsData d = FieldsDataOf(column, caption, type, find, visible, false, width);
    d.Alias = alias;
    return d;
}

// Called right after the complaint number's row, so the client columns stand next to the number.
// If the dictionary has no row for the number, they are not described at all.
void appendClientEntries(TTruckListKind kind, TTruckListColumns& out) {
    const QString B = QStringLiteral("B");
    if (kind == TTruckListKind::Browse) {
        TFieldsData id = entry(QStringLiteral("CLIENT_ID"), ClientColumnCaption(QStringLiteral("CLIENT_ID")),
                               C, T, true, 20, B);
        // The browse list counts its rows under the client number; the other kinds count under the
        // complaint number.
        id.FooterValue = QStringLiteral("@Count");
        const QList<TFieldsData> entries{
            id,
            entry(QStringLiteral("CLIENT_NAME"), ClientColumnCaption(QStringLiteral("CLIENT_NAME")), C, T,
                  true, 30, B),
            entry(QStringLiteral("ENDPRODUCT_NAME"), ClientColumnCaption(QStringLiteral("ENDPRODUCT_NAME")),
                  C, T, true, 30, B),
            entry(QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域"), C, {}, false, 20, {}),
            entry(QStringLiteral("CLIENT_RELATION_NAME"),
                  ClientColumnCaption(QStringLiteral("CLIENT_RELATION_NAME")), C, T, false, 20, B),
            entry(QStringLiteral("CLIENT_PHONE"), ClientColumnCaption(QStringLiteral("CLIENT_PHONE")), C,
                  QStringLiteral("BS"), false, 20, B),
            entry(QStringLiteral("CLIENT_ADD"), ClientColumnCaption(QStringLiteral("CLIENT_ADD")), C, T,
                  false, 20, B)};
        // Each entry goes into both arrays, so a column hidden in the grid, such as CLIENT_PHONE,
        // still gets a print field.
        for (const TFieldsData& d : entries) {
            out.Fields.push_back(d);
            out.PrintFields.push_back({d.FieldName, d.DisplayName, D, true, true});
        }
        return;
    }
    // Hidden and not printed: the window prints the client's columns of its own.
    out.Fields.push_back(
        entry(QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域"), C, {}, false, 20, {}));
    for (const char* column :
         {"CLIENT_ID", "CLIENT_NAME", "CLIENT_RELATION_NAME", "CLIENT_PHONE", "CLIENT_ADD"})
        out.Fields.push_back(
            entry(QLatin1String(column), ClientColumnCaption(QLatin1String(column)), C, T, false, 20, B));
}

// The joined date-and-time texts are not table columns, so they sort by their date alone.
// FINISH_DATE_TIME becomes "A.FINISH_DATE", or "FINISH_DATE" for the read-only list.
QString sortColumn(TTruckListKind kind, QString column) {
    if (column == QLatin1String("TRUCK_DATE_TIME")) column = QStringLiteral("TRUCK_DATE");
    if (column == QLatin1String("FINISH_DATE_TIME")) column = QStringLiteral("FINISH_DATE");
    return kind == TTruckListKind::ShowOnly ? column : QStringLiteral("A.") + column;
}

} // namespace

// The leading space lets the clause be appended directly to the statement and its conditions.
QString TruckListDefaultOrder(TTruckListKind kind) {
    return kind == TTruckListKind::ShowOnly ? QStringLiteral(" ORDER BY A.TRUCK_DATE,A.TRUCK_ID")
                                            : QStringLiteral(" ORDER BY A.TRUCK_ID,A.TRUCK_DATE");
}

QString TruckListSelectSql(TTruckListKind kind) {
    if (kind == TTruckListKind::Browse) return TruckBrowseSelectSql;
    QString sql = QStringLiteral("SELECT A.*");
    // Client columns are named one by one because B.* would bring a second CLIENT_RECORD_ID beside
    // the one in A.*.
    for (const QString& c : clientColumns(kind))
        sql += QStringLiteral(",B.") + c;
    // The join already opens the WHERE, so a further condition has to follow with AND. A complaint
    // whose client row does not exist is not returned.
    return sql + QStringLiteral(" FROM XB_CLIENT_TRUCK_TABLE A,XB_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = "
                                "B.CLIENT_RECORD_ID");
}

void DeclareTruckListFields(TXBQuery& query, TTruckListKind kind, TDataSet* regions,
                            const QString& separator) {
    // STATUS is the first field added, so finding it means the query was declared before; a second
    // call changes nothing.
    if (query.FindField(kStatus)) return;
    QStringList names = truckColumns();
    // `names` is a copy, so the removal leaves the shared static list whole for the other kinds.
    if (kind == TTruckListKind::ShowOnly) names.removeAll(QStringLiteral("SERVER_RECORD_ID"));
    names += clientColumns(kind);
    for (const QString& name : names)
        query.AddField(name, TFieldType::ftUnknown);
    DeclareTruckQueryFields(query, regions, separator);
}

void OrderTruckListFields(TXBQuery& query, TDataSet* dictionary) {
    query.XBQueryClose();
    // Starts at 1 to spare STATUS at index 0, which holds only when DeclareTruckListFields has
    // filled the query.
    for (int i = 1; i < query.FieldCount(); ++i)
        query.Fields(i)->SetVisible(false);
    // Counts matched rows only, so a row naming an unknown field leaves no gap: TRUCK_ID, an
    // unknown name and TRUCK_DATE give TRUCK_ID index 1 and TRUCK_DATE index 2. Starting at 1
    // keeps STATUS in front.
    int position = 1;
    if (dictionary && dictionary->Active())
        for (dictionary->First(); !dictionary->Eof(); dictionary->Next())
            if (TField* f = query.FindField(FieldDictionaryText(dictionary, "FIELD_NAME"));
                f && f->FieldName() != kStatus)
                f->SetIndex(position++);
    // Has to follow the hiding loop, which turned all of these off except STATUS. The dictionary
    // loop sets order and not visibility, so other fields stay hidden here.
    for (const char* n : {"TRUCK_ID", "CREATE_NAME", "VERIFY_NAME", "VERIFY_DATE", "STATUS", "CREATE_DATE",
                          "EDIT_NAME", "EDIT_DATE"})
        if (TField* f = query.FindField(QLatin1String(n))) f->SetVisible(true);
}

// Walks the dictionary from first row to last and leaves it at the end, so a caller that needs its
// former row must restore it. With a missing, closed or empty dictionary nothing is moved.
TTruckListColumns BuildTruckListColumns(TTruckListKind kind, TDataSet* dictionary, const TXBQuery& query) {
    TTruckListColumns out;
    const bool browse = kind == TTruckListKind::Browse;
    TFieldsData status = entry(kStatus, QStringLiteral("状态"), browse ? C : QString(), QStringLiteral("B"),
                               true, 8, QStringLiteral("A"));
    status.Required = true;
    // Both statuses in one string, split by a semicolon: statuses "X" and "Y" would give "X;Y".
    status.FindParam = TruckOpenStatus + QLatin1Char(';') + TruckAuditedStatus;
    status.FooterValue = QStringLiteral("合计");
    out.Fields.push_back(status);
    out.PrintFields.push_back({kStatus, QStringLiteral("状态"), D, true, true});
    // The status column is already in place, so the list still has one column to show; the stamp
    // columns further down are left out in this case.
    if (!dictionary || !dictionary->Active() || dictionary->IsEmpty()) return out;

    for (dictionary->First(); !dictionary->Eof(); dictionary->Next()) {
        const QString column = FieldDictionaryText(dictionary, "FIELD_NAME");
        // STATUS was described above and would otherwise appear twice.
        if (column == kStatus || !query.FindField(column)) continue;
        TFieldsData d = FieldsDataOfDictionaryRow(dictionary, column, TFieldTypeReading::Exact);
        // The footer is decided below by data type and column, not by the dictionary row.
        d.FooterValue.clear();
        d.Alias = QStringLiteral("A");
        // The map is shared by the lists, so the one built last sets the caption.
        TruckFieldCaption[column] = d.DisplayName;
        // The browse window finds the date-and-time texts by their date columns.
        if (browse)
            AppendFindableFieldsData(out.Fields, d);
        else
            out.Fields.push_back(d);
        // Caption and column are added in the same step, which keeps both lists the same length
        // and lets one index serve for both.
        if (IsFieldSortKey(FieldDictionaryText(dictionary, "FIELD_ORDER_TYPE"))) {
            out.SortCaptions << d.DisplayName;
            out.SortColumns << sortColumn(kind, column);
        }
        out.PrintFields.push_back({column, d.DisplayName, D, true, true});
        // The footer must go on the entry stored in the array, since `d` was only copied into it.
        // The reference may be invalid once appendClientEntries adds entries, so that call comes
        // last in the loop.
        TFieldsData& last = out.Fields.back();
        if (last.DataType == N) {
            last.FooterValue = QStringLiteral("@Sum");
        } else if (column == kNumber) {
            out.NumberCaption = d.DisplayName;
            if (!browse) last.FooterValue = QStringLiteral("@Count");
        }
        if (column == kNumber) appendClientEntries(kind, out);
    }
    // The stamps follow the dictionary's columns, with fixed captions. Their find type goes by the
    // data type: VERIFY_DATE is found as D, VERIFY_NAME as T.
    for (const auto& [column, caption, type] :
         {std::tuple{"VERIFY_NAME", "审核人员", "C"}, std::tuple{"VERIFY_DATE", "审核日期", "D"},
          std::tuple{"CREATE_NAME", "建档人员", "C"}, std::tuple{"CREATE_DATE", "建档日期", "D"},
          std::tuple{"EDIT_NAME", "修改人员", "C"}, std::tuple{"EDIT_DATE", "修改日期", "D"}}) {
        const QString dataType = QLatin1String(type);
        out.Fields.push_back(entry(QLatin1String(column), QString::fromUtf8(caption), dataType,
                                   dataType == D ? D : T, true, 0, QStringLiteral("A")));
        out.PrintFields.push_back({QLatin1String(column), QString::fromUtf8(caption), D, true, true});
    }
    return out;
}

// Only open complaints are coloured; any other status gives no value and the grid keeps its own
// colours. A selected row gets a font colour without a background, so the grid's selection stays
// visible behind it.
std::optional<TTruckRowColours> TruckRowColours(TTruckListKind kind, const QString& status, bool selected) {
    if (status != TruckOpenStatus) return std::nullopt;
    if (selected) return TTruckRowColours{std::nullopt, colorFromTColor(0x00FFD2FF)};
    // The bytes of a TColor run blue, green, red: 0x00FFD2FF is red 255, green 210, blue 255, and
    // 0x00FFF7FF is the same with green 247, a paler pink.
    return TTruckRowColours{colorFromTColor(kind == TTruckListKind::ShowOnly ? 0x00FFD2FF : 0x00FFF7FF),
                            QApplication::palette().color(QPalette::WindowText)};
}

void SetupTruckListGrid(TXBNDBGrid& grid, TFieldsDataArray* fields, TTruckListKind kind,
                        const QString& formName, const QString& layoutTable) {
    SetupListGrid(grid, fields, formName, layoutTable);
    // `kind` is captured by value because the grid calls this long after the function has
    // returned.
    grid.OnApplyCellAttr = [kind](TXBNDBGrid* g, TField*, QPainter& canvas, const TGridDrawState& state) {
        TDataSet* ds = g->DataSet();
        const TField* status = ds ? ds->FindField(kStatus) : nullptr;
        if (!status) return;
        // Takes the status from the row being painted, not from the query's current record, so
        // each row gets its own colour.
        const std::optional<TTruckRowColours> c =
            TruckRowColours(kind, ds->CellText(state.Row, status), state.Selected);
        if (!c) return;
        // Empty on a selected row, where the brush stays as the grid set it; the pen is set in
        // either case.
        if (c->Background) canvas.setBrush(*c->Background);
        canvas.setPen(c->Font);
    };
}

void InstallTruckFindPopups(TFindFormDialog& dialog) {
    dialog.PopupWindow = [](QString& value, QString& id, QString& fieldName, QVariantList& params) {
        ui::guarded([&] {
            // Upper case makes the comparisons below, and the lookup in TruckFieldCaption,
            // independent of how the dialog spells the name.
            const QString column = fieldName.toUpper();
            const QString textField = QStringLiteral("TRUCK_TEXT_FIELD");
            if (column == QLatin1String("CLIENT_PHONE")) {
                // "B" is the client table's alias in the list statement, where CLIENT_PHONE
                // belongs.
                FindInputPhoneCondition(value, id, params, QStringLiteral("B"));
            } else if (column.startsWith(textField)) {
                bool ok = false;
                // What follows the prefix must be a number from 1 to 12: TRUCK_TEXT_FIELD7 gives 7
                // and opens its value list, while TRUCK_TEXT_FIELD13, or a name with letters after
                // the prefix, opens nothing.
                const int n = column.mid(textField.size()).toInt(&ok);
                if (ok && n >= 1 && n <= 12)
                    FindPickTruckTextField(n, value, id, TruckFieldCaption.value(column));
            }
        });
    };
}
