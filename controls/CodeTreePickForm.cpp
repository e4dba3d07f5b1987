/*
 * Lets the user pick one node from a tree whose branches are read from a table as they are opened.
 * Showing the window loads the root if the tree is empty; expanding a node first sets the two
 * statements for its children, and each change of selection updates SelectID and SelectName. OK
 * and a double click go through okClick, which closes the window only on an acceptable node. The
 * selection fields also change when the user then cancels, so callers must look at the modal
 * result first.
 */
#include "controls/CodeTreePickForm.h"

#include "controls/DialogKeys.h"
#include "controls/XBTreeView.h"
#include "core/Messages.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"

#include <QPushButton>
#include <QRegularExpression>

namespace {
const QString kRootId = QStringLiteral("G001");
} // namespace

void SetCodeTreeChildSources(TXBTreeView& tree, const QString& table, const QString& idColumn,
                             const QString& nameColumn, int markLevels, const QTreeWidgetItem* node,
                             const QString& order) {
    // Ends at the comparison so that either a quoted root code or a bound value can complete it.
    // For the root "G001" and the default order the statement closes with PRIOR_ID = 'G001' ORDER
    // BY ORDER_ID.
    const QString head =
        QStringLiteral("SELECT %1,%2,ORDER_ID FROM %3 WHERE PRIOR_ID = ").arg(idColumn, nameColumn, table);
    // The root's code is the program's own and stands in the statement; a node's code is bound.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    // A root code with any character other than letters and digits takes the bound branch, so it
    // cannot break the quoted text.
    if (TXBTreeView::NodeLevel(node) == 0 && plain.match(tree.RootID).hasMatch())
        tree.SetTreeLevelSource(0, head + QLatin1Char('\'') + tree.RootID + QLatin1Char('\''), order,
                                QString(), QString(), 0);
    else
        tree.SetTreeLevelSource(0, head, order, QStringLiteral("C"), QString(), 0);
    // With markLevels 4, nodes at levels 0 to 3 get the count statement. From level 4 on it is
    // cleared explicitly, because the tree would otherwise keep the one set for the previously
    // opened node.
    if (markLevels == 0 || TXBTreeView::NodeLevel(node) < markLevels)
        tree.SetTreeLevelSource(
            1, QStringLiteral("SELECT Count(%1) FROM %2 WHERE PRIOR_ID = ").arg(idColumn, table), QString(),
            QStringLiteral("C"), QString(), 0);
    else
        tree.SetTreeLevelSource(1, QString(), QString(), QString(), QString(), 0);
}

TCodeTreePickForm::TCodeTreePickForm(const TCodeTreeSource& s, QWidget* owner)
    : ui::TForm(owner, Qt::Dialog), source(s) {
    setTitleButtons(ui::CloseOnly);
    setWindowTitle(source.WindowCaption);

    XBTreeView = new TXBTreeView(this);
    XBTreeView->setObjectName(QStringLiteral("XBTreeView"));
    XBTreeView->setCursor(Qt::PointingHandCursor);
    XBTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XBTreeView->Images = TXBTreeView::FolderImages();

    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    // The tree ends at 372 and the buttons span 382 to 409 within the height of 420; they start at
    // 72 and 172, which leaves 25 pixels between them.
    LayOut(320, 420, 372, 72, 172, 382, 27);
    // OK is also the cancel button: Escape presses it.
    TDialogKeys::of(this)->setCancelButton(Button_ok);
    connect(Button_ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { okClick(); }); });
    connect(Button_Close, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });

    XBTreeView->HookTreeEvents();
    XBTreeView->RootID = kRootId;
    XBTreeView->RootName = source.RootCaption;
    XBTreeView->DataBaseName = db::ServerDatabaseName;
    XBTreeView->SetColor = true;
    // The root can be opened before anything is loaded.
    XBTreeView->SetTreeLevelSource(1, {}, {}, QStringLiteral("A"), {}, 0);
    // The statements belong to the tree and not to a node, so they are set anew at each expansion.
    // OrderText is read at that moment: a change affects branches opened afterwards, not those
    // already loaded.
    XBTreeView->OnExpanding = [this](QTreeWidgetItem* node, bool&) {
        SetCodeTreeChildSources(*XBTreeView, source.Table, source.IdColumn, source.NameColumn, source.Levels,
                                node, OrderText);
    };
    XBTreeView->OnChange = [this](QTreeWidgetItem* node) { SelectionChanged(node); };
    connect(XBTreeView, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* node) { XBTreeView->SetNodeImage(node, 0); });
    connect(XBTreeView, &QTreeWidget::itemDoubleClicked, this,
            [this] { ui::guarded([this] { okClick(); }); });
    // Gives callers a defined value before the tree is loaded; it is not a sign that the user
    // chose the root.
    SelectID = kRootId;
    SelectName = source.RootCaption;
}

TCodeTreePickForm::~TCodeTreePickForm() = default;

void TCodeTreePickForm::LayOut(int width, int height, int treeHeight, int okLeft, int closeLeft,
                               int buttonTop, int buttonHeight) {
    setFixedSize(width, height);
    XBTreeView->setGeometry(0, 0, width, treeHeight);
    Button_ok->setGeometry(okLeft, buttonTop, 75, buttonHeight);
    Button_Close->setGeometry(closeLeft, buttonTop, 75, buttonHeight);
}

// Virtual, so a descendant can react to each move of the selection; one that overrides it must
// call this version or set both fields itself.
void TCodeTreePickForm::SelectionChanged(QTreeWidgetItem* node) {
    SelectID = node ? XBTreeView->GetTreeNodeID(node) : QString();
    SelectName = node ? XBTreeView->GetTreeNodeName(node) : QString();
}

void TCodeTreePickForm::PrepareTreePicker() {
    // Testing for an empty tree keeps opened branches and the selection between showings. After
    // ClearTree the next showing starts from the root again.
    if (XBTreeView->topLevelItemCount() == 0) {
        XBTreeView->LoadTreeRoot();
        if (QTreeWidgetItem* first = XBTreeView->topLevelItem(0)) XBTreeView->setCurrentItem(first);
    }
}

// As 0 stands for both the root and no selection, callers that must tell them apart have to look
// at the current item.
int TCodeTreePickForm::SelectedLevel() const {
    return TXBTreeView::NodeLevel(XBTreeView->currentItem());
}

void TCodeTreePickForm::showEvent(QShowEvent* e) {
    // Runs before the window appears, and the guard keeps a failing database read from escaping
    // through the event handler.
    ui::guarded([this] { PrepareTreePicker(); });
    ui::TForm::showEvent(e);
    if (source.ScreenCentred) ui::CentreFrameOver(this, nullptr);
    ForceFocus(this);
    XBTreeView->setFocus(Qt::OtherFocusReason);
}

void TCodeTreePickForm::okClick() {
    QTreeWidgetItem* node = XBTreeView->currentItem();
    // The root is refused unless the source allows it. The window stays open after the message, so
    // the user can choose again.
    if (!node || (node == XBTreeView->Root() && !source.RootSelectable)) {
        ShowInfoMessage(source.NodeMessage);
        return;
    }
    setModalResult(ui::mrOk);
}
