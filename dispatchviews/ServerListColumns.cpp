/*
 * Turns the rows of the dispatch field dictionary into what an order list needs: query fields in
 * order, descriptors for display and finding, print fields and sort choices. The fields are
 * declared first, because both the ordering and the building of descriptors skip a dictionary name
 * that the query has no field for. Building also stores captions in the shared maps
 * ServerFieldCaption and ClientFieldCaption, which the find pop-ups read later as their titles.
 * Row colours depend only on the kind of list and the status text, and are worked out again for
 * each cell painted.
 */
#include "dispatchviews/ServerListColumns.h"

#include "controls/FindFormDialog.h"
#include "controls/ValueListPickers.h"
#include "controls/XBNDBGrid.h"
#include "core/Colors.h"
#include "core/Globals.h"
#include "core/SqlFunctions.h"
#include "core/XBQuery.h"
#include "dispatch/ServerQuery.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "records/FieldDictionary.h"
#include "records/ListGrid.h"
#include "staff/NamePickers.h"
#include "staff/SelectEmployeeForm.h"

#include <QApplication>
#include <QPainter>

namespace {
const QString kStatus = QStringLiteral("STATUS");
// One set of letters serves two members of a descriptor: C, N and D are stored as data types, T
// and D as find kinds.
const QString C = QStringLiteral("C"), N = QStringLiteral("N"), D = QStringLiteral("D"),
              T = QStringLiteral("T");

// The client's columns of the join: found and sorted as "B.".
bool isClientColumn(const QString& column) {
    // A name missing here counts as the order's own column, so a client column added to the join
    // must be added here too, or its sort text would start with "A.". The match is exact,
    // including case.
    static const QStringList columns{QStringLiteral("CLIENT_ID"),           QStringLiteral("CLIENT_NAME"),
                                     QStringLiteral("SELL_DATE"),           QStringLiteral("ENDPRODUCT_NAME"),
                                     QStringLiteral("ENDPRODUCT_STANDARD"), QStringLiteral("SERVER_NUMBER")};
    return columns.contains(column);
}

bool isMoneyColumn(const QString& column) {
    return column == QLatin1String("SERVER_TOTAL_MONEY") || column == QLatin1String("SERVER_MONEY") ||
           column == QLatin1String("SERVER_ADJUNCT_MONEY");
}

// Overwrites the data type, find kind, footer and width already set from the dictionary, so it has
// to run after those settings.
void money(TFieldsData& d) {
    d.DataType = N;
    d.FindType = T;
    d.FooterValue = QStringLiteral("@Sum");
    d.IsMoney = true;
    d.MoneyDigits = 9;
    d.DisplayWidth = 16;
}

// Only the fourth value depends on the list: false for the drill-down list, true for the two
// others. The third is the same for every column, whatever its data type.
TPrintFields printField(TServerListKind kind, const QString& column, const QString& caption) {
    const bool master = kind != TServerListKind::DrillDown;
    return {column, caption, D, master, true};
}

// The list's fields in their order; the looked-up and calculated ones are made by
// DeclareServerQueryFields.
const QStringList& listFields() {
    // Built once, on first use. The position in this list becomes the field's index in the query,
    // and STATUS must stay first because OrderServerListFields leaves index 0 alone.
    static const QStringList fields = [] {
        QStringList f;
        for (const char* n : {"STATUS",
                              "SERVER_ID",
                              "SERVER_DATE_TIME",
                              "CLIENT_ID",
                              "CLIENT_NAME",
                              "SELL_DATE",
                              "ENDPRODUCT_TYPE_NAME",
                              "ENDPRODUCT_NAME",
                              "ENDPRODUCT_STANDARD",
                              "SERVER_NUMBER",
                              "ACCOMPLISH_DATE_TIME",
                              "CLIENT_RELATION_NAME",
                              "CLIENT_PHONE",
                              "CLIENT_PHONE_NEW",
                              "CLIENT_REGION_NAME",
                              "CLIENT_ADD",
                              "SERVER_MONEY",
                              "SERVER_ADJUNCT_MONEY",
                              "SERVER_TOTAL_MONEY",
                              "SERVER_EMPLOYEE_NAME",
                              "SERVER_DATE_FIELD1",
                              "SERVER_DATE_FIELD2"})
            f << QLatin1String(n);
        for (int i = 1; i <= 12; ++i)
            f << QStringLiteral("SERVER_TEXT_FIELD%1").arg(i);
        // These come last, with the keys and the separate date and time columns behind the
        // combined ones. Without a dictionary this is also the order that remains.
        for (const char* n :
             {"SERVER_TEXT_NOTE", "SERVER_NUMBER_FIELD1", "SERVER_NUMBER_FIELD2", "SERVER_EMPLOYEE_MONEY",
              "SERVER_EVECTION_MONEY", "VERIFY_NAME", "VERIFY_DATE", "EDIT_NAME", "EDIT_DATE", "CREATE_NAME",
              "CREATE_DATE", "CLIENT_REGION_ID", "ENDPRODUCT_TYPE_ID", "CLIENT_RECORD_ID", "SERVER_RECORD_ID",
              "SERVER_DATE", "SERVER_TIME", "ACCOMPLISH_TIME", "ACCOMPLISH_DATE"})
            f << QLatin1String(n);
        return f;
    }();
    return fields;
}

// These four names hold a place in listFields but are not added from it, since
// DeclareServerQueryFields makes them as calculated or looked-up fields. Adding them here as well
// would declare them twice.
bool declaredElsewhere(const QString& name) {
    return name == QLatin1String("SERVER_DATE_TIME") || name == QLatin1String("ACCOMPLISH_DATE_TIME") ||
           name == QLatin1String("CLIENT_REGION_NAME") || name == QLatin1String("ENDPRODUCT_TYPE_NAME");
}
} // namespace

void DeclareServerListFields(TXBQuery& query, TDataSet* regions, TDataSet* productTypes) {
    // STATUS doubles as the mark that the fields are declared. A second call does nothing, even
    // with other lookup datasets, so those must then be set on the fields themselves.
    if (query.FindField(kStatus)) return;
    for (const QString& name : listFields())
        if (!declaredElsewhere(name)) query.AddField(name, TFieldType::ftUnknown);
    DeclareServerQueryFields(query, regions, productTypes);
    // The calculated and looked-up fields were made after the plain ones. Going up from index 0
    // moves each to its place: SERVER_DATE_TIME, for example, goes to index 2, behind STATUS and
    // SERVER_ID.
    for (int i = 0; i < listFields().size(); ++i)
        if (TField* f = query.FindField(listFields()[i])) f->SetIndex(i);
}

// Leaves the query closed, so the caller has to open it again. The dictionary's cursor ends behind
// its last row.
void OrderServerListFields(TXBQuery& query, TDataSet* dictionary) {
    query.XBQueryClose();
    // Starts at 1 to leave STATUS, the first declared field, visible and in place.
    for (int i = 1; i < query.FieldCount(); ++i)
        query.Fields(i)->SetVisible(false);
    // The position grows only when a field is found, so unknown names leave no gap: rows STATUS,
    // CLIENT_ID, an unknown name and SERVER_ID put CLIENT_ID at 1 and SERVER_ID at 2.
    int position = 1;
    if (dictionary && dictionary->Active())
        for (dictionary->First(); !dictionary->Eof(); dictionary->Next())
            if (TField* f = query.FindField(FieldDictionaryText(dictionary, "FIELD_NAME"));
                f && f->FieldName() != kStatus)
                f->SetIndex(position++);
    // Runs after everything was hidden, so these eight show even when the dictionary does not name
    // them.
    for (const char* n : {"STATUS", "SERVER_ID", "CREATE_NAME", "VERIFY_DATE", "VERIFY_NAME", "CREATE_DATE",
                          "EDIT_NAME", "EDIT_DATE"})
        if (TField* f = query.FindField(QLatin1String(n))) f->SetVisible(true);
}

QString ServerSortColumn(const QString& column) {
    // The two date-and-time texts are made on the client side and cannot be named in ORDER BY, so
    // their date columns stand in. The time of day therefore plays no part in this sort.
    if (column == QLatin1String("SERVER_DATE_TIME")) return QStringLiteral("A.SERVER_DATE");
    if (column == QLatin1String("ACCOMPLISH_DATE_TIME")) return QStringLiteral("A.ACCOMPLISH_DATE");
    // CLIENT_NAME gives "B.CLIENT_NAME" and SERVER_ID gives "A.SERVER_ID".
    return (isClientColumn(column) ? QStringLiteral("B.") : QStringLiteral("A.")) + column;
}

void SetServerFieldCaption(const QString& column, const QString& caption, bool productCaptions) {
    // Product name and model never reach ServerFieldCaption. With `productCaptions` false the
    // caption is dropped and the one already in ClientFieldCaption stays.
    if (column == QLatin1String("ENDPRODUCT_NAME") || column == QLatin1String("ENDPRODUCT_STANDARD")) {
        if (productCaptions) ClientFieldCaption[column] = caption;
        return;
    }
    // The names whose captions are kept. It is a separate list from listFields and differs from
    // it: it takes four date and six number fields where the list declares two of each, and leaves
    // out columns such as CLIENT_PHONE.
    static const QStringList served = [] {
        QStringList l;
        for (const char* n : {"SERVER_ID", "SERVER_DATE", "SERVER_TIME", "ACCOMPLISH_DATE", "ACCOMPLISH_TIME",
                              "ACCOMPLISH_DATE_TIME", "SERVER_DATE_TIME", "SERVER_TEXT_NOTE", "CLIENT_ID",
                              "CLIENT_NAME", "SERVER_TOTAL_MONEY", "SERVER_MONEY", "SERVER_ADJUNCT_MONEY"})
            l << QLatin1String(n);
        for (int i = 1; i <= 4; ++i)
            l << QStringLiteral("SERVER_DATE_FIELD%1").arg(i);
        for (int i = 1; i <= 6; ++i)
            l << QStringLiteral("SERVER_NUMBER_FIELD%1").arg(i);
        for (int i = 1; i <= 12; ++i)
            l << QStringLiteral("SERVER_TEXT_FIELD%1").arg(i);
        return l;
    }();
    if (served.contains(column)) ServerFieldCaption[column] = caption;
}

// Reads the dictionary from first row to last and leaves its cursor at the end. Fields and
// PrintFields come out in dictionary order, between the fixed status column and the fixed money
// and stamp columns.
TServerListColumns BuildServerListColumns(TServerListKind kind, TDataSet* dictionary, const TXBQuery& query) {
    TServerListColumns out;
    TFieldsData status = FieldsDataOf(kStatus, QStringLiteral("状态"), C, QStringLiteral("B"), true, true, 8);
    // The find choices are one text separated by semicolons: two fixed words for the drill-down
    // list, the configured status names for the others.
    status.FindParam = kind == TServerListKind::DrillDown ? QStringLiteral("未完工;已完工")
                                                          : ServerStatusNames.join(QLatin1Char(';'));
    status.FooterValue = QStringLiteral("合计");
    status.Alias = QStringLiteral("A");
    out.Fields.push_back(status);
    out.PrintFields.push_back(printField(kind, kStatus, QStringLiteral("派工状态")));
    // Returning here also leaves out the fixed money and stamp columns added at the end.
    if (!dictionary || !dictionary->Active() || dictionary->IsEmpty()) return out;

    const bool management = kind == TServerListKind::Management;
    for (dictionary->First(); !dictionary->Eof(); dictionary->Next()) {
        const QString column = FieldDictionaryText(dictionary, "FIELD_NAME");
        // STATUS is skipped because it was described above; a dictionary row for it would give a
        // second column.
        if (column == kStatus || !query.FindField(column)) continue;
        TFieldsData d = FieldsDataOfDictionaryRow(dictionary, column, TFieldTypeReading::Exact);
        // Footers do not come from the dictionary: the lines below set them by data type and
        // column.
        d.FooterValue.clear();
        d.Alias = QStringLiteral("A");
        // Passing `management` means only the management window changes the shared captions of
        // product name and model; the two other lists leave them as they are.
        SetServerFieldCaption(column, d.DisplayName, management);
        AppendFindableFieldsData(out.Fields, d);
        // The changes below go to the stored descriptor, not to `d`, which still holds the
        // dictionary's values.
        TFieldsData& last = out.Fields.back();
        // Caption and column are added together, which keeps the two sort lists parallel.
        if (IsFieldSortKey(FieldDictionaryText(dictionary, "FIELD_ORDER_TYPE"))) {
            out.SortCaptions << d.DisplayName;
            out.SortColumns << ServerSortColumn(column);
        }
        out.PrintFields.push_back(printField(kind, column, d.DisplayName));
        if (last.DataType == N) last.FooterValue = QStringLiteral("@Sum");
        // Comes after the sum on purpose: an order number of numeric type would otherwise be added
        // up instead of counted.
        if (last.FieldName == QLatin1String("SERVER_ID")) last.FooterValue = QStringLiteral("@Count");
        // Here the window overrides the dictionary's find kinds; for the other lists they stay as
        // read.
        if (management) {
            if (column == QLatin1String("CLIENT_ID") || column == QLatin1String("CLIENT_NAME"))
                last.FindType = T;
            if (column == QLatin1String("ENDPRODUCT_NAME") || column == QLatin1String("ENDPRODUCT_STANDARD"))
                last.FindType = QStringLiteral("DT");
        }
        // The telephone is not in isClientColumn, so its alias is set here. It has to agree with
        // the "B" that serverFindPopup passes for the same column.
        if (column == QLatin1String("CLIENT_PHONE")) {
            last.FindType = QStringLiteral("BS");
            last.Alias = QStringLiteral("B");
        }
        if (isClientColumn(column)) last.Alias = QStringLiteral("B");
        if (column == QLatin1String("CLIENT_REGION_NAME")) last.FindType.clear(); // the tree chooses regions
        // A blank find kind in the dictionary is respected: the column then gets no key lookup.
        if (column == QLatin1String("ENDPRODUCT_TYPE_NAME") && !last.FindType.trimmed().isEmpty()) {
            // Found through its key: the types whose name meets the condition.
            last.Alias = QStringLiteral("B");
            // A condition on the type's name is looked up in BOM_ENDPRODUCT_TYPE_TABLE and applied
            // to ENDPRODUCT_TYPE_ID, because the name itself is only a looked-up field of the
            // list.
            last.FindType = QStringLiteral("DS");
            last.FindParam = last.LookupKeyField = QStringLiteral("ENDPRODUCT_TYPE_ID");
            last.LookupTable = QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE");
            last.LookupNameField = column;
        }
        // Last of the changes to the descriptor, so these columns are summed as money even if the
        // dictionary gives them another data type.
        if (isMoneyColumn(column)) money(last);
        // The region column follows the client number. It stays the last step of the loop, because
        // adding to Fields may move its elements and leave `last` invalid.
        if (column == QLatin1String("CLIENT_ID")) {
            out.Fields.push_back(FieldsDataOf(QStringLiteral("CLIENT_REGION_NAME"),
                                              QStringLiteral("客户区域"), C, {}, false, false, 20));
            out.PrintFields.push_back(
                printField(kind, QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域")));
        }
    }
    // Added behind the dictionary's columns with fixed captions. Nothing here checks whether the
    // dictionary names them too.
    for (const auto& [column, caption] :
         {std::pair{"SERVER_EMPLOYEE_MONEY", "员工提成"}, std::pair{"SERVER_EVECTION_MONEY", "差旅费用"}}) {
        TFieldsData d = FieldsDataOf(QLatin1String(column), QString::fromUtf8(caption), N, T);
        money(d);
        d.Alias = QStringLiteral("A");
        out.Fields.push_back(d);
        out.PrintFields.push_back(printField(kind, d.FieldName, d.DisplayName));
    }
    for (const auto& [column, caption, type] :
         {std::tuple{"VERIFY_NAME", "审核人员", "C"}, std::tuple{"VERIFY_DATE", "审核日期", "D"},
          std::tuple{"CREATE_NAME", "建档人员", "C"}, std::tuple{"CREATE_DATE", "建档日期", "D"},
          std::tuple{"EDIT_NAME", "修改人员", "C"}, std::tuple{"EDIT_DATE", "修改日期", "D"}}) {
        const QString dataType = QLatin1String(type);
        // The data type also decides the find kind: a date column is found as D, a name column as
        // T.
        TFieldsData d =
            FieldsDataOf(QLatin1String(column), QString::fromUtf8(caption), dataType, dataType == D ? D : T);
        d.Alias = QStringLiteral("A");
        out.Fields.push_back(d);
        out.PrintFields.push_back(printField(kind, d.FieldName, d.DisplayName));
    }
    return out;
}

// An empty result means the grid's own colours stay, which is also the answer for an unknown
// status.
std::optional<TRowColours> ServerRowColours(TServerListKind kind, const QString& status, bool selected) {
    QColor colour, selectedFont;
    if (kind == TServerListKind::DrillDown) {
        if (status == QStringLiteral("未派工")) {
            colour = colorFromText(QStringLiteral("$00FFF7FF"));
            selectedFont = colorFromText(QStringLiteral("$00FFD2FF"));
        } else if (status == QStringLiteral("已派工")) {
            colour = colorFromText(QStringLiteral("$00FDEFEE"));
            selectedFont = colorFromText(QStringLiteral("$00FAD9D6"));
        } else {
            return std::nullopt;
        }
    } else {
        const int i = ServerStatusNames.indexOf(status);
        // Names and colours are matched by position, and the colour list may be shorter: with five
        // names and three colours, the fifth name has index 4 and gets no colour.
        if (i < 0 || i >= ServerStatusColors.size() || ServerStatusColors[i].trimmed().isEmpty())
            return std::nullopt;
        // One colour serves both cases, as the background of an unselected row and the font of a
        // selected one.
        colour = selectedFont = colorFromText(ServerStatusColors[i]);
        if (!colour.isValid()) return std::nullopt;
    }
    // No background for a selected row, so the grid's selection stays visible and only the font
    // shows the status.
    if (selected) return TRowColours{std::nullopt, selectedFont};
    return TRowColours{colour, QApplication::palette().color(QPalette::WindowText)};
}

void SetupServerListGrid(TXBNDBGrid& grid, TFieldsDataArray* fields, TServerListKind kind,
                         const QString& formName, const QString& layoutTable) {
    SetupListGrid(grid, fields, formName, layoutTable);
    // Captures the kind by value, as the handler outlives this call.
    grid.OnApplyCellAttr = [kind](TXBNDBGrid* g, TField*, QPainter& canvas, const TGridDrawState& state) {
        TDataSet* ds = g->DataSet();
        const TField* status = ds ? ds->FindField(kStatus) : nullptr;
        if (!status) return;
        // Takes the status of the row being painted, which is seldom the dataset's current row.
        const std::optional<TRowColours> c =
            ServerRowColours(kind, ds->CellText(state.Row, status), state.Selected);
        if (!c) return;
        if (c->Background) canvas.setBrush(*c->Background);
        canvas.setPen(c->Font);
    };
}

namespace {
// Columns without a branch here open nothing and leave value and id unchanged.
void serverFindPopup(QString& value, QString& id, const QString& fieldName, QVariantList& params,
                     TSelectEmployeeForm** employeePicker, QWidget* owner) {
    const QString column = fieldName.toUpper();
    const QString textField = QStringLiteral("SERVER_TEXT_FIELD");
    if (column == QLatin1String("CLIENT_PHONE")) {
        FindInputPhoneCondition(value, id, params, QStringLiteral("B"));
    } else if (column.startsWith(textField)) {
        bool ok = false;
        // The digits after the prefix are the field's number: SERVER_TEXT_FIELD7 gives 7. A
        // missing or non-numeric ending, 0 or 13 does nothing.
        const int n = column.mid(textField.size()).toInt(&ok);
        if (ok && n >= 1 && n <= 12) FindPickServerTextField(n, value, id, ServerFieldCaption.value(column));
    } else if (column == QLatin1String("SERVER_EMPLOYEE_NAME")) {
        // The new picker is stored through the caller's pointer, so later uses find it again.
        if (!*employeePicker) *employeePicker = new TSelectEmployeeForm(owner);
        PickEmployeeName(*employeePicker, value, id);
    } else if (column == QLatin1String("ENDPRODUCT_NAME")) {
        FindPickEndproductName(value, id, ClientFieldCaption.value(column));
    } else if (column == QLatin1String("ENDPRODUCT_STANDARD")) {
        FindPickEndproductStandard(value, id, ClientFieldCaption.value(column));
    }
}
} // namespace

// The handler keeps the address of the caller's picker variable, not its value, so that variable
// and `owner` must live as long as the dialog can call it.
void InstallServerFindPopups(TFindFormDialog& dialog, TSelectEmployeeForm** employeePicker, QWidget* owner) {
    dialog.PopupWindow = [employeePicker, owner](QString& value, QString& id, QString& fieldName,
                                                 QVariantList& params) {
        ui::guarded([&] { serverFindPopup(value, id, fieldName, params, employeePicker, owner); });
    };
}

void InstallServerDeletion(TXBQuery& query) {
    InstallServerOrderDeletion(query);
}
