/*
 * Checks where the client windows put their controls: the tests set dictionary rows, build a
 * window from them and compare exact geometry, captions and visibility. Slots 1 to 20 form a grid
 * of four columns, 201 pixels apart from x 63, and five rows, 20 pixels apart from y 10, so slot 7
 * sits at (465, 30). The address and the note take whole rows and move up when grid rows are free.
 * Controls that no row places stay below the panel, out of sight. The dictionary has to be set
 * before the window is made.
 */
#include "clients/ClientFieldLayout.h"
#include "clients/ClientRecordForm.h"
#include "clients/EditClientForm.h"
#include "clients/ShowClientForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBPanel.h"
#include "tests/clients/ClientWindowFixture.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

using Rows = QList<DictionaryRow>;

// Holds the one edit window under test. The reference that layout() returns belongs to that window
// and is good until the next call replaces it.
class ClientLayoutTest : public ClientWindowTest {
protected:
    // The edit window laid out from `rows`.
    TClientFieldLayout& layout(const Rows& rows) {
        setDictionary(rows);
        window = editWindow();
        return window->Fields();
    }
    // Geometry is relative to the parent widget, so the expected numbers do not depend on where
    // the window stands on the screen.
    static QRect box(QWidget* w) { return w->geometry(); }
    // Rows that fill the given slots, each with a control of its own.
    static Rows filled(const QList<int>& used) {
        // The order of the pool matters, since it is indexed by slot: its 4 + 9 + 2 + 3 + 2
        // entries serve slots 1 to 20, and slot 13 gets TEXT_FIELD9. `used` must stay within 1 to
        // 20, because pool[slot - 1] is taken without a check.
        QList<std::pair<QString, QString>> pool{
            {"CLIENT_ID", "T"}, {"CLIENT_NAME", "T"}, {"CLIENT_PHONE", "T"}, {"CLIENT_RELATION_NAME", "T"}};
        for (int i = 1; i <= 9; ++i)
            pool.append({QStringLiteral("TEXT_FIELD%1").arg(i), "T"});
        pool += {{"ENDPRODUCT_NAME", "T"}, {"ENDPRODUCT_STANDARD", "T"}};
        for (int i = 1; i <= 3; ++i)
            pool.append({QStringLiteral("NUMBER_FIELD%1").arg(i), "T"});
        pool += {{"SELL_DATE", "D"}, {"DATE_FIELD1", "D"}};
        Rows rows;
        for (int slot : used)
            rows.append(
                {pool[slot - 1].first, pool[slot - 1].second, slot, QStringLiteral("字段%1").arg(slot)});
        return rows;
    }
    std::unique_ptr<TEditClientForm> window;
};

TEST_F(ClientLayoutTest, DefaultDictionary) {
    setDefaultDictionary();
    window = editWindow();
    TClientFieldLayout& f = window->Fields();
    EXPECT_EQ(box(f.Edit("CLIENT_ID")), QRect(63, 10, 135, 20));
    EXPECT_EQ(box(f.ComboEdit("SELL_DATE")), QRect(264, 10, 135, 20));
    // A width of 336 is two columns, 135 + 201: the name in slot 3 runs on over the empty slot 4.
    EXPECT_EQ(box(f.Edit("CLIENT_NAME")), QRect(465, 10, 336, 20));
    EXPECT_EQ(box(f.Edit("CLIENT_PHONE")), QRect(63, 30, 135, 20));
    EXPECT_EQ(box(f.ComboEdit("ENDPRODUCT_NAME")), QRect(264, 30, 336, 20));
    // The column has both an edit and a combo; the one its row does not ask for is parked at y
    // 1000, far below the panel.
    EXPECT_EQ(f.Edit("ENDPRODUCT_NAME")->y(), 1000);
    EXPECT_EQ(box(f.ComboEdit("TEXT_FIELD1")), QRect(666, 30, 135, 20));
    // 738 is a full row, 135 + 3 * 201. The address stands in grid row 3 here, so its caption is
    // on label 9, the first of that row, and label 21, which it uses under a full grid, stays
    // hidden.
    EXPECT_EQ(box(f.AddressEdit()), QRect(63, 50, 738, 20));
    EXPECT_EQ(f.Label(9)->text(), "客户地址");
    EXPECT_TRUE(f.Label(9)->isVisibleTo(window.get()));
    EXPECT_FALSE(f.Label(21)->isVisibleTo(window.get()));
    EXPECT_EQ(f.Label(21)->text(), "未定义");
    EXPECT_EQ(box(f.NoteEdit()), QRect(63, 70, 738, 20));
    EXPECT_EQ(f.Label(22)->text(), "客户备注");
    EXPECT_EQ(f.Label(22)->y(), 74);
    // Slot labels end 2 pixels left of their control, 4 pixels below its top.
    EXPECT_EQ(f.Label(1)->text(), "产品ID");
    // QRect::right() is left + width - 1, so 1 is added to get the true edge: 61 is 63 - 2.
    EXPECT_EQ(f.Label(1)->geometry().right() + 1, 61);
    EXPECT_EQ(f.Label(1)->y(), 14);
    // Label 7 is unused and hidden but still aligned to its column: 427 + 36 = 463, 2 pixels
    // before 465.
    EXPECT_EQ(f.Label(7)->geometry(), QRect(25 + 201 * 2, 34, 36, 12));
    for (int n = 1; n <= 20; ++n) {
        // Slot 9 is in the list because the address borrows its label. Slots 4 and 7 are not: they
        // lie under the widened controls of slots 3 and 6.
        const bool used = QList<int>{1, 2, 3, 5, 6, 8, 9}.contains(n);
        EXPECT_EQ(f.Label(n)->isVisibleTo(window.get()), used || n <= 2) << n;
    }
    // Tab follows the slots, then the address and the note.
    focusTo(f.Edit("CLIENT_ID"));
    QStringList order;
    // Eight controls take part, so seven presses from the first one reach the rest. The key goes
    // to the widget that has the focus at that moment, which is why focusWidget() is asked anew.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, QStringList({"XBDBComboEdit_SELL_DATE", "XBDBEdit_CLIENT_NAME", "XBDBEdit_CLIENT_PHONE",
                                  "XBDBComboEdit_ENDPRODUCT_NAME", "XBDBComboEdit_TEXT_FIELD1",
                                  "XBDBEdit_CLIENT_ADD", "XBDBEdit_TEXT_NOTE"}));
    // The window and its panels at the sizes of the description.
    EXPECT_EQ(window->size(), QSize(807, 311));
    // The three panel heights add up to the height of the window: 207 + 32 + 72 = 311.
    EXPECT_EQ(window->Panel1->height(), 207);
    EXPECT_EQ(window->Panel4->height(), 32);
    EXPECT_EQ(window->Panel2->height(), 72);
    EXPECT_EQ(window->y(), 50);
    EXPECT_EQ(window->Label24->width(), window->XBPanel1->width() - 10);
    EXPECT_EQ(box(f.CountEdit()).topLeft(), QPoint(666, 161));
    EXPECT_EQ(f.CountLabel()->pos(), QPoint(615, 166));
    EXPECT_EQ(f.CountLabel()->text(), "派工次数");
}

// A top t means row (t - 10) / 20 + 1, and the address caption sits on the label of that row's
// first slot: top 70 is row 4, label 13. Tops of 110 and more lie below the grid.
TEST_F(ClientLayoutTest, AddressAndNoteMoveUpUnderTheLastUsedRow) {
    const DictionaryRow address{"CLIENT_ADD", "T", 21, "地址"};
    const DictionaryRow note{"TEXT_NOTE", "T", 26, "备注"};
    QList<int> all;
    for (int i = 1; i <= 20; ++i)
        all << i;
    // In the third case the address takes the empty row 4, while the note goes below slot 17's
    // row, to 110. Without an address row the note moves up alone, to 70 under row 3.
    const struct {
        const char* what;
        Rows rows;
        int addressTop;
        int addressLabel; // the label that shows the address caption
        int noteTop;
        bool withAddress = true;
    } cases[] = {
        {"row 1 only", filled({1, 2, 3, 4}) + Rows{address, note}, 30, 5, 50},
        {"rows 1, 2 and slot 13", filled({1, 2, 3, 4, 5, 6, 7, 8, 13}) + Rows{address, note}, 90, 17, 110},
        {"row 4 empty between used rows", filled({1, 2, 3, 4, 5, 9, 17}) + Rows{address, note}, 70, 13, 110},
        {"all rows", filled(all) + Rows{address, note}, 110, 21, 130},
        {"no address, rows 1 to 3", filled({1, 2, 3, 4, 5, 9}) + Rows{note}, 110, 21, 70, false},
    };
    for (const auto& c : cases) {
        TClientFieldLayout& f = layout(c.rows);
        if (c.withAddress) {
            EXPECT_EQ(f.AddressEdit()->y(), c.addressTop) << c.what;
            EXPECT_EQ(f.Label(c.addressLabel)->text(), "地址") << c.what;
            EXPECT_TRUE(f.Label(c.addressLabel)->isVisibleTo(window.get())) << c.what;
        } else {
            EXPECT_GE(f.AddressEdit()->y(), window->Panel1->height()) << c.what; // never placed
        }
        EXPECT_EQ(f.NoteEdit()->y(), c.noteTop) << c.what;
        EXPECT_EQ(f.Label(22)->y(), c.noteTop + 4) << c.what;
        EXPECT_EQ(f.AddressEdit()->x(), 63);
        EXPECT_EQ(f.AddressEdit()->width(), 738);
    }
}

// A control grows by 201 for each empty slot it covers on its right, giving 336, 537 or 738. In
// these cases text and list columns stop before the next used slot, while dates and numbers keep
// 135. CLIENT_NAME takes one more slot and no further: in slot 2 it gets 336 although slot 4 is
// empty too.
TEST_F(ClientLayoutTest, WideningPlacementAndTwins) {
    const struct {
        const char* what;
        Rows rows;
        // The name holds the control's class and its column, so a case can ask for the edit or the
        // combo, including the one its row leaves unused.
        const char* control; // objectName
        QRect geometry;
    } cases[] = {
        {"list in slot 5 over three empty slots",
         {{"TEXT_FIELD2", "DT", 5, "型号"}},
         "XBDBComboEdit_TEXT_FIELD2",
         {63, 30, 738, 20}},
        {"text in slot 5, slot 6 empty, date in 7",
         {{"TEXT_FIELD2", "T", 5, "型号"}, {"DATE_FIELD1", "D", 7, "日"}},
         "XBDBEdit_TEXT_FIELD2",
         {63, 30, 336, 20}},
        {"date in slot 5 stays",
         {{"DATE_FIELD1", "D", 5, "日期"}},
         "XBDBComboEdit_DATE_FIELD1",
         {63, 30, 135, 20}},
        {"number in slot 6 stays",
         {{"NUMBER_FIELD1", "T", 6, "数"}},
         "XBDBEdit_NUMBER_FIELD1",
         {264, 30, 135, 20}},
        {"second column over two",
         {{"TEXT_FIELD3", "T", 10, "三"}},
         "XBDBEdit_TEXT_FIELD3",
         {264, 50, 537, 20}},
        {"fourth column never", {{"TEXT_FIELD3", "T", 12, "三"}}, "XBDBEdit_TEXT_FIELD3", {666, 50, 135, 20}},
        {"slot 2 never", {{"TEXT_FIELD3", "T", 2, "三"}}, "XBDBEdit_TEXT_FIELD3", {264, 10, 135, 20}},
        {"name in slot 2 spans an empty slot 3",
         {{"CLIENT_NAME", "T", 2, "名称"}},
         "XBDBEdit_CLIENT_NAME",
         {264, 10, 336, 20}},
        {"name in slot 7, slot 8 empty",
         {{"CLIENT_NAME", "T", 7, "名称"}},
         "XBDBEdit_CLIENT_NAME",
         {465, 30, 336, 20}},
        // The name never covers a used slot (slot 3 being empty does not matter).
        {"name in slot 7, slot 8 used",
         {{"CLIENT_NAME", "T", 7, "名称"}, {"CLIENT_PHONE", "T", 8, "电话"}},
         "XBDBEdit_CLIENT_NAME",
         {465, 30, 135, 20}},
        {"name in slot 4", {{"CLIENT_NAME", "T", 4, "名称"}}, "XBDBEdit_CLIENT_NAME", {666, 10, 135, 20}},
        {"product name as list",
         {{"ENDPRODUCT_NAME", "DT", 8, "型号"}},
         "XBDBComboEdit_ENDPRODUCT_NAME",
         {666, 30, 135, 20}},
        {"product name typed",
         {{"ENDPRODUCT_NAME", "T", 8, "型号"}},
         "XBDBEdit_ENDPRODUCT_NAME",
         {666, 30, 135, 20}},
        {"the twin of a typed list column",
         {{"ENDPRODUCT_NAME", "T", 8, "型号"}},
         "XBDBComboEdit_ENDPRODUCT_NAME",
         {63, 1000, 135, 20}},
    };
    for (const auto& c : cases) {
        layout(c.rows);
        auto* control = window->findChild<QWidget*>(c.control);
        // A missing control ends the whole test here, because the next line would dereference
        // null.
        ASSERT_NE(control, nullptr) << c.what;
        EXPECT_EQ(control->geometry(), c.geometry) << c.what;
    }
}

// Four odd rows share one window, so the test also shows that a row placing nothing, the first
// one, does not stop the rows after it.
TEST_F(ClientLayoutTest, RowsThatPlaceNothingOrOutOfSight) {
    TClientFieldLayout& f = layout({{"DATE_FIELD1", "T", 5, "日期"},
                                    {"ENDPRODUCT_TYPE_NAME", "DT", 6, "类别"},
                                    {"TEXT_FIELD4", "T", 25, "外"},
                                    {"UNKNOWN_FIELD", "T", 7, "无"}});
    // A date column typed places nothing: the slot stays undefined and hidden.
    EXPECT_EQ(f.Label(5)->text(), "未定义");
    EXPECT_FALSE(f.Label(5)->isVisibleTo(window.get()));
    EXPECT_TRUE(f.ComboEdit("DATE_FIELD1")->DataField().isEmpty());
    EXPECT_GE(f.ComboEdit("DATE_FIELD1")->y(), window->Panel1->height());
    // The product type: its label turns blue, the combo is never widened.
    EXPECT_EQ(f.Label(6)->text(), "类别");
    EXPECT_EQ(f.Label(6)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(f.ComboEdit("ENDPRODUCT_TYPE_NAME")->geometry(), QRect(264, 30, 135, 20));
    // A slot number past the grid binds the control out of sight.
    EXPECT_EQ(f.Edit("TEXT_FIELD4")->DataField(), "TEXT_FIELD4");
    EXPECT_GE(f.Edit("TEXT_FIELD4")->y(), window->Panel1->height());
    EXPECT_EQ(f.Label(2)->text(), "未定义");
    EXPECT_TRUE(f.Label(2)->isVisibleTo(window.get())); // Label1 and Label2 are never hidden
    // UNKNOWN_FIELD has no control, and its caption does not reach the label of its slot either.
    EXPECT_EQ(f.Label(7)->text(), "未定义");
}

TEST_F(ClientLayoutTest, AnEmptyDictionaryLaysOutTheDefaultRows) {
    // Without rows the window falls back to built-in ones, so these numbers are the same as in
    // DefaultDictionary.
    TClientFieldLayout& f = layout({});
    EXPECT_EQ(f.Label(1)->text(), "产品ID");
    EXPECT_EQ(f.Edit("CLIENT_ID")->DataField(), "CLIENT_ID");
    EXPECT_EQ(f.Edit("CLIENT_NAME")->geometry(), QRect(465, 10, 336, 20));
    EXPECT_EQ(f.NoteEdit()->y(), 70);
}

TEST_F(ClientLayoutTest, TheDispatchCountHasASlotOnlyInTheEditWindow) {
    // SERVER_NUMBER is the row of the dispatch count. The edit window puts the count in slot 5;
    // the show window ignores the row and places the count itself.
    const Rows rows{{"CLIENT_ID", "T", 1, "编号"},
                    {"CLIENT_NAME", "T", 2, "名称"},
                    {"SERVER_NUMBER", "T", 5, "次数"},
                    {"TEXT_NOTE", "T", 26, "备注"}};
    TClientFieldLayout& edit = layout(rows);
    EXPECT_EQ(edit.CountEdit()->geometry(), QRect(63, 30, 135, 20));
    EXPECT_EQ(edit.Label(5)->text(), "次数");

    openClients();
    auto shown = showWindow(&clients);
    TClientFieldLayout& show = shown->Fields();
    EXPECT_EQ(show.Label(5)->text(), "未定义");
    // The note moved up under row 1 (top 30); the count follows it.
    EXPECT_EQ(show.NoteEdit()->y(), 30);
    // The count stands one row of 20 below the note. Its label is 4 pixels lower than the control,
    // against 5 in the edit window (161 and 166).
    EXPECT_EQ(show.CountEdit()->pos(), QPoint(666, 50));
    EXPECT_EQ(show.CountLabel()->pos(), QPoint(615, 54));
    EXPECT_EQ(show.CountLabel()->text(), "服务次数");
    // Both heights are 18 less than in the edit window: 311 - 293 and 207 - 189.
    EXPECT_EQ(shown->size(), QSize(807, 293));
    EXPECT_EQ(shown->Panel1->height(), 189);
}

} // namespace
