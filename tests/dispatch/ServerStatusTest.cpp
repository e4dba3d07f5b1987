// The order statuses: the status editor with its kinds, colours and the program's lists, the
// status chooser every audit uses, and the order audit with the recount of a client's completed
// orders in one transaction.
#include "base/XBBaseForm.h"
#include "clients/ClientQuery.h"
#include "controls/ColorDialog.h"
#include "controls/XBComboBox.h"
#include "controls/XBComboEdit.h"
#include "controls/XBDBComboBox.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/Colors.h"
#include "core/Globals.h"
#include "dispatch/EditClientServerForm.h"
#include "dispatch/EditServerStatusForm.h"
#include "dispatch/ServerFieldLayout.h"
#include "dispatch/ServerStatuses.h"
#include "records/SetStatusForm.h"
#include "reports/SelectPrintTableForm.h"
#include "tests/dispatch/DispatchWindowFixture.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

namespace {

class ServerStatusTest : public DispatchWindowTest {
protected:
    ~ServerStatusTest() override { setColorDialogHook({}); }
    // The editor as the main window opens it, with the rights of its program.
    std::unique_ptr<TEditServerStatusForm> editor() {
        t.exec(
            "INSERT OR REPLACE INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, "
            "DElETE_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT, CURRENCY_RIGHT) SELECT 'U1', COMPOSE_ID, "
            "PROGRAM_ID, '是', '是', '是', '是', '是', '是', '是' FROM SYS_PROGRAM_TABLE WHERE PROGRAM_NAME "
            "= "
            "'派工状态录入编辑'");
        auto w = std::make_unique<TEditServerStatusForm>();
        showActive(w.get());
        return w;
    }
    // Adds a status through the editor: word, kind and, when valid, a colour from the dialog.
    void addStatus(TEditServerStatusForm* w, const QString& word, const QString& kind,
                   const QColor& color = {}) {
        press(w, Qt::Key_F5);
        typeText(w->XBDBEdit1, word);
        chooseComboItem(w->XBDBComboBox1, kind);
        if (color.isValid()) {
            setColorDialogHook([color](const QColor&) { return color; });
            QTest::mouseClick(reinterpret_cast<QWidget*>(w->XBComboEdit2->Button()), Qt::LeftButton);
        }
        press(w, Qt::Key_F8);
    }
    QVariant status(const QString& column, const QString& word) {
        return t.value("SELECT " + column + " FROM XB_SERVER_STATUS_TABLE WHERE STATUS = ?", {word});
    }
};

TEST_F(ServerStatusTest, TheEditorKeepsKindsAndColoursAndTheListsFollowItWhenItCloses) {
    {
        // An empty table: the four default statuses.
        ServerStatusNames.clear();
        auto w = editor();
        w->close();
        EXPECT_EQ(ServerStatusNames, (QStringList{"未派工", "已派工", "已完工", "已回访"}));
        EXPECT_EQ(InitialServerStatus, "未派工");
    }
    auto w = editor();
    EXPECT_FALSE(w->Button_Print->isVisible());
    EXPECT_FALSE(w->button_Ok->isVisible());
    addStatus(w.get(), "新单", "初始状态", Qt::white);
    ASSERT_EQ(w->Query->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    EXPECT_EQ(status("STATUS_COLOR", "新单").toString(), "clWhite");
    EXPECT_EQ(status("STATUS_ORDER", "新单").toInt(), 1);
    EXPECT_EQ(status("CREATE_NAME", "新单").toString(), "张三");
    EXPECT_TRUE(QRegularExpression("^\\d{12}$").match(status("STATUS_ID", "新单").toString()).hasMatch());
    EXPECT_EQ(w->XBComboEdit2->Color(), QColor(Qt::white));
    addStatus(w.get(), "在修", "中间状态", QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(status("STATUS_COLOR", "在修").toString(), "$00563412");
    EXPECT_EQ(status("STATUS_ORDER", "在修").toInt(), 2);
    addStatus(w.get(), "修好", "完成状态");
    EXPECT_EQ(status("STATUS_ORDER", "修好").toInt(), 3);
    EXPECT_TRUE(status("STATUS_COLOR", "修好").isNull());
    // A row without a colour shows the browse colour; the colour button does nothing while browsing.
    EXPECT_EQ(w->XBComboEdit2->Color(), AppBrowseColor);
    bool asked = false;
    setColorDialogHook([&](const QColor&) {
        asked = true;
        return QColor(Qt::red);
    });
    w->XBComboEdit2ButtonClick();
    EXPECT_FALSE(asked);

    // The initial status may be renamed: its stored row, still under the old word, is the one other.
    ASSERT_TRUE(w->Query->Locate("STATUS", QStringLiteral("新单")));
    press(w.get(), Qt::Key_F6);
    w->XBDBEdit1->selectAll();
    typeText(w->XBDBEdit1, "待派工");
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(w->Query->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    EXPECT_EQ(status("STATUS_TYPE", "待派工").toString(), "初始状态");
    EXPECT_EQ(status("EDIT_NAME", "待派工").toString(), "张三");
    EXPECT_EQ(w->XBDBEdit3->text(), "初始状态");
    EXPECT_TRUE(w->XBDBEdit3->isVisibleTo(w.get()));
    EXPECT_FALSE(w->XBDBComboBox1->isVisibleTo(w.get()));

    // With one status of the initial kind stored a second is taken; with two a third is refused. A
    // word that exists is refused too.
    const qsizetype before = t.messages.texts().size();
    addStatus(w.get(), "待派", "初始状态");
    EXPECT_EQ(w->Query->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(t.messages.texts().size(), before);
    addStatus(w.get(), "待定", "初始状态");
    EXPECT_EQ(t.messages.last(), "已有状态类别是\"初始状态\"的派工状态,\"初始状态\"只能有一个");
    EXPECT_EQ(w->Query->State(), TDataSetState::dsInsert);
    press(w.get(), Qt::Key_F9);
    addStatus(w.get(), "在修", "中间状态");
    EXPECT_EQ(t.messages.last(), "已有该名称的派工状态,派工状态名称重复");
    press(w.get(), Qt::Key_F9);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_SERVER_STATUS_TABLE").toInt(), 4);

    w->close();
    // The editor's rows as they stand, the one added last at the end.
    EXPECT_EQ(ServerStatusNames, (QStringList{"待派工", "在修", "修好", "待派"}));
    EXPECT_EQ(ServerStatusTypes, (QStringList{"初始状态", "中间状态", "完成状态", "初始状态"}));
    EXPECT_EQ(ServerStatusColors, (QStringList{"clWhite", "$00563412", "", ""}));
    EXPECT_EQ(InitialServerStatus, "待派工");
    // New orders start with it.
    setupOrders();
    openOrders();
    orders->XBQueryAppend();
    EXPECT_EQ(orders->FieldByName("STATUS")->AsString(), "待派工");
    orders->XBQueryCancel();
}

TEST_F(ServerStatusTest, TheChooserProposesAnotherStatusAndEscapeConfirms) {
    struct Case {
        QStringList items;
        QString current;
        QString proposed;
    };
    const QList<Case> cases{{{"未审核", "已审核"}, "未审核", "已审核"},
                            {{"未审核", "已审核"}, "已审核", "未审核"},
                            {{"未处理", "已处理", "已取消"}, "已处理", "未处理"},
                            {{"未处理", "已处理", "已取消"}, "已取消", "未处理"},
                            {{"未处理", "已处理", "已取消"}, "未处理", "已处理"},
                            {{"未审核", "已审核"}, "", ""},
                            {{"未审核", "已审核"}, "其他", ""},
                            {{"已审核"}, "已审核", ""}};
    for (const Case& c : cases) {
        TSetStatusForm chooser;
        chooser.XBComboBox1->addItems(c.items);
        chooser.CurrentStatus = c.current;
        showActive(&chooser);
        EXPECT_EQ(chooser.XBComboBox1->Text(), c.proposed) << c.current.toStdString();
        // The list has the focus: the arrow keys go to it.
        EXPECT_EQ(QApplication::focusWidget(), chooser.XBComboBox1) << c.current.toStdString();
    }
    // The operator steps the list with the keys and confirms with Escape.
    onNextModal<TSetStatusForm>([](TSetStatusForm& s) {
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_EQ(focused, s.XBComboBox1);
        QTest::keyClick(focused, Qt::Key_Down);
        QTest::keyClick(focused, Qt::Key_Escape);
    });
    QString stepped;
    EXPECT_TRUE(ChooseAuditStatus({"未处理", "已处理", "已取消"}, "已取消", stepped));
    EXPECT_EQ(stepped, "已处理");
    // Nothing chosen: OK asks for a status. Escape with a status confirms.
    onNextModal<TSetStatusForm>([this](TSetStatusForm& s) {
        clickButton(s.Button_ok);
        EXPECT_EQ(t.messages.last(), "必须选择状态");
        EXPECT_TRUE(s.isVisible());
        s.XBComboBox1->setCurrentIndex(0);
        QTest::keyClick(s.XBComboBox1, Qt::Key_Escape);
    });
    QString chosen;
    EXPECT_TRUE(ChooseAuditStatus({"已审核"}, "已审核x", chosen));
    EXPECT_EQ(chosen, "已审核");
    // The close button, and confirming the record's own status, write nothing.
    onNextModal<TSetStatusForm>([](TSetStatusForm& s) { clickButton(s.Button_Close); });
    EXPECT_FALSE(ChooseAuditStatus({"未审核", "已审核"}, "未审核", chosen));
    onNextModal<TSetStatusForm>([](TSetStatusForm& s) {
        s.XBComboBox1->setCurrentIndex(0);
        clickButton(s.Button_ok);
    });
    EXPECT_FALSE(ChooseAuditStatus({"未审核", "已审核"}, "未审核", chosen));
}

class ServerAuditTest : public ServerStatusTest {
protected:
    void SetUp() override {
        setDefaultDictionary();
        addClient("C1", "1001", "甲公司", {}, 0);
        addOrder("A1", "C1", "N-1", "已派工");
        addOrder("A2", "C1", "N-2", "已完工");
        openOrders();
        ASSERT_TRUE(orders->Locate("SERVER_RECORD_ID", QStringLiteral("A1")));
    }
    // The audit button with the chooser answered by `status` (the chooser checked to list the
    // program's statuses).
    void audit(TEditClientServerForm* w, const QString& status) {
        onNextModal<TSetStatusForm>([status](TSetStatusForm& s) {
            QStringList items;
            for (int i = 0; i < s.XBComboBox1->count(); ++i)
                items << s.XBComboBox1->itemText(i);
            EXPECT_EQ(items, ServerStatusNames);
            s.XBComboBox1->setCurrentIndex(s.XBComboBox1->findText(status));
            clickButton(s.Button_ok);
        });
        press(w, Qt::Key_F3);
    }
    QString orderText(const QString& field) { return orders->FieldByName(field)->AsString(); }
};

TEST_F(ServerAuditTest, AnAuditStampsTheOrderAndRecountsTheClientsCompletedOrders) {
    // The stored count may be stale; the audit counts again.
    EXPECT_EQ(clientCell("SERVER_NUMBER", "C1").toInt(), 0);
    auto w = editWindow();
    EXPECT_EQ(w->button_Ok->text(), "审核[F3]");
    audit(w.get(), "已完工");
    EXPECT_EQ(cell("STATUS", "A1").toString(), "已完工");
    EXPECT_EQ(cell("VERIFY_NAME", "A1").toString(), "张三");
    EXPECT_EQ(cell("VERIFY_DATE", "A1").toString(), Today);
    EXPECT_TRUE(cell("EDIT_NAME", "A1").isNull());
    EXPECT_EQ(clientCell("SERVER_NUMBER", "C1").toInt(), 2);
    EXPECT_EQ(orderText("SERVER_NUMBER"), "2");
    EXPECT_EQ(orderText("STATUS"), "已完工");
    EXPECT_EQ(orders->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(w->Panel3->isVisibleTo(w.get()));

    // Back again: one completed order less. The completed order is no longer editable, but audited.
    audit(w.get(), "已派工");
    EXPECT_EQ(cell("STATUS", "A1").toString(), "已派工");
    EXPECT_EQ(clientCell("SERVER_NUMBER", "C1").toInt(), 1);
    EXPECT_EQ(orderText("SERVER_NUMBER"), "1");
    EXPECT_TRUE(w->Panel3->isVisibleTo(w.get()));

    // The order's own status, or the chooser closed: nothing is written.
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET VERIFY_NAME = '王五' WHERE SERVER_RECORD_ID = 'A1'");
    onNextModal<TSetStatusForm>([](TSetStatusForm& s) {
        s.XBComboBox1->setCurrentIndex(s.XBComboBox1->findText("已派工"));
        clickButton(s.Button_ok);
    });
    press(w.get(), Qt::Key_F3);
    onNextModal<TSetStatusForm>([](TSetStatusForm& s) { clickButton(s.Button_Close); });
    press(w.get(), Qt::Key_F3);
    EXPECT_EQ(cell("VERIFY_NAME", "A1").toString(), "王五");
    EXPECT_EQ(orders->State(), TDataSetState::dsBrowse);
}

TEST_F(ServerAuditTest, TheFunctionKeysReachTheWindowAgainAfterTheStatusWindow) {
    auto w = editWindow();
    audit(w.get(), "未派工");
    // Nothing activates the window again but the window itself.
    EXPECT_EQ(QApplication::activeWindow(), w.get());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->window(), w.get());
    // Each window it opens is active and stays above it.
    const auto aboveTheOrder = [&w](QWidget& opened) {
        EXPECT_EQ(QApplication::activeWindow(), &opened);
        ASSERT_NE(opened.windowHandle(), nullptr);
        EXPECT_EQ(opened.windowHandle()->transientParent(), w->windowHandle());
    };
    int printChoices = 0;
    onNextModal<TSelectPrintTableForm>(
        [&](TSelectPrintTableForm& choice) {
            ++printChoices;
            aboveTheOrder(choice);
        },
        ui::mrCancel);
    QTest::keyClick(focus, Qt::Key_F11);
    EXPECT_EQ(printChoices, 1);
    // And after the print choice as well.
    onNextModal<TSetStatusForm>([&](TSetStatusForm& s) {
        aboveTheOrder(s);
        clickButton(s.Button_Close);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    // The client picker too, while the order is edited.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    onNextModal<TSelectClientForm>([&](TSelectClientForm& p) { aboveTheOrder(p); }, ui::mrCancel);
    w->Fields().ComboEdit("CLIENT_ID")->ButtonClick();
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(QApplication::activeWindow(), w.get());
}

TEST_F(ServerAuditTest, AFailedRecountLeavesOrderStampsAndCountAsTheyWere) {
    t.exec("UPDATE XB_CLIENT_TABLE SET SERVER_NUMBER = 7");
    t.exec("CREATE TRIGGER NO_COUNT BEFORE UPDATE OF SERVER_NUMBER ON XB_CLIENT_TABLE BEGIN "
           "SELECT RAISE(ABORT, 'no'); END");
    auto w = editWindow();
    const QString shownCount = orderText("SERVER_NUMBER");
    audit(w.get(), "已完工");
    EXPECT_EQ(t.messages.last(), "修改客户资料里的派工次数发生错误");
    EXPECT_EQ(cell("STATUS", "A1").toString(), "已派工");
    EXPECT_TRUE(cell("VERIFY_NAME", "A1").isNull());
    EXPECT_TRUE(cell("VERIFY_DATE", "A1").isNull());
    EXPECT_EQ(clientCell("SERVER_NUMBER", "C1").toInt(), 7);
    // The list shows the order as it is stored.
    EXPECT_EQ(orderText("STATUS"), "已派工");
    EXPECT_TRUE(orderText("VERIFY_NAME").isEmpty());
    EXPECT_EQ(orderText("SERVER_NUMBER"), shownCount);
    EXPECT_EQ(orders->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(w->Panel3->isVisibleTo(w.get()));

    // Once the client table takes the count again, the same audit goes through.
    t.exec("DROP TRIGGER NO_COUNT");
    audit(w.get(), "已完工");
    EXPECT_EQ(cell("STATUS", "A1").toString(), "已完工");
    EXPECT_EQ(clientCell("SERVER_NUMBER", "C1").toInt(), 2);
}

TEST_F(ServerAuditTest, TheCountGoesThroughTheClientListOfTheOrdersWhenThereIsOne) {
    QWidget clientWindow;
    TXBQuery clients(&clientWindow);
    TClientQueryRules clientRules;
    SetupClientQuery(clients, clientRules, "客户编号", "客户名称");
    XBSetupQueryDefaults(&clients, true);
    clients.XBQueryOpen();
    ASSERT_TRUE(clients.Locate("CLIENT_RECORD_ID", QStringLiteral("C1")));
    auto w = editWindow(false);
    w->ClientRecordDataSet = &clients;
    showActive(w.get());
    audit(w.get(), "已完工");
    EXPECT_EQ(clients.FieldByName("SERVER_NUMBER")->AsString(), "2");
    EXPECT_EQ(clientCell("SERVER_NUMBER", "C1").toInt(), 2);
    EXPECT_EQ(clientCell("STATUS", "C1").toString(), "未审核"); // written quietly: no lock, no stamps
    EXPECT_TRUE(clientCell("EDIT_NAME", "C1").isNull());

    // A failure there undoes the order's audit too, and the client's row stays.
    t.exec("CREATE TRIGGER NO_COUNT BEFORE UPDATE OF SERVER_NUMBER ON XB_CLIENT_TABLE BEGIN "
           "SELECT RAISE(ABORT, 'no'); END");
    audit(w.get(), "已派工");
    EXPECT_EQ(t.messages.last(), "修改客户资料里的派工次数发生错误");
    EXPECT_EQ(cell("STATUS", "A1").toString(), "已完工");
    EXPECT_EQ(orderText("STATUS"), "已完工");
    EXPECT_EQ(clients.FieldByName("SERVER_NUMBER")->AsString(), "2");
    EXPECT_EQ(clients.State(), TDataSetState::dsBrowse);
}

} // namespace
