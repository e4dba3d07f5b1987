#include "clients/ClientRecordForm.h"

#include "clients/ClientTable.h"
#include "controls/XB3DLabel.h"
#include "controls/XBPanel.h"
#include "core/Colors.h"
#include "core/ConditionBuilders.h"
#include "core/XBDataSource.h"
#include "frame/base/XBChild.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 807;
constexpr int kStripHeight = 32;
constexpr int kButtonPanelHeight = 72;
constexpr int kStatusHeight = 24;
} // namespace

TClientRecordForm::TClientRecordForm(QWidget* owner, TClientFieldLayout::TWindowKind kind, int clientHeight)
    : TXBBasePopEditShowForm(owner), Panel4(new QFrame(this)), XBPanel1(new TXBPanel(Panel4)),
      Label24(new TXB3DLabel(XBPanel1)), Panel3(new QLabel(Panel1)),
      fields(std::make_unique<TClientFieldLayout>(Panel1, DS, kind)) {
    XBChild->RestoreTop = 160;
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(kStripHeight);
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->insertWidget(0, Panel4);
    XBPanel1->setObjectName(QStringLiteral("XBPanel1"));
    XBPanel1->setGeometry(4, 3, kWidth - 8, kStripHeight - 6);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->SetAutoSize(false);
    Label24->SetTransparent(true);
    Label24->SetAlignment(Qt::AlignCenter);
    Label24->SetCaption(QStringLiteral("查找条件："));
    Label24->setGeometry(5, 5, XBPanel1->width() - 10, kStripHeight - 16);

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

void TClientRecordForm::button1_firstClick(QObject* Sender) {
    TXBBasePopEditShowForm::button1_firstClick(Sender);
    RecordMoved();
}

void TClientRecordForm::button1_priorClick(QObject* Sender) {
    TXBBasePopEditShowForm::button1_priorClick(Sender);
    RecordMoved();
}

void TClientRecordForm::button1_nextClick(QObject* Sender) {
    TXBBasePopEditShowForm::button1_nextClick(Sender);
    RecordMoved();
}

void TClientRecordForm::button1_lastClick(QObject* Sender) {
    TXBBasePopEditShowForm::button1_lastClick(Sender);
    RecordMoved();
}

void TClientRecordForm::ShowRegionCaption(const QString& code) {
    QString path;
    if (!code.isEmpty() && code != QLatin1String("G001")) RegionPathName(code, path);
    Label24->setGeometry(Label24->x(), Label24->y(), XBPanel1->width() - 10, Label24->height());
    Label24->SetAlignment(Qt::AlignCenter);
    Label24->SetCaption(path);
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
