#pragma once
// The report preview window: the prepared pages of a report, and, when the caller allows it, an
// Excel button that exports the report's dataset with the columns given. Opened beside its
// caller without being modal; frees itself when closed.
#include "core/XBExcel.h"
#include "platform/ui/Form.h"
#include "records/ListReportPreview.h"

class QToolButton;
class TReportPreview;

class TPrevForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TPrevForm(QWidget* owner = nullptr);
    ~TPrevForm() override;

    // Copied into the exporter's ID before an export (the running-number column "序号").
    bool AllowExcel = false;
    // Prints the pages: on the printer the operator chooses, or, with no printer set up, into a
    // PDF file in the private temporary folder that the desktop's program opens.
    QToolButton* Button_Print;
    // Hidden until the caller shows it.
    QToolButton* Button_Excel;
    TXBExcel* XBExcel;
    TExcelFieldArray ExportFields;
    // The preview of the prepared pages.
    TReportPreview* OwnQRPre;

private:
    void Button_ExcelClick();
    void Button_PrintClick();
};

// The preview window open now, or null.
extern TPrevForm* PrevForm;

// Shows a list report in a new preview window owned by the application: the report's pages, and
// its Excel export when it names columns. The program's viewer of list reports.
void ShowInPrevForm(const TListReportPreview& preview, QWidget* owner = nullptr);
