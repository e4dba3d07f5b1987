#pragma once
// Export of a dataset's rows to a new Excel workbook: heading items, a row of column titles, one
// row per record and footing items. The workbook is written to the program's temporary folder
// and shown with the desktop's program for it; when no program opens it, it is saved where the
// operator chooses.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class TDataSet;

// A column: the field to export and its title. A heading or footing item: the value text and
// its label (may be empty).
// The folder of the base directory proposed for workbooks that no program opened.
inline const QString ExcelExportFolderName = QStringLiteral("Excel");

struct TExcelFieldName {
    QString FieldName;
    QString DisplayName;
};
using TExcelFieldArray = QList<TExcelFieldName>;

class TXBExcel : public QObject {
    Q_OBJECT
public:
    explicit TXBExcel(QObject* owner = nullptr);
    ~TXBExcel() override;

    // The rows to export.
    TDataSet* DataSet() const;
    void SetDataSet(TDataSet* dataSet);
    // The worksheet name (and the name of the workbook file).
    const QString& ReportName() const { return reportName; }
    void SetReportName(const QString& name) { reportName = name; }
    // True: a first column "序号" numbers the records.
    bool ID() const { return id; }
    void SetID(bool on) { id = on; }

    // Writes the workbook and shows it; a refusal or failure shows its message instead. The
    // dataset is left on its last record.
    void XBExcelExport(const TExcelFieldArray& columns, const TExcelFieldArray& headings,
                       const TExcelFieldArray& footings);

private:
    QPointer<TDataSet> dataSet;
    QString reportName;
    bool id = false;
};
