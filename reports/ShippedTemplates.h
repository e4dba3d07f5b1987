#pragma once
// The report templates a new installation ships, one for each print point's title that the
// first-run set-up writes: made with the template model, a readable default for the print
// point. A list prints the title, the company name ("<单位名称>"), a head line of captions and
// one line per record ("<序号>" and "[caption]" cells, or the result's column itself where the
// column names one), a totals line ("合计" and the total of each count and money column) when a
// column is summed, and the page number; a form for one record prints the title, the company
// name, the captions beside their values ("{caption}") and the page number.
//
// The captions are those of the print list the print point's window offers on a new
// installation: the fixed ones of its window, and the field dictionary's for the columns laid
// out from a dictionary (read when the templates are written, so the trade the set-up chose
// decides them).
#include <QByteArray>
#include <QString>
#include <QStringList>

enum class TDefaultTemplateLayout { List, Record };

struct TDefaultTemplateColumn {
    QString Caption;
    // Relative width in a list (a share of the printable width).
    int Weight = 10;
    // The numeric picture its values print with ("0.00" for money).
    QString Format = {};
    // A list prints the column's total on its totals line.
    bool Summed = false;
    // A column of the printed result that a list's cell names itself ("#D." and the column)
    // rather than by caption, so it prints whether or not the window's print list offers it.
    QString Field = {};
};

// A default template as a template stream (A4 portrait).
QByteArray DefaultTemplateStream(const QString& title, const QList<TDefaultTemplateColumn>& columns,
                                 TDefaultTemplateLayout layout);

// The shipped content of a print point's title; empty for a print index that ships none.
QByteArray ShippedTemplateContent(const QString& printIndex, const QString& title);

// Writes the shipped content of each title (print id, print index, title) into the template
// folder, leaving a file that is there already; returns the number written. Failures throw.
struct TShippedTitle {
    QString PrintId;
    QString PrintIndex;
    QString Title;
};
int WriteShippedTemplates(const QString& folder, const QList<TShippedTitle>& titles);

// Gives an empty content table the shipped content of every title listed under `printIndex`
// (once: a table that holds any row is left alone); returns the number written. Failures throw.
int SeedShippedTemplateTable(const QString& table, const QString& printIndex);
