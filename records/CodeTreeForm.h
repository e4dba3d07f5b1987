#pragma once
// The editor of a code tree (regions, departments, product types and part types): the tree on
// the left, loaded a level at a time, and the row of the selected node on the right. Add makes a
// child of the selected node (its code numbered after its siblings' or taken from the time, at
// most four levels), edit and delete act on the selected node's row, print lists the outline. A
// list window opened by the main window and freed when it closes.
//
// A tree with a real root (the company above its departments) shows the root's row in a panel of
// its own while the root is selected; edit on the root edits that row, or appends it when there
// is none yet.
#include "base/XBDForm.h"
#include "records/CodeTree.h"

#include <QHash>

class QFrame;
class QStackedWidget;
class QTreeWidgetItem;
class TOutlineDataSet;
class TXBDBEdit;
class TXBTreeView;

class TCodeTreeForm : public TXBDForm {
    Q_OBJECT
public:
    TCodeTreeForm(const TCodeTreeKind& kind, QWidget* owner = nullptr);
    ~TCodeTreeForm() override;

    const TCodeTreeKind& Kind() const { return kind; }
    TXBTreeView* XBTreeView;
    // The node panel and, for a real root, the root's panel; one of them is in front.
    QStackedWidget* Panels;
    QFrame* NodePanel;
    QFrame* RootPanel = nullptr;
    // The node panel's boxes of ORDER_ID, the name and NOTE.
    TXBDBEdit* OrderEdit;
    TXBDBEdit* NameEdit;
    TXBDBEdit* NoteEdit;
    // The root panel's name box (real roots only).
    TXBDBEdit* RootNameEdit = nullptr;
    // A box of the node panel, or with `root` of the root panel, by its column; null when none.
    TXBDBEdit* Box(const QString& column, bool root = false) const;
    // The selected node and its code (the root code for the root and when none is selected).
    QTreeWidgetItem* CurrentNode() const { return currentNode; }
    const QString& CurrentCode() const { return currentCode; }
    // Set by edit on a real root, cleared by add and by edit on another node.
    bool RootMode() const { return rootMode; }

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_deleteClick(QObject* Sender) override;
    void button_saveClick(QObject* Sender) override;
    void button_printClick(QObject* Sender);

protected:
    void FormShow() override;

private:
    void OpenCurrentNode();
    void setInsertDefaults();
    void treeChange(QTreeWidgetItem* node);
    void renumberEditedOrder();
    // Brings the root's panel to the front while the root is selected, else the node panel.
    void showSelectedPanel();
    void showPanel(bool root);
    QFrame* makePanel(const QString& caption, const QList<TCodeTreeBox>& boxes,
                      QHash<QString, TXBDBEdit*>& made);

    const TCodeTreeKind& kind;
    QTreeWidgetItem* currentNode = nullptr;
    QString currentCode;
    bool rootMode = false;
    QHash<QString, TXBDBEdit*> nodeBoxes;
    QHash<QString, TXBDBEdit*> rootBoxes;
    TOutlineDataSet* printBuffer;
};
