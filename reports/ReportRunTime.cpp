// The run time: loading templates, datasets and variables, and the print and preview commands.
// The cell language is in ReportRunTimeCells.cpp, pagination and pages in ReportRunTimePages.cpp.
#include "reports/ReportRunTime.h"

#include "core/Messages.h"
#include "core/Numbers.h"
#include "platform/db/DataSet.h"
#include "platform/report/PrintDialog.h"
#include "platform/report/PrintJob.h"
#include "platform/report/PrinterState.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Form.h"
#include "reports/MarginForm.h"
#include "reports/PreviewForm.h"
#include "reports/REPmessform.h"
#include "reports/SafeFileName.h"
#include "reports/TemplateStream.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

namespace {
// Shown by reportFailure for any standard exception that reaches Print or Preview; the exception's
// own text is not shown.
const QString kPrepareFailed = QStringLiteral("形成报表时发生错误，请检查各项参数与模板设置等是否正确");

// The dataset a command names: "Form.Component" a component of a top-level window or module of
// the application, "Component" one of `owner`.
TDataSet* findComponent(const QString& name, QObject* owner) {
    // The name is split at its first dot: "ClientForm.Query" looks for a dataset "Query" under an
    // object "ClientForm". Without a dot only the owner is searched, and no owner means no
    // dataset.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0) return owner ? owner->findChild<TDataSet*>(name) : nullptr;
    const QString formName = name.left(dot), componentName = name.mid(dot + 1);
    // Windows come first, then the application's direct children, which is where modules that are
    // not widgets are found. A form with the right name but no such dataset does not end the
    // search, so a second form of the same name still gets its turn.
    QObjectList forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        forms.push_back(w);
    forms += qApp->children();
    for (QObject* form : forms)
        if (form->objectName() == formName)
            if (auto* ds = form->findChild<TDataSet*>(componentName)) return ds;
    return nullptr;
}
} // namespace

TReportRunTime::TReportRunTime(QObject* owner)
    : QObject(owner), model(std::make_unique<TReportTemplate>()), noticeWindow(new TREPmessform) {}

TReportRunTime::~TReportRunTime() {
    delete noticeWindow;
}

// The name is stored before the file is opened, so it stays even when opening or reading fails. An
// empty name counts as success and leaves the loaded template in place.
bool TReportRunTime::SetReportFile(const QString& fileName) {
    reportFile = fileName;
    if (reportFile.isEmpty()) return true;
    QFile file(reportFile);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(reportFile, file.errorString()));
    return loadTemplate(file.readAll(), QStringLiteral("打开报表错误"));
}

// Registrations made earlier are not cleared here; the new ones are added behind them and win,
// because FindDataSet looks from the end.
void TReportRunTime::AssignSetData(const QStringList& lines) {
    SetData = lines;
    for (const QString& line : SetData)
        ExecuteCommand(line, false, true);
}

// Names are kept in upper case because EvaluateFunction upper-cases the cell's name and then
// compares for plain equality.
void TReportRunTime::SetVarValue(const QString& name, const QString& value) {
    const QString key = name.toUpper();
    bool found = false;
    for (TVarTableItem& v : variables)
        if (v.Name == key) {
            v.Value = value;
            found = true;
        }
    if (!found) variables.push_back({key, value});
}

bool TReportRunTime::LoadTemplateFromStream(QIODevice& stream, qint64 position) {
    stream.seek(position);
    return loadTemplate(stream.readAll(), QStringLiteral("格式不正确..."));
}

bool TReportRunTime::LoadTemplateFromStream(const QByteArray& stream) {
    return loadTemplate(stream, QStringLiteral("格式不正确..."));
}

// The data is read into a template of its own and replaces the model only after paper and layout
// are done, so malformed data leaves the old template usable. The caller supplies the message, as
// a file and a stream word it differently.
bool TReportRunTime::loadTemplate(QByteArrayView data, const QString& message) {
    std::unique_ptr<TReportTemplate> read = ReadTemplateStream(data, false);
    if (!read) {
        ShowMessage(message);
        return false;
    }
    layoutWidth = read->PageWidth;
    layoutHeight = read->PageHeight;
    putPaperIntoPrinter(*read);
    TReportTemplate::RelayoutLines(LineList(read->Lines), read->TopMarginPx);
    model = std::move(read);
    // Captions are looked up in FieldTable as it stands at this moment. A later change to the
    // table has no effect on these cells until a template is loaded again.
    for (const auto& line : model->Lines)
        for (const auto& cell : line->Cells)
            cell->Text = TranslateCellText(cell->Text);
    return true;
}

void TReportRunTime::putPaperIntoPrinter(TReportPageSettings& page) {
    // A paper of the user's own takes its length and width from the page size.
    if (page.PaperSize == prn::DMPAPER_USER) {
        // Paper sizes are in tenths of a millimetre, hence the 10: at 4 pixels per mm, a page 800
        // pixels high is 200 mm and is stored as 2000.
        page.PaperLength = int(Round(page.PageHeight / PixelsPerMmY * 10));
        page.PaperWidth = int(Round(page.PageWidth / PixelsPerMmX * 10));
    }
    PutPaperIntoPrinter(page);
}

// Arguments are cut at the first bracket, comma and closing bracket, and blanks in them are kept.
// "SetDataSet(M,ClientForm.Query);" has these at 10, 12 and 29, which gives "M" and
// "ClientForm.Query"; the semicolon is ignored. A missing separator leaves an argument empty, and
// an unknown command does nothing.
void TReportRunTime::ExecuteCommand(const QString& line, bool disableControls, bool apply) {
    const qsizetype open = line.indexOf(QLatin1Char('('));
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    const qsizetype close = line.indexOf(QLatin1Char(')'));
    const QString command = open < 0 ? line : line.left(open);
    const QString first = open >= 0 && comma > open ? line.mid(open + 1, comma - open - 1) : QString();
    const QString second = comma >= 0 && close > comma ? line.mid(comma + 1, close - comma - 1) : QString();
    if (command.compare(QLatin1String("SetDataSet"), Qt::CaseInsensitive) == 0) {
        TDataSet* ds = findComponent(second, parent());
        if (!ds) throw Exception(QStringLiteral("Component \"%1\" not found").arg(second));
        // Without `apply` the command only undoes an earlier DisableControls; nothing is opened or
        // registered.
        if (!apply) {
            if (ds->ControlsDisabled()) ds->EnableControls();
            return;
        }
        if (disableControls) ds->DisableControls();
        if (!ds->Active()) ds->Open();
        RegisterDataSet(first, ds);
    } else if (command.compare(QLatin1String("SETVARVALUE"), Qt::CaseInsensitive) == 0) {
        if (apply) SetVarValue(first, second);
    }
}

// A name registered twice is kept twice, and the later entry hides the earlier one from
// FindDataSet.
void TReportRunTime::RegisterDataSet(const QString& name, TDataSet* dataSet) {
    dataSets.push_back({dataSet, name.toUpper()});
}

// The comparison is exact, so `name` must already be in upper case, as DataSetNameOfCell gives it.
// Entries holding a null dataset are passed over.
TDataSet* TReportRunTime::FindDataSet(const QString& name) const {
    for (auto it = dataSets.rbegin(); it != dataSets.rend(); ++it)
        if (it->Name == name && it->DataSet) return it->DataSet;
    return nullptr;
}

TDataSet* TReportRunTime::DataSetOfCell(const QString& text) const {
    return FindDataSet(DataSetNameOfCell(text));
}

// The cursors go together with the registrations, so the next run starts on each dataset's current
// record instead of where the last report stopped. The empty list is also what makes Print and
// Preview run SetData again.
void TReportRunTime::FreeRegistrations() {
    dataSets.clear();
    cursors.clear();
}

// There is one cursor per dataset, made at first use, so all cells reading that dataset see the
// same row, even when it is registered under several names.
TReportCursor* TReportRunTime::cursorOf(TDataSet* dataSet) {
    if (!dataSet) return nullptr;
    std::unique_ptr<TReportCursor>& cursor = cursors[dataSet];
    if (!cursor) cursor = std::make_unique<TReportCursor>(dataSet);
    return cursor.get();
}

// The total is known only after a full pass, so the first pass just counts. If it returns 3, the
// second saves the pages with 3 as the page count. An exception in the second pass leaves the
// notice open, and reportFailure closes it.
void TReportRunTime::prepareTwice(bool notice) {
    const int n = Prepare(false, 0);
    if (notice) noticeWindow->show();
    Prepare(true, n);
    if (notice) noticeWindow->close();
}

void TReportRunTime::reportFailure() {
    noticeWindow->close();
    ShowInfoMessage(kPrepareFailed);
    FreeRegistrations();
}

void TReportRunTime::Print(bool silent) {
    try {
        FreePages();
        // Datasets that are already registered, for example by AssignSetData, are used as they
        // are; running the lines again would only add duplicates.
        if (dataSets.empty())
            for (const QString& line : SetData)
                ExecuteCommand(line, false, true);
        if (!prn::IsPrinterInstalled()) {
            ShowWarningMessage(QStringLiteral("警告"), QStringLiteral("未安装打印机"));
            FreeRegistrations();
            return;
        }
        // A print writes its pages without the notice window.
        prepareTwice(false);
        int from = 1, to = pageNo;
        if (Title.isEmpty()) Title = QStringLiteral("未命名报表");
        // The job exists before the dialog because the dialog works on the job's printer.
        prn::TPrintJob job(Title, SafeFileNamePart(Title));
        if (!silent && pageNo > 0) {
            const std::optional<prn::TPageRange> chosen =
                prn::ShowPrintDialog(qobject_cast<QWidget*>(parent()), job.Printer(), pageNo);
            if (!chosen) {
                // A print started from the open preview must leave the registrations alone, since
                // RefreshPreview prepares the pages from them again.
                if (!previewing) FreeRegistrations();
                return;
            }
            from = chosen->from;
            to = chosen->to;
        }
        // A report without pages has the range 1 to 0 and draws nothing.
        if (from <= to) {
            // Points to a local object, so it is set only while pages are drawn and cleared on
            // both ways out; CancelPrinting would otherwise reach a destroyed job.
            printJob = &job;
            QPainter painter(&job.Printer());
            for (int p = from; p <= to; ++p) {
                LoadPage(p);
                PrintPage(painter,
                          job.Printer().pageLayout().paintRectPixels(job.Printer().resolution()).size());
                // Breaks go between pages only: printing 2 to 4 makes two, and no blank sheet
                // follows the last.
                if (p < to) job.Printer().newPage();
            }
            // Painting has to end before the job is finished, because the printer completes its
            // output only then.
            painter.end();
            printJob = nullptr;
            FinishReportPrint(job);
        }
        if (!previewing) FreeRegistrations();
    } catch (const std::exception&) {
        printJob = nullptr;
        reportFailure();
    }
}

void TReportRunTime::Preview(bool previewLook) {
    try {
        FreePages();
        if (dataSets.empty())
            for (const QString& line : SetData) {
                // Caught line by line here, whereas in Print the first failing line ends the whole
                // run.
                try {
                    ExecuteCommand(line, false, true);
                } catch (const std::exception&) {
                    // A line naming nothing is skipped; the others still run.
                }
            }
        if (!prn::IsPrinterInstalled()) {
            ShowWarningMessage(QStringLiteral("警告"), QStringLiteral("未安装打印机"));
            FreeRegistrations();
            return;
        }
        prepareTwice();
        std::unique_ptr<TPreviewForm> window(new TPreviewForm(this));
        // A borrowed pointer for RefreshPreview; `window` owns the form, so this is cleared before
        // the form is destroyed.
        previewWindow = window.get();
        window->SetPageEditEnabled(enableEdit);
        window->SetTemplateEditVisible(editEpt);
        window->SetPreviewLook(previewLook);
        // True while the modal window is open, which tells a Print called from it to keep the
        // registrations.
        previewing = true;
        window->ShowPages(pages);
        FreePages();
        previewing = false;
        previewWindow = nullptr;
        window.reset();
        FreeRegistrations();
    } catch (const std::exception&) {
        previewing = false;
        previewWindow = nullptr;
        reportFailure();
    }
}

// The file is read again first so that changed margins take effect; with no file name the loaded
// template is prepared as it is. The window gets the new pages before it redraws, otherwise it
// would show the old ones.
void TReportRunTime::RefreshPreview() {
    SetReportFile(reportFile);
    prepareTwice();
    if (previewWindow) {
        previewWindow->SetPageStreams(pages);
        previewWindow->ShowCurrentPage();
    }
}

bool TReportRunTime::EditMargins() {
    if (reportFile.isEmpty()) return false;
    const std::unique_ptr<TMarginForm> form(
        OpenTemplateMarginsWindow(qobject_cast<QWidget*>(parent()), reportFile));
    // A file that no longer reads as a template ("格式不正确" was said) offers no margins to set.
    if (!form->Loaded) return false;
    form->showModal();
    if (!form->Result) return false;
    RefreshPreview();
    return true;
}

// Outside the drawing loop of Print there is no job, and the call does nothing but still gives
// true.
bool TReportRunTime::CancelPrinting() {
    if (printJob) printJob->Abort();
    return true;
}

void FinishReportPrint(prn::TPrintJob& job) {
    // The file is checked for, so a job that left no PDF is not announced as saved. Finish runs in
    // either case.
    if (job.ToPdf() && QFileInfo::exists(job.PdfPath()))
        ShowInfoMessage(QStringLiteral("报表已保存为 ") + QDir::toNativeSeparators(job.PdfPath()));
    job.Finish();
}
