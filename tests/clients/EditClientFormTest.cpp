#include "clients/EditClientForm.h"
#include "base/XBFormButtons.h"
#include "clients/ClientFieldLayout.h"
#include "clients/ClientRecordForm.h"
#include "controls/CodeTreePickForm.h"
#include "controls/DateForm.h"
#include "controls/EditButton.h"
#include "controls/XB3DLabel.h"
#include "controls/XBComboBox.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "platform/system/Exceptions.h"
#include "records/SelectEditForm.h"
#include "records/SetStatusForm.h"
#include "tests/clients/ClientWindowFixture.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A key as the operator presses it in `window`: to its focused control. A modal window that
// closed leaves the offscreen platform without an active window; the window manager would
// activate the caller's window again.
void press(QWidget* window, int key) {
    if (!window->isActiveWindow()) showActive(window);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key(key));
}

QTreeWidgetItem* nodeOf(TXBTreeView* tree, const QString& id) {
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it)
        if (tree->GetTreeNodeID(*it) == id) return *it;
    return nullptr;
}

// Picks the node of `id` in a code-tree pick window, opening its parents first, and presses OK.
int pickNode(TCodeTreePickForm* picker, const QString& id) {
    TXBTreeView* tree = picker->XBTreeView;
    for (int length = 3; length < id.size(); length += 3)
        if (QTreeWidgetItem* parent = nodeOf(tree, id.left(length))) tree->expandItem(parent);
    QTreeWidgetItem* node = nodeOf(tree, id);
    if (!node) return ui::mrCancel;
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QTest::mouseClick(picker->Button_ok, Qt::LeftButton);
    return -1;
}

class EditClientFormTest : public ClientWindowTest {
protected:
    void SetUp() override { setDefaultDictionary(); }
    // The new row of the caller's query after a save.
    QString newRecordId() { return clients.FieldByName("CLIENT_RECORD_ID")->AsString(); }
    static QString year() { return Today.left(4); }
    // Record identifiers are taken from the clock by the second: a second add waits for the next.
    static void nextSecond() {
        const QTime start = QTime::currentTime();
        while (QTime::currentTime().second() == start.second())
            QTest::qWait(20);
    }
    static void clickButtonOf(TXBDBComboEdit* combo) {
        QTest::mouseClick(reinterpret_cast<QWidget*>(combo->Button()), Qt::LeftButton);
    }
};

TEST_F(EditClientFormTest, NumberingFillsTheNumberAtAddAndSavingKeepsThePhoneCopy) {
    WriteSetting("客户编号", "是");
    SetupClientQuery(clients, rules, "客户编号", "客户名称");
    addClient("250101000000", "A-1", "老客户", "001002");
    auto w = editWindow();
    TClientFieldLayout& f = w->Fields();
    press(w.get(), Qt::Key_F5);
    EXPECT_EQ(f.Edit("CLIENT_ID")->text(), year() + "000001");
    EXPECT_EQ(QApplication::focusWidget(), f.Edit("CLIENT_ID"));
    focusTo(f.Edit("CLIENT_NAME"));
    typeText(f.Edit("CLIENT_NAME"), "王五");
    focusTo(f.Edit("CLIENT_PHONE"));
    typeText(f.Edit("CLIENT_PHONE"), "13900001111 0571888");
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(clients.State(), TDataSetState::dsBrowse) << t.messages.texts().join("|").toStdString();
    const QString first = newRecordId();
    EXPECT_EQ(cell("CLIENT_ID", first).toString(), year() + "000001");
    EXPECT_EQ(cell("CLIENT_PHONE_NEW", first).toString(), " 13900001111 0571888");
    EXPECT_EQ(cell("CLIENT_REGION_ID", first).toString(), "001002");
    EXPECT_EQ(cell("STATUS", first).toString(), "未审核");
    EXPECT_EQ(cell("CREATE_NAME", first).toString(), "张三");
    EXPECT_EQ(cell("CREATE_DATE", first).toString(), Today);

    // A typed number that exists is replaced by the next one without a word; no phone, no copy.
    nextSecond();
    press(w.get(), Qt::Key_F5);
    EXPECT_EQ(f.Edit("CLIENT_ID")->text(), year() + "000002");
    f.Edit("CLIENT_ID")->selectAll();
    typeText(f.Edit("CLIENT_ID"), year() + "000001");
    focusTo(f.Edit("CLIENT_NAME"));
    typeText(f.Edit("CLIENT_NAME"), "赵六");
    t.messages.clear();
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(clients.State(), TDataSetState::dsBrowse) << t.messages.texts().join("|").toStdString();
    EXPECT_TRUE(t.messages.shown().empty());
    EXPECT_EQ(cell("CLIENT_ID", newRecordId()).toString(), year() + "000002");
    EXPECT_TRUE(cell("CLIENT_PHONE_NEW", newRecordId()).isNull());
}

TEST_F(EditClientFormTest, SavingRefusesAMissingNumberOrNameAndADuplicateNumber) {
    addClient("250101000000", "A-1", "老客户", "001002");
    auto w = editWindow();
    TClientFieldLayout& f = w->Fields();
    press(w.get(), Qt::Key_F5);
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.last(), "必须输入客户编号");
    EXPECT_EQ(QApplication::focusWidget(), f.Edit("CLIENT_ID"));
    typeText(f.Edit("CLIENT_ID"), "A-1");
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.last(), "必须输入客户名称");
    EXPECT_EQ(QApplication::focusWidget(), f.Edit("CLIENT_NAME"));
    typeText(f.Edit("CLIENT_NAME"), "老客户");
    // The duplicate number is refused, and the focus goes back to the number.
    focusTo(f.Edit("CLIENT_PHONE"));
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.last(), "客户编号重复");
    EXPECT_EQ(clients.State(), TDataSetState::dsInsert);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit("CLIENT_ID"));
    // The duplicate name asks: No keeps the row being added, Yes saves it.
    f.Edit("CLIENT_ID")->selectAll();
    typeText(f.Edit("CLIENT_ID"), "A-2");
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.last(), "客户名称重复,是否保存 ?");
    EXPECT_EQ(clients.State(), TDataSetState::dsInsert);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_CLIENT_TABLE").toInt(), 1);
    // Closing is refused while the row is being added.
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(t.messages.last(), "必须先按“保存”或“取消”按钮后才能关闭窗口");
    t.messages.answer(ui::MsgResult::Yes);
    press(w.get(), Qt::Key_F8);
    t.messages.expect({"客户名称重复,是否保存 ?"});
    EXPECT_EQ(clients.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_CLIENT_TABLE WHERE CLIENT_NAME = '老客户'").toInt(), 2);
}

TEST_F(EditClientFormTest, ANewClientTakesTheCurrentRegionOrAsksForOne) {
    // No client, no region from the caller: the region picker opens at once.
    {
        auto w = editWindow();
        ui::pushModalScript([&](ui::TForm* f) {
            EXPECT_EQ(f, &regions);
            showActive(f);
            return pickNode(&regions, "001002");
        });
        press(w.get(), Qt::Key_F5);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        EXPECT_EQ(clients.FieldByName("CLIENT_REGION_ID")->AsString(), "001002");
        EXPECT_EQ(w->Label24->Caption(), "北京海淀");
        EXPECT_EQ(w->CurrentRegionId, "001002");
        focusTo(w->Fields().Edit("CLIENT_ID"));
        typeText(w->Fields().Edit("CLIENT_ID"), "K1");
        focusTo(w->Fields().Edit("CLIENT_NAME"));
        typeText(w->Fields().Edit("CLIENT_NAME"), "甲");
        press(w.get(), Qt::Key_F8);
        ASSERT_EQ(clients.State(), TDataSetState::dsBrowse) << t.messages.texts().join("|").toStdString();
    }
    // The current record has a region: the new client takes it without a question.
    {
        auto w = editWindow();
        EXPECT_EQ(w->Label24->Caption(), "北京海淀");
        press(w.get(), Qt::Key_F5);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        EXPECT_EQ(clients.FieldByName("CLIENT_REGION_ID")->AsString(), "001002");
        press(w.get(), Qt::Key_F9);
    }
    // The caller's root region counts as none; a cancelled picker leaves the client without one.
    clients.Close();
    t.exec("UPDATE XB_CLIENT_TABLE SET CLIENT_REGION_ID = NULL");
    openClients();
    auto w = editWindow(false);
    w->CurrentRegionId = "G001";
    showActive(w.get());
    EXPECT_EQ(w->Label24->Caption(), "");
    ui::pushModalScript([](ui::TForm*) { return int(ui::mrCancel); });
    press(w.get(), Qt::Key_F5);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_TRUE(clients.FieldByName("CLIENT_REGION_ID")->AsString().isEmpty());
    // The region button (F11) asks again while the record is added.
    ui::pushModalScript([&](ui::TForm* f) {
        showActive(f);
        return pickNode(&regions, "002");
    });
    press(w.get(), Qt::Key_F11);
    EXPECT_EQ(clients.FieldByName("CLIENT_REGION_ID")->AsString(), "002");
    EXPECT_EQ(w->Label24->Caption(), "上海");
    press(w.get(), Qt::Key_F9);
    EXPECT_FALSE(w->Button_Print->isEnabled()); // only while saving is possible
}

TEST_F(EditClientFormTest, StatusStripAndAudit) {
    addClient("250101000001", "A-1", "甲", "001002", "未审核");
    addClient("250101000002", "A-2", "乙", "002", "已审核");
    auto w = editWindow();
    QLabel* strip = w->Panel3;
    EXPECT_TRUE(strip->isVisibleTo(w.get()));
    EXPECT_EQ(strip->text(), "未审核");
    EXPECT_EQ(strip->palette().color(QPalette::Window), QColor(255, 247, 255));
    EXPECT_EQ(strip->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(w->Label24->Caption(), "北京海淀");
    const QRect nameBox = w->Fields().Edit("CLIENT_NAME")->geometry();

    // Moving on: the strip and the region follow the record, the layout stays.
    QTest::mouseClick(w->button1_next, Qt::LeftButton);
    EXPECT_FALSE(strip->isVisibleTo(w.get()));
    EXPECT_EQ(w->Label24->Caption(), "上海");
    EXPECT_EQ(w->Fields().Edit("CLIENT_NAME")->geometry(), nameBox);
    // An audited client cannot be edited.
    press(w.get(), Qt::Key_F6);
    EXPECT_EQ(t.messages.last(), "状态为： “ 已审核 ”  的记录不能编辑");
    t.messages.answer(ui::MsgResult::Yes);
    press(w.get(), Qt::Key_F7);
    EXPECT_TRUE(t.messages.last().endsWith("的记录不能删除")) << t.messages.last().toStdString();
    EXPECT_TRUE(cell("CLIENT_ID", "250101000002").isValid());
    QTest::mouseClick(w->button1_first, Qt::LeftButton);

    // Auditing to the current status writes nothing.
    ui::pushModalScript([](ui::TForm* f) {
        auto* chooser = static_cast<TSetStatusForm*>(f);
        EXPECT_EQ(chooser->windowTitle(), "状态选择窗口");
        EXPECT_EQ(chooser->XBComboBox1->Text(), "已审核"); // the other status is proposed
        chooser->XBComboBox1->setCurrentIndex(0);
        QTest::mouseClick(chooser->Button_ok, Qt::LeftButton);
        return -1;
    });
    QTest::mouseClick(w->button_Check, Qt::LeftButton);
    EXPECT_TRUE(cell("VERIFY_NAME", "250101000001").isNull());
    EXPECT_TRUE(strip->isVisibleTo(w.get()));
    // Auditing to the other status writes the status, the auditor and the day.
    ui::pushModalScript([](ui::TForm* f) {
        QTest::keyClick(static_cast<TSetStatusForm*>(f)->XBComboBox1, Qt::Key_Escape); // Escape confirms
        return -1;
    });
    QTest::mouseClick(w->button_Check, Qt::LeftButton);
    EXPECT_EQ(cell("STATUS", "250101000001").toString(), "已审核");
    EXPECT_EQ(cell("VERIFY_NAME", "250101000001").toString(), "张三");
    EXPECT_EQ(cell("VERIFY_DATE", "250101000001").toString(), Today);
    EXPECT_FALSE(strip->isVisibleTo(w.get()));
}

TEST_F(EditClientFormTest, PickButtonsActOnlyWhileEditing) {
    setDictionary({{"CLIENT_ID", "T", 1, "编号"},
                   {"SELL_DATE", "D", 2, "销售日期"},
                   {"CLIENT_NAME", "T", 3, "名称"},
                   {"ENDPRODUCT_TYPE_NAME", "DT", 4, "类别"},
                   {"TEXT_FIELD1", "DT", 5, "保修期限"}});
    t.exec("INSERT INTO XB_CLIENT_TEXT_FIELD1_TABLE (TEXT_FIELD1) VALUES ('一年'),('三年');"
           "INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
           "ORDER_ID) "
           "VALUES ('001','G001','空调',1),('001001','001','挂机',1)");
    addClient("250101000001", "A-1", "甲", "001002");
    auto w = editWindow();
    TClientFieldLayout& f = w->Fields();
    // Browsing: the buttons are off and the picks do nothing.
    for (const char* column : {"SELL_DATE", "TEXT_FIELD1", "ENDPRODUCT_TYPE_NAME"})
        clickButtonOf(f.ComboEdit(column));
    EXPECT_FALSE(w->PickClientListValue("TEXT_FIELD1"));
    w->PickClientDate("SELL_DATE");
    w->PickClientProductType();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(ui::pendingModalScripts(), 0);

    press(w.get(), Qt::Key_F6);
    ui::pushModalScript([](ui::TForm* f) {
        auto* list = static_cast<TSelectEditForm*>(f);
        EXPECT_EQ(list->windowTitle(), "保修期限数据选择编辑窗口");
        list->Query->Locate("TEXT_FIELD1", "三年");
        QTest::mouseClick(list->button_Ok, Qt::LeftButton);
        return -1;
    });
    clickButtonOf(f.ComboEdit("TEXT_FIELD1"));
    EXPECT_EQ(f.ComboEdit("TEXT_FIELD1")->text(), "三年");
    ui::pushModalScript([](ui::TForm* f) {
        auto* dates = static_cast<TDateForm*>(f);
        dates->SetCalendarDate(QDate(2024, 2, 29));
        QTest::mouseClick(dates->button_ok(), Qt::LeftButton);
        return -1;
    });
    clickButtonOf(f.ComboEdit("SELL_DATE"));
    EXPECT_EQ(f.ComboEdit("SELL_DATE")->text(), "2024-02-29");
    // Without a chooser from the caller the window keeps one of its own.
    ui::pushModalScript([](ui::TForm* f) {
        auto* types = static_cast<TCodeTreePickForm*>(f);
        EXPECT_EQ(types->windowTitle(), "产品类别选择窗口");
        showActive(f);
        return pickNode(types, "001001");
    });
    clickButtonOf(f.ComboEdit("ENDPRODUCT_TYPE_NAME"));
    EXPECT_EQ(clients.FieldByName("ENDPRODUCT_TYPE_ID")->AsString(), "001001");
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(clients.State(), TDataSetState::dsBrowse) << t.messages.texts().join("|").toStdString();
    EXPECT_EQ(cell("TEXT_FIELD1", "250101000001").toString(), "三年");
    EXPECT_EQ(cell("SELL_DATE", "250101000001").toString(), "2024-02-29");
    EXPECT_EQ(cell("ENDPRODUCT_TYPE_ID", "250101000001").toString(), "001001");
    EXPECT_EQ(cell("EDIT_NAME", "250101000001").toString(), "张三");
}

// Enter in an empty date box or in a value-list box opens its picker; a cancelled picker keeps the
// focus in the box, a value taken moves on; a date box with a date moves on at once.
TEST_F(EditClientFormTest, EnterInAnEmptyDateBoxOrAValueListBoxOpensItsPicker) {
    setDictionary({{"CLIENT_ID", "T", 1, "编号"},
                   {"SELL_DATE", "D", 2, "销售日期"},
                   {"CLIENT_NAME", "T", 3, "名称"},
                   {"TEXT_FIELD1", "DT", 4, "保修期限"}});
    t.exec("INSERT INTO XB_CLIENT_TEXT_FIELD1_TABLE (TEXT_FIELD1) VALUES ('一年'),('三年')");
    addClient("250101000001", "A-1", "甲", "001002");
    auto w = editWindow();
    TClientFieldLayout& f = w->Fields();
    press(w.get(), Qt::Key_F6);
    TXBDBComboEdit* date = f.ComboEdit("SELL_DATE");
    TXBDBComboEdit* list = f.ComboEdit("TEXT_FIELD1");
    // Their buttons show a glyph: dark ink on the button face.
    for (TXBDBComboEdit* box : {date, list}) {
        QWidget* button = reinterpret_cast<QWidget*>(box->Button());
        const QImage face = button->grab().toImage();
        int ink = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 2; x < face.width() - 2; ++x)
                ink += qGray(face.pixel(x, y)) < 80;
        EXPECT_GT(ink, 4) << box->objectName().toStdString();
    }
    QStringList shown;
    focusTo(date);
    ui::pushModalScript([&](ui::TForm* d) {
        shown << d->windowTitle();
        return int(ui::mrCancel);
    });
    press(w.get(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), date);
    ui::pushModalScript([&](ui::TForm* d) {
        shown << d->windowTitle();
        static_cast<TDateForm*>(d)->SetCalendarDate(QDate(2024, 2, 29));
        QTest::mouseClick(static_cast<TDateForm*>(d)->button_ok(), Qt::LeftButton);
        return -1;
    });
    press(w.get(), Qt::Key_Return);
    EXPECT_EQ(date->text(), "2024-02-29");
    EXPECT_NE(QApplication::focusWidget(), date);
    focusTo(date);
    press(w.get(), Qt::Key_Return); // a date is there: no picker
    EXPECT_NE(QApplication::focusWidget(), date);
    EXPECT_EQ(ui::pendingModalScripts(), 0);

    focusTo(list);
    ui::pushModalScript([&](ui::TForm* l) {
        shown << l->windowTitle();
        auto* editor = static_cast<TSelectEditForm*>(l);
        editor->Query->Locate("TEXT_FIELD1", "一年");
        QTest::mouseClick(editor->button_Ok, Qt::LeftButton);
        return -1;
    });
    press(w.get(), Qt::Key_Return);
    EXPECT_EQ(list->text(), "一年");
    EXPECT_NE(QApplication::focusWidget(), list);
    EXPECT_EQ(shown, (QStringList{"日期选择窗口", "日期选择窗口", "保修期限数据选择编辑窗口"}));
    press(w.get(), Qt::Key_F9);
}

TEST_F(EditClientFormTest, TypingStopsAtTheColumnWidthInGbkBytes) {
    setDictionary({{"CLIENT_ID", "T", 1, "编号"},
                   {"CLIENT_NAME", "T", 2, "名称"},
                   {"CLIENT_RELATION_NAME", "T", 3, "联系人"}});
    addClient("250101000001", "A-1", "甲", "001002");
    auto w = editWindow();
    press(w.get(), Qt::Key_F6);
    TXBDBEdit* contact = w->Fields().Edit("CLIENT_RELATION_NAME");
    focusTo(contact);
    typeText(contact, "张三李四王五赵六钱七孙"); // 11 characters, 22 bytes into a column of 20
    EXPECT_EQ(contact->text(), "张三李四王五赵六钱七");
    typeText(contact, "a");
    EXPECT_EQ(contact->text(), "张三李四王五赵六钱七");
    press(w.get(), Qt::Key_F9);
}

TEST_F(EditClientFormTest, TheNumberCheckGetsTheCallersControlBackWhenTheWindowGoes) {
    addClient("250101000001", "A-1", "甲", "001002");
    auto* callerNumber = new QLineEdit(&caller);
    rules.Checks.front().FocusControl = callerNumber;
    {
        auto w = editWindow();
        press(w.get(), Qt::Key_F5);
        EXPECT_EQ(rules.Checks.front().FocusControl, w->Fields().Edit("CLIENT_ID"));
        press(w.get(), Qt::Key_F9);
    }
    EXPECT_EQ(rules.Checks.front().FocusControl, callerNumber);

    // The caller saves a duplicate number itself: its own control gets the focus.
    showActive(&caller);
    clients.XBQueryAppend();
    clients.FieldByName("CLIENT_ID")->SetAsString("A-1");
    clients.FieldByName("CLIENT_NAME")->SetAsString("另一个");
    EXPECT_THROW(clients.XBQuerySave(), EAbort);
    EXPECT_EQ(t.messages.last(), "客户编号重复");
    EXPECT_EQ(QApplication::focusWidget(), callerNumber);
    clients.XBQueryCancel();

    // A lent control that goes with its window never dangles.
    rules.Checks.front().FocusControl = nullptr;
    {
        auto w = editWindow();
        press(w.get(), Qt::Key_F5);
        press(w.get(), Qt::Key_F9);
    }
    EXPECT_EQ(rules.Checks.front().FocusControl, nullptr);
}

} // namespace

TEST_F(EditClientFormTest, ASaveOverARowAnotherCopyChangedMeanwhileSaysSoAndKeepsTheEdit) {
    addClient("250101000001", "A-1", "甲", "001002");
    auto w = editWindow();
    TClientFieldLayout& f = w->Fields();
    press(w.get(), Qt::Key_F6);
    ASSERT_EQ(clients.State(), TDataSetState::dsEdit);
    focusTo(f.Edit("CLIENT_NAME"));
    f.Edit("CLIENT_NAME")->selectAll();
    typeText(f.Edit("CLIENT_NAME"), "本窗口");
    // Another copy of the program changes the same column after this edit began.
    t.exec("UPDATE XB_CLIENT_TABLE SET CLIENT_NAME = '别的程序' WHERE CLIENT_RECORD_ID = '250101000001'");
    t.messages.clear();
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.texts(), QStringList{"该记录已被其它用户修改，请重新读取后再保存"});
    EXPECT_EQ(clients.State(), TDataSetState::dsEdit);
    EXPECT_EQ(f.Edit("CLIENT_NAME")->text(), "本窗口");
    EXPECT_EQ(clients.FieldByName("CLIENT_NAME")->AsString(), "本窗口");
    EXPECT_EQ(cell("CLIENT_NAME", "250101000001").toString(), "别的程序");
}
