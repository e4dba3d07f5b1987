/*
 * Frames the client fields of a record window with a region strip above and a status strip below.
 * The constructor builds both once; derived windows then call ShowRegionCaption and
 * ShowStatusBadge whenever the record changes, since neither reads the dataset itself.
 */
#include "clients/ClientRecordForm.h"

#include "clients/ClientTable.h"
#include "core/Colors.h"
#include "core/ConditionBuilders.h"
#include "core/XBDataSource.h"
#include "base/XBChild.h"
#include "records/RecordWindowStrips.h"

#include <QFrame>
#include <QLabel>

namespace {
constexpr int kWidth = 807;
constexpr int kButtonPanelHeight = 72;
constexpr int kStatusHeight = 24;
} // namespace

TClientRecordForm::TClientRecordForm(QWidget* owner, TClientFieldLayout::TWindowKind kind, int clientHeight)
    : TXBBasePopEditShowForm(owner), fields(std::make_unique<TClientFieldLayout>(Panel1, DS, kind)) {
    XBChild->RestoreTop = 160;
    header = MakeRecordHeaderStrip(this, QStringLiteral("Label24"), kWidth);
    Panel4 = header.Panel;
    XBPanel1 = header.Face;
    Label24 = header.Label;
    Panel2->setFixedHeight(kButtonPanelHeight);
    Panel3 = MakeRecordStatusStrip(Panel1, kStatusHeight);
    resize(kWidth, clientHeight);
}

TClientRecordForm::~TClientRecordForm() {
    // The state handlers of the data source use the controls' layout, which goes first.
    DS->SetDataSet(nullptr);
}

void TClientRecordForm::ShowRegionCaption(const QString& code) {
    QString path;
    if (!code.isEmpty() && code != QLatin1String("G001")) RegionPathName(code, path);
    // Also called with an empty path, so the region of the former record does not stay on the
    // strip.
    ShowRecordHeader(header, path);
}

void TClientRecordForm::ShowStatusBadge(const QString& status) {
    // A TColor holds blue, green and red from high to low byte, so this value is red FF, green F7,
    // blue FF.
    ShowRecordStatus(Panel3, status, status == ClientUnverifiedStatus, colorFromTColor(0x00FFF7FF));
}
