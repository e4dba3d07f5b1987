#pragma once
// A modal window that picks one node of a code tree (regions, departments, product types, part
// types): a lazily loaded tree of the table's rows, ordered by ORDER_ID. The caller creates it
// once, shows it as often as it needs and frees it with itself; the tree keeps its branches and
// selection between showings until the caller clears it (XBTreeView->ClearTree()). On OK,
// SelectID and SelectName hold the chosen node's code and name.
//
// OK (and Escape, as OK is also the cancel button) refuses an empty selection, and the root unless
// the source allows it, with the tree's node message; a double click in the tree does the same
// as OK.
#include "platform/ui/Form.h"

class QPushButton;
class QTreeWidgetItem;
class TXBTreeView;

// The table and texts of one code tree. Codes and names come from `Table`; children are the rows
// whose PRIOR_ID is the node's code, in ORDER_ID order; the root's code is "G001" unless a
// descendant says otherwise.
struct TCodeTreeSource {
    QString Table;
    QString IdColumn;
    QString NameColumn;
    QString RootCaption;
    QString WindowCaption;
    QString NodeMessage; // shown when OK finds no node (or only the root)
    // Nodes above this level count their children for "+"; 0: every level does.
    int Levels = 4;
    bool RootSelectable = false;
    // Shown in the middle of the screen, whoever opens or owns it.
    bool ScreenCentred = false;
};

// Sets the tree's two statements before `node` opens: the rows whose PRIOR_ID is the node's code
// (bound) followed by `order`, and for a node above level `markLevels` (0: any node) the count
// that decides whether each child shows "+". Nodes at that level list their children unmarked.
void SetCodeTreeChildSources(TXBTreeView& tree, const QString& table, const QString& idColumn,
                             const QString& nameColumn, int markLevels, const QTreeWidgetItem* node,
                             const QString& order = QStringLiteral(" ORDER BY ORDER_ID"));

class TCodeTreePickForm : public ui::TForm {
    Q_OBJECT
public:
    TCodeTreePickForm(const TCodeTreeSource& source, QWidget* owner = nullptr);
    ~TCodeTreePickForm() override;

    QPushButton* Button_ok;
    QPushButton* Button_Close;
    TXBTreeView* XBTreeView;

    // The selected node's code and name ("G001" and the root caption at first).
    QString SelectID;
    QString SelectName;
    QString OrderText = QStringLiteral(" ORDER BY ORDER_ID");

    // Loads the root when the tree is empty and selects it; a tree that holds nodes stays as it
    // was left. Showing runs it.
    virtual void PrepareTreePicker();
    // The level of the selected node (0 for the root and when nothing is selected).
    int SelectedLevel() const;
    const TCodeTreeSource& Source() const { return source; }

protected:
    void showEvent(QShowEvent* e) override;
    // The selection moved to `node` (null: none): the chosen code and name follow it, or are
    // cleared.
    virtual void SelectionChanged(QTreeWidgetItem* node);
    // Fixes the window's size and places the tree (filling the window's width and its top
    // `treeHeight` pixels) and the two buttons, 75 pixels wide.
    void LayOut(int width, int height, int treeHeight, int okLeft, int closeLeft, int buttonTop,
                int buttonHeight);

private:
    void okClick();

    TCodeTreeSource source;
};
