#pragma once
// The editor of a code tree (regions here; departments, product and part types follow it): the
// tree on the left, loaded a level at a time, and the row of the selected node on the right. Add
// makes a child of the selected node (its code numbered after its siblings', at most four
// levels), edit and delete act on the selected node's row, print lists the outline. A list
// window opened by the main window and freed when it closes.
#include "frame/base/XBDForm.h"
#include "records/CodeTree.h"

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
    TXBDBEdit* OrderEdit;
    TXBDBEdit* NameEdit;
    TXBDBEdit* NoteEdit;
    // The selected node and its code (the root code for the root and when none is selected).
    QTreeWidgetItem* CurrentNode() const { return currentNode; }
    const QString& CurrentCode() const { return currentCode; }

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_deleteClick(QObject* Sender) override;
    void button_saveClick(QObject* Sender) override;
    void button_printClick(QObject* Sender);

protected:
    void FormShow() override;
    bool event(QEvent* e) override;

private:
    void OpenCurrentRegion();
    void setInsertDefaults();
    void treeExpanding(QTreeWidgetItem* node);
    void treeChange(QTreeWidgetItem* node);
    void renumberEditedOrder();

    const TCodeTreeKind& kind;
    QTreeWidgetItem* currentNode = nullptr;
    QString currentCode;
    TOutlineDataSet* printBuffer;
};
