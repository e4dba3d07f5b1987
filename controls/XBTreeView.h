#pragma once
// A tree view over a code tree (regions, departments, product and part types), loaded one level
// at a time when the operator opens a node. The window says, in its expanding handler, which
// statement lists the children of the node being opened (slot 0) and which one counts a node's
// children (slot 1); a node shows "+" only when there is something to open (a dummy child "temp"
// stands in until the children are loaded).
#include <QColor>
#include <QIcon>
#include <QTreeWidget>
#include <functional>
#include <memory>

class QPainter;
class QStyleOptionViewItem;

struct TreeLevelSource {
    QString SqlHead;
    QString SqlTail;
    QString
        KeyKind; // "" no code; "C" code as text; "A" (slot 1) every node has children; else code as number
    QString TextSuffix;
    QString PadWidth = QStringLiteral("0");
};

class TXBTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TXBTreeView(QWidget* parent = nullptr);
    ~TXBTreeView() override;

    QString RootID, RootName;
    QString DataBaseName;
    QColor SelectColor;
    bool SetColor = false;
    // Node images by index: 0 closed node with children, 1 opened node, 2 node without children.
    QList<QIcon> Images;
    // The style's closed and open folders and a file, in that order.
    static QList<QIcon> FolderImages();

    // The window's handlers, called from the tree's own.
    std::function<void(QTreeWidgetItem* node, bool& allowExpansion)> OnExpanding;
    std::function<void(QTreeWidgetItem* node)> OnChange;
    std::function<void(QTreeWidgetItem* node, QStyleOptionViewItem& option)> OnCustomDrawItem;

    void HookTreeEvents();
    void SetTreeLevelSource(int slot, const QString& sqlHead, const QString& sqlTail, const QString& keyKind,
                            const QString& textSuffix, int padWidth);
    const TreeLevelSource& LevelSource(int slot) const { return sources[slot == 1 ? 1 : 0]; }
    void LoadTreeRoot();
    // Adds a node carrying (id, name); returns null when the tree holds no node data.
    QTreeWidgetItem* AddTreeNode(QTreeWidgetItem* parent, const QString& id, const QString& name,
                                 const QString& text);
    QTreeWidgetItem* InsertTreeNode(QTreeWidgetItem* parent, const QString& name, const QString& id);
    bool DeleteTreeNode(QTreeWidgetItem* node, bool force);
    void RenameTreeNodeByID(const QString& id, const QString& text);
    void SetTreeNodeName(QTreeWidgetItem* node, const QString& name);
    QString GetTreeNodeID(const QTreeWidgetItem* node) const;
    QString GetTreeNodeName(const QTreeWidgetItem* node) const;
    bool ClearTree();
    // 0 for the root; the number of ancestors otherwise.
    static int NodeLevel(const QTreeWidgetItem* node);
    static int ImageIndex(const QTreeWidgetItem* node);
    // Gives the node image `index` of Images (the windows' collapsing handlers use 0).
    void SetNodeImage(QTreeWidgetItem* node, int index) { setImage(node, index); }
    QTreeWidgetItem* Root() const { return root; }

private:
    // Adds a node with its data (AddTreeNode once the data exists).
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& id, const QString& name,
                             const QString& text);
    void expandTreeNode(QTreeWidgetItem* node);
    void onExpanded(QTreeWidgetItem* node);
    void setImage(QTreeWidgetItem* node, int index);
    bool hasRecord(const QTreeWidgetItem* node) const;
    QString statement(const TreeLevelSource& s, const QString& id, QVariant* bound) const;
    void forEachNode(QTreeWidgetItem* node, const std::function<void(QTreeWidgetItem*)>& f);

    TreeLevelSource sources[2];
    QTreeWidgetItem* root = nullptr;
    int records = 0; // nodes carrying data
    bool hooked = false;
    struct Queries;
    std::unique_ptr<Queries> queries;
};
