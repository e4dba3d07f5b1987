/*
 * Builds the tree, condition line, grid and button strips of a list window and places the parts
 * that no layout manages. MakeTreeListLayout creates the widgets under the panel and hands back a
 * struct of plain pointers that owns nothing; the widgets belong to their Qt parents. The
 * condition line and the two bars are positioned by Arrange, so it has to run again after their
 * panels change width or a bar gains buttons.
 */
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
#include <cmath>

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
    // Panel6 is the parent, so the filter goes away with the panel it watches.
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

// The panel must not have a layout yet. The right column stacks the 24-pixel condition panel, the
// grid, which takes the spare height, and the two 30-pixel strips.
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
    l.Grid->KeepHundredRows = true;
    l.Grid->SetDataSource(source);
    l.Grid->SetFooterColor(Qt::yellow);
    right->addWidget(l.Grid, 1);
    // The busy panel stands in the grid's place.
    l.PanelShow = NewBusyPanel(l.Grid);
    l.PanelShow->setFrameShape(QFrame::Panel);
    // Writes the inner bar through the reference and returns the outer panel. Only the panel joins
    // the column layout, which leaves the bar free to be centred.
    const auto strip = [&](const char* name, QWidget*& bar) {
        auto* p = new QFrame(panel);
        p->setObjectName(QLatin1String(name));
        p->setFixedHeight(30);
        bar = new QWidget(p);
        (new QHBoxLayout(bar))->setContentsMargins(0, 2, 0, 2);
        right->addWidget(p);
        return p;
    };
    l.Panel5 = strip("Panel5", l.UpperBar);
    l.Panel5->hide();
    l.Panel6 = strip("Panel6", l.ButtonBar);
    layout->addLayout(right, 1);
    // Comes after both strips, because its constructor dereferences Panel6 and Arrange uses their
    // bars and panels.
    new TArrangeOnResize(l);
    return l;
}

QToolButton* TTreeListLayout::AddBarButton(const char* name, const QString& caption, bool upper) const {
    QWidget* bar = upper ? UpperBar : ButtonBar;
    // The upper strip is hidden at first and takes up no height until its first button.
    if (upper) Panel5->show();
    QToolButton* b = NewFlatButton(bar, name, caption);
    // A bar wider than its panel narrows its buttons down to their text.
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(caption) + 8);
    bar->layout()->addWidget(b);
    bar->adjustSize();
    return b;
}

void TTreeListLayout::Arrange() const {
    for (auto [bar, panel] : {std::pair{UpperBar, Panel5}, std::pair{ButtonBar, Panel6}}) {
        bar->adjustSize();
        // Centred, a half rounded to the even pixel, and never past the panel's edges.
        bar->resize(std::min(bar->width(), panel->width()), bar->height());
        // A panel of 405 and a bar of 200 give 102.5, placed at 102; 407 and 200 give 103.5,
        // placed at 104.
        bar->move(std::max(0, int(std::nearbyint((panel->width() - bar->width()) / 2.0))), 0);
    }
    const int panelWidth = Condition->parentWidget()->width();
    // qRound takes a half upwards, unlike the strips: 401 less 200 gives 100.5, placed at 101. In
    // the stretched case a panel narrower than 10 pixels gets width 0.
    if (ConditionWidth > 0)
        Condition->setGeometry(qRound((panelWidth - ConditionWidth) / 2.0), 3, ConditionWidth, 18);
    else
        Condition->setGeometry(5, 3, std::max(0, panelWidth - 10), 18);
}
