// The client pickers driven offscreen: the cancelled find, adding and confirming a client, the
// clients of a call, a find beside the call's condition, auditing, the read-only list of a call.
#include "base/XBFormActions.h"
#include "clients/ClientFieldLayout.h"
#include "clients/ClientOpeners.h"
#include "clients/EditClientForm.h"
#include "clients/SelecShowClientForm.h"
#include "clients/SelectClientFileForm.h"
#include "clients/SelectClientForm.h"
#include "clients/SelectClientRegionForm.h"
#include "controls/EditButton.h"
#include "controls/SelectClientPhoneForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBComboBox.h"
#include "controls/XBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBEdit.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/XBQuery.h"
#include "records/SetStatusForm.h"
#include "tests/support/ScriptTest.h"
#include "tests/support/WidgetEvents.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// Owns what the pickers borrow: the field dictionary, the region rows and the region window.
// Pickers are made and destroyed inside the test bodies, so these members outlive them. The
// dialogs are modal, so the script or handler that works a dialog has to be queued before the key
// or click that opens it, and for nested dialogs this happens inside the handler of the outer one.
class ClientPickerTest : public ClientScriptTest {
protected:
    ClientPickerTest() {
        grant("客户资料录入编辑");
        t.exec("INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, "
               "ORDER_ID) VALUES "
               "('001','G001','北京',1),('002','G001','上海',2);"
               "INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_WIDTH, "
               "FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES "
               "('CLIENT_ID','客户编号','String',20,13,'T','是',1),('CLIENT_NAME','客户名称','String',50,30,'"
               "T','否',2),"
               "('CLIENT_PHONE','联系电话','String',60,20,'T','否',3)");
        // Both queries are opened after the inserts above, so that they see the rows. A test that
        // changes the dictionary later has to close and reopen it.
        dictionary.SetSQL("SELECT  *  FROM  SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER");
        dictionary.Open();
        regionRows.SetSQL("SELECT  *  FROM  XB_CLIENT_REGION_TABLE");
        regionRows.Open();
    }
    // CLIENT_PHONE_NEW gets a leading blank, so that the first number has a blank before it like
    // the others, as the patterns of phoneCondition() require: "111" is stored as " 111" and
    // matches "% 111".
    void client(const QString& id, const QString& number, const QString& name, const QString& phone,
                const QString& status = "未审核") {
        t.db().Execute(
            "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, "
            "STATUS, CLIENT_PHONE, CLIENT_PHONE_NEW) VALUES (?, ?, ?, '001', ?, ?, ?)",
            {id, number, name, status, phone, " " + phone});
    }
    // Must run before the picker is shown. The picker gets pointers to the fixture's members, not
    // copies.
    template <class Picker> void prepare(Picker& p) {
        p.RegionPicker = &regions;
        p.FieldQuery = &dictionary;
        p.RegionLookup = &regionRows;
    }
    // What the call windows give: the call's client or a whole-word match of the number.
    // With `alias` the columns are named as the dispatch order list names them.
    TFindCondition phoneCondition(const QString& client, const QString& number, const QString& alias = "A.") {
        // arg() fills in the alias at all three places. The LIKE wildcards are in the bound
        // values, out of its reach. One pattern finds the number between two blanks, the other at
        // the end of the text, so 0571888 is found in " 13900001111 0571888" but not in "
        // 05718889".
        return {
            QString(
                "(%1CLIENT_RECORD_ID = :FIND1 OR %1CLIENT_PHONE_NEW LIKE :FIND2 OR %1CLIENT_PHONE_NEW LIKE "
                ":FIND3)")
                .arg(alias),
            {client, "% " + number + " %", "% " + number},
            {}};
    }
    // Leaves the query past its last row, so a caller that needs a current client afterwards has
    // to call First() again.
    QStringList listed(TXBQuery* q) {
        QStringList ids;
        for (q->First(); !q->Eof(); q->Next())
            ids << q->FieldByName("CLIENT_ID")->AsString();
        return ids;
    }
    // Queues the answer to the find dialog that a picker without a call's condition opens when it
    // is shown. One call serves one showing.
    static void findAllData() {
        pushScript([](ui::TForm* f) {
            clickNamed(f, "AllDataButton");
            return -1;
        });
    }

    TQuery dictionary;
    TQuery regionRows;
    TSelectClientRegionForm regions;
};

// C1 is in the table, so the empty list comes from the cancelled find and not from missing data.
TEST_F(ClientPickerTest, ACancelledFindShowsNoClientsButOneCanBeAddedAndTaken) {
    client("250101000001", "C1", "甲", "111");
    TSelectClientForm picker;
    prepare(picker);
    pushScript([](ui::TForm* f) { // the find dialog, cancelled
        clickNamed(f, "CloseButton");
        return -1;
    });
    int result = 0;
    onNextModal<TSelectClientForm>([&](TSelectClientForm& p) {
        EXPECT_EQ(p.windowTitle(), "客户选择和录入编辑窗口");
        EXPECT_EQ(p.Label24->Caption(), "不显示客户资料");
        EXPECT_TRUE(p.Query->IsEmpty());
        // F3 and F6 need a current client. Without one they answer with a message and the picker
        // stays open.
        pressKey(&p, Qt::Key_F3);
        EXPECT_EQ(messages().last(), "必须选择一个记录");
        pressKey(&p, Qt::Key_F6);
        EXPECT_EQ(messages().last(), "没有客户资料");
        pushScript([&](ui::TForm*) { // the new client's region, asked while the edit window opens
            // The first child is the region with ORDER_ID 1, which is 001; the last check of the
            // test looks for it in the stored client.
            QTreeWidgetItem* beijing = regions.XBTreeView->Root()->child(0);
            regions.XBTreeView->setCurrentItem(beijing);
            clickButton(regions.Button_ok);
            return -1;
        });
        onNextModal<TEditClientForm>([&](TEditClientForm& w) {
            EXPECT_TRUE(XBIsEditing(p.Query));
            focusTo(w.Fields().Edit("CLIENT_ID"));
            typeText(w.Fields().Edit("CLIENT_ID"), "C9");
            focusTo(w.Fields().Edit("CLIENT_NAME"));
            typeText(w.Fields().Edit("CLIENT_NAME"), "新客户");
            pressKey(&w, Qt::Key_F8);
            // F8 has to store the record. If the query is still editing, the collected messages
            // tell why.
            EXPECT_FALSE(XBIsEditing(p.Query)) << messages().texts().join('|').toStdString();
            clickButton(w.button_close);
        });
        // The key press returns once the edit window has closed, so both answers above had to be
        // queued first, and the new client is already current on the next line.
        pressKey(&p, Qt::Key_F5);
        EXPECT_EQ(p.Query->FieldByName("CLIENT_NAME")->AsString(), "新客户");
        pressKey(&p, Qt::Key_F3);
        result = p.modalResult();
    });
    picker.showModal();
    EXPECT_EQ(result, ui::mrOk);
    EXPECT_EQ(picker.Query->FieldByName("CLIENT_ID")->AsString(), "C9");
    EXPECT_EQ(t.value("SELECT CLIENT_REGION_ID FROM XB_CLIENT_TABLE WHERE CLIENT_ID = 'C9'").toString(),
              "001");
}

// The numbering switch is the one in force when the picker was made, also for a kept picker
// shown again after the switch changed.
TEST_F(ClientPickerTest, TheNumberingSwitchIsReadWhenThePickerIsMade) {
    // Tells whether the picker's query carries a CLIENT_ID among the values for new records, which
    // shows the numbering switch it was made with.
    const auto numbers = [](TSelectClientForm& p) {
        bool found = false;
        for (const TInsertData& d : *p.Query->InsertData)
            found = found || d.FieldName == "CLIENT_ID";
        return found;
    };
    TSelectClientForm kept;
    prepare(kept);
    kept.PhoneCondition = phoneCondition("", "111", "");
    kept.PhoneNumber = "111";
    WriteSetting("客户编号", "是");
    // The list is built on entering the loop, after WriteSetting(), so the second picker is made
    // with the switch on, while `kept` was made before the change.
    for (TSelectClientForm* p : {&kept, new TSelectClientForm}) {
        prepare(*p);
        // With a call's condition set no find dialog comes up, so no script is queued for one.
        p->PhoneCondition = kept.PhoneCondition;
        p->PhoneNumber = "111";
        bool numbered = false;
        onNextModal<TSelectClientForm>([&](TSelectClientForm& shown) {
            // Read while the picker is shown, so that a setting picked up by the showing itself
            // would be noticed.
            numbered = numbers(shown);
            pressKey(&shown, Qt::Key_F12);
        });
        p->showModal();
        EXPECT_EQ(numbered, p != &kept);
        // Only the second picker came from new; `kept` lives on the stack.
        if (p != &kept) delete p;
    }
}

TEST_F(ClientPickerTest, TheClientsOfACallAndAFindBesideThem) {
    // The four clients cover the condition: C1 has the number in second place, C2 has it alone, C3
    // has it only as the start of a longer number, and C4 has another number but is the call's
    // client by record ID. All but C3 are expected.
    client("250101000001", "C1", "甲", "13900001111 0571888");
    client("250101000002", "C2", "乙", "0571888");
    client("250101000003", "C3", "丙", "05718889");
    client("250101000004", "C4", "丁", "222");
    TSelectClientForm picker;
    prepare(picker);
    picker.PhoneCondition = phoneCondition("250101000004", "0571888");
    picker.PhoneNumber = "0571888";
    onNextModal<TSelectClientForm>(
        [&](TSelectClientForm& p) {
            EXPECT_EQ(listed(p.Query), (QStringList{"C1", "C2", "C4"}));
            EXPECT_EQ(p.Label24->Caption(), "查找条件：电话号码 等于 0571888");
            // The condition was handed over with `A.` before its columns; the picker has removed
            // it by the time it is shown.
            EXPECT_FALSE(p.PhoneCondition.Text.contains("A."));
            // A client added meanwhile starts with the calling number.
            onNextModal<TEditClientForm>([&](TEditClientForm& w) {
                EXPECT_EQ(p.Query->FieldByName("CLIENT_PHONE")->AsString(), "0571888");
                // F9 drops the new record, so the list checked further down holds no fifth client.
                pressKey(&w, Qt::Key_F9);
                clickButton(w.button_close);
            });
            pressKey(&p, Qt::Key_F5);
            // A find adds its clients to the call's.
            pushScript([](ui::TForm* f) {
                chooseComboItem(f->findChild<QComboBox*>("ComboBox1"), "客户编号");
                chooseComboItem(f->findChild<QComboBox*>("ComboBox2"), "等于");
                typeText(f->findChild<QLineEdit*>("TextEdit"), "C3");
                // The entered condition has to be taken over with DownButton before SureButton
                // ends the dialog.
                clickNamed(f, "DownButton");
                clickNamed(f, "SureButton");
                return -1;
            });
            pressKey(&p, Qt::Key_F10);
            // C3 comes from the find and the other three still from the call: the two conditions
            // are joined by OR, which the caption shows as 或者.
            EXPECT_EQ(listed(p.Query), (QStringList{"C1", "C2", "C3", "C4"}));
            EXPECT_TRUE(p.Label24->Caption().startsWith("查找条件：电话号码 等于 0571888 或者 \n\r"));
        },
        ui::mrCancel);
    picker.showModal();
}

// The picker's find dialog offers the telephone entry and the value lists, as the browse window's.
TEST_F(ClientPickerTest, TheFindFindsByTelephoneAndOpensTheValueLists) {
    // FIELD_FIND_TYPE decides what the find dialog offers for a field: BS the telephone entry, DT
    // the list of values, whose rows are put into XB_CLIENT_TEXT_FIELD2_TABLE here.
    t.exec("UPDATE SYS_CLIENT_FIELD_TABLE SET FIELD_FIND_TYPE = 'BS' WHERE FIELD_NAME = 'CLIENT_PHONE';"
           "INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_WIDTH, "
           "FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES "
           "('TEXT_FIELD2','客户类别','String',20,10,'DT','否',4);"
           "INSERT INTO XB_CLIENT_TEXT_FIELD2_TABLE (TEXT_FIELD2) VALUES ('批发'),('零售')");
    // Reopened so that the find dialog sees the changed and the added field.
    dictionary.Close();
    dictionary.Open();
    client("250101000001", "C1", "甲", "13900001111 0571888");
    client("250101000002", "C2", "乙", "1111");
    TSelectClientForm picker;
    prepare(picker);
    QStringList listOffered;
    pushScript([&](ui::TForm* f) { // the find dialog at the picker's showing
        chooseComboItem(f->findChild<QComboBox*>("ComboBox1"), "客户类别");
        // Queued before the click that opens the value list. The list is cancelled and nothing is
        // added for this field, so the telephone condition is the only one in the find.
        pushScript([&](ui::TForm* list) {
            listOffered << list->windowTitle();
            return int(ui::mrCancel);
        });
        clickButton(f->findChild<TXBComboEdit*>("DateEdit")->Button());
        chooseComboItem(f->findChild<QComboBox*>("ComboBox1"), "联系电话");
        enterPhoneNext("0571888");
        clickButton(f->findChild<TXBComboEdit*>("DateEdit")->Button());
        clickNamed(f, "DownButton");
        clickNamed(f, "SureButton");
        return -1;
    });
    picker.show(); // its find dialog comes at once
    // show() returns after the find dialog is done, so the rows can be read here without a
    // handler.
    EXPECT_EQ(listed(picker.Query), QStringList{"C1"});
    picker.close();
    EXPECT_EQ(messages().texts(), QStringList{});
    EXPECT_EQ(listOffered.size(), 1);
}

// A change of status writes the verifier and the date. 李四 is then put in directly, so that a
// second write would show: choosing 已审核 again has to leave that name alone.
TEST_F(ClientPickerTest, AuditingWritesTheVerifierOnlyForAnotherStatus) {
    client("250101000001", "C1", "甲", "111");
    TSelectClientForm picker;
    prepare(picker);
    findAllData();
    onNextModal<TSelectClientForm>(
        [&](TSelectClientForm& p) {
            EXPECT_TRUE(p.button_Check->isEnabled());
            onNextModal<TSetStatusForm>([](TSetStatusForm& s) {
                // 已审核 is already selected when the dialog opens, so OK alone changes the status.
                EXPECT_EQ(s.XBComboBox1->currentText(), "已审核");
                clickButton(s.Button_ok);
            });
            clickButton(p.button_Check);
            // Joining with || gives null as soon as one part is null, so the check fails if the
            // name or the date was not written. The table holds one client, so no WHERE is needed.
            EXPECT_EQ(t.value("SELECT STATUS || VERIFY_NAME || VERIFY_DATE FROM XB_CLIENT_TABLE").toString(),
                      "已审核张三" + Today);
            t.exec("UPDATE XB_CLIENT_TABLE SET VERIFY_NAME = '李四'");
            onNextModal<TSetStatusForm>([](TSetStatusForm& s) {
                chooseComboItem(s.XBComboBox1, "已审核");
                clickButton(s.Button_ok);
            });
            clickButton(p.button_Check);
            EXPECT_EQ(t.value("SELECT VERIFY_NAME FROM XB_CLIENT_TABLE").toString(), "李四");
        },
        ui::mrCancel);
    picker.showModal();
}

// One picker is shown twice, first over an empty table and then with a client. Both showings ask
// for a find, so findAllData() is called before each.
TEST_F(ClientPickerTest, DocumentsAndPicturesNeedAClient) {
    TSelectClientForm picker;
    prepare(picker);
    findAllData();
    onNextModal<TSelectClientForm>(
        [&](TSelectClientForm& p) {
            clickButton(p.button_File);
            clickButton(p.button_Picture);
        },
        ui::mrCancel);
    picker.showModal();
    EXPECT_EQ(messages().texts(),
              (QStringList{"没有客户记录,不能有客户电子文档", "没有客户记录,不能客户图片资料"}));
    client("250101000001", "C1", "甲", "111");
    findAllData();
    onNextModal<TSelectClientForm>(
        [&](TSelectClientForm& p) {
            onNextModal<TSelectClientFileForm>(
                [&](TSelectClientFileForm& list) {
                    // The file list works on the picker's own query and so follows its current
                    // client. The button is off while the list is open and on again once it has
                    // closed.
                    EXPECT_EQ(list.MasterQuery, p.Query);
                    EXPECT_FALSE(p.button_File->isEnabled());
                },
                ui::mrCancel);
            clickButton(p.button_File);
            EXPECT_TRUE(p.button_File->isEnabled());
        },
        ui::mrCancel);
    picker.showModal();
}

TEST_F(ClientPickerTest, TheCallsListOnlyShowsAndADoubleClickCloses) {
    client("250101000001", "C1", "甲", "0571888");
    client("250101000002", "C2", "乙", "222");
    TQuery call;
    // A single literal row plays the call. The caption checked below is built from its two
    // columns.
    call.SetSQL("SELECT '0571888' AS PHONE_NUMBER, '2025-03-01 09:30' AS PHONE_DATE_TIME");
    call.Open();
    TSelecShowClientForm list;
    prepare(list);
    list.CallQuery = &call;
    list.PhoneCondition = phoneCondition("", "0571888", "");
    list.PhoneNumber = "0571888";
    onNextModal<TSelecShowClientForm>([&](TSelecShowClientForm& l) {
        EXPECT_EQ(listed(l.Query), QStringList{"C1"});
        EXPECT_EQ(l.Label24->Caption(), "来电号码:0571888  来电时间:2025-03-01 09:30");
        // In TSelectClientForm F5 adds a client, F10 finds and F3 takes the current one. Here the
        // keys must bring no message and must not close the list, and the row count after the
        // showing confirms that no client was added.
        for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F10, Qt::Key_F3})
            pressKey(&l, key);
        EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();
        EXPECT_TRUE(l.isVisible());
        EXPECT_TRUE(l.button_File->isVisibleTo(&l));
        // The client's orders open through the dispatch lists' opener, which this program has not.
        ASSERT_TRUE(l.button_Server->isVisibleTo(&l));
        clickButton(l.button_Server);
        EXPECT_EQ(messages().texts(), QStringList{"该窗口在本程序中不可用"});
        EXPECT_TRUE(l.button_Server->isEnabled());
        // listed() left the query past its last row, so it is put back on a client before the
        // double click.
        l.Query->First();
        l.DBGridDblClick();
        EXPECT_EQ(l.modalResult(), ui::mrOk);
    });
    list.showModal();
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_CLIENT_TABLE").toInt(), 2);

    // A call whose number no client has: no orders to show.
    messages().clear();
    list.PhoneCondition = phoneCondition("", "999", "");
    onNextModal<TSelecShowClientForm>([&](TSelecShowClientForm& l) {
        EXPECT_TRUE(listed(l.Query).isEmpty());
        clickButton(l.button_Server);
    });
    list.showModal();
    // The same button reported an unavailable window above; with no clients the message about the
    // missing records comes instead. The whole list of messages is compared, hence the clear()
    // before this showing.
    EXPECT_EQ(messages().texts(), QStringList{"没有客户来电记录,不能有售后服务派工单资料"});
}

// Both pickers' "售后资料" opens the dispatch orders of the current client, saying so with the
// call's words when the list is empty.
TEST_F(ClientPickerTest, TheOrdersButtonOpensTheCurrentClientsOrders) {
    client("250101000001", "C1", "甲", "111");
    // Declared before the guard, so the opener that refers to `asked` is removed before `asked` is
    // destroyed.
    QList<TClientLinkedRequest> asked;
    OpenClientOrders.Install([&](const TClientLinkedRequest& r) { asked << r; });
    // The opener outlasts the test unless it is removed, and
    // TheCallsListOnlyShowsAndADoubleClickCloses expects to find none installed. The guard also
    // runs when an ASSERT leaves the test early.
    const auto uninstall = qScopeGuard([] { OpenClientOrders.Install({}); });
    // Takes the base class of both pickers, so one set of checks serves them both. A failing
    // ASSERT in here leaves the lambda, not the test.
    const auto press = [&](TClientPickForm& p) {
        ASSERT_TRUE(p.button_Server->isVisibleTo(&p));
        ASSERT_TRUE(p.button_Server->isEnabled());
        clickButton(p.button_Server);
        ASSERT_EQ(asked.size(), 1);
        // The request points at the picker's live query, so the client is checked while the picker
        // is still open.
        EXPECT_EQ(asked[0].Clients, p.Query);
        EXPECT_EQ(asked[0].Clients->FieldByName("CLIENT_ID")->AsString(), "C1");
        EXPECT_EQ(asked[0].Button, p.button_Server);
        EXPECT_EQ(asked[0].Regions, &regionRows);
        EXPECT_EQ(asked[0].EmptyText, "没有客户来电记录,不能有售后服务派工单资料");
        // Emptied so that the count of 1 holds for the second picker too.
        asked.clear();
    };
    TSelectClientForm picker;
    prepare(picker);
    findAllData();
    onNextModal<TSelectClientForm>([&](TSelectClientForm& p) { press(p); }, ui::mrCancel);
    picker.showModal();
    TSelecShowClientForm list;
    prepare(list);
    // This list opens with a call's condition, so unlike the picker above it needs no answer to a
    // find dialog.
    list.PhoneCondition = phoneCondition("250101000001", "111", "");
    onNextModal<TSelecShowClientForm>([&](TSelecShowClientForm& l) { press(l); }, ui::mrCancel);
    list.showModal();
}

} // namespace
