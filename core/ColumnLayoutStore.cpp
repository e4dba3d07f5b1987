/*
 * Reads, saves and deletes the column rows of one user's grid, and sorts a grid's in-memory layout
 * lists. The store's user, window and grid names are bound as parameters through gridKey, while
 * the table name is put into the statement text by FormatSql. Saving tries an update for each
 * column and inserts a row only when nothing was updated. Sorting touches no table; it works on
 * the lists that the layout struct points to.
 */
#include "core/ColumnLayoutStore.h"

#include "core/Money.h"
#include "core/Numbers.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QLocale>
#include <algorithm>
#include <numeric>
#include <sqlite3.h>
#include <vector>

namespace {

// The rows of one user's grid of one window; with FIELD_NAME, the row of one field.
const QString kGridRows =
    QStringLiteral("USE_ID = :USE_ID AND FORM_NAME = :FORM_NAME AND DBGRID_NAME = :DBGRID_NAME");
// Built from kGridRows, so it must stay below it: constants in one file are initialised in order.
const QString kFieldRow = kGridRows + QStringLiteral(" AND FIELD_NAME = :FIELD_NAME");

// Writes no needless digits: 3.0 becomes "3" and 2.5 stays "2.5".
QString shortestText(double v) {
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// The values of kGridRows.
SqlParams gridKey(const ColumnLayoutStore& store) {
    // The keys must match the parameter names in kGridRows.
    return {{QStringLiteral("USE_ID"), store.userId},
            {QStringLiteral("FORM_NAME"), store.formName},
            {QStringLiteral("DBGRID_NAME"), store.gridName}};
}

// Resets the statement and binds the values to its parameters of the same names.
void rebind(TStatement& st, const SqlParams& values) {
    st.Reset();
    // An index of 0 means the statement has no such parameter, and the value is skipped.
    for (auto it = values.begin(); it != values.end(); ++it)
        if (const int i = st.ParameterIndex(it.key())) st.Bind(i, it.value());
}

} // namespace

void TXBColumnLayout::sortByPosition() const {
    if (!HasOrder || !SavedOrders) return;
    const QStringList& orders = *SavedOrders;
    const int n = int(orders.size());
    std::vector<int> by(n);
    std::iota(by.begin(), by.end(), 0);
    // Sorts row numbers instead of the texts, so that one order can be applied to all six lists.
    // Orders "2", "0", "1" give by = 1, 2, 0, and widths "80", "50", "60" become "50", "60", "80".
    // Comparing as numbers puts "10" after "9".
    std::stable_sort(by.begin(), by.end(),
                     [&](int a, int b) { return MoneyTextToFloat(orders[a]) < MoneyTextToFloat(orders[b]); });
    // SavedOrders is itself rewritten here, which is harmless because by is already complete.
    for (QStringList* list :
         {SavedOrders, SavedWidths, SavedNames, LoadedOrders, LoadedWidths, LoadedNames}) {
        if (!list || list->size() != n) continue;
        QStringList sorted;
        for (int i : by)
            sorted << list->at(i);
        *list = sorted;
    }
}

int ColumnLayoutStore::pixelsToChars(double pixels) {
    // 100 pixels give 16 characters; 65 pixels give 10.4, rounded to 10.
    return int(Round(pixels * 0.16));
}

int ColumnLayoutStore::pixelsToChars(const QString& pixelsText) {
    return pixelsToChars(MoneyTextToFloat(pixelsText));
}

bool ColumnLayoutStore::widthUnchanged(const QString& savedPixels, const QString& newPixels) {
    const int saved = pixelsToChars(savedPixels);
    const int now = pixelsToChars(newPixels);
    // Saved 100 and new 105 pixels are 16 and 17 characters, so the width counts as unchanged. At
    // 60 pixels, which is 10 characters, even an equal width counts as changed.
    return saved - now >= -1 && saved - now <= 1 && now > 10;
}

QList<ColumnLayoutStore::Entry> ColumnLayoutStore::read(bool byPosition, int maxRows) const {
    // The field order matters: the loop below reads width, name and position by index 0, 1 and 2.
    const QString columns = hasOrder ? QStringLiteral("FIELD_WIDTH, FIELD_NAME, FIELD_ORDER")
                                     : QStringLiteral("FIELD_WIDTH, FIELD_NAME");
    const QString order =
        byPosition && hasOrder ? QStringLiteral("FIELD_ORDER") : QStringLiteral("FIELD_NAME");
    const QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM %1 WHERE ") + kGridRows +
                        " ORDER BY " + order;
    const std::unique_ptr<TQuery> q = OpenSql(databaseName, FormatSql(sql, {tableName}), gridKey(*this));
    QList<Entry> out;
    int read = 0;
    // The counter also rises for rows skipped for want of a name, so maxRows limits rows read, not
    // entries returned; 0 reads none.
    for (q->First(); !q->Eof() && (maxRows < 0 || read < maxRows); q->Next(), ++read) {
        const QString name = q->Fields(1)->AsString();
        if (name.isEmpty()) continue;
        out.push_back({name, q->Fields(0)->AsString(),
                       hasOrder ? shortestText(MoneyTextToFloat(q->Fields(2)->AsString())) : QString()});
    }
    return out;
}

void ColumnLayoutStore::save(const QList<Entry>& entries) const {
    if (entries.isEmpty()) return;
    TDatabase& db = TDatabase::Named(databaseName);
    const QString set = hasOrder ? QStringLiteral("FIELD_WIDTH = :FIELD_WIDTH, FIELD_ORDER = :FIELD_ORDER")
                                 : QStringLiteral("FIELD_WIDTH = :FIELD_WIDTH");
    const QString insert =
        hasOrder
            ? QStringLiteral("(USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, FIELD_ORDER) VALUES "
                             "(:USE_ID, :FORM_NAME, :DBGRID_NAME, :FIELD_NAME, :FIELD_WIDTH, :FIELD_ORDER)")
            : QStringLiteral("(USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH) VALUES "
                             "(:USE_ID, :FORM_NAME, :DBGRID_NAME, :FIELD_NAME, :FIELD_WIDTH)");
    TTransaction transaction(db);
    // Both statements are prepared once, before the loop and outside its try block, so a table
    // that lacks a column stops the save before any row is written.
    TStatement update(
        db, FormatSql(QStringLiteral("UPDATE %1 SET ") + set + QStringLiteral(" WHERE ") + kFieldRow,
                      {tableName}));
    TStatement append(db, FormatSql(QStringLiteral("INSERT INTO %1 ") + insert, {tableName}));
    for (const Entry& e : entries) {
        try {
            SqlParams values = gridKey(*this);
            values.insert(QStringLiteral("FIELD_NAME"), e.name);
            values.insert(QStringLiteral("FIELD_WIDTH"), MoneyTextToFloat(e.width));
            if (hasOrder) values.insert(QStringLiteral("FIELD_ORDER"), MoneyTextToFloat(e.position));
            rebind(update, values);
            update.Step();
            // SQLite counts a matched row as changed even when its values stay the same, so 0
            // means that the field has no row yet. As the table has no key, this test is what
            // prevents a second row for the field. It must follow the update directly, since the
            // next write replaces the count.
            if (sqlite3_changes(db.Handle()) > 0) continue;
            // The same values serve both statements, as their parameters have the same names.
            rebind(append, values);
            append.Step();
        } catch (const std::exception&) {
            // a failed write of one column is passed over
        }
    }
    transaction.Commit();
}

bool ColumnLayoutStore::removeField(const QString& fieldName) const {
    SqlParams params = gridKey(*this);
    params.insert(QStringLiteral("FIELD_NAME"), fieldName);
    return ExecSqlFormat(databaseName, QStringLiteral("DELETE FROM %1 WHERE ") + kFieldRow, {tableName},
                         params);
}

// Only this user's rows for this window and grid go; the user's other layouts stay.
bool ColumnLayoutStore::removeUser() const {
    return ExecSqlFormat(databaseName, QStringLiteral("DELETE FROM %1 WHERE ") + kGridRows, {tableName},
                         gridKey(*this));
}

bool ColumnLayoutStore::removeAllUsers() const {
    SqlParams params = gridKey(*this);
    // The statement below has no USE_ID parameter, so the value is taken out to keep the two in
    // step.
    params.remove(QStringLiteral("USE_ID"));
    return ExecSqlFormat(
        databaseName,
        QStringLiteral("DELETE FROM %1 WHERE FORM_NAME = :FORM_NAME AND DBGRID_NAME = :DBGRID_NAME"),
        {tableName}, params);
}
