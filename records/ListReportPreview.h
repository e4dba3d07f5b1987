#pragma once
// Shows a fixed list report in a print preview that stays open beside the windows (modeless);
// the operator prints from it. While a hook is installed it receives the report instead (tests).
#include <functional>

class QWidget;
class TListReport;

void ShowListReportPreview(const TListReport& report, QWidget* owner);
using ListReportPreviewHook = std::function<void(const TListReport&)>;
// Returns the hook it replaced.
ListReportPreviewHook setListReportPreviewHook(ListReportPreviewHook hook);
