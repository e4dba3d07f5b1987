#pragma once
// Shows a fixed list report in the program's preview window, which stays open beside the
// windows (modeless); the operator prints from it and, where the list allows it, exports its
// rows to Excel. The preview window belongs to a higher layer, which installs the viewer at
// start-up (tests install theirs).
#include "core/XBExcel.h"
#include "platform/report/ListReport.h"

#include <functional>

class QWidget;

struct TListReportPreview {
    TListReport Report;
    // The Excel export of the report's dataset: its columns and title; `ExportRowNumbers` puts the
    // running-number column "序号" first. No columns: no Excel button.
    TExcelFieldArray ExportFields;
    QString ExportTitle;
    bool ExportRowNumbers = false;
    // When set, the margins kept under this report name apply and the margin button is offered.
    QString MarginsName;
    // The preview goes with the window that asked for it.
    bool ClosesWithOwner = false;
};

void ShowListReportPreview(const TListReportPreview& preview, QWidget* owner);
using ListReportViewer = std::function<void(const TListReportPreview&, QWidget* owner)>;
// Returns the viewer it replaced.
ListReportViewer setListReportViewer(ListReportViewer viewer);
