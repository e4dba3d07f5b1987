#pragma once
// The run time's small records: a dataset registered under a name, a variable of the cell
// language, and the link from a template cell to its filled copy (for merged cells).
#include <QPointer>
#include <QString>

class TDataSet;
class TReportCell;

// A dataset the templates may name; the run time does not own it. `Name` is upper case.
struct TDatasetItem {
    QPointer<TDataSet> DataSet;
    QString Name;
};

// A named text value; `Name` is upper case.
struct TVarTableItem {
    QString Name;
    QString Value;
};

// A template cell and its copy on the page being made; neither is owned here.
struct TCellTable {
    const TReportCell* Source = nullptr;
    TReportCell* Copy = nullptr;
};
