// The order edit window laid out from the dispatch dictionary: slots, widening, the note row, the
// value-list and plain twins, orders that name no slot, and the fixed client.
#include "controls/EditButton.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/ControlTag.h"
#include "dispatch/EditClientServerForm.h"
#include "dispatch/ServerFieldLayout.h"
#include "records/RecordSlotLayout.h"
#include "tests/dispatch/DispatchWindowFixture.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

class ServerLayoutTest : public DispatchWindowTest {
protected:
    // The window laid out over `rows`, after the number and, unless `dateIn` is 0, the dispatch
    // date and time in slot `dateIn`.
    TServerFieldLayout& layout(const QList<ServerRow>& rows, bool withClientPicker = true, int dateIn = 2) {
        QList<ServerRow> all{{"SERVER_ID", "T", 1, "派工编号"}};
        if (dateIn) all.append({"SERVER_DATE_TIME", "D", dateIn, "派工时间"});
        setDictionary(all + rows);
        window = editWindow(true, withClientPicker);
        return window->Fields();
    }
    std::unique_ptr<TEditClientServerForm> window;
};

// The controls Tab reaches from `from`, with real key presses to the focused control.
QList<QWidget*> tabWalk(QWidget* from, int steps) {
    focusTo(from);
    QList<QWidget*> reached;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    return reached;
}

QColor textColor(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

TEST_F(ServerLayoutTest, TextFieldsWidenOverTheEmptySlotsToTheirRight) {
    struct Case {
        QList<ServerRow> rows;
        int width;
        int dateIn = 2;
    };
    const QList<Case> cases{
        {{{"CLIENT_PHONE", "T", 5, "电话"}, {"CLIENT_ADD", "T", 8, "地址"}}, 537},
        {{{"CLIENT_PHONE", "T", 5, "电话"}}, 738},
        {{{"CLIENT_PHONE", "T", 5, "电话"}, {"SERVER_MONEY", "T", 6, "费用"}}, 135},
        {{{"CLIENT_RELATION_NAME", "T", 11, "联系人"}}, 336},
        {{{"SERVER_TEXT_FIELD2", "DT", 7, "类别"}}, 336},
        // Slot 2 widens too (the dispatch date and time stand in slot 8); the last column never.
        {{{"CLIENT_PHONE", "T", 2, "电话"}}, 537, 8},
        {{{"CLIENT_PHONE", "T", 4, "电话"}}, 135},
        // A caption still reading the marker counts as empty; an empty caption does not.
        {{{"CLIENT_PHONE", "T", 5, "电话"}, {"CLIENT_ADD", "T", 6, "未定义"}}, 738},
        {{{"CLIENT_PHONE", "T", 5, "电话"}, {"CLIENT_ADD", "T", 6, ""}}, 135},
    };
    for (const Case& c : cases) {
        TServerFieldLayout& f = layout(c.rows, true, c.dateIn);
        const ServerRow& first = c.rows.front();
        QWidget* w = first.kind == "DT" ? static_cast<QWidget*>(f.ComboEdit(first.name)) : f.Edit(first.name);
        EXPECT_EQ(w->width(), c.width) << first.name.toStdString() << " in " << first.order;
    }
}

TEST_F(ServerLayoutTest, DatesNumbersAndTheProductTypeKeepTheirWidthAndEmptyNeighboursLoseTheirLabels) {
    for (const ServerRow& row : QList<ServerRow>{{"SERVER_DATE_FIELD1", "D", 5, "日期"},
                                                 {"SERVER_MONEY", "T", 5, "费用"},
                                                 {"ENDPRODUCT_TYPE_NAME", "T", 5, "类别"},
                                                 {"SERVER_NUMBER", "T", 5, "次数"}}) {
        TServerFieldLayout& f = layout({row});
        QWidget* w = row.kind == "D" ? static_cast<QWidget*>(f.ComboEdit(row.name)) : f.Edit(row.name);
        EXPECT_EQ(w->width(), 135) << row.name.toStdString();
        EXPECT_EQ(w->pos(), QPoint(63, 30)) << row.name.toStdString();
        EXPECT_EQ(f.Label(5)->text(), row.caption);
        EXPECT_TRUE(f.Label(5)->isVisibleTo(window.get()));
        for (int n : {6, 7, 8})
            EXPECT_FALSE(f.Label(n)->isVisibleTo(window.get())) << n;
        EXPECT_EQ(f.SlotControls(5), nullptr);
    }
}

TEST_F(ServerLayoutTest, TheDateAndTimeFillOneSlotAndTheTabOrderFollowsTheSlots) {
    setDictionary({{"SERVER_ID", "T", 1, "派工编号"},
                   {"SERVER_DATE_TIME", "D", 7, "派工时间"},
                   {"ACCOMPLISH_DATE_TIME", "D", 10, "完工时间"},
                   {"CLIENT_PHONE", "T", 3, "电话"}});
    window = editWindow();
    TServerFieldLayout& g = window->Fields();
    EXPECT_EQ(g.ComboEdit("SERVER_DATE")->pos(), QPoint(465, 30));
    EXPECT_EQ(TabPosition(g.ComboEdit("SERVER_DATE")), 7);
    EXPECT_EQ(g.Edit("SERVER_TIME")->pos(), QPoint(561, 30));
    EXPECT_EQ(g.Edit("SERVER_TIME")->width(), 39);
    EXPECT_EQ(g.Label(7)->text(), "派工时间");
    // Slot 2's label keeps the caption of the dispatch date and time.
    EXPECT_EQ(g.Label(2)->text(), "派工时间");
    EXPECT_EQ(g.ComboEdit("ACCOMPLISH_DATE")->pos(), QPoint(264, 50));
    EXPECT_EQ(g.Edit("ACCOMPLISH_TIME")->pos(), QPoint(360, 50));
    // The positions are inserted: the loop put the time after the number, the date then left it
    // for slot 7; the completion time follows its date.
    EXPECT_EQ(tabWalk(g.NumberEdit(), 5),
              (QList<QWidget*>{g.Edit("SERVER_TIME"), g.Edit("CLIENT_PHONE"), g.ComboEdit("SERVER_DATE"),
                               g.ComboEdit("ACCOMPLISH_DATE"), g.Edit("ACCOMPLISH_TIME")}));
}

// In slot 2 the date took position 2 after the time had it: Tab goes number, time, date.
TEST_F(ServerLayoutTest, InSlotTwoTheTimeComesBeforeTheDate) {
    TServerFieldLayout& g = layout({{"CLIENT_PHONE", "T", 3, "电话"}});
    EXPECT_EQ(tabWalk(g.NumberEdit(), 3),
              (QList<QWidget*>{g.Edit("SERVER_TIME"), g.ComboEdit("SERVER_DATE"), g.Edit("CLIENT_PHONE")}));
}

TEST_F(ServerLayoutTest, TheNoteRowMovesUpIntoTheHighestEmptyRow) {
    struct Case {
        QList<ServerRow> rows;
        int noteTop;
    };
    const ServerRow note{"SERVER_TEXT_NOTE", "T", 29, "备注"};
    const QList<Case> cases{
        // Rows 5 and 6 (slots 21 to 28) empty, rows 1 to 4 used.
        {{{"CLIENT_PHONE", "T", 5, "a"},
          {"CLIENT_ADD", "T", 9, "b"},
          {"SERVER_MONEY", "T", 13, "c"},
          {"SERVER_NUMBER_FIELD1", "T", 17, "d"}},
         110},
        // Row 3 empty and row 4 used: the note goes above row 4's fields.
        {{{"CLIENT_PHONE", "T", 5, "a"}, {"CLIENT_ADD", "T", 9, "b"}, {"SERVER_MONEY", "T", 17, "d"}}, 70},
        // Rows 1 and 2 empty.
        {{{"CLIENT_PHONE", "T", 13, "a"}}, 30},
        // Every row used: the note stays.
        {{{"CLIENT_PHONE", "T", 5, "a"},
          {"CLIENT_ADD", "T", 9, "b"},
          {"SERVER_MONEY", "T", 13, "c"},
          {"SERVER_NUMBER_FIELD1", "T", 17, "d"},
          {"SERVER_NUMBER_FIELD2", "T", 21, "e"},
          {"SERVER_ADJUNCT_MONEY", "T", 25, "f"}},
         150},
    };
    for (const Case& c : cases) {
        TServerFieldLayout& f = layout(c.rows + QList<ServerRow>{note});
        EXPECT_EQ(f.Edit("SERVER_TEXT_NOTE")->y(), c.noteTop);
        EXPECT_EQ(f.Edit("SERVER_TEXT_NOTE")->x(), 63);
        EXPECT_EQ(f.Edit("SERVER_TEXT_NOTE")->width(), 738);
        EXPECT_EQ(f.Label(29)->y(), c.noteTop + 4);
        EXPECT_EQ(f.Label(29)->text(), "备注");
        EXPECT_EQ(TabPosition(f.Edit("SERVER_TEXT_NOTE")), 29);
    }
    // Without a note row its label hides and nothing moves.
    TServerFieldLayout& f = layout({{"CLIENT_PHONE", "T", 5, "a"}});
    EXPECT_FALSE(f.Label(29)->isVisibleTo(window.get()));
    EXPECT_EQ(f.Label(29)->y(), 154);
    EXPECT_GE(f.Edit("SERVER_TEXT_NOTE")->y(), 375);
}

TEST_F(ServerLayoutTest, AnEmptyDictionaryShowsOnlyTheNumberUnderItsFirstCaption) {
    setDictionary({});
    window = editWindow();
    TServerFieldLayout& f = window->Fields();
    EXPECT_EQ(f.Label(1)->text(), "档案编号");
    EXPECT_EQ(f.Label(2)->text(), "档案名称");
    EXPECT_TRUE(f.Label(1)->isVisibleTo(window.get()));
    EXPECT_TRUE(f.Label(2)->isVisibleTo(window.get()));
    for (int n = 3; n <= 29; ++n)
        EXPECT_FALSE(f.Label(n)->isVisibleTo(window.get())) << n;
    EXPECT_EQ(f.NumberEdit()->pos(), QPoint(63, 10));
    EXPECT_EQ(f.NumberEdit()->DataField(), "SERVER_ID");
    EXPECT_GE(f.ComboEdit("SERVER_DATE")->y(), 375);
}

TEST_F(ServerLayoutTest, TheFindTypePicksTheValueListOrThePlainEditAndSlotlessOrdersPlaceNothing) {
    TServerFieldLayout& f = layout({{"SERVER_TEXT_FIELD3", "DT", 5, "类别"}});
    EXPECT_EQ(f.ComboEdit("SERVER_TEXT_FIELD3")->pos(), QPoint(63, 30));
    EXPECT_EQ(f.Edit("SERVER_TEXT_FIELD3")->y(), 1000);
    EXPECT_EQ(f.SlotControls(5), f.ComboEdit("SERVER_TEXT_FIELD3"));
    TServerFieldLayout& typed = layout({{"SERVER_TEXT_FIELD3", "T", 5, "类别"}});
    EXPECT_EQ(typed.Edit("SERVER_TEXT_FIELD3")->pos(), QPoint(63, 30));
    EXPECT_EQ(typed.ComboEdit("SERVER_TEXT_FIELD3")->y(), 1000);
    EXPECT_EQ(typed.Edit("SERVER_TEXT_FIELD3")->DataField(), "SERVER_TEXT_FIELD3");
    // A known field under a find type its placer does not take is placed by nobody.
    TServerFieldLayout& h = layout({{"SELL_DATE", "T", 5, "销售"}});
    EXPECT_GE(h.Edit("SELL_DATE")->y(), 375);
    EXPECT_TRUE(h.Edit("SELL_DATE")->DataField().isEmpty());
    EXPECT_EQ(h.Label(5)->text(), UndefinedSlotCaption);

    // Orders that name no slot: the control is bound but waits out of sight.
    TServerFieldLayout& g = layout({});
    for (double order : {5.5, 0.0, 30.0}) {
        QWidget* placed = g.PlaceServerField("CLIENT_ADD", "T", order, "地址");
        EXPECT_EQ(placed, g.Edit("CLIENT_ADD"));
        EXPECT_EQ(g.Edit("CLIENT_ADD")->DataField(), "CLIENT_ADD");
        EXPECT_GE(placed->y(), 375) << order;
    }
    EXPECT_EQ(g.PlaceServerField("NO_SUCH_FIELD", "T", 6, "x"), nullptr);
    EXPECT_EQ(g.Label(6)->text(), UndefinedSlotCaption);
    // The money fields may stand in slot 1.
    EXPECT_EQ(g.PlaceServerField("SERVER_MONEY", "T", 1, "费用")->pos(), QPoint(63, 10));
    EXPECT_EQ(g.Label(1)->text(), "费用");
}

TEST_F(ServerLayoutTest, AFixedClientIsLockedAndBlueAPickedOneRed) {
    const QList<ServerRow> rows{{"CLIENT_ID", "DT", 3, "编号"},
                                {"CLIENT_NAME", "DT", 4, "名称"},
                                {"ENDPRODUCT_NAME", "T", 5, "产品"}};
    TServerFieldLayout& fixed = layout(rows, false);
    const QColor blue(0, 0, 255), red(255, 0, 0);
    for (const char* c : {"CLIENT_ID", "CLIENT_NAME"}) {
        TXBDBComboEdit* box = fixed.ComboEdit(c);
        EXPECT_EQ(ControlTag(box), ControlTags::DisplayOnly) << c;
        EXPECT_EQ(box->ButtonWidth(), 0) << c;
        EXPECT_FALSE(box->ButtonEnabled()) << c;
        EXPECT_EQ(textColor(box), blue) << c;
    }
    EXPECT_EQ(textColor(fixed.Label(3)), blue);
    EXPECT_EQ(textColor(fixed.Label(4)), blue);
    EXPECT_EQ(textColor(fixed.Label(5)), blue);
    EXPECT_EQ(ControlTag(fixed.Edit("ENDPRODUCT_NAME")), ControlTags::DisplayOnly);
    // The fixed client's number keeps its selection marked when the focus leaves it; the name not.
    orders->XBQueryAppend();
    for (const char* c : {"CLIENT_ID", "CLIENT_NAME"}) {
        TXBDBComboEdit* box = fixed.ComboEdit(c);
        orders->FieldByName(c)->SetAsString(QStringLiteral("0001"));
        focusTo(box);
        box->selectAll();
        focusTo(fixed.Edit("ENDPRODUCT_NAME"));
        EXPECT_EQ(box->hasSelectedText(), QByteArray(c) == "CLIENT_ID") << c;
    }
    EXPECT_TRUE(fixed.ComboEdit("CLIENT_ID")->isReadOnly());
    EXPECT_EQ(fixed.ComboEdit("CLIENT_ID")->ButtonWidth(), 0);
    orders->XBQueryCancel();

    TServerFieldLayout& picked = layout(rows, true);
    EXPECT_EQ(textColor(picked.Label(3)), red);
    EXPECT_EQ(textColor(picked.ComboEdit("CLIENT_ID")), red);
    EXPECT_EQ(ControlTag(picked.ComboEdit("CLIENT_ID")), ControlTags::None);
    orders->XBQueryAppend();
    EXPECT_GT(picked.ComboEdit("CLIENT_ID")->ButtonWidth(), 0);
    EXPECT_FALSE(picked.ComboEdit("CLIENT_ID")->isReadOnly());
    EXPECT_TRUE(picked.ComboEdit("CLIENT_ID")->ButtonEnabled());
    orders->XBQueryCancel();
}

} // namespace
