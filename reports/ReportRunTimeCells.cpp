// The run time's cell language: translating what the operator wrote, filling a cell from its
// dataset, the functions and variables, and the sum expressions.
#include "reports/ReportRunTime.h"

#include "core/Dates.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Numbers.h"
#include "platform/db/DataSet.h"
#include "platform/db/Gbk.h"
#include "platform/system/Exceptions.h"

#include <QImage>
#include <QTime>
#include <algorithm>
#include <optional>

namespace {
// Marks a stored function or variable cell, as "@" marks a single value and "#" a detail value.
const QChar kGrave = QLatin1Char('`');
// A display format with exactly this text asks for the amount in words instead of a number
// pattern, so it is tested before FormatFloat gets to see the format.
const QString kCapitals = QStringLiteral("大写金额");

// The name between `open` and `close` as the old rule copies it: from after the first `open`,
// as many characters as the position of the first `close` less two (exact only when the text
// begins with `open`). Nothing when `close` does not follow `open`.
std::optional<QString> bracketName(const QString& text, QChar open, QChar close) {
    const qsizetype p = text.indexOf(open) + 1, q = text.indexOf(close) + 1;
    if (p <= 0 || q <= p) return std::nullopt;
    return text.mid(p, q - 2).trimmed();
}

// Removes blanks inside the text as well as at its ends, so "M . Name" and "M.Name" lead to the
// same field.
QString withoutBlanks(QString s) {
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\t'));
    return s;
}

// The general number form: up to 15 significant digits, no trailing zeros.
QString generalNumber(double value) {
    return QString::number(value, 'g', 15);
}

QString formatNumber(double value, const QString& format) {
    if (format == kCapitals) return AmountInCapitals(formatFixed(value, 2));
    if (format.isEmpty()) return generalNumber(value);
    return FormatFloat(format, value);
}
} // namespace

QString TReportRunTime::TranslateCellText(const QString& text) const {
    // A caption in braces (one value) or square brackets (a detail line) becomes the stored form
    // of its field; the first kind of bracket the text holds decides.
    const struct {
        // The member pointer picks the flag a field must have: a caption in braces matches only
        // fields of the master list, one in square brackets only those of the detail list.
        QChar open, close, prefix;
        bool TPrintFields::*list;
    } fieldForms[] = {{QLatin1Char('{'), QLatin1Char('}'), QLatin1Char('@'), &TPrintFields::InMasterList},
                      {QLatin1Char('['), QLatin1Char(']'), QLatin1Char('#'), &TPrintFields::InDetailList}};
    // With a field captioned "Client" in dataset M, field NAME, "{Client}" becomes "@M.NAME". The
    // first fitting entry of FieldTable wins. An empty or unknown caption leaves the text as
    // written, and the other bracket kinds are then not tried.
    for (const auto& form : fieldForms) {
        const auto name = bracketName(text, form.open, form.close);
        if (!name) continue;
        if (!name->isEmpty())
            for (const TPrintFields& f : FieldTable)
                if (f.*form.list && f.Caption == *name)
                    return form.prefix + f.DataSetName + QLatin1Char('.') + f.FieldName;
        return text;
    }
    // "<Date>" becomes "`Date". The name is not checked here; EvaluateFunction gives an empty text
    // for one it does not know.
    if (const auto name = bracketName(text, QLatin1Char('<'), QLatin1Char('>')))
        if (!name->isEmpty()) return kGrave + *name;
    return text;
}

QString TReportRunTime::DataSetNameOfCell(const QString& text) {
    if (!text.startsWith(QLatin1Char('@')) && !text.startsWith(QLatin1Char('#'))) return {};
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // "@m.Name" has its dot at 2, so one character from position 1 is taken and gives "M". Without
    // a dot the length is 0 and the name empty. The upper case matches the form RegisterDataSet
    // stores.
    return withoutBlanks(text.mid(1, dot < 0 ? 0 : dot - 1)).toUpper();
}

QString TReportRunTime::FieldNameOfCell(const QString& text) {
    if (!text.startsWith(QLatin1Char('@')) && !text.startsWith(QLatin1Char('#'))) return {};
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // The field name keeps its case, unlike the dataset's.
    return dot < 0 ? QString() : withoutBlanks(text.mid(dot + 1));
}

// Makes one output cell from a template cell: format first, then the text by its leading mark,
// then the merge links, and the height last because it depends on all of them. With `blank` the
// cell keeps its format and borders but gets no text.
void TReportRunTime::FillCell(TReportCell& copy, const TReportCell& source, TReportCursor* detail,
                              bool blank) {
    copy.TextInset = source.TextInset;
    copy.ColumnIndex = source.ColumnIndex;
    copy.Left = source.Left;
    copy.Width = source.Width;
    copy.MinHeight = source.MinHeight;
    copy.LeftBorder = source.LeftBorder;
    copy.LeftBorderWidth = source.LeftBorderWidth;
    copy.TopBorder = source.TopBorder;
    copy.TopBorderWidth = source.TopBorderWidth;
    copy.RightBorder = source.RightBorder;
    copy.RightBorderWidth = source.RightBorderWidth;
    copy.BottomBorder = source.BottomBorder;
    copy.BottomBorderWidth = source.BottomBorderWidth;
    copy.Diagonals = source.Diagonals;
    copy.TextColor = source.TextColor;
    copy.FillColor = source.FillColor;
    copy.HAlign = source.HAlign;
    copy.VAlign = source.VAlign;
    copy.DisplayFormat = source.DisplayFormat;
    copy.PictureBmp = source.PictureBmp;
    copy.Picture = source.Picture;
    copy.HasPicture = source.HasPicture;
    copy.Font = source.Font;

    const QString& text = source.Text;
    QString filled;
    if (blank) {
    } else if (text.startsWith(QLatin1Char('@'))) {
        TDataSet* ds = DataSetOfCell(text);
        // A name that is not registered falls back to the caller's dataset. If that is null too,
        // cursorOf gives null and the cell stays empty.
        if (!ds) ds = DefaultDataSet;
        if (TReportCursor* cursor = cursorOf(ds)) filled = valueText(source, copy, ds, cursor->Row());
    } else if (text.startsWith(QLatin1Char('#'))) {
        // The row comes from the detail cursor handed in, whatever dataset the cell names; without
        // a detail cursor the cell stays empty.
        if (detail) filled = valueText(source, copy, detail->DataSet(), detail->Row());
    } else if (text.startsWith(kGrave)) {
        const QString upper = text.toUpper();
        // Page numbers and sums depend on the page the line ends up on, so their text is carried
        // over unevaluated. Other functions and variables get their value now.
        if (upper.startsWith(QLatin1String("`PAGENUM")) || upper.startsWith(QLatin1String("`SUMPAGE(")) ||
            upper.startsWith(QLatin1String("`SUM(")))
            filled = text;
        else
            filled = EvaluateFunction(text);
    } else {
        filled = text;
    }
    // A page keeps at most the bytes a template text holds. Measured once, at the end.
    copy.Text = db::cutToGbkWidth(filled, TReportCell::MaxTextBytes);

    // Rebuilds merged cells among the copies. The search runs from the end so that a repeated
    // template line joins its newest copy, not that of an earlier record. If the master has no
    // copy yet, the first merged cell's copy takes its place and absorbs the later ones.
    if (const TReportCell* master = source.MergeMaster) {
        auto link = std::find_if(cellLinks.rbegin(), cellLinks.rend(),
                                 [master](const TCellTable& l) { return l.Source == master; });
        if (link != cellLinks.rend())
            link->Copy->Absorb(&copy);
        else
            cellLinks.push_back({master, &copy});
    } else if (!source.MergedCells.empty()) {
        // A master is entered when it is copied, so that the cells merged into it can find it.
        cellLinks.push_back({&source, &copy});
    }
    copy.MeasureHeight();
}

QString TReportRunTime::valueText(const TReportCell& source, TReportCell& copy, TDataSet* dataSet,
                                  int row) const {
    if (!dataSet) return {};
    const QString fieldName = FieldNameOfCell(source.Text);
    const TField* field = dataSet->FindField(fieldName);
    // Checked before the row, so a wrong field name fails even on an empty dataset. In Print and
    // Preview the exception ends in reportFailure.
    if (!field) throw Exception(QStringLiteral("Field '%1' not found").arg(fieldName));
    // An empty dataset has no valid row, not even 0, so its cells come out empty instead of being
    // read.
    if (row < 0 || row >= dataSet->RecordCount() || dataSet->CellIsNull(row, field)) return {};
    const QString& format = source.DisplayFormat;
    if (isNumericType(field->DataType())) {
        if (format.isEmpty()) return dataSet->CellText(row, field);
        const double value = dataSet->CellValue(row, field).toDouble();
        // The words are made from the field's own text, not from the converted double.
        if (format == kCapitals) return AmountInCapitals(dataSet->CellText(row, field));
        return FormatFloat(format, value);
    }
    // A picture goes straight into the copy and the text stays empty; data that does not load as
    // an image leaves the copy with the template's picture.
    if (field->DataType() == TFieldType::ftBlob) {
        QImage image;
        if (image.loadFromData(dataSet->CellValue(row, field).toByteArray())) copy.SetPicture(image);
        return {};
    }
    return dataSet->CellText(row, field);
}

QString TReportRunTime::EvaluateFunction(const QString& text) const {
    if (!text.startsWith(kGrave) || text == QStringLiteral("`序号")) return {};
    const QString name = text.mid(1).toUpper();
    // Variables come before the built-in names, so a variable called DATE replaces the current
    // date.
    for (const TVarTableItem& v : variables)
        if (v.Name == name) return v.Value;
    const QString date = dateToText(currentDate());
    const QTime now = QTime::currentTime();
    const QString time = now.toString(QStringLiteral("HH:mm:ss"));
    if (name == QLatin1String("DATE")) return date;
    if (name == QLatin1String("TIME")) return time;
    if (name == QLatin1String("DATETIME"))
        return now.msecsSinceStartOfDay() < 1000 ? date : date + QLatin1Char(' ') + time;
    return {};
}

QString TReportRunTime::SumAll(const QString& text, const QString& format) const {
    return sum(text, format, true);
}

QString TReportRunTime::SumPage(const QString& text, const QString& format) const {
    return sum(text, format, false);
}

QString TReportRunTime::sum(const QString& text, const QString& format, bool total) const {
    const QString name = total ? QStringLiteral("SumAll") : QStringLiteral("Sumpage");
    const QString badSetting = QStringLiteral("统计时发生错误，请检查`%1()设置是否正确").arg(name);
    const QString zeroTerm = QStringLiteral("模板中`%1()括号内参数不应为零").arg(name);
    const std::array<double, SumSlots>& sums = total ? totalSums : pageSums;
    // The lengths of "`SUM(" and "`SUMPAGE(", so the expression begins right after the bracket.
    const qsizetype start = total ? 5 : 9;
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    if (close < 0) {
        ShowInfoMessage(badSetting);
        return {};
    }
    const QString expression = text.mid(start, close - start);
    double value = 0;
    QChar op = QLatin1Char('+');
    qsizetype from = 0;
    // Runs one step past the end so that the last term is closed like the others. "`SUM(3-1)"
    // gives the expression "3-1": at the minus, column 3 is added and the sign kept for the next
    // term; at the end, column 1 is subtracted. A leading sign makes an empty first term and
    // counts as a bad setting.
    for (qsizetype i = 0; i <= expression.size(); ++i) {
        if (i < expression.size() && expression[i] != QLatin1Char('+') && expression[i] != QLatin1Char('-'))
            continue;
        bool ok = false;
        const int column = expression.mid(from, i - from).trimmed().toInt(&ok);
        if (!ok) {
            ShowInfoMessage(badSetting);
            // The terms summed so far are dropped, so a bad expression never shows a partial
            // result.
            value = 0;
            break;
        }
        if (column == 0) ShowInfoMessage(zeroTerm);
        // Columns outside 1 to 41 have no sum: they add nothing.
        const double term = column >= 1 && column <= SumSlots ? sums[size_t(column - 1)] : 0;
        value += op == QLatin1Char('-') ? -term : term;
        if (i < expression.size()) op = expression[i];
        from = i + 1;
    }
    // A zero total prints as "0" while a zero page sum stays blank, whatever the format. A bad
    // term ends here too, after its message.
    if (value == 0) return total ? QStringLiteral("0") : QString();
    return formatNumber(value, format);
}
