/*
 * Holds one viewer for the whole program and passes previews to it; with none installed, a request
 * does nothing.
 */
#include "records/ListReportPreview.h"

#include <utility>

namespace {
ListReportViewer& viewer() {
    static ListReportViewer v;
    return v;
}
} // namespace

ListReportViewer setListReportViewer(ListReportViewer v) {
    return std::exchange(viewer(), std::move(v));
}

void ShowListReportPreview(const TListReportPreview& preview, QWidget* owner) {
    if (viewer()) viewer()(preview, owner);
}
