/*
 * Turns the employee field dictionary into the list's column descriptors, sort choices and print
 * fields, or uses a fixed set when the dictionary has no rows. BuildEmployeeGridColumns starts
 * with the default sort choice, lets one of the two append helpers fill the lists, then adds the
 * stamps, identifiers and arrangement number. Both helpers also store each column's caption, a
 * side effect outside the returned value. OrderEmployeeQueryFields works on the query alone. Both
 * public functions move the dictionary's cursor, leaving it at the end when there are rows.
 */
#include "staff/EmployeeGridColumns.h"

#include "core/XBQuery.h"
#include "staff/EmployeeFieldDictionary.h"

namespace {
// These codes fill two argument positions, the data type and the kind of search. D occurs in both,
// so the order of arguments matters.
const QString C = QStringLiteral("C"), N = QStringLiteral("N"), D = QStringLiteral("D"),
              T = QStringLiteral("T"), DT = QStringLiteral("DT");

// A dictionary column the list can show: a table column or the looked-up department name.
QString checkedColumn(const QString& column) {
    // The looked-up name is no column of the employee table, so it must pass before the table
    // check. Matching ignores case but returns the constant's spelling, which the exact
    // comparisons further on rely on.
    if (column.compare(EmployeeDeptNameField, Qt::CaseInsensitive) == 0) return EmployeeDeptNameField;
    return CheckedDictionaryColumn(EmployeeFieldDictionary, column);
}

// What a sort choice orders by: the column, the department's code for its name.
QString sortColumn(const QString& column) {
    // A lookup field cannot stand in ORDER BY, so employees are grouped by department code and not
    // by the alphabet of the names.
    return column == EmployeeDeptNameField ? QStringLiteral("COMPANY_ID") : column;
}

TFieldsData described(const QString& name, const QString& caption, const QString& type, const QString& find,
                      int width, const QString& footer = {}) {
    TFieldsData f = FieldsDataOf(name, caption, type, find, true, false, width);
    f.FooterValue = footer;
    return f;
}

void appendDictionary(TDataSet* dictionary, TEmployeeGridColumns& out) {
    for (dictionary->First(); !dictionary->Eof(); dictionary->Next()) {
        // Checked before anything else, so a refused name adds nothing to the lists.
        const QString column = checkedColumn(FieldDictionaryText(dictionary, "FIELD_NAME"));
        TFieldsData d = FieldsDataOfDictionaryRow(dictionary, column, TFieldTypeReading::DateUpperIsDate);
        // The total row is split over two columns: the number holds the label and the name holds
        // the count, as in the built-in list.
        if (column == EmployeeNumberField) d.FooterValue = QStringLiteral("合计:");
        if (column == EmployeeNameField) d.FooterValue = QStringLiteral("@Count");
        // The tree chooses departments; the looked-up name is no column to find by.
        if (column == EmployeeDeptNameField) d.FindType.clear();
        StoreEmployeeFieldCaption(column, d.DisplayName);
        // Caption and column are added together, which keeps equal positions in both lists. A
        // department row marked as sort key adds its caption to one and COMPANY_ID to the other.
        if (IsFieldSortKey(FieldDictionaryText(dictionary, "FIELD_ORDER_TYPE"))) {
            out.SortCaptions << d.DisplayName;
            out.SortColumns << sortColumn(column);
        }
        // The descriptor is copied here, so the footer and search kind have to be set earlier.
        out.Fields.push_back(d);
        out.PrintFields.push_back({column, d.DisplayName, QStringLiteral("M"), true, true});
    }
}

// Adds no sort choices, so without dictionary rows the arrangement number is the sole one offered.
void appendBuiltIn(TEmployeeGridColumns& out) {
    out.Fields = {
        FieldsDataOf(QStringLiteral("COMPANY_ID"), QStringLiteral("COMPANY_ID"), C, {}, false, true),
        FieldsDataOf(QStringLiteral("EMPLOYEE_RECORD_ID"), QStringLiteral("EMPLOYEE_RECORD_ID"), C, {}, false,
                     true),
        described(EmployeeNumberField, QStringLiteral("员工编号"), C, T, 6, QStringLiteral("合计:")),
        described(EmployeeNameField, QStringLiteral("员工姓名"), C, T, 20, QStringLiteral("@Count")),
        described(EmployeeDeptNameField, QStringLiteral("任职部门"), C, {}, 20)};
    const QList<TFieldsData> rest{
        described(QStringLiteral("EMPLOYEE_TEXT_FIELD1"), QStringLiteral("性别"), C, DT, 6),
        described(QStringLiteral("EMPLOYEE_DATE_FIELD1"), QStringLiteral("出生日期"), C, D, 10),
        described(QStringLiteral("EMPLOYEE_TEXT_FIELD2"), QStringLiteral("身份证号"), C, T, 20),
        described(QStringLiteral("EMPLOYEE_TEXT_FIELD3"), QStringLiteral("文化水平"), C, DT, 20),
        described(QStringLiteral("EMPLOYEE_TEXT_FIELD4"), QStringLiteral("技术职称"), C, DT, 10),
        described(QStringLiteral("EMPLOYEE_TEXT_FIELD5"), QStringLiteral("工作职务"), C, DT, 10),
        described(QStringLiteral("EMPLOYEE_DATE_FIELD2"), QStringLiteral("任职日期"), D, D, 10),
        described(QStringLiteral("EMPLOYEE_TEXT_FIELD6"), QStringLiteral("联系电话"), C, DT, 10),
        described(QStringLiteral("EMPLOYEE_NUMBER_FIELD1"), QStringLiteral("养老保险"), N, T, 10,
                  QStringLiteral("@Sum")),
        described(QStringLiteral("EMPLOYEE_NUMBER_FIELD2"), QStringLiteral("医疗保险"), N, T, 10,
                  QStringLiteral("@Sum")),
        described(EmployeeNoteField, QStringLiteral("备注"), C, T, 120)};
    // Runs before the remaining columns are appended, so that each caption is stored once.
    for (const TFieldsData& f : out.Fields)
        StoreEmployeeFieldCaption(f.FieldName, f.DisplayName);
    for (const TFieldsData& f : rest) {
        out.Fields.push_back(f);
        StoreEmployeeFieldCaption(f.FieldName, f.DisplayName);
    }
    // Hidden identifiers are left out: 3 visible columns from the first group and 11 from the rest
    // give 14 print fields.
    for (const TFieldsData& f : out.Fields)
        if (f.Visible)
            out.PrintFields.push_back({f.FieldName, f.DisplayName, QStringLiteral("M"), true, true});
}
} // namespace

TEmployeeGridColumns BuildEmployeeGridColumns(TDataSet* dictionary) {
    TEmployeeGridColumns out;
    out.SortCaptions << QStringLiteral("排列序号");
    out.SortColumns << QStringLiteral("EMPLOYEE_ORDER_ID,EMPLOYEE_ID");
    const bool rows = FieldDictionaryHasRows(dictionary);
    if (rows)
        appendDictionary(dictionary, out);
    else
        appendBuiltIn(out);
    // Added after the print fields were collected, so the stamps are not offered to report
    // templates.
    AppendStampFieldsData(out.Fields);
    out.Fields.push_back(
        FieldsDataOf(QStringLiteral("EMPLOYEE_RECORD_ID"), QStringLiteral("记录编号"), C, {}, false, true));
    out.Fields.push_back(
        FieldsDataOf(QStringLiteral("COMPANY_ID"), QStringLiteral("COMPANY_ID"), C, {}, false, true));
    // With dictionary rows the arrangement number is a visible text column; without them it is
    // numeric and hidden.
    out.Fields.push_back(FieldsDataOf(QStringLiteral("EMPLOYEE_ORDER_ID"), QStringLiteral("排列序号"),
                                      rows ? C : N, {}, rows, true));
    return out;
}

void OrderEmployeeQueryFields(TXBQuery& query, TDataSet* dictionary) {
    query.XBQueryClose();
    QStringList order;
    if (FieldDictionaryHasRows(dictionary)) {
        for (dictionary->First(); !dictionary->Eof(); dictionary->Next())
            order << FieldDictionaryText(dictionary, "FIELD_NAME");
    } else {
        for (const char* n : {"EMPLOYEE_ID", "EMPLOYEE_NAME", "COMPANY_DEPT_NAME", "EMPLOYEE_DATE_FIELD1",
                              "EMPLOYEE_TEXT_FIELD1", "EMPLOYEE_TEXT_FIELD2", "EMPLOYEE_TEXT_NOTE",
                              "CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"})
            order << QLatin1String(n);
    }
    query.PlaceFields(order);
    // A field the query does not have is skipped, so the fields should be declared before this
    // call.
    for (const char* n :
         {"EMPLOYEE_ID", "EMPLOYEE_NAME", "CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"})
        if (TField* f = query.FindField(QLatin1String(n))) f->SetVisible(true);
    query.SetSQL(QStringLiteral("SELECT * FROM XB_EMPLOYEE_TABLE "));
}
