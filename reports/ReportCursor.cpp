/*
 * Steps a row index of its own over a data set without moving the set; a step beyond either end
 * leaves the index in place and sets bof or eof, and an empty set starts with both set.
 */
#include "reports/ReportCursor.h"

#include "platform/db/DataSet.h"

#include <algorithm>

TReportCursor::TReportCursor(TDataSet* dataSet) : ds(dataSet) {
    row = ds->IsEmpty() ? 0 : ds->CurrentRow();
    bof = eof = ds->IsEmpty();
}

int TReportCursor::RecordCount() const {
    return ds->RecordCount();
}

void TReportCursor::First() {
    row = 0;
    bof = true;
    eof = ds->IsEmpty();
}

void TReportCursor::Next() {
    if (row + 1 < RecordCount()) {
        ++row;
        bof = false;
    } else {
        eof = true;
    }
}

void TReportCursor::Prior() {
    eof = false;
    if (row > 0)
        --row;
    else
        bof = true;
}

void TReportCursor::Last() {
    row = std::max(0, RecordCount() - 1);
    bof = ds->IsEmpty();
    eof = true;
}
