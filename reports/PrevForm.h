#pragma once
// "打印预览窗口": the preview of a fixed list report: its pages, page by page or zoomed, printed on
// the printer (a PDF file without one), and, when the caller allows it, an Excel export of the
// report's dataset and the margins kept for the report (ApplySavedPrintMargins). Opened beside
// its caller without being modal; stays on top; frees itself when closed.
#include "core/XBExcel.h"
#include "platform/report/ListReport.h"
#include "platform/ui/Form.h"
#include "records/ListReportPreview.h"

class QLabel;
class QToolButton;
class TReportPreview;

class TPrevForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TPrevForm(QWidget* owner = nullptr);
    ~TPrevForm() override;

    // Copied into the exporter's ID before an export (the running-number column "序号").
    bool AllowExcel = false;
    // The totals the margin dialog keeps for top and bottom, left and right.
    int VerticalMarginTotal = 0;
    int HorizontalMarginTotal = 0;
    // The name the report's margins are kept under; set by ApplySavedPrintMargins.
    QString PreviewReportName;
    // Prints the pages: on the printer the operator chooses, or, with no printer set up, into a
    // PDF file in the private temporary folder that the desktop's program opens. Also F11.
    QToolButton* Button_Print;
    // Hidden until the caller shows it.
    QToolButton* Button_Excel;
    // The margins of the report; hidden until ApplySavedPrintMargins.
    QToolButton* Button_Set;
    QToolButton* sbtn100;
    QToolButton* sbtnAll;
    QToolButton* sbtnFirst;
    QToolButton* sbtnPre;
    QToolButton* sbtnNext;
    QToolButton* sbtnEnd;
    // Closes the window; also F4 and Escape.
    QToolButton* CloseSB;
    QLabel* sbarPrint;
    TXBExcel* XBExcel;
    TExcelFieldArray ExportFields;
    // The preview of the prepared pages.
    TReportPreview* OwnQRPre;

    // Shows the pages of a copy of the report, the first one in view.
    void ShowReport(const TListReport& report);
    // The report shown (its margins are the ones the margin dialog edits).
    TListReport& PreviewReport() { return report; }

    void Button_SetClick();
    // Page n (outside 1 to the page count: the page stays) and the status text.
    void GoToPage(int n);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Button_ExcelClick();
    void Button_PrintClick();
    void pagesReady();

    TListReport report;
};

// The preview window open now, or null.
extern TPrevForm* PrevForm;

// Applies the margins kept in SYS_PRINT_TABLE for `reportName` to the report (each one only when
// it is above 0 and below 20 millimetres) and offers the preview's margin button for it, with
// the two totals the margin dialog keeps.
void ApplySavedPrintMargins(TPrevForm* preview, TListReport& report, const QString& reportName,
                            int verticalTotal, int horizontalTotal);

// Shows a list report in a new preview window owned by the application (by `owner` when the
// preview closes with it): the report's pages, and its Excel export when it names columns. The
// program's viewer of list reports.
void ShowInPrevForm(const TListReportPreview& preview, QWidget* owner = nullptr);
