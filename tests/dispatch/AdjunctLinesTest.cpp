/*
 * Drives the window that edits part lines, in its order and its product variant, with simulated
 * keys and clicks, then checks the widgets, the messages and the stored rows. The fixture seeds
 * one client, two orders and a small parts catalogue, and hands its `orders` query to each window
 * that partsWindow builds, so window and test share one cursor over the orders. Pickers are modal:
 * a test must register what to do in one before the click or key that opens it. Messages pile up
 * in t.messages, so it is cleared before a check that compares the whole list.
 */
#include "controls/EditButton.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "dispatch/SelectAdjunctLinesForm.h"
#include "records/SelectEditForm.h"
#include "reports/SelectPrintTableForm.h"
#include "staff/SelectAdjunctEditForm.h"
#include "staff/SelectAdjunctTypeForm.h"
#include "tests/dispatch/DispatchWindowFixture.h"
#include "tests/support/GridDriving.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// These ids must match the type ids in the constructor's INSERT; the tests use them to see which
// type a line really stores, since the box shows just the name.
const QString kFilter = QStringLiteral("250101000001");
const QString kMotor = QStringLiteral("250101000002");

class AdjunctLinesTest : public DispatchWindowTest {
protected:
    // The captions go in after the base constructor has reset the program variables and before a
    // window exists. The window header and the print columns take their texts from them: "派工编号"
    // plus N-1 gives the header "派工编号:N-1".
    AdjunctLinesTest() {
        ServerFieldCaption.insert("SERVER_ID", "派工编号");
        ClientFieldCaption.insert("CLIENT_ID", "客户编号");
        ClientFieldCaption.insert("CLIENT_NAME", "客户名称");
        // Both orders belong to one client. The orders query sorts by record id, so A1 comes first
        // and A2 is where the window's next button leads.
        addClient("C1", "0001", "张三", "13900001111");
        addOrder("A1", "C1", "N-1");
        addOrder("A2", "C1", "N-2");
        // The prices 12.5 and 80 are the base of the amounts and totals expected below. P1 has a
        // warranty term and P2 has NULL.
        t.exec(
            "INSERT INTO XB_ADJUNCT_TYPE_TABLE (ADJUNCT_TYPE_ID, PRIOR_ID, ADJUNCT_TYPE_NAME, ORDER_ID) "
            "VALUES ('250101000001', 'G001', '滤芯', 1), ('250101000002', 'G001', '电机', 2);"
            "INSERT INTO XB_ENDPRODUCT_ADJUNCT_TABLE (ADJUNCT_RECORD_ID, ADJUNCT_TYPE_ID, ADJUNCT_NAME, "
            "SELL_PRICE, COST_PRICE, ADJUNCT_REPAIR_DATE) VALUES "
            "('P1', '250101000001', '滤网', 12.5, 3, '一年'), ('P2', '250101000002', '马达', 80, 50, NULL);"
            "INSERT INTO XB_ADJUNCT_REPAIR_DATE_TABLE (ADJUNCT_REPAIR_DATE) VALUES ('三个月'), ('一年')");
        // Has to follow the inserts, because the query shows the rows present when it was opened.
        openOrders();
    }

    // Returns the window already open and active, on the order where `orders` stands. The window
    // points at the fixture's query, so it must be destroyed before the fixture; a local in the
    // test body is.
    std::unique_ptr<TSelectAdjunctLinesForm> partsWindow(TAdjunctOwner owner = TAdjunctOwner::Order) {
        std::unique_ptr<TSelectAdjunctLinesForm> w;
        if (owner == TAdjunctOwner::Order)
            w = std::make_unique<TSelectServerAdjunctForm>();
        else
            w = std::make_unique<TSelectEndproductAdjunctForm>();
        // Rights and master query are in place before OpenAdjuncts, which loads the lines of the
        // master's current order.
        w->Rights = rights;
        w->CallerDataSet = orders;
        w->Query->QyMaster = orders;
        w->OpenAdjuncts();
        showActive(w.get());
        return w;
    }

    // The catalogue's part `name` is picked by a click on its row at the next showing of the part
    // picker.
    void pickPartNext(const QString& name) {
        // The name is captured by value, because the script runs after this function has returned.
        onNextModal<TSelectAdjunctEditForm>([name](TSelectAdjunctEditForm& p) {
            // Counts the zero-based row of the part, in the query's own order, for the click
            // further down.
            int row = 0;
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next(), ++row)
                if (p.Query->FieldByName("ADJUNCT_NAME")->AsString() == name) break;
            ASSERT_FALSE(p.Query->Eof()) << name.toStdString();
            // Going back to the first row makes the click do the work: without this the cursor
            // would already stand on the part and the check after the click would prove nothing,
            // except for row 0.
            p.Query->First();
            clickRow(*p.DBGrid, row);
            ASSERT_EQ(p.Query->FieldByName("ADJUNCT_NAME")->AsString(), name);
            clickButton(p.button_Ok);
        });
    }

    // Adds a line through the window: the part picked, the quantity typed, saved.
    void addLine(TSelectAdjunctLinesForm* w, const QString& part, const QString& quantity) {
        // The order of steps matters. The picker script precedes the button click that opens the
        // picker, and the quantity follows the pick: a picked price leaves the amount alone, so
        // typing the quantity first would save an amount of 0. With 12.5 picked, typing 2 gives
        // 25.
        press(w, Qt::Key_F5);
        pickPartNext(part);
        clickButton(w->XBDBComboEdit29->Button());
        typeInto(w->XBDBEdit2, quantity);
        press(w, Qt::Key_F8);
    }

    // Reads the table through a query of its own, so it shows saved lines and not a pending edit.
    // Each line becomes number/name/quantity/amount, sorted by number, such as "4/马达/2/160".
    QStringList lines(const QString& order) {
        QStringList out;
        TQuery q;
        q.SetSQL("SELECT ADJUNCT_ORDER, ADJUNCT_NAME, ADJUNCT_NUMBER, ADJUNCT_SELL_MONEY FROM "
                 "XB_SERVER_ADJUNCT_TABLE WHERE SERVER_RECORD_ID = :ID ORDER BY ADJUNCT_ORDER");
        q.ParamByName("ID")->SetAsString(order);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            out << QStringList{q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString(),
                               q.Fields(3)->AsString()}
                       .join('/');
        return out;
    }
    // Reads the window's current row, including values that are not saved yet, unlike lines().
    QString field(TSelectAdjunctLinesForm* w, const QString& name) {
        return w->Query->FieldByName(name)->AsString();
    }
};
} // namespace

// The steps build on one another: the lines of A1 left by one block are the starting point of the
// next.
TEST_F(AdjunctLinesTest, LinesAreNumberedWithinTheirOrderAndNeedTheirRequiredFields) {
    auto w = partsWindow();
    EXPECT_EQ(w->windowTitle(), "售后配件更换资料录入编辑窗口");
    EXPECT_EQ(w->Label8->text(), "派工编号:N-1");
    // The same part is added twice on purpose: a repeated part is a line of its own and gets
    // number 3.
    for (const char* part : {"滤网", "马达", "滤网"})
        addLine(w.get(), part, "1");
    EXPECT_EQ(lines("A1"), (QStringList{"1/滤网/1/12.5", "2/马达/1/80", "3/滤网/1/12.5"}));
    // Type, creator and creation date are filled in without being typed; the type comes with the
    // picked part.
    EXPECT_EQ(t.value("SELECT ADJUNCT_TYPE_ID || '/' || CREATE_NAME || '/' || CREATE_DATE FROM "
                      "XB_SERVER_ADJUNCT_TABLE WHERE ADJUNCT_ORDER = 2")
                  .toString(),
              kMotor + "/张三/" + Today);
    // A freed number is not taken again.
    ASSERT_TRUE(w->Query->Locate("ADJUNCT_ORDER", 2));
    // The answer is queued before F7, because the question comes up while the key is being
    // handled.
    t.messages.answer(ui::MsgResult::Yes);
    press(w.get(), Qt::Key_F7);
    t.messages.expect({"请确认是否删除 ?"});
    // With numbers 1 and 3 left, the new line gets 4, not the free 2. Its amount is 2 × 80 = 160.
    addLine(w.get(), "马达", "2");
    EXPECT_EQ(lines("A1"), (QStringList{"1/滤网/1/12.5", "3/滤网/1/12.5", "4/马达/2/160"}));

    // Another line's number of the same order is refused.
    t.messages.clear();
    // The edited line is the one just added, number 4; typing 1 collides with the first line. The
    // refused save keeps the edit open with the focus on the number box, so F9 has to end it.
    press(w.get(), Qt::Key_F6);
    typeInto(w->XBDBEdit10, "1");
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.texts(), QStringList{"已有该序号,序号重复"});
    EXPECT_EQ(focusIn(w.get()), w->XBDBEdit10);
    press(w.get(), Qt::Key_F9);

    // A line needs its type, also with a name and a quantity.
    t.messages.clear();
    // A typed name, unlike a picked part, brings no type id, and that is the one thing missing
    // here. The line stays in edit state after the refusal.
    press(w.get(), Qt::Key_F5);
    typeInto(w->XBDBComboEdit29, "密封圈");
    typeInto(w->XBDBEdit2, "1");
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.texts(), QStringList{"配件类别必须有一个值"});
    EXPECT_TRUE(XBIsEditing(w->Query));
    press(w.get(), Qt::Key_F9);

    // The next order numbers its lines on its own; its header follows.
    clickButton(w->button1_next);
    // The button moves the order query, and the line query follows it: A2 has no lines yet, so
    // numbering starts at 1 again although A1 already has a 4.
    EXPECT_EQ(w->Label8->text(), "派工编号:N-2");
    EXPECT_EQ(w->Query->RecordCount(), 0);
    addLine(w.get(), "滤网", "1");
    EXPECT_EQ(lines("A2"), QStringList{"1/滤网/1/12.5"});
    t.messages.clear();
    // On the last order the button just reports the end, and the one line of A2 stays loaded.
    clickButton(w->button1_next);
    EXPECT_EQ(t.messages.texts(), QStringList{"已到最后一个纪录"});
    EXPECT_EQ(w->Query->RecordCount(), 1);
    // Back on A1 its three lines return. The caller's own query has moved too, since the window
    // navigates that query and not a copy.
    clickButton(w->button1_first);
    EXPECT_EQ(w->Query->RecordCount(), 3);
    EXPECT_EQ(orders->FieldByName("SERVER_RECORD_ID")->AsString(), "A1");
}

// Everything up to F8 happens on one unsaved line, so each step starts from the values that the
// step before it left.
TEST_F(AdjunctLinesTest, TheBoxTypedInComputesTheOtherAndAPickedPriceLeavesTheAmount) {
    auto w = partsWindow();
    press(w.get(), Qt::Key_F5);
    // One typing: the box, the text put in, and the texts then expected in the price box
    // (XBDBEdit5) and the amount box (XBDBEdit4).
    struct Step {
        TXBDBEdit* box;
        const char* typed;
        const char* price;
        const char* amount;
    };
    // The order of the rows counts. 3 × 2.5 gives 7.5; 10 / 3 gives 3.33 after rounding to two
    // places, and recomputing the amount from that would turn 10 into 9.99. The next row uses the
    // rounded price: 4 × 3.33 = 13.32, where 10 / 3 unrounded would give 13.33. A quantity of 0 or
    // none cannot divide the amount, so the price is emptied instead.
    const Step steps[] = {
        {w->XBDBEdit2, "3", "", "0"},         // no price yet
        {w->XBDBEdit5, "2.5", "2.5", "7.5"},  // the price gives the amount
        {w->XBDBEdit4, "10", "3.33", "10"},   // the amount gives the price; the amount stays as typed
        {w->XBDBEdit2, "4", "3.33", "13.32"}, // a quantity always gives the amount
        {w->XBDBEdit2, "0", "3.33", "0"},     {w->XBDBEdit4, "9", "", "9"}, // quantity 0 clears the price
        {w->XBDBEdit2, "", "", "0"},          {w->XBDBEdit4, "5", "", "5"}, // so does an empty one
    };
    for (const Step& s : steps) {
        typeInto(s.box, QString::fromUtf8(s.typed));
        EXPECT_EQ(w->XBDBEdit5->text(), QString::fromUtf8(s.price)) << s.typed;
        EXPECT_EQ(w->XBDBEdit4->text(), QString::fromUtf8(s.amount)) << s.typed;
    }
    // A picked part brings its price; the amount waits for the next typing.
    typeInto(w->XBDBEdit2, "2");
    // 30 / 2 gives the price 15, which the pick below must replace.
    typeInto(w->XBDBEdit4, "30");
    EXPECT_EQ(w->XBDBEdit5->text(), "15");
    pickPartNext("滤网");
    clickButton(w->XBDBComboEdit29->Button());
    EXPECT_EQ(field(w.get(), "ADJUNCT_NAME"), "滤网");
    EXPECT_EQ(field(w.get(), "ADJUNCT_TYPE_ID"), kFilter);
    EXPECT_EQ(w->XBDBComboEdit9->text(), "滤芯");
    EXPECT_EQ(w->XBDBEdit5->text(), "12.5");
    EXPECT_EQ(w->XBDBComboEdit1->text(), "一年");
    // Still 30, although 2 × 12.5 would be 25: the pick sets name, type, price and warranty but
    // does not run the calculation.
    EXPECT_EQ(w->XBDBEdit4->text(), "30");
    // After a pick the focus lands on the quantity, where the next typing would bring the amount
    // in line with the new price.
    EXPECT_EQ(focusIn(w.get()), w->XBDBEdit2);
    press(w.get(), Qt::Key_F8);
    // Saving does not recompute either; the stored amount is the one on the screen.
    EXPECT_EQ(lines("A1"), QStringList{"1/滤网/2/30"});
}

// No script is registered where Enter should just move on, and each place that should open a
// picker registers one first. A script that is never used fails in the fixture's destructor.
TEST_F(AdjunctLinesTest, EnterOpensThePickersOnlyWhileALineIsEdited) {
    auto w = partsWindow();
    // Browsing: Enter moves on, no catalogue.
    enter(w->XBDBComboEdit29);
    EXPECT_NE(focusIn(w.get()), w->XBDBComboEdit29);

    press(w.get(), Qt::Key_F5);
    // The name box the add focuses shows the focus colour, the others the edit colour.
    ASSERT_EQ(focusIn(w.get()), w->XBDBComboEdit29);
    EXPECT_EQ(w->XBDBComboEdit29->palette().color(QPalette::Base), AppFocusColor);
    EXPECT_EQ(w->XBDBEdit2->palette().color(QPalette::Base), AppEditColor);
    // Editing: the catalogue even after a typed name; a cancelled pick keeps the line and the focus.
    typeInto(w->XBDBComboEdit29, "密封圈");
    // The script does nothing and the picker ends with mrCancel, so the typed name has to survive.
    onNextModal<TSelectAdjunctEditForm>([](TSelectAdjunctEditForm&) {}, ui::mrCancel);
    enter(w->XBDBComboEdit29);
    EXPECT_EQ(focusIn(w.get()), w->XBDBComboEdit29);
    EXPECT_EQ(w->XBDBComboEdit29->text(), "密封圈");

    // An empty warranty box opens its list on Enter, a filled one moves on; the button always opens.
    onNextModal<TSelectEditForm>([](TSelectEditForm& list) {
        // The two terms seeded by the constructor.
        EXPECT_EQ(list.Query->RecordCount(), 2);
        ASSERT_TRUE(list.Query->Locate("ADJUNCT_REPAIR_DATE", QStringLiteral("三个月")));
        clickButton(list.button_Ok);
    });
    // The new line has no warranty yet, so Enter opens the list; after the choice the focus goes
    // on to XBDBEdit1.
    enter(w->XBDBComboEdit1);
    EXPECT_EQ(field(w.get(), "ADJUNCT_REPAIR_DATE"), "三个月");
    EXPECT_EQ(focusIn(w.get()), w->XBDBEdit1);
    // The typed term is not in the list and is kept as it is, so the list is a help and not a
    // limit.
    typeInto(w->XBDBComboEdit1, "两年");
    enter(w->XBDBComboEdit1);
    EXPECT_EQ(field(w.get(), "ADJUNCT_REPAIR_DATE"), "两年");
    EXPECT_NE(focusIn(w.get()), w->XBDBComboEdit1);
    // Closing the list without a choice leaves the field unchanged.
    onNextModal<TSelectEditForm>([](TSelectEditForm& list) { list.close(); });
    clickButton(w->XBDBComboEdit1->Button());
    EXPECT_EQ(field(w.get(), "ADJUNCT_REPAIR_DATE"), "两年");
    // The type takes no typing; its button picks from the part-type tree.
    EXPECT_TRUE(w->XBDBComboEdit9->isReadOnly());
    EXPECT_EQ(w->XBDBComboEdit9->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The wanted type is found by its caption under the first root. If none matched, the current
    // item would stay as it was and the id check after the pick would fail.
    onNextModal<TSelectAdjunctTypeForm>([](TSelectAdjunctTypeForm& p) {
        QTreeWidgetItem* root = p.XBTreeView->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        p.XBTreeView->expandItem(root);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0) == QStringLiteral("电机"))
                p.XBTreeView->setCurrentItem(root->child(i));
        clickButton(p.Button_ok);
    });
    clickButton(w->XBDBComboEdit9->Button());
    // The line stores the id while the box shows the name that belongs to it. The type can thus be
    // set without picking a part.
    EXPECT_EQ(field(w.get(), "ADJUNCT_TYPE_ID"), kMotor);
    EXPECT_EQ(w->XBDBComboEdit9->text(), "电机");
    EXPECT_EQ(focusIn(w.get()), w->XBDBEdit2);
    press(w.get(), Qt::Key_F9);

    // The number takes three digits, the note 26 characters.
    press(w.get(), Qt::Key_F5);
    // Surplus characters are dropped while typing, so 12345 leaves 123, and 30 characters in the
    // note leave 26.
    typeInto(w->XBDBEdit10, "12345");
    EXPECT_EQ(w->XBDBEdit10->text(), "123");
    typeInto(w->XBDBEdit1, QString(30, 'x'));
    EXPECT_EQ(w->XBDBEdit1->text().size(), 26);
    press(w.get(), Qt::Key_F9);
}

TEST_F(AdjunctLinesTest, AFinishedOrderTakesNoNewLines) {
    // The status is changed behind the query's back, so the orders are reopened before the window
    // looks at them.
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET STATUS = '已完工' WHERE SERVER_RECORD_ID = 'A1'");
    openOrders();
    auto w = partsWindow();
    // F5 must not even start a line: there is no edit state, a message names the status, and the
    // table stays empty.
    press(w.get(), Qt::Key_F5);
    EXPECT_FALSE(XBIsEditing(w->Query));
    ASSERT_FALSE(t.messages.texts().isEmpty());
    EXPECT_TRUE(t.messages.last().contains("已完工")) << t.messages.last().toStdString();
    EXPECT_EQ(lines("A1"), QStringList{});
}

// The print choice is checked inside its modal script, which has to be registered before F11 opens
// the window.
TEST_F(AdjunctLinesTest, PrintingOffersTheCallersOwnerColumnsThenThePartColumns) {
    // Builds one entry of the caller's column list. The captions given here differ from the
    // dictionary captions on purpose, to show which of the two gets printed.
    const auto entry = [](const char* name, const char* caption) {
        return TPrintFields{QLatin1String(name), QString::fromUtf8(caption), QStringLiteral("M"), true, true};
    };
    ServerFieldCaption.insert("SERVER_DATE_TIME", "派工时间");
    ClientFieldCaption.insert("CLIENT_PHONE", "联系电话");
    ClientFieldCaption.insert("SELL_DATE", "购买日期");
    // The caller's order: client name before the number, no SERVER_DATE; a note it has is not taken.
    const TPrintFieldsArray orderList = {entry("CLIENT_NAME", "名称"), entry("SERVER_TEXT_NOTE", "备注"),
                                         entry("SERVER_ID", "编号"), entry("SERVER_DATE_TIME", "时间")};
    // The phone is set on the order itself, not on the client, and the orders are reopened to pick
    // it up.
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET CLIENT_PHONE = '13900001111'");
    openOrders();
    auto w = partsWindow();
    w->CallerPrintFields = orderList;
    // Two pieces at 12.5 and one at 80 make 3 pieces and 25 + 80 = 105, the two totals expected in
    // the export footer.
    addLine(w.get(), "滤网", "2");
    addLine(w.get(), "马达", "1");
    onNextModal<TSelectPrintTableForm>([](TSelectPrintTableForm& choice) {
        EXPECT_EQ(choice.GPRINT_INDEX, "SelectServerAdjunctForm");
        EXPECT_EQ(choice.ReportKind, 2);
        EXPECT_EQ(choice.TemplateCaption, "设置售后配件报表(主从报表模版)");
        // Order columns and part columns share the detail list, so the master list stays empty.
        EXPECT_TRUE(choice.MasterFields.empty());
        QStringList names;
        for (const TPrintFields& f : choice.DetailFields)
            names << f.FieldName + ":" + f.Caption;
        // The caller decides the order of the owner columns, the dictionaries their captions: "名称"
        // was passed, "客户名称" comes out. The NOTE at the end belongs to the part line, not to the
        // order.
        EXPECT_EQ(names,
                  (QStringList{"CLIENT_NAME:客户名称", "SERVER_ID:派工编号", "SERVER_DATE_TIME:派工时间",
                               "ADJUNCT_TYPE_NAME:配件类别", "ADJUNCT_NAME:配件名称", "ADJUNCT_NUMBER:数量",
                               "ADJUNCT_PRICE:单价", "ADJUNCT_SELL_MONEY:金额", "ADJUNCT_SERIAL_ID:配件序号",
                               "ADJUNCT_REPAIR_DATE:保修期限", "NOTE:备注"}));
        EXPECT_EQ(choice.ExcelReportName, "售后配件报表");
        QStringList footer;
        for (const TExcelFieldName& f : choice.ExportFooter)
            footer << f.FieldName;
        // One footer entry per column, blank where there is no total: the quantity is at index 5
        // and the amount at index 7, counted from 0.
        EXPECT_EQ(footer, (QStringList{"", "", "", "", "", "3", "", "105", "", "", ""}));
        EXPECT_TRUE(choice.Button_Excel->isEnabled());
        EXPECT_EQ(choice.PrintDataSet, choice.ExcelDataSet);
    });
    press(w.get(), Qt::Key_F11);
    // The lines carry the order's values for the print.
    EXPECT_EQ(field(w.get(), "SERVER_ID"), "N-1");
    // Date and time are separate columns in the order table and are joined by a blank here.
    EXPECT_EQ(field(w.get(), "SERVER_DATE_TIME"), "2025-03-01 09:30");
    EXPECT_EQ(field(w.get(), "CLIENT_PHONE"), "13900001111");
    w.reset();

    // The product window takes the eight client columns when the caller lists them all: sixteen.
    TPrintFieldsArray clientList;
    for (const char* name : {"CLIENT_ID", "CLIENT_NAME", "CLIENT_PHONE", "CLIENT_ADD", "CLIENT_RELATION_NAME",
                             "SELL_DATE", "ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD"})
        clientList.push_back(entry(name, ""));
    // Listing the print columns needs neither an open query nor a shown window, just the caller's
    // list.
    TSelectEndproductAdjunctForm product;
    product.CallerPrintFields = clientList;
    const TPrintFieldsArray columns = product.AdjunctPrintFields();
    // Eight client columns and the eight part columns.
    ASSERT_EQ(columns.size(), 16u);
    // The caller's list marks each entry "M", yet the second column comes back as "D": the mark is
    // set by the window and not copied.
    EXPECT_EQ(columns[0].DataSetName, "M");
    EXPECT_EQ(columns[1].DataSetName, "D");
    // The sale date has a caption of its own in this window; the "购买日期" put in the dictionary
    // above is not used for it.
    EXPECT_EQ(columns[5].Caption, "销售日期");
    EXPECT_EQ(columns[15].FieldName, "NOTE");
    // Only the first 39 entries of the caller's list are read.
    TPrintFieldsArray late(39, entry("CLIENT_TEXT_FIELD1", ""));
    late.push_back(entry("CLIENT_ID", ""));
    product.CallerPrintFields = late;
    EXPECT_EQ(product.AdjunctPrintFields().size(), 8u);
}

namespace {
// The table keeps its editor before its creator; the grid shows the columns as its descriptors
// list them, the totals caption under the first.
TEST_F(AdjunctLinesTest, TheGridShowsItsColumnsInTheDescriptorsOrderWithTheTotalsCaptionFirst) {
    // Both variants must show the same columns and totals. The second pass expects 2 lines again
    // and not 4, so product lines are kept apart from order lines.
    for (TAdjunctOwner owner : {TAdjunctOwner::Order, TAdjunctOwner::Product}) {
        SCOPED_TRACE(int(owner));
        auto w = partsWindow(owner);
        addLine(w.get(), "滤网", "2");
        addLine(w.get(), "马达", "1");
        showGrid(*w->DBGrid, 1200);
        EXPECT_EQ(titlesAsShown(*w->DBGrid),
                  (QStringList{"配件类别", "配件名称", "数量", "单价", "金额", "配件序号", "保修期限", "备注",
                               "建档人员", "建档日期", "修改人员", "修改日期"}));
        QStringList footers;
        // Hidden columns and those of zero width are skipped, so the texts line up with the titles
        // on the screen.
        for (int i = 0; i < w->DBGrid->ColumnCount(); ++i)
            if (const TColumnEh* c = w->DBGrid->Columns(i); c->Visible() && c->Width() > 0)
                footers << w->DBGrid->FooterDisplayText(*c);
        // The 2 under the part name counts lines, the 3 adds up quantities, and the price has no
        // total.
        EXPECT_EQ(footers.mid(0, 5), (QStringList{"合计:", "2", "3", "", "105"}));
        // The footer row is drawn yellow (beside the caption's text).
        QRect cell;
        for (int i = 0; i < w->DBGrid->ColumnCount(); ++i)
            if (const TColumnEh* c = w->DBGrid->Columns(i); c->FieldName() == "ADJUNCT_TYPE_NAME")
                cell = w->DBGrid->FooterCellRect(*c);
        // An empty cell would mean that the column was not found, and the pixel position below
        // would be meaningless.
        ASSERT_FALSE(cell.isEmpty());
        const QImage footer = grabFooter(*w->DBGrid);
        // Three pixels in from the right edge keeps the sample clear of the caption.
        EXPECT_EQ(footer.pixelColor(cell.right() - 3, cell.center().y()), QColor(Qt::yellow));
    }
}

// The button row: the editing buttons, print, close and the four record buttons; no find and no
// OK, so F3 and F10 do nothing.
TEST_F(AdjunctLinesTest, TheButtonRowHasNoFindAndNoOk) {
    for (TAdjunctOwner owner : {TAdjunctOwner::Order, TAdjunctOwner::Product}) {
        SCOPED_TRACE(int(owner));
        auto w = partsWindow(owner);
        addLine(w.get(), "滤网", "2");
        QStringList shown;
        // The search also finds buttons that are hidden in this window, so each is tested for
        // visibility. Its order is not the order on the screen, hence both lists are sorted.
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isVisibleTo(w.get())) shown << b->text();
        shown.sort();
        QStringList expected{"新增[F5]",  "编辑[F6]", "删除[F7]", "保存[F8]", "取消[F9]", "打印[F11]",
                             "关闭[F12]", "首条",     "前条",     "下条",     "末条"};
        expected.sort();
        EXPECT_EQ(shown, expected);
        press(w.get(), Qt::Key_F3);
        press(w.get(), Qt::Key_F10);
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(AdjunctLinesTest, EveryBoxAndItsButtonLieInsideTheWindow) {
    for (TAdjunctOwner owner : {TAdjunctOwner::Order, TAdjunctOwner::Product}) {
        auto w = partsWindow(owner);
        // Pending layout work has to be done before positions are read.
        QApplication::processEvents();
        for (QWidget* box : std::initializer_list<QWidget*>{
                 w->XBDBComboEdit29, w->XBDBComboEdit9, w->XBDBComboEdit9->Button(), w->XBDBEdit4,
                 w->XBDBEdit10, w->XBDBEdit1, w->XBDBComboEdit1->Button()}) {
            // The position is converted to window coordinates, because a box or button may sit
            // inside other widgets. The whole rectangle must fit, not just its corner.
            const QRect r(box->mapTo(w.get(), QPoint(0, 0)), box->size());
            EXPECT_TRUE(w->rect().contains(r))
                << box->objectName().toStdString() << " " << r.x() << "," << r.y() << " " << r.width() << "x"
                << r.height() << " in " << w->width() << "x" << w->height();
        }
    }
}
} // namespace
