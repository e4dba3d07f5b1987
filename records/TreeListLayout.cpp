#include "records/TreeListLayout.h"

#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "records/ListGrid.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

QToolButton* NewFlatButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

namespace {
// Arranges the list again whenever the button bar's panel is laid out: the window's own resize
// comes before its panels have their widths.
class TArrangeOnResize : public QObject {
public:
    explicit TArrangeOnResize(const TTreeListLayout& list) : QObject(list.Panel6), list(list) {
        list.Panel6->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) list.Arrange();
        return false;
    }

private:
    TTreeListLayout list;
};
} // namespace

TTreeListLayout MakeTreeListLayout(QWidget* panel, TDataSource* source, int treeWidth) {
    TTreeListLayout l;
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    l.LeftPanel = new QFrame(panel);
    l.LeftPanel->setObjectName(QStringLiteral("PanelLeft"));
    l.Left = new QVBoxLayout(l.LeftPanel);
    l.Left->setContentsMargins(0, 0, 0, 0);
    l.Left->setSpacing(0);
    l.Tree = new TXBTreeView(l.LeftPanel);
    l.Tree->setObjectName(QStringLiteral("XBTreeView"));
    l.Tree->setFixedWidth(treeWidth);
    l.Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l.Left->addWidget(l.Tree, 1);
    layout->addWidget(l.LeftPanel);

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    auto* labelPanel = new QFrame(panel);
    labelPanel->setObjectName(QStringLiteral("Panel3"));
    labelPanel->setFixedHeight(24);
    l.Condition = new TXB3DLabel(labelPanel);
    l.Condition->setObjectName(QStringLiteral("XB3DLabel1"));
    l.Condition->SetAutoSize(false);
    l.Condition->SetAlignment(Qt::AlignCenter);
    right->addWidget(labelPanel);
    l.Grid = new TXBNDBGrid(panel);
    l.Grid->setObjectName(QStringLiteral("DBGrid1"));
    l.Grid->SetDataSource(source);
    l.Grid->SetFooterColor(Qt::yellow);
    right->addWidget(l.Grid, 1);
    // The busy panel stands in the grid's place.
    l.PanelShow = NewBusyPanel(l.Grid);
    l.PanelShow->setFrameShape(QFrame::Panel);
    l.Panel6 = new QFrame(panel);
    l.Panel6->setObjectName(QStringLiteral("Panel6"));
    l.Panel6->setFixedHeight(30);
    l.ButtonBar = new QWidget(l.Panel6);
    auto* bar = new QHBoxLayout(l.ButtonBar);
    bar->setContentsMargins(0, 2, 0, 2);
    right->addWidget(l.Panel6);
    layout->addLayout(right, 1);
    new TArrangeOnResize(l);
    return l;
}

QToolButton* TTreeListLayout::AddBarButton(const char* name, const QString& caption) const {
    QToolButton* b = NewFlatButton(ButtonBar, name, caption);
    // A bar wider than its panel narrows its buttons down to their text.
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(caption) + 8);
    ButtonBar->layout()->addWidget(b);
    ButtonBar->adjustSize();
    return b;
}

void TTreeListLayout::Arrange() const {
    ButtonBar->adjustSize();
    // Centred, and never past the panel's edges.
    ButtonBar->resize(std::min(ButtonBar->width(), Panel6->width()), ButtonBar->height());
    ButtonBar->move(std::max(0, qRound((Panel6->width() - ButtonBar->width()) / 2.0)), 0);
    const int panelWidth = Condition->parentWidget()->width();
    if (ConditionWidth > 0)
        Condition->setGeometry(qRound((panelWidth - ConditionWidth) / 2.0), 3, ConditionWidth, 18);
    else
        Condition->setGeometry(5, 3, std::max(0, panelWidth - 10), 18);
}
