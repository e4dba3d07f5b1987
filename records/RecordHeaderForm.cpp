/*
 * Puts a caption strip on top of a record window and reports each move between records to the
 * derived class. The strip is a label inside a panel inside a frame. A derived window would
 * normally answer RecordMoved by calling ShowHeaderCaption.
 */
#include "records/RecordHeaderForm.h"

#include "controls/XB3DLabel.h"
#include "controls/XBPanel.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {
constexpr int kStripHeight = 32;
} // namespace

// Each strip widget is the parent of the next, so the members must stay declared in this order:
// initialisation follows the declarations.
TRecordHeaderForm::TRecordHeaderForm(QWidget* owner, int width)
    : TXBBasePopEditShowForm(owner), Panel4(new QFrame(this)), XBPanel1(new TXBPanel(Panel4)),
      Label24(new TXB3DLabel(XBPanel1)) {
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(kStripHeight);
    // Index 0 puts the strip above what the base form has laid out.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->insertWidget(0, Panel4);
    XBPanel1->setObjectName(QStringLiteral("XBPanel1"));
    // A width of 600 gives a panel of 592 by 26.
    XBPanel1->setGeometry(4, 3, width - 8, kStripHeight - 6);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->SetAutoSize(false);
    Label24->SetTransparent(true);
    Label24->SetAlignment(Qt::AlignCenter);
    Label24->SetCaption(QStringLiteral("查找条件："));
    Label24->setGeometry(5, 5, XBPanel1->width() - 10, kStripHeight - 16);
}

TRecordHeaderForm::~TRecordHeaderForm() = default;

void TRecordHeaderForm::button1_firstClick(QObject* Sender) {
    // The base call moves the dataset, so it must come first or RecordMoved would see the old
    // record.
    TXBBasePopEditShowForm::button1_firstClick(Sender);
    RecordMoved();
}

void TRecordHeaderForm::button1_priorClick(QObject* Sender) {
    TXBBasePopEditShowForm::button1_priorClick(Sender);
    RecordMoved();
}

void TRecordHeaderForm::button1_nextClick(QObject* Sender) {
    TXBBasePopEditShowForm::button1_nextClick(Sender);
    RecordMoved();
}

void TRecordHeaderForm::button1_lastClick(QObject* Sender) {
    TXBBasePopEditShowForm::button1_lastClick(Sender);
    RecordMoved();
}

void TRecordHeaderForm::ShowHeaderCaption(const QString& text, int width) {
    // A negative width also falls back to the panel's.
    Label24->setGeometry(Label24->x(), Label24->y(), width > 0 ? width : XBPanel1->width() - 10,
                         Label24->height());
    Label24->SetAlignment(Qt::AlignCenter);
    Label24->SetCaption(text);
}
