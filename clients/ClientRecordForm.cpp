#include "clients/ClientRecordForm.h"

#include "clients/ClientTable.h"
#include "core/Colors.h"
#include "core/ConditionBuilders.h"
#include "core/XBDataSource.h"
#include "frame/base/XBChild.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 807;
constexpr int kButtonPanelHeight = 72;
constexpr int kStatusHeight = 24;
} // namespace

TClientRecordForm::TClientRecordForm(QWidget* owner, TClientFieldLayout::TWindowKind kind, int clientHeight)
    : TRecordHeaderForm(owner, kWidth), Panel3(new QLabel(Panel1)),
      fields(std::make_unique<TClientFieldLayout>(Panel1, DS, kind)) {
    XBChild->RestoreTop = 160;
    Panel2->setFixedHeight(kButtonPanelHeight);
    auto* slotLayout = new QVBoxLayout(Panel1);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slotLayout->addStretch();
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(kStatusHeight);
    Panel3->setFrameShape(QFrame::Panel);
    Panel3->setFrameShadow(QFrame::Sunken);
    Panel3->setAlignment(Qt::AlignCenter);
    Panel3->setAutoFillBackground(true);
    slotLayout->addWidget(Panel3);
    resize(kWidth, clientHeight);
}

TClientRecordForm::~TClientRecordForm() {
    // The state handlers of the data source use the controls' layout, which goes first.
    DS->SetDataSet(nullptr);
}

void TClientRecordForm::ShowRegionCaption(const QString& code) {
    QString path;
    if (!code.isEmpty() && code != QLatin1String("G001")) RegionPathName(code, path);
    ShowHeaderCaption(path);
}

void TClientRecordForm::ShowStatusBadge(const QString& status) {
    Panel3->setText(status);
    QPalette p = Panel3->palette();
    const bool unaudited = status == ClientUnverifiedStatus;
    const QPalette standard = QApplication::palette();
    p.setColor(QPalette::Window, unaudited ? colorFromTColor(0x00FFF7FF) : standard.color(QPalette::Button));
    p.setColor(QPalette::WindowText,
               unaudited ? colorFromTColor(0x000000FF) : standard.color(QPalette::WindowText));
    Panel3->setPalette(p);
    Panel3->setVisible(unaudited);
}
