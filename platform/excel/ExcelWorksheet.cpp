/*
 * Turns cell writes into libxlsxwriter calls, reading texts the way Excel reads typed input. Cells
 * checks the position and hands out an ExcelRange, which forwards each call to its sheet. The
 * sheet remembers number formats by cell and looks them up at each write, so a format has to be
 * set before the value. The first write creates the library's sheet and thereby fixes its name.
 */
#include "platform/excel/ExcelWorksheet.h"

#include "platform/excel/ExcelError.h"
#include "platform/excel/ExcelWorkbook.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <xlsxwriter.h>

namespace xl {

namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxNameLength = 31;
const QString kTextFormat = QStringLiteral("@");
const QString kForbiddenInNames = QStringLiteral(":\\/?*[]");

// A column is at most 16384 and fits the low 16 bits, so no two cells share a key: row 2, column 3
// gives 2 * 65536 + 3 = 131075.
quint64 cellKey(int row, int column) {
    return (quint64(row) << 16) | quint64(column);
}

void check(lxw_error error) {
    if (error != LXW_NO_ERROR) throw EExcelError(QString::fromUtf8(lxw_strerror(error)));
}

// A text as Excel reads a typed value.
struct TypedValue {
    enum Kind { Empty, Text, Number, Date } kind = Empty;
    double number = 0;
    QDate date;
    QString format; // the format Excel gives the cell with the value ("" keeps the cell's own)
};

TypedValue typedValue(const QString& text) {
    // Commas count only as thousands separators: "2,500.00" gives the whole part "2,500" and the
    // fraction ".00", while "12,34" does not match and ends as text.
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(\d{1,3}(?:,\d{3})+|\d*)(\.\d*)?([eE][+-]?\d+)?$)"));
    static const QRegularExpression date(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));
    TypedValue v;
    if (text.isEmpty()) return v;
    v.kind = TypedValue::Text;
    const QString t = text.trimmed();
    if (const auto m = number.match(t); m.hasMatch()) {
        const QString whole = m.captured(1);
        const QString fraction = m.captured(2);
        // Each part of the pattern is optional, so "-" and "." match too; without a digit they
        // stay text. ".5" passes through its fraction, which is longer than the point alone.
        const bool digits = !whole.isEmpty() || fraction.size() > 1;
        bool ok = false;
        const double x = QString(t).remove(QLatin1Char(',')).toDouble(&ok);
        // A number too large for a double, such as "1e999", stays text.
        if (digits && ok && std::isfinite(x)) {
            v.kind = TypedValue::Number;
            v.number = x;
            // The exponent decides before the commas: "1e3" becomes 1000 shown as 0.00E+00,
            // "2,500" gets #,##0, and a plain "12" brings no format.
            if (!m.captured(3).isEmpty())
                v.format = QStringLiteral("0.00E+00");
            else if (whole.contains(QLatin1Char(',')))
                v.format = fraction.isEmpty() ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00");
        }
        return v;
    }
    if (const auto m = date.match(t); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        // Excel's calendar begins in 1900, so an earlier date stays text, as does an impossible
        // one such as 2023-02-30.
        if (d.isValid() && d.year() >= 1900) {
            v.kind = TypedValue::Date;
            v.date = d;
            v.format = QStringLiteral("yyyy-mm-dd");
        }
    }
    return v;
}

QString nameProblem(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("empty");
    // Counts code points, so a character stored as a surrogate pair counts once.
    if (name.toUcs4().size() > kMaxNameLength) return QStringLiteral("longer than 31 characters");
    for (const QChar c : name)
        if (kForbiddenInNames.contains(c)) return QStringLiteral("holds one of : \\ / ? * [ ]");
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return QStringLiteral("starts or ends with an apostrophe");
    return {};
}

} // namespace

// ---- ExcelRange ----

void ExcelRange::SetNumberFormatLocal(const QString& format) {
    sheet->setFormatAt(row, column, format);
}
QString ExcelRange::NumberFormatLocal() const {
    return sheet->formatAt(row, column);
}
void ExcelRange::SetValue(const QString& text) {
    sheet->writeText(row, column, text);
}
void ExcelRange::SetValue(double number) {
    sheet->writeNumber(row, column, number);
}

// ---- ExcelWorksheet ----

ExcelWorksheet::ExcelWorksheet(ExcelWorkbook* book, QString name) : book(book), name(std::move(name)) {}

void ExcelWorksheet::SetName(const QString& newName) {
    if (const QString problem = nameProblem(newName); !problem.isEmpty())
        throw EExcelError(QStringLiteral("the sheet name \"%1\" is %2").arg(newName, problem));
    // Finding this very sheet is allowed, so a name can change in case only, from "data" to
    // "Data".
    if (ExcelWorksheet* other = book->Worksheets(newName); other && other != this)
        throw EExcelError(QStringLiteral("the workbook has a sheet \"%1\" already").arg(newName));
    // The library received the name when its sheet was created, so a later change would not reach
    // the file.
    if (sheet)
        throw EExcelError(QStringLiteral("the sheet \"%1\" cannot be renamed after writing").arg(name));
    name = newName;
}

ExcelRange ExcelWorksheet::Cells(int row, int column) {
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        throw EExcelError(QStringLiteral("the cell (%1, %2) lies outside the sheet").arg(row).arg(column));
    return ExcelRange(this, row, column);
}

QString ExcelWorksheet::NameFrom(const QString& text) {
    QList<uint> chars = text.toUcs4();
    // Only ASCII is looked up among the forbidden characters, because a code point above 0xFFFF
    // does not fit into one QChar.
    for (uint& c : chars)
        if (c < 0x20 || (c < 0x80 && kForbiddenInNames.contains(QChar(c)))) c = '_';
    while (!chars.isEmpty() && chars.front() == '\'')
        chars.removeFirst();
    if (chars.size() > kMaxNameLength) chars.resize(kMaxNameLength);
    // Trailing apostrophes go after the cut, since cutting at 31 can leave one at the end. For
    // example, "'A/B'" becomes "A_B".
    while (!chars.isEmpty() && chars.back() == '\'')
        chars.removeLast();
    const QString name =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size());
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

lxw_worksheet* ExcelWorksheet::handle() {
    if (!sheet) {
        sheet = workbook_add_worksheet(book->handle(), name.toUtf8().constData());
        if (!sheet) throw EExcelError(QStringLiteral("cannot add the sheet \"%1\"").arg(name));
    }
    return sheet;
}

QString ExcelWorksheet::formatAt(int row, int column) const {
    // A cell without a format yields the empty string, which the workbook turns into a null
    // format.
    return formats.value(cellKey(row, column));
}

void ExcelWorksheet::setFormatAt(int row, int column, const QString& format) {
    formats.insert(cellKey(row, column), format);
}

void ExcelWorksheet::writeText(int row, int column, const QString& text) {
    const QString own = formatAt(row, column);
    lxw_worksheet* ws = handle();
    const lxw_row_t r = lxw_row_t(row - 1);
    const lxw_col_t c = lxw_col_t(column - 1);
    // In a text cell nothing is interpreted: "007" keeps its zeros and "2024-01-05" does not
    // become a date.
    if (own == kTextFormat) {
        if (text.isEmpty())
            check(worksheet_write_blank(ws, r, c, book->format(own)));
        else
            check(worksheet_write_string(ws, r, c, text.toUtf8().constData(), book->format(own)));
        return;
    }
    const TypedValue v = typedValue(text);
    // The cell's own format wins; the one that comes with the typed value applies only when the
    // cell has none. "2,500.00" in a cell set to "0" is stored as 2500 and shown by "0".
    lxw_format* f = book->format(v.format.isEmpty() || !own.isEmpty() ? own : v.format);
    switch (v.kind) {
    case TypedValue::Empty:
        // The library skips a blank that has no format, so an empty text leaves a trace only in a
        // formatted cell.
        check(worksheet_write_blank(ws, r, c, f));
        break;
    case TypedValue::Text:
        check(worksheet_write_string(ws, r, c, text.toUtf8().constData(), f));
        break;
    case TypedValue::Number:
        check(worksheet_write_number(ws, r, c, v.number, f));
        break;
    case TypedValue::Date: {
        lxw_datetime d{v.date.year(), v.date.month(), v.date.day(), 0, 0, 0};
        check(worksheet_write_datetime(ws, r, c, &d, f));
        break;
    }
    }
}

void ExcelWorksheet::writeNumber(int row, int column, double number) {
    // The library counts rows and columns from 0. The value stays a number even in a cell
    // formatted "@", as only the format is passed along.
    check(worksheet_write_number(handle(), lxw_row_t(row - 1), lxw_col_t(column - 1), number,
                                 book->format(formatAt(row, column))));
}

} // namespace xl
