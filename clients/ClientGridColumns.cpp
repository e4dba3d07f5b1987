/*
 * Turns the client field dictionary, or a built-in list when it has no rows, into the column
 * descriptors, sort choices and print lists of a client list, and sets up the query, grid and find
 * dialog around them. One table of looked-up names serves checking, sorting and finding, so the
 * region and product-type names are treated alike wherever they occur. The query's fields have to
 * be declared before they are put in order, because ordering places and shows fields that already
 * exist. Reading the dictionary moves its cursor to the end. The find pop-ups read the shared
 * birthday column and captions when they open, not when they are installed.
 */
#include "clients/ClientGridColumns.h"

#include "clients/ClientFieldDictionary.h"
#include "clients/ClientTable.h"
#include "controls/FindFormDialog.h"
#include "controls/ValueListPickers.h"
#include "controls/XBNDBGrid.h"
#include "core/Globals.h"
#include "core/QueryDescriptors.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "records/ListGrid.h"

#include <QApplication>
#include <QPainter>

namespace {
const QString kRegionName = QStringLiteral("CLIENT_REGION_NAME");
const QString kTypeName = QStringLiteral("ENDPRODUCT_TYPE_NAME");

// The looked-up names of the client query: the table has their key column only, so they sort by
// the key and are found through it.
struct TLookedUpColumn {
    QString Name;
    // The key column carries the same name in the client table and in the lookup table, which is
    // why one string serves both sides.
    QString Key;
    QString Table;
};
// Matches without regard to case and returns a pointer into a static array, so the result stays
// valid after the call. Null means an ordinary column, and callers branch on that.
const TLookedUpColumn* lookedUp(const QString& column) {
    static const TLookedUpColumn columns[] = {
        {kRegionName, QStringLiteral("CLIENT_REGION_ID"), QStringLiteral("XB_CLIENT_REGION_TABLE")},
        {kTypeName, QStringLiteral("ENDPRODUCT_TYPE_ID"), QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE")}};
    for (const TLookedUpColumn& c : columns)
        if (column.compare(c.Name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// The columns in the order the client query declares them; the looked-up names are marked.
const QList<std::pair<QString, bool>>& queryFields() {
    // Built on the first call and kept. STATUS has to stay in this list, since
    // DeclareClientQueryFields takes its presence as the sign that the fields are already
    // declared.
    static const QList<std::pair<QString, bool>> fields = [] {
        QList<std::pair<QString, bool>> f;
        const auto add = [&](const QString& name, bool lookup = false) { f.append({name, lookup}); };
        for (const char* n : {"STATUS", "CLIENT_ID", "SELL_DATE", "CLIENT_NAME"})
            add(QLatin1String(n));
        add(kTypeName, true);
        for (const char* n : {"ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD", "CLIENT_RELATION_NAME",
                              "CLIENT_PHONE", "CLIENT_PHONE_NEW"})
            add(QLatin1String(n));
        add(kRegionName, true);
        add(QStringLiteral("CLIENT_ADD"));
        for (int i = 1; i <= 3; ++i)
            add(QStringLiteral("DATE_FIELD%1").arg(i));
        for (int i = 1; i <= 9; ++i)
            add(QStringLiteral("TEXT_FIELD%1").arg(i));
        add(QStringLiteral("TEXT_NOTE"));
        for (int i = 1; i <= 3; ++i)
            add(QStringLiteral("NUMBER_FIELD%1").arg(i));
        for (const char* n :
             {"SERVER_NUMBER", "EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE", "VERIFY_NAME",
              "VERIFY_DATE", "CLIENT_REGION_ID", "CLIENT_RECORD_ID", "ENDPRODUCT_TYPE_ID"})
            add(QLatin1String(n));
        return f;
    }();
    return fields;
}

// A dictionary column the client query can show: a table column or one of the looked-up names.
QString checkedColumn(const QString& column) {
    // A looked-up name is tested first because the client table has no such column and the check
    // below would refuse it. It comes back in the spelling held here, so later exact comparisons
    // with kRegionName work whatever case the dictionary uses.
    if (const TLookedUpColumn* c = lookedUp(column)) return c->Name;
    return CheckedDictionaryColumn(ClientFieldDictionary, column);
}

// A looked-up name offered by the find dialog is found through its key: the keys of the lookup
// table's rows whose name meets the condition.
void findThroughKey(TFieldsData& d) {
    const TLookedUpColumn* c = lookedUp(d.FieldName);
    // A blank find kind means the column is not offered for searching and must stay so. The region
    // column, whose kind appendDictionary clears beforehand, leaves here.
    if (!c || d.FindType.trimmed().isEmpty()) return;
    d.FindType = QStringLiteral("DS");
    d.FindParam = c->Key;
    d.LookupTable = c->Table;
    d.LookupKeyField = c->Key;
    d.LookupNameField = c->Name;
}

// The list used without dictionary rows. It stores the captions as the dictionary path does but
// fills no sort choices, so SortCaptions and SortColumns stay empty.
void appendBuiltIn(TClientGridColumns& out) {
    const QString C = QStringLiteral("C"), T = QStringLiteral("T"), DT = QStringLiteral("DT");
    TFieldsData number =
        FieldsDataOf(QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号"), C, T, true, false, 6);
    number.FooterValue = QStringLiteral("合计:");
    TFieldsData name =
        FieldsDataOf(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"), C, T, true, false, 20);
    name.FooterValue = QStringLiteral("@Count");
    const QList<TFieldsData> list{
        number,
        name,
        FieldsDataOf(kRegionName, QStringLiteral("客户区域"), C, {}, true, true, 20),
        FieldsDataOf(QStringLiteral("TEXT_FIELD1"), QStringLiteral("客户类别"), C, DT, true, false, 6),
        FieldsDataOf(QStringLiteral("DATE_FIELD1"), QStringLiteral("往来日期"), QStringLiteral("D"),
                     QStringLiteral("D"), true, true, 20),
        FieldsDataOf(QStringLiteral("CLIENT_PHONE"), QStringLiteral("联系电话"), C, QStringLiteral("BS"),
                     true, false, 10),
        FieldsDataOf(QStringLiteral("TEXT_FIELD3"), QStringLiteral("联系人员"), C, DT, true, false, 10),
        FieldsDataOf(QStringLiteral("TEXT_FIELD4"), QStringLiteral("邮编"), C, T, true, true, 10),
        FieldsDataOf(QStringLiteral("CLIENT_ADD"), QStringLiteral("客户地址"), C, T, true, false, 80),
        FieldsDataOf(QStringLiteral("TEXT_NOTE"), QStringLiteral("备注"), C, T, true, false, 120)};
    for (const TFieldsData& d : list) {
        out.Fields.push_back(d);
        StoreClientFieldCaption(d.FieldName, d.DisplayName);
    }
}

// Turns each dictionary row into a descriptor, in row order, then adjusts the columns that need
// special treatment. The data set is left past its last row, so a caller that needs a current row
// must move it again.
void appendDictionary(TClientGridKind kind, TDataSet* dictionary, TClientGridColumns& out) {
    for (dictionary->First(); !dictionary->Eof(); dictionary->Next()) {
        const QString column = checkedColumn(FieldDictionaryText(dictionary, "FIELD_NAME"));
        TFieldsData d = FieldsDataOfDictionaryRow(dictionary, column, TFieldTypeReading::DateUpperIsDate);
        StoreClientFieldCaption(column, d.DisplayName);
        // Caption and sort column are appended together to keep the two lists parallel: a flagged
        // ENDPRODUCT_TYPE_NAME row adds its caption to one and "+ENDPRODUCT_TYPE_ID" to the other
        // at the same index.
        if (IsFieldSortKey(FieldDictionaryText(dictionary, "FIELD_ORDER_TYPE"))) {
            out.SortCaptions << d.DisplayName;
            out.SortColumns << ClientSortColumn(column);
        }
        if (column == kRegionName) d.FindType.clear(); // the tree chooses regions
        // In a picker the status column stands after the dictionary's columns, so the client
        // number carries the total label as well.
        if (column == QLatin1String("CLIENT_ID") && kind == TClientGridKind::Picker)
            d.FooterValue = QStringLiteral("合计");
        if (column == QLatin1String("CLIENT_NAME")) d.FooterValue = QStringLiteral("@Count");
        if (column == QLatin1String("CLIENT_PHONE")) d.FindType = QStringLiteral("BS");
        if (column == QLatin1String("SERVER_NUMBER")) {
            d.FooterValue = QStringLiteral("@Sum");
            d.DisplayWidth = 22;
        }
        // Has to follow the clearing of the region's find kind above; run earlier, it would turn
        // the region into a search through its key.
        findThroughKey(d);
        out.Fields.push_back(d);
    }
}
} // namespace

TClientGridColumns BuildClientGridColumns(TClientGridKind kind, TDataSet* dictionary) {
    TClientGridColumns out;
    TFieldsData status = FieldsDataOf(QStringLiteral("STATUS"), QStringLiteral("状态"), QStringLiteral("C"),
                                      QStringLiteral("B"), true, true, 8);
    // The two status values are joined by a semicolon as the choices of the find kind "B".
    status.FindParam = ClientUnverifiedStatus + QLatin1Char(';') + ClientVerifiedStatus;
    status.FooterValue = QStringLiteral("合计");
    // The status has to be the first descriptor: the print list gives index 0 the kind "D", and
    // the linked list skips index 0.
    out.Fields.push_back(status);
    const bool rows = FieldDictionaryHasRows(dictionary);
    if (rows)
        appendDictionary(kind, dictionary, out);
    else
        appendBuiltIn(out);
    const QString C = QStringLiteral("C"), D = QStringLiteral("D"), T = QStringLiteral("T");
    // Marks where the dictionary's or built-in columns end. With the ten built-in columns it is
    // 11: the status at 0 and the columns at 1 to 10.
    const size_t stampsFrom = out.Fields.size();
    // A picker without a dictionary goes without the audit columns; the browse window has them
    // either way.
    if (rows || kind == TClientGridKind::Browse) {
        out.Fields.push_back(FieldsDataOf(QStringLiteral("VERIFY_NAME"), QStringLiteral("审核人员"), C, T));
        out.Fields.push_back(FieldsDataOf(QStringLiteral("VERIFY_DATE"), QStringLiteral("审核日期"), D, D));
    }
    AppendStampFieldsData(out.Fields);
    // The print list: everything so far, the stamps only with a dictionary.
    for (size_t i = 0; i < (rows ? out.Fields.size() : stampsFrom); ++i) {
        const TFieldsData& f = out.Fields[i];
        out.PrintFields.push_back(
            {f.FieldName, f.DisplayName, i == 0 ? QStringLiteral("D") : QStringLiteral("M"), true, true});
    }
    // Descriptor index and slot are the same number, so slot 0 stays empty where the status would
    // be. Ten built-in columns fill slots 1 to 10 and leave 11 to 75 empty; of 80 dictionary
    // columns the first 75 fit and the last five are left out.
    out.LinkedPrintFields.resize(76);
    for (size_t i = 1; i < stampsFrom && i < out.LinkedPrintFields.size(); ++i)
        out.LinkedPrintFields[i] = {out.Fields[i].FieldName, out.Fields[i].DisplayName, QStringLiteral("M"),
                                    true, false};
    // The record, region and second phone columns are added after both print lists are built,
    // which keeps them out of the report templates.
    out.Fields.push_back(
        FieldsDataOf(QStringLiteral("CLIENT_RECORD_ID"), QStringLiteral("记录编号"), C, {}, false, true));
    out.Fields.push_back(FieldsDataOf(QStringLiteral("CLIENT_REGION_ID"), QStringLiteral("CLIENT_REGION_ID"),
                                      C, {}, false, true));
    out.Fields.push_back(
        FieldsDataOf(QStringLiteral("CLIENT_PHONE_NEW"), QStringLiteral("CLIENT_PHONE_NEW"), C, {}, false));
    return out;
}

// Sorting by a looked-up name follows its key, not the alphabet of the names shown:
// CLIENT_REGION_NAME gives "+CLIENT_REGION_ID".
QString ClientSortColumn(const QString& column) {
    if (const TLookedUpColumn* c = lookedUp(column)) return QLatin1Char('+') + c->Key;
    return QLatin1Char('+') + CheckedDictionaryColumn(ClientFieldDictionary, column);
}

// The two data sets are kept by pointer in the lookup fields, so they must outlive the query's use
// of them. Each has to supply the key column and the name column under the names used here.
void DeclareClientQueryFields(TXBQuery& query, TDataSet* regions, TDataSet* productTypes) {
    // Fields declared by an earlier call are kept, so a repeated call adds no duplicates.
    if (query.FindField(QStringLiteral("STATUS"))) return;
    for (const auto& [name, lookup] : queryFields()) {
        if (!lookup) {
            query.AddField(name, TFieldType::ftUnknown);
            continue;
        }
        const bool region = name == kRegionName;
        TField* f = query.AddField(name, TFieldType::ftString, region ? 20 : 50, TFieldKind::fkLookup);
        f->LookupDataSet = region ? regions : productTypes;
        f->KeyFields = f->LookupKeyFields =
            region ? QStringLiteral("CLIENT_REGION_ID") : QStringLiteral("ENDPRODUCT_TYPE_ID");
        f->LookupResultField = name;
    }
}

const QStringList& ClientDefaultColumns() {
    static const QStringList columns = [] {
        QStringList out;
        for (const char* n : {"CLIENT_ID", "CLIENT_NAME", "DATE_FIELD1", "TEXT_FIELD1", "TEXT_FIELD2",
                              "TEXT_NOTE", "CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"})
            out << QLatin1String(n);
        return out;
    }();
    return columns;
}

void OrderClientQueryFields(TClientGridKind kind, TXBQuery& query, TDataSet* dictionary) {
    query.XBQueryClose();
    QStringList order;
    if (FieldDictionaryHasRows(dictionary)) {
        for (dictionary->First(); !dictionary->Eof(); dictionary->Next())
            order << FieldDictionaryText(dictionary, "FIELD_NAME");
    } else {
        order = ClientDefaultColumns();
    }
    // Starting at slot 1 leaves slot 0 to STATUS in the browse window; a picker starts at 0, which
    // moves STATUS behind the listed columns.
    query.PlaceFields(order, kind == TClientGridKind::Browse ? 1 : 0);
    for (const char* n : {"CLIENT_ID", "CLIENT_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"})
        if (TField* f = query.FindField(QLatin1String(n))) f->SetVisible(true);
    // The client table alone is enough, as the region and product-type names come from the lookup
    // fields rather than a join.
    query.SetSQL(QStringLiteral("SELECT * FROM XB_CLIENT_TABLE "));
}

// Changes just the named column, without regard to case. When the birthday moves to another
// column, the caller has to switch the old one off and the new one on.
void SetBirthdayFindKind(TFieldsDataArray& fields, const QString& column, bool on) {
    if (column.isEmpty()) return;
    for (TFieldsData& d : fields)
        if (d.FieldName.compare(column, Qt::CaseInsensitive) == 0)
            d.FindType = on ? QStringLiteral("BS") : QStringLiteral("D");
}

void SetupClientListGrid(TXBNDBGrid& grid, TFieldsDataArray* fields, const QString& formName,
                         const QString& layoutTable, const QString& openStatus) {
    SetupListGrid(grid, fields, formName, layoutTable);
    // The status text is captured by value because the handler runs at each painting, long after
    // this call's arguments are gone.
    grid.OnApplyCellAttr = [openStatus](TXBNDBGrid* g, TField*, QPainter& canvas,
                                        const TGridDrawState& state) {
        TDataSet* ds = g->DataSet();
        const TField* status = ds ? ds->FindField(QStringLiteral("STATUS")) : nullptr;
        // Reads the status of the row being painted, not of the current record. Without a data set
        // or a status field, or with another status, the canvas keeps the grid's normal colours.
        if (!status || ds->CellText(state.Row, status) != openStatus) return;
        if (state.Selected) {
            canvas.setPen(QColor(255, 210, 255));
        } else {
            canvas.setBrush(QColor(255, 247, 255));
            canvas.setPen(QApplication::palette().color(QPalette::WindowText));
        }
    };
}

namespace {
// The pickers of the find dialog, by the column searched.
void clientFindPopup(TClientGridKind kind, QString& value, QString& id, const QString& fieldName,
                     QVariantList& params) {
    const QString column = fieldName.toUpper();
    const bool browse = kind == TClientGridKind::Browse;
    // Tested first so that the chosen birthday column gets the birthday picker even if a later
    // branch would match it too. An empty name means no birthday column is chosen.
    if (browse && !BirthdayFieldName.isEmpty() && column == BirthdayFieldName.toUpper()) {
        BirthdayCondition(value, id, params, CheckedTableColumn(ClientTableName, column), AppSqlType);
    } else if (column == QLatin1String("CLIENT_PHONE")) {
        FindInputPhoneCondition(value, id, params);
    } else if (column.startsWith(QLatin1String("TEXT_FIELD")) && column.size() == 11) {
        FindPickClientTextField(column.right(1).toInt(), value, id, ClientFieldCaption.value(column));
    } else if (browse && column == QLatin1String("ENDPRODUCT_NAME")) {
        FindPickEndproductName(value, id, ClientFieldCaption.value(column));
    } else if (browse && column == QLatin1String("ENDPRODUCT_STANDARD")) {
        FindPickEndproductStandard(value, id, ClientFieldCaption.value(column));
    }
}
} // namespace

// Sets the dialog's single pop-up handler, replacing one set before. A column without a picker
// leaves the value and key as they were.
void InstallClientFindPopups(TFindFormDialog& dialog, TClientGridKind kind) {
    dialog.PopupWindow = [kind](QString& value, QString& id, QString& fieldName, QVariantList& params) {
        ui::guarded([&] { clientFindPopup(kind, value, id, fieldName, params); });
    };
}

TFindFormDialog* NewClientFindDialog(QObject* owner, TClientGridKind kind) {
    TFindFormDialog* dialog = NewListFindDialog(owner, QStringLiteral("客户资料"), ClientTableName);
    InstallClientFindPopups(*dialog, kind);
    return dialog;
}

// Returns the query still closed and owned by `owner`. It selects just the key and the name, the
// two columns the product-type lookup field needs.
TQuery* NewProductTypeLookup(QObject* owner) {
    auto* q = new TQuery(owner);
    q->setObjectName(QStringLiteral("QyEndProductType"));
    q->SetSQL(
        QStringLiteral("SELECT ENDPRODUCT_TYPE_ID,ENDPRODUCT_TYPE_NAME FROM  BOM_ENDPRODUCT_TYPE_TABLE"));
    return q;
}

void OpenProductTypeLookup(TQuery& productTypes) {
    // A set already open is left as it is and not read again, so calling this repeatedly costs no
    // table check.
    if (productTypes.Active()) return;
    if (productTypes.Database().HasTable(QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE"))) productTypes.Open();
}
