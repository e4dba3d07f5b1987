/*
 * Writes test rows straight into the database and works code trees and grids the way an operator
 * sees them. The row helpers paste their values into the SQL text between quotes, so a value must
 * not contain a single quote. To select a node, the tree is opened until the code appears, the
 * node is scrolled into view and then clicked with the mouse.
 */
#include "tests/staff/StaffTestSupport.h"

#include "controls/XBTreeView.h"
#include "platform/grid/DBGridEh.h"

#include <QTest>
#include <QTreeWidgetItemIterator>

// The key and name columns come from the table name: BOM_ENDPRODUCT_TYPE_TABLE loses BOM_ and
// _TABLE, which leaves ENDPRODUCT_TYPE_ID and ENDPRODUCT_TYPE_NAME.
void StaffTest::node(const QString& table, const QString& code, const QString& parent, const QString& name,
                     int order, const QString& extraColumn, const QString& extraValue) {
    const QString column = QString(table)
                               .remove(QStringLiteral("_TABLE"))
                               .remove(QStringLiteral("BOM_"))
                               .remove(QStringLiteral("XB_"))
                               .remove(QStringLiteral("SYS_"));
    const QString id =
        table == QLatin1String("SYS_COMPANY_TABLE") ? QStringLiteral("COMPANY_ID") : column + "_ID";
    const QString nameColumn =
        table == QLatin1String("SYS_COMPANY_TABLE") ? QStringLiteral("COMPANY_NAME") : column + "_NAME";
    // dept() passes its phone column even without a phone, so an empty value must drop the column
    // as well, or the two lists would differ in length.
    const bool extra = !extraColumn.isEmpty() && !extraValue.isEmpty();
    t.exec(QStringLiteral("INSERT INTO %1 (%2, PRIOR_ID, %3, ORDER_ID%4) VALUES ('%5', '%6', '%7', %8%9)")
               .arg(table, id, nameColumn, extra ? ", " + extraColumn : QString(), code, parent, name)
               .arg(order)
               .arg(extra ? ", '" + extraValue + "'" : QString()));
}

void StaffTest::employee(const QString& recordId, const QString& company, const QString& number,
                         const QString& name) {
    t.exec(QStringLiteral("INSERT INTO XB_EMPLOYEE_TABLE (EMPLOYEE_RECORD_ID, COMPANY_ID, EMPLOYEE_ID, "
                          "EMPLOYEE_NAME) VALUES ('%1', '%2', '%3', '%4')")
               .arg(recordId, company, number, name));
}

int StaffTest::count(const QString& table, const QString& where) {
    return t.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
}

QTreeWidgetItem* findNode(TXBTreeView& tree, const QString& code) {
    if (tree.Root() && tree.GetTreeNodeID(tree.Root()) == code) return tree.Root();
    // Each round searches the loaded nodes and then opens the closed ones, so the next round sees
    // one level more. Nodes are collected first because opening them changes the tree under the
    // iterator. The opened nodes stay open.
    for (int round = 0; round < 6; ++round) {
        QList<QTreeWidgetItem*> closed;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            if ((*it)->text(0) != QLatin1String("temp") && tree.GetTreeNodeID(*it) == code) return *it;
            if ((*it)->childCount() > 0 && !(*it)->isExpanded()) closed << *it;
        }
        if (closed.isEmpty()) return nullptr;
        for (QTreeWidgetItem* n : closed)
            tree.expandItem(n);
    }
    return nullptr;
}

void clickNode(TXBTreeView& tree, QTreeWidgetItem* node) {
    // A node outside the visible part would give a point that the viewport cannot hit.
    tree.scrollToItem(node);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
}

void selectNode(TXBTreeView& tree, const QString& code) {
    QTreeWidgetItem* n = findNode(tree, code);
    // A failed ASSERT leaves this function but not the calling test, which goes on with the old
    // selection.
    ASSERT_NE(n, nullptr) << code.toStdString();
    clickNode(tree, n);
    ASSERT_EQ(tree.currentItem(), n) << code.toStdString();
}

QStringList childTexts(QTreeWidgetItem* node) {
    QStringList out;
    for (int i = 0; node && i < node->childCount(); ++i)
        out << node->child(i)->text(0);
    return out;
}

QStringList shownTitles(const TDBGridEh& grid) {
    QStringList out;
    for (int i = 0; i < grid.ColumnCount(); ++i)
        if (grid.Columns(i)->Visible()) out << grid.Columns(i)->Title();
    return out;
}
