#pragma once
// What the tests of the department, type and catalogue windows share: the client windows' test
// fixture (fresh database, logged-on user, fixed day, answered message boxes and scripted modal
// windows), rows of the trees and catalogues, and driving a code tree as the operator does.
#include "tests/support/ScriptTest.h"

#include <QString>

class QTreeWidgetItem;
class TDBGridEh;
class TXBTreeView;

class StaffTest : public ClientScriptTest {
protected:
    // A row of a code tree: SYS_COMPANY_TABLE, BOM_ENDPRODUCT_TYPE_TABLE or XB_ADJUNCT_TYPE_TABLE.
    void node(const QString& table, const QString& code, const QString& parent, const QString& name,
              int order, const QString& extraColumn = {}, const QString& extraValue = {});
    void dept(const QString& code, const QString& parent, const QString& name, int order,
              const QString& phone = {}) {
        node(QStringLiteral("SYS_COMPANY_TABLE"), code, parent, name, order, QStringLiteral("COMPANY_PHONE"),
             phone);
    }
    void employee(const QString& recordId, const QString& company, const QString& number,
                  const QString& name);
    // How many rows of the table meet the condition (SQLite).
    int count(const QString& table, const QString& where = QStringLiteral("1"));
};

// The loaded node with that code, opening nodes level by level until it appears (the root for
// the tree's root code); null when it is not in the tree.
QTreeWidgetItem* findNode(TXBTreeView& tree, const QString& code);
// Clicks the node, as the operator does, so that the selection change reaches the window.
void clickNode(TXBTreeView& tree, QTreeWidgetItem* node);
// Finds the node and clicks it; a failed test when it is not there.
void selectNode(TXBTreeView& tree, const QString& code);
// The captions of the node's children.
QStringList childTexts(QTreeWidgetItem* node);
// The titles of the grid's shown columns, in their order.
QStringList shownTitles(const TDBGridEh& grid);
