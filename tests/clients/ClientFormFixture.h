/*
 * Prepares a database with rights, regions, clients and a field dictionary, opens the client
 * window over it and drives its region tree with the mouse. The constructor grants the rights and
 * sets the globals, the insert helpers put in the rows, and open() comes last because the window
 * reads them as it opens. Rows inserted later show only when the query is opened again. The window
 * is shared through form; a test that wants a second one closes and deletes the first, since
 * open() overwrites the pointer.
 */
#pragma once
// The client browse window over a fresh database, for the tests of its own folder and of the
// folders whose windows its buttons open.
#include "clients/ClientForm.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "tests/support/ScriptTest.h"
#include "tests/support/WidgetEvents.h"

#include <QPointer>
#include <QTest>
#include <QTreeWidgetItemIterator>

class ClientFormTest : public ClientScriptTest {
protected:
    ClientFormTest() {
        grant("客户资料录入编辑");
        grant("客户区域录入编辑");
        IsSystemUser = true;
        TruckTitle = QStringLiteral("售后投诉");
        DemandTitle = QStringLiteral("售后回访");
    }
    // A test may already have deleted the window: the QPointer is null then, and deleting null
    // does nothing.
    ~ClientFormTest() override {
        if (form) form->close();
        delete form;
    }

    void regions() {
        t.exec("INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, "
               "ORDER_ID) VALUES "
               "('001','G001','北京',1),('001001','001','海淀',1),('002','G001','上海',2)");
    }
    // The telephone text goes into both columns, in CLIENT_PHONE_NEW with a space in front: "1111"
    // is stored as "1111" and " 1111". An empty phone leaves both NULL.
    void client(const QString& id, const QString& number, const QString& name, const QString& region,
                const QString& status = "未审核", const QString& phone = {}, int serverNumber = 0) {
        t.db().Execute(
            "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, "
            "STATUS, CLIENT_PHONE, CLIENT_PHONE_NEW, SERVER_NUMBER) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {id, number, name, region, status, phone.isEmpty() ? QVariant() : QVariant(phone),
             phone.isEmpty() ? QVariant() : QVariant(" " + phone), serverNumber});
    }
    // A dictionary with one sort key, so that no sort question comes.
    void plainDictionary() {
        t.exec("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_WIDTH, "
               "FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES "
               "('CLIENT_ID','客户编号','String',20,13,'T','是',1),"
               "('CLIENT_NAME','客户名称','String',50,30,'T','否',2),"
               "('CLIENT_PHONE','联系电话','String',60,20,'T','否',3),"
               "('DATE_FIELD1','生日','Date',0,10,'D','否',4),"
               "('SERVER_NUMBER','服务次数','Integer',0,8,'T','否',5)");
    }
    TClientForm& open() {
        form = new TClientForm;
        showActive(form);
        return *form;
    }
    TXBTreeView& tree() { return *form->XBTreeView; }
    QTreeWidgetItem* node(const QString& code) {
        for (QTreeWidgetItemIterator it(&tree()); *it; ++it)
            if (tree().GetTreeNodeID(*it) == code) return *it;
        return nullptr;
    }
    // Nodes load their children when expanded, so the ancestors are opened from the top, three
    // digits at a time: for "001001001" first "001", then "001001", and only then is the node
    // looked up and clicked.
    void select(const QString& code) {
        QTreeWidgetItem* item = code == "G001" ? tree().Root() : nullptr;
        if (!item) {
            for (int n = 3; n < code.size(); n += 3)
                tree().expandItem(node(code.left(n)));
            item = node(code);
        }
        ASSERT_NE(item, nullptr);
        tree().scrollToItem(item);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(item).center());
    }
    // Walks the window's own query and goes back to the record it stood on, so the current client
    // stays the same. A closed query gives an empty list.
    QStringList listed() {
        QStringList ids;
        TXBQuery* q = form->Query;
        if (!q->Active()) return ids;
        const int at = q->RecNo();
        for (q->First(); !q->Eof(); q->Next())
            ids << q->FieldByName("CLIENT_ID")->AsString();
        q->SetRecNo(at);
        return ids;
    }
    // The tables of later subsystems that a client's delete looks into.
    void dependentTables() {
        for (const char* table :
             {"XB_CLIENT_DEMAND_TABLE", "XB_CLIENT_ADJUNCT_TABLE", "XB_CLIENT_AWAKE_TABLE"})
            t.exec(
                QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (ROW_ID INTEGER, CLIENT_RECORD_ID VARCHAR(16))")
                    .arg(table));
    }
    int rows(const QString& table, const QString& client) {
        return t.value("SELECT COUNT(*) FROM " + table + " WHERE CLIENT_RECORD_ID = ?", {client}).toInt();
    }

    QPointer<TClientForm> form;
};
