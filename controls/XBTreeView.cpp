/*
 * Fills a tree from SQL one level at a time. LoadTreeRoot adds the root from RootID and RootName;
 * after HookTreeEvents, opening a node runs onExpanded, which asks the window's handler and then
 * lets expandTreeNode swap the placeholder child for the rows of the slot 0 statement. Those rows
 * pass through addNode, which uses slot 1 to decide whether the new node gets a placeholder of its
 * own. Code, name and image index live in the item's data roles, and a count of nodes with data is
 * kept alongside, so adding and deleting must go through these methods.
 */
#include "controls/XBTreeView.h"

#include "core/Messages.h"
#include "core/Money.h"
#include "core/SharedFunctions.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kNameRole = Qt::UserRole + 2;
// True on nodes made by addNode; placeholders lack it, which is how hasRecord tells the two apart.
constexpr int kRecordRole = Qt::UserRole + 3;
constexpr int kImageRole = Qt::UserRole + 4;
const QString kTemp = QStringLiteral("temp");

// Paints the selected node in the tree's selection colours, then lets the window adjust.
class TreeDelegate : public QStyledItemDelegate {
public:
    explicit TreeDelegate(TXBTreeView* tree) : QStyledItemDelegate(tree), tree(tree) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        if (opt.state & QStyle::State_Selected) {
            opt.palette.setColor(QPalette::Highlight, tree->SelectColor);
            opt.palette.setColor(QPalette::HighlightedText, Qt::white);
        }
        // The handler runs after the selection colours are set, so it can override them.
        if (tree->OnCustomDrawItem) tree->OnCustomDrawItem(tree->itemFromIndex(index), opt);
        // The base class fills the option again from the index it is given. An empty index leaves
        // the text, font and icon in opt as the handler left them.
        QStyledItemDelegate::paint(painter, opt, QModelIndex());
    }

private:
    TXBTreeView* tree;
};
} // namespace

// Two queries are needed because addNode runs the count while expandTreeNode is still stepping
// through the list.
struct TXBTreeView::Queries {
    TQuery list;
    TQuery count;
};

TXBTreeView::TXBTreeView(QWidget* parent)
    : QTreeWidget(parent), SelectColor(0x00, 0x80, 0xC0), queries(std::make_unique<Queries>()) {
    setHeaderHidden(true);
    setItemDelegate(new TreeDelegate(this));
}

TXBTreeView::~TXBTreeView() {
    queries->list.Close();
    queries->count.Close();
}

QList<QIcon> TXBTreeView::FolderImages() {
    QStyle* style = QApplication::style();
    return {style->standardIcon(QStyle::SP_DirClosedIcon), style->standardIcon(QStyle::SP_DirOpenIcon),
            style->standardIcon(QStyle::SP_FileIcon)};
}

void TXBTreeView::HookTreeEvents() {
    // A second connection would run the handlers twice for each signal.
    if (hooked) return;
    hooked = true;
    connect(this, &QTreeWidget::itemExpanded, this, &TXBTreeView::onExpanded);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // SetColor is a one-shot flag: when set, the next change of current node clears it and
        // does not reach OnChange.
        if (!SetColor) {
            if (OnChange) OnChange(current);
        } else {
            SetColor = false;
        }
    });
}

void TXBTreeView::SetTreeLevelSource(int slot, const QString& sqlHead, const QString& sqlTail,
                                     const QString& keyKind, const QString& textSuffix, int padWidth) {
    if (slot != 0 && slot != 1) return;
    sources[slot] = {sqlHead, sqlTail, keyKind, textSuffix, QString::number(padWidth)};
}

bool TXBTreeView::hasRecord(const QTreeWidgetItem* node) const {
    return node && node->data(0, kRecordRole).toBool();
}

int TXBTreeView::NodeLevel(const QTreeWidgetItem* node) {
    int level = 0;
    for (const QTreeWidgetItem* p = node ? node->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

// Null gives -1, but a node that was never given an image gives 0, since the missing value
// converts to 0.
int TXBTreeView::ImageIndex(const QTreeWidgetItem* node) {
    return node ? node->data(0, kImageRole).toInt() : -1;
}

void TXBTreeView::setImage(QTreeWidgetItem* node, int index) {
    // The index is stored even when Images has no icon for it, so ImageIndex still reports the
    // node's state.
    node->setData(0, kImageRole, index);
    node->setIcon(0, index >= 0 && index < Images.size() ? Images[index] : QIcon());
}

// The statement of a slot for a node: the node's code is bound, never pasted.
QString TXBTreeView::statement(const TreeLevelSource& s, const QString& id, QVariant* bound) const {
    // Without a key kind, bound stays invalid, and the callers take that as nothing to bind.
    if (s.KeyKind.isEmpty()) return s.SqlHead + QLatin1Char(' ') + s.SqlTail;
    if (s.KeyKind.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0) {
        *bound = id;
    } else {
        bool isNumber = false;
        // A code that reads as a whole number is bound as one, so "007" becomes 7, while "A01"
        // stays text. Key kind "C" keeps "007" as it is.
        const qint64 n = id.toLongLong(&isNumber);
        *bound = isNumber ? QVariant(n) : QVariant(id);
    }
    // The head must end where the value belongs: "... WHERE P = " with the tail "ORDER BY ID"
    // gives "... WHERE P = :NODE_ID ORDER BY ID".
    return s.SqlHead + QStringLiteral(":NODE_ID ") + s.SqlTail;
}

void TXBTreeView::LoadTreeRoot() {
    // A selection colour set before this call is replaced.
    SelectColor = QColor(0x00, 0x80, 0xC0);
    if (RootID.isEmpty() || RootName.isEmpty()) {
        ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("没有节点ID或没有节点名称，不能建立节点"));
        return;
    }
    ClearTree();
    root = addNode(nullptr, RootID, RootName, RootName);
    // The closed image is set before expanding, because onExpanded then changes it to the opened
    // one.
    setImage(root, 0);
    expandItem(root);
}

QTreeWidgetItem* TXBTreeView::AddTreeNode(QTreeWidgetItem* parent, const QString& id, const QString& name,
                                          const QString& text) {
    // A first node must come from LoadTreeRoot or InsertTreeNode, which do not make this test.
    if (records == 0) {
        ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("必须有头节点数据及未节点数据"));
        return nullptr;
    }
    return addNode(parent, id, name, text);
}

QTreeWidgetItem* TXBTreeView::addNode(QTreeWidgetItem* parent, const QString& id, const QString& name,
                                      const QString& text) {
    ++records;
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, kIdRole, id);
    node->setData(0, kNameRole, name);
    // The mark must be set before the node joins its parent: expanding the parent runs onExpanded,
    // and a real node whose text is "temp" would otherwise be taken for a placeholder and deleted.
    node->setData(0, kRecordRole, true);
    if (parent) {
        parent->addChild(node);
        // When this happens during a load, onExpanded returns early from expandTreeNode, as the
        // first child now carries data, and the running list query is left alone.
        if (parent->childCount() == 1) expandItem(parent);
    } else {
        addTopLevelItem(node);
    }
    if (parent && !hasRecord(parent)) return node;
    const TreeLevelSource& s = sources[1];
    if (s.KeyKind.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
        node->addChild(new QTreeWidgetItem(QStringList{kTemp}));
    if (!s.SqlHead.isEmpty() && !DataBaseName.isEmpty() &&
        s.KeyKind.compare(QLatin1String("A"), Qt::CaseInsensitive) != 0) {
        TQuery& q = queries->count;
        q.Close();
        q.SetDatabaseName(DataBaseName);
        QVariant bound;
        // Without a key kind the count is the head alone.
        q.SetSQL(s.KeyKind.isEmpty() ? s.SqlHead : statement(s, id, &bound));
        if (bound.isValid()) q.ParamByName(QStringLiteral("NODE_ID"))->SetValue(bound);
        q.Open();
        // The first field of the first row is the count; no row, or 0, leaves the node without a
        // placeholder and so without a "+".
        if (!q.IsEmpty() && MoneyTextToFloat(q.Fields(0)->AsString()) > 0)
            node->addChild(new QTreeWidgetItem(QStringList{kTemp}));
        q.Close();
    }
    return node;
}

void TXBTreeView::onExpanded(QTreeWidgetItem* node) {
    const bool pending =
        node && node->childCount() > 0 && !hasRecord(node->child(0)) && node->child(0)->text(0) == kTemp;
    // The handler is asked only while the placeholder is there, and before slot 0 is read, so it
    // can still choose the statements for this node.
    if (OnExpanding && pending) {
        bool allow = true;
        OnExpanding(node, allow);
        if (!allow) {
            // The signal comes after the node has opened, so a refusal has to close it again. The
            // placeholder stays, and the next opening asks once more.
            collapseItem(node);
            return;
        }
    }
    expandTreeNode(node);
    setImage(node, 1);
}

void TXBTreeView::expandTreeNode(QTreeWidgetItem* node) {
    if (node) {
        // Anything but a lone placeholder means the level is already loaded, and reopening must
        // not add the rows again.
        if (node->childCount() != 1 || hasRecord(node->child(0)) || node->child(0)->text(0) != kTemp) return;
        // takeChild hands over ownership, so the item must be deleted here.
        delete node->takeChild(0);
    }
    const TreeLevelSource& s = sources[0];
    // A head of "A" is reserved: it loads nothing.
    if (s.SqlHead.isEmpty() || s.SqlHead == QLatin1String("A")) return;
    if (!s.KeyKind.isEmpty() && !hasRecord(node)) {
        ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("节点空"));
        return;
    }
    if (DataBaseName.isEmpty()) return;
    TQuery& q = queries->list;
    q.Close();
    q.SetDatabaseName(DataBaseName);
    QVariant bound;
    q.SetSQL(statement(s, node ? GetTreeNodeID(node) : QString(), &bound));
    if (bound.isValid()) q.ParamByName(QStringLiteral("NODE_ID"))->SetValue(bound);
    q.Open();
    const int pad = s.PadWidth.toInt();
    for (q.First(); !q.Eof(); q.Next()) {
        // Field 0 is the code and field 1 the name; a statement with one column gives an empty
        // name. Padding and suffix change only the shown text, not the stored name.
        const QString id = q.Fields(0)->AsString();
        const QString name = q.FieldCount() > 1 ? q.Fields(1)->AsString() : QString();
        QString text = name;
        if (pad != 0) PadWithZeros(name, pad, text);
        text += s.TextSuffix;
        QTreeWidgetItem* child = addNode(node, id, name, text);
        if (node) setImage(node, 0);
        // A placeholder counts as a child here, so a node that can be opened gets image 0 and a
        // leaf gets 2. The parent's image 0 is replaced by 1 when control returns to onExpanded.
        setImage(child, child->childCount() == 0 ? 2 : 0);
    }
    q.Close();
}

QTreeWidgetItem* TXBTreeView::InsertTreeNode(QTreeWidgetItem* parent, const QString& name,
                                             const QString& id) {
    QTreeWidgetItem* node = addNode(parent, id, name, name);
    if (parent) setImage(parent, 0);
    setImage(node, node->childCount() == 0 ? 2 : 0);
    return node;
}

bool TXBTreeView::DeleteTreeNode(QTreeWidgetItem* node, bool force) {
    if (!node) return false;
    // A placeholder counts too, so a node that was never opened is also refused without force.
    if (node->childCount() > 0 && !force) {
        ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("请先删除该节点的子节点"));
        return false;
    }
    // Children go through this method rather than with their parent's destructor, so each one with
    // data lowers the count: a node with two loaded leaves takes off 3.
    while (node->childCount() > 0)
        DeleteTreeNode(node->child(0), force);
    if (node == root) root = nullptr;
    if (hasRecord(node)) --records;
    delete node;
    if (QTreeWidgetItem* current = currentItem()) setImage(current, current->childCount() == 0 ? 2 : 0);
    return true;
}

// Visits the node before its children; f must not delete the node, as its children are read
// afterwards.
void TXBTreeView::forEachNode(QTreeWidgetItem* node, const std::function<void(QTreeWidgetItem*)>& f) {
    f(node);
    for (int i = 0; i < node->childCount(); ++i)
        forEachNode(node->child(i), f);
}

// Changes the shown text of every loaded node with this code; the stored name stays, and
// SetTreeNodeName does the reverse.
void TXBTreeView::RenameTreeNodeByID(const QString& id, const QString& text) {
    for (int i = 0; i < topLevelItemCount(); ++i)
        forEachNode(topLevelItem(i), [&](QTreeWidgetItem* n) {
            if (hasRecord(n) && n->data(0, kIdRole).toString() == id) n->setText(0, text);
        });
}

void TXBTreeView::SetTreeNodeName(QTreeWidgetItem* node, const QString& name) {
    if (hasRecord(node)) node->setData(0, kNameRole, name);
}

QString TXBTreeView::GetTreeNodeID(const QTreeWidgetItem* node) const {
    return hasRecord(node) ? node->data(0, kIdRole).toString() : QString();
}

QString TXBTreeView::GetTreeNodeName(const QTreeWidgetItem* node) const {
    return hasRecord(node) ? node->data(0, kNameRole).toString() : QString();
}

bool TXBTreeView::ClearTree() {
    // Clearing changes the current item, which would call OnChange while the nodes are going away.
    // The former blocking state is put back, so a caller's own block survives.
    const bool blocked = blockSignals(true);
    clear();
    blockSignals(blocked);
    // clear() has deleted the items, so the root pointer would dangle.
    root = nullptr;
    records = 0;
    return true;
}
