#pragma once
// A list window whose records are filed under a code tree (clients under regions, employees under
// departments), laid out as TTreeListLayout: selecting a node lists its records (those of the
// nodes below it included), a find narrows the list, and the sort order is asked at the first list
// and after every find. Columns, captions, find fields and sort choices come from the entity's
// field dictionary (QyFieldName), which the administrator's field designer changes.
//
// The descendant declares its query's fields, builds its descriptors, installs the tree's level
// statements and answers the node's condition; the statement, the order and the find are the
// window's. A list window opened by the main window and freed when it closes.
#include "base/XBDForm.h"
#include "controls/FindCondition.h"
#include "records/TreeListLayout.h"

#include <QStringList>

class QTreeWidgetItem;
class TFindFormDialog;

struct TTreeListSpec {
    QString DictionaryTable; // "SYS_CLIENT_FIELD_TABLE"
    QString Select;          // the statement before its condition: "SELECT * FROM XB_CLIENT_TABLE "
    QString ConditionJoin = QStringLiteral(" WHERE "); // " AND " after a statement with a condition
    QString DefaultOrder;                              // the order when none was chosen
    QStringList ShownFields;                           // fields shown whatever the descriptors say
    QString RootCaption;                               // the tree's root
    QString FindCaption;                               // the find dialog's caption
    QString FindTable;                                 // the find dialog's all-data table
    int ConditionWidth = 0;                            // the condition line's; 0: its panel's less 10
};

class TTreeListForm : public TXBDForm {
    Q_OBJECT
public:
    // Stores the user's column layout.
    ~TTreeListForm() override;

    // A condition over the entity's columns applied to every list, its values bound; set by the
    // find (and by a caller before the window is shown).
    TFindCondition FindCondition;
    // The condition line's text.
    QString FindText = QStringLiteral("查找条件：");
    // The sort choices: captions and what they order by.
    QStringList SortCaptions;
    QStringList SortColumns;

    // The dictionary, rows in FIELD_ORDER order.
    TXBQuery* QyFieldName;
    TXBTreeView* XBTreeView;
    TXB3DLabel* XB3DLabel1;
    TXBNDBGrid* DBGrid1;
    TFindFormDialog* FindFormDialog;
    QFrame* PanelShow;
    QFrame* Panel6;

    // The selected node and its code (the root code "G001" for the root and when none is selected).
    QTreeWidgetItem* CurrentNode() const { return currentNode; }
    const QString& CurrentCode() const { return currentCode; }
    const QString& CurrentName() const { return currentName; }

    // Lists the records of the selected node again when it is not the one listed (or after a find).
    void OpenListQuery();
    void button_findClick(QObject* Sender);

protected:
    TTreeListForm(QWidget* owner, const TTreeListSpec& listKind);
    const TTreeListLayout& List() const { return list; }

    // The condition of the selected node's records; empty for the root.
    virtual TFindCondition NodeCondition() = 0;
    // Sets the tree's statements before `node` opens.
    virtual void SetTreeLevelSources(QTreeWidgetItem* node) = 0;
    // Orders the query's fields and builds the descriptors, sort choices and captions from the
    // dictionary (at creation, and after a field set-up).
    virtual void ArrangeListFields() = 0;
    // Just before a list opens (lookup datasets).
    virtual void BeforeListOpen() {}
    // Opens the dictionary, running `seed` (which writes the default rows, true when it did) when
    // it is empty, and arranges the fields.
    void LoadDictionary(const std::function<bool()>& seed);
    // Runs the designer (or any window that changes the dictionary) when it reports a change:
    // every user's saved layout of the grid goes, and the list is built again from the dictionary.
    void ApplyFieldChanges();
    // The first showing: the base window's, then ListShowing, then the tree's root is loaded and
    // selected and the list opens.
    void FormShow() override;
    // What the descendant sets up at the first showing before the list opens.
    virtual void ListShowing() {}
    void resizeEvent(QResizeEvent* e) override;

private:
    void treeChange(QTreeWidgetItem* node);

    TTreeListSpec listKind;
    TTreeListLayout list;
    QTreeWidgetItem* currentNode = nullptr;
    QString currentCode;
    QString currentName;
    QString listedCode;
    bool loading = true;
};
