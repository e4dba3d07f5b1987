#pragma once
// The report run time: loads a report template (from a file or a stream), binds its cells to
// named datasets and variables, fills the template with the records of its detail dataset, cuts
// the result into pages held as template streams, and prints them or shows them in the preview.
//
// The cell language: "{caption}" is one value of a dataset's current record ("@SET.FIELD" once
// loaded), "[caption]" makes its line the detail line, repeated once per record ("#SET.FIELD"),
// "<name>" a function (page number, page and report sums of detail columns, date, time, record
// number) or a variable. The captions are those of `FieldTable`.
//
// The datasets are registered by the command lines of `SetData` ("SetDataSet(M,ClientForm.Query);")
// for one print or preview. The run time walks them with cursors of its own: the datasets and
// the grids that show them never move. It owns its template, its pages, the notice window and
// the preview window; it owns neither the datasets nor the field table's captions.
#include "reports/PrintFields.h"
#include "reports/ReportCursor.h"
#include "reports/ReportRunTimeItems.h"
#include "reports/ReportTemplate.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <array>
#include <map>
#include <memory>

class QIODevice;
class QPainter;
class TDataSet;
class TPreviewForm;
class TREPmessform;
namespace prn {
class TPrintJob;
}

// The end of a print job: a PDF written in place of a printer is named to the operator
// ("报表已保存为 <path>") and handed to the desktop's program.
void FinishReportPrint(prn::TPrintJob& job);

class TReportRunTime : public QObject {
    Q_OBJECT
public:
    // Slots for the sums of the detail line's cells, by their position in the line.
    static constexpr int SumSlots = 41;

    explicit TReportRunTime(QObject* owner = nullptr);
    ~TReportRunTime() override;

    // Set by the caller, before loading a template: texts are translated while loading.
    TPrintFieldsArray FieldTable;
    // The dataset of a cell that names no registered dataset (the calling window's).
    TDataSet* DefaultDataSet = nullptr;
    // All detail lines on one page exactly as long as its content.
    bool OneLongPage = false;
    // The document's name for the printer ("未命名报表" when empty at printing).
    QString Title;
    // Command lines, run at the next Print or Preview while no dataset is registered.
    QStringList SetData;

    QString ReportFile() const { return reportFile; }
    // Stores the name and, when it is not empty, loads the template file (a file that cannot be
    // opened throws EFOpenError; a malformed one shows "打开报表错误", keeps the template and
    // gives false).
    bool SetReportFile(const QString& fileName);
    // Replaces the command lines and runs them at once (an error reaches the caller).
    void AssignSetData(const QStringList& lines);
    bool EnableEdit() const { return enableEdit; }
    void SetEnableEdit(bool on) { enableEdit = on; }
    bool EditEpt() const { return editEpt; }
    void SetEditEpt(bool on) { editEpt = on; }
    bool AddSpace() const { return addSpace; }
    void SetAddSpace(bool on) { addSpace = on; }

    // Every variable of that name (upper-cased) gets the value; a new one when there is none.
    void SetVarValue(const QString& name, const QString& value);
    // Reads a template from `position` of the stream; a malformed one shows "格式不正确..." and
    // keeps the loaded template. False then.
    bool LoadTemplateFromStream(QIODevice& stream, qint64 position);
    bool LoadTemplateFromStream(const QByteArray& stream);
    // Prepares every page and prints it on the current printer (a PDF file opened by the
    // desktop when no printer is set up). Without `silent` the operator chooses the pages first.
    // Every failure is told the operator; nothing is returned.
    void Print(bool silent);
    // Prepares every page and shows them in the preview window (modal); `previewLook` draws
    // them as they print.
    void Preview(bool previewLook);

    // The loaded template: page fields and lines (texts translated).
    const TReportTemplate& Template() const { return *model; }
    int LayoutWidth() const { return layoutWidth; }
    int LayoutHeight() const { return layoutHeight; }
    // The page counter of the last preparation: the number of pages it made.
    int PageNo() const { return pageNo; }
    // The prepared pages, page 1 first, each a template stream with its texts final.
    const QList<QByteArray>& Pages() const { return pages; }
    const TReportLineList& PageLines() const { return pageLines; }
    TPreviewForm* PreviewWindow() const { return previewWindow; }
    bool Previewing() const { return previewing; }
    const std::vector<TDatasetItem>& DataSets() const { return dataSets; }

    // Fills and paginates; with `savePages` each page goes into Pages() and page numbers print
    // `totalPages` as the count. Returns the number of pages.
    int Prepare(bool savePages, int totalPages);
    void FreePages();
    // Reads page n (from 1) into PageLines() and its paper into the printer.
    bool LoadPage(int n);
    // Draws PageLines() onto the painter, whose device is `device` pixels large, then frees them.
    void PrintPage(QPainter& painter, const QSize& device);
    void ResizePage(int width, int height);
    // Stops a print job that is printing; true.
    bool CancelPrinting();
    // Loads the template file again and prepares the pages anew for the open preview.
    void RefreshPreview();
    // The margins window on the template file; confirmed, the pages of the open preview are
    // prepared anew. False when nothing changed (or the template is no file).
    bool EditMargins();

    void ExecuteCommand(const QString& line, bool disableControls, bool apply);
    void RegisterDataSet(const QString& name, TDataSet* dataSet);
    TDataSet* FindDataSet(const QString& name) const;
    TDataSet* DataSetOfCell(const QString& text) const;
    // Forgets every registration.
    void FreeRegistrations();

    QString TranslateCellText(const QString& text) const;
    QString EvaluateFunction(const QString& text) const;
    QString SumAll(const QString& text, const QString& format) const;
    QString SumPage(const QString& text, const QString& format) const;
    // "@set.field" / "#set.field": the set's name (upper case) and the field's, blanks left out.
    static QString DataSetNameOfCell(const QString& text);
    static QString FieldNameOfCell(const QString& text);

private:
    bool loadTemplate(QByteArrayView data, const QString& message);
    void putPaperIntoPrinter(TReportPageSettings& page);
    TReportCursor* cursorOf(TDataSet* dataSet);
    std::unique_ptr<TReportLine> copyLine(const TReportLine& source, TReportCursor* detail, bool blank);
    void FillCell(TReportCell& copy, const TReportCell& source, TReportCursor* detail, bool blank);
    QString valueText(const TReportCell& source, TReportCell& copy, TDataSet* dataSet, int row) const;
    void addSums(const TReportLine& detailLine, TReportCursor* detail, double sign);
    void releaseLinks(const TReportLines& lines);
    void AddPage(int pageNo, int totalPages);
    QByteArray WritePage(int pageNo, int totalPages);
    QString pageText(const TReportCell& cell, int pageNo, int totalPages) const;
    QString sum(const QString& text, const QString& format, bool total) const;
    // Counts the pages, then writes them; with `notice` the notice window shows while they are
    // written.
    void prepareTwice(bool notice = true);
    void printPages(int from, int to);
    void reportFailure();

    std::unique_ptr<TReportTemplate> model;
    QString reportFile;
    bool enableEdit = false;
    bool editEpt = false;
    bool addSpace = false;
    bool previewing = false;
    int layoutWidth = 0;
    int layoutHeight = 0;
    int pageNo = 0;
    TPreviewForm* previewWindow = nullptr;
    TREPmessform* noticeWindow = nullptr;
    prn::TPrintJob* printJob = nullptr;
    QList<QByteArray> pages;
    TReportLines pageLineStore; // the lines of a page read back by LoadPage
    TReportLineList pageLines;
    std::array<double, SumSlots> pageSums{};
    std::array<double, SumSlots> totalSums{};
    std::vector<TVarTableItem> variables;
    std::vector<TDatasetItem> dataSets;
    std::vector<TCellTable> cellLinks;
    std::map<TDataSet*, std::unique_ptr<TReportCursor>> cursors;
};
