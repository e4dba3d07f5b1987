/*
 * Tests the helpers that turn a user's choice into a search condition, and the pickers that return
 * a stored value. A dialog is answered by a script queued before the call; the helper then hands
 * back the display text, the SQL condition and, for some, the values to bind. The condition tests
 * run the result against a small set of clients and compare the names found, so they check the
 * meaning and not only the text. Cancelled dialogs and searches without a match must leave the
 * caller's variables as they were.
 */
#include "controls/ValueListPickers.h"

#include "clients/SelectClientRegionForm.h"
#include "controls/DateForm.h"
#include "controls/FindCondition.h"
#include "controls/SelectClientPhoneForm.h"
#include "controls/SelectForm.h"
#include "controls/XBEdit.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/ConditionBuilders.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"
#include "tests/core/XBQueryFakes.h"
#include "tests/support/GridDriving.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A region tree of four levels with clients at every level, and a company tree of four levels.
class ConditionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The phone column keeps a blank before each number. The data holds near misses on
        // purpose: 1111 is a number of R5 but also the tail of one of R1, and 0571 is a number of
        // R3 but also the start of 0571888. The dates of R3 and R4 differ from March 4 by one day
        // and by month and day swapped.
        t.exec(
            "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
            "VALUES "
            "('001','G001','北京',1),('001001','001','海淀',1),('001001001','001001','中关村',1),"
            "('001001001001','001001001','一号楼',1),('001002','001','朝阳',2),('002','G001','上海',2);"
            "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_NAME, CLIENT_REGION_ID, CLIENT_PHONE_NEW, "
            "DATE_FIELD1) VALUES "
            "('R1','北京客户','001',' 13900001111 0571888','1990-03-04'),"
            "('R2','海淀客户','001001',' 88%12','1985-03-04'),"
            "('R3','中关村客户','001001001',' 0571','1990-03-05'),"
            "('R4','一号楼客户','001001001001',NULL,'1990-04-03'),"
            "('R5','朝阳客户','001002',' 1111 2222',NULL),"
            "('R6','上海客户','002',' 6',NULL);"
            "INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME, ORDER_ID) VALUES "
            "('G001','G002','公司',1),('101','G001','销售部',1),('101001','101','一组',1),"
            "('101001001','101001','一班',1),('101001001001','101001001','一队',1),('102','G001','服务部',"
            "2)");
    }
    // Names of the clients that `condition` (with "?" placeholders for `params`) selects.
    QStringList clientsWhere(const QString& condition, const QVariantList& params = {}) {
        // The "?" marks are numbered from 1 to match the order in which the values are bound. A
        // blank condition drops the WHERE altogether, which is how "no filter" gives all clients.
        // Sorting by record identifier fixes the order of the names, R1 to R6, so the lists can be
        // compared directly.
        TQuery q;
        q.SetSQL("SELECT A.CLIENT_NAME FROM XB_CLIENT_TABLE A" +
                 (condition.trimmed().isEmpty() ? QString() : " WHERE " + NumberPlaceholders(condition, 1)) +
                 " ORDER BY A.CLIENT_RECORD_ID");
        BindFindParams(q, params);
        q.Open();
        QStringList names;
        for (q.First(); !q.Eof(); q.Next())
            names << q.Fields(0)->AsString();
        return names;
    }
    TestDatabase t;
};

TEST_F(ConditionFixture, CodePrefixesSelectTheSubtreeAtEveryLevel) {
    // Each level of the tree adds three characters to the code, so a node's subtree is every code
    // that starts with its first 3 * level characters.
    const struct {
        QString code;
        int level;
        QStringList names;
    } cases[] = {
        {"001", 1, {"北京客户", "海淀客户", "中关村客户", "一号楼客户", "朝阳客户"}},
        {"001001", 2, {"海淀客户", "中关村客户", "一号楼客户"}},
        {"001001001", 3, {"中关村客户", "一号楼客户"}},
        {"001001001001", 4, {"一号楼客户"}},
        {"002", 1, {"上海客户"}},
        {"001", 0, {"北京客户", "海淀客户", "中关村客户", "一号楼客户", "朝阳客户", "上海客户"}}, // no filter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clientsWhere(RegionPrefixCondition(c.code, c.level, "A")), c.names) << c.code.toStdString();
        // The second builder takes no level and must agree with the first wherever there is a
        // filter.
        if (c.level > 0) EXPECT_EQ(clientsWhere(RegionSubtreeCondition(c.code, "A")), c.names);
    }
    // Level 2 compares the first 2 * 3 = 6 characters.
    EXPECT_EQ(RegionPrefixCondition("001002", 2, "A"),
              " SUBSTRING(A.CLIENT_REGION_ID FROM 1 FOR 6) = '001002'");
    // No client here has a product type, so this shows that the condition runs and that an unset
    // type does not match.
    EXPECT_EQ(clientsWhere(EndproductTypeSubtreeCondition("001", "A")), QStringList());

    // Departments: every descendant, depth first, down to the fourth level, the codes bound.
    QVariantList codes;
    // The starting department itself is not among the codes; only what lies below it is. Branch
    // 101 is followed down to its end before 102 comes.
    EXPECT_EQ(CompanySubtreeCondition("G001", codes),
              " COMPANY_ID = ? OR COMPANY_ID = ? OR COMPANY_ID = ? OR COMPANY_ID = ? OR COMPANY_ID = ?");
    EXPECT_EQ(codes, (QVariantList{"101", "101001", "101001001", "101001001001", "102"}));
    QString path;
    // The path joins the names from the top level down without a separator and leaves out the root
    // company.
    CompanyPathName("101001001001", path);
    EXPECT_EQ(path, "销售部一组一班一队");
    RegionPathName("001001001001", path);
    EXPECT_EQ(path, "北京海淀中关村一号楼");
}

TEST_F(ConditionFixture, RegionPickerGivesTheNameAndThePrefixOfTheChosenNode) {
    TSelectClientRegionForm picker;
    ui::pushModalScript([&](ui::TForm* f) {
        // The tree must be shown and its first branch expanded before the click, since an item
        // inside a collapsed branch has no rectangle to aim at.
        showActive(f);
        TXBTreeView* tree = picker.XBTreeView;
        tree->expandItem(tree->Root()->child(0));
        QTreeWidgetItem* haidian = tree->Root()->child(0)->child(0);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(haidian).center());
        QTest::mouseClick(picker.Button_ok, Qt::LeftButton);
        return -1;
    });
    QString value, id;
    ASSERT_TRUE(FindPickRegionCondition(&picker, value, id, "A"));
    EXPECT_EQ(value, "海淀");
    EXPECT_EQ(id, RegionPrefixCondition("001001", 2, "A"));
    // The condition covers the chosen node and all below it: 海淀, 中关村 and 一号楼.
    EXPECT_EQ(clientsWhere(id).size(), 3);
    // This script ends the dialog as cancelled without touching it.
    ui::pushModalScript([](ui::TForm*) { return int(ui::mrCancel); });
    EXPECT_FALSE(FindPickRegionCondition(&picker, value, id));
    EXPECT_EQ(value, "海淀");
}

TEST_F(ConditionFixture, ThePhoneConditionFindsANumberBetweenBlanksWithBoundValues) {
    const struct {
        QString typed;
        QStringList names;
    } cases[] = {
        {"13900001111", {"北京客户"}},
        {"0571888", {"北京客户"}},
        {"1111", {"朝阳客户"}},
        {"0571", {"中关村客户"}},
        {"88%12", {"海淀客户"}},
        {"8%1", {}},
        {"'6'", {}},
    };
    for (const auto& c : cases) {
        ui::pushModalScript([&](ui::TForm* f) {
            auto* form = static_cast<TSelectClientPhoneForm*>(f);
            // The blanks typed around the number are to be removed, as the returned value shows.
            form->PhoneEdit()->setText(" " + c.typed + " ");
            QTest::mouseClick(form->Button_ok(), Qt::LeftButton);
            return -1;
        });
        QString value, id;
        QVariantList params;
        ASSERT_TRUE(FindInputPhoneCondition(value, id, params, "A"));
        EXPECT_EQ(value, c.typed);
        // The typed text may appear only in the bound values, never in the SQL.
        EXPECT_FALSE(id.contains(c.typed)) << id.toStdString();
        EXPECT_EQ(params.size(), 2);
        EXPECT_EQ(clientsWhere("(" + id + ")", params), c.names) << c.typed.toStdString();
    }
    ui::pushModalScript([](ui::TForm*) { return int(ui::mrCancel); });
    QString value = "v", id = "i";
    QVariantList params;
    EXPECT_FALSE(FindInputPhoneCondition(value, id, params));
    EXPECT_EQ(value, "v");
    EXPECT_TRUE(params.isEmpty());
}

TEST_F(ConditionFixture, TheBirthdayConditionMatchesMonthAndDayOfAnyYear) {
    ui::pushModalScript([](ui::TForm* f) {
        auto* form = static_cast<TDateForm*>(f);
        // The year is one that no client has, so a match can come only from month and day.
        form->SetCalendarDate(QDate(2026, 3, 4));
        QTest::mouseClick(form->button_ok(), Qt::LeftButton);
        return -1;
    });
    QString date, condition;
    QVariantList params;
    // A column name with a table alias is accepted.
    ASSERT_TRUE(BirthdayCondition(date, condition, params, "A.DATE_FIELD1", urStandard));
    EXPECT_EQ(date, "2026-03-04");
    EXPECT_EQ(condition, " (EXTRACT(MONTH FROM A.DATE_FIELD1) = ? AND EXTRACT(DAY FROM A.DATE_FIELD1) = ?) ");
    EXPECT_EQ(params, QVariantList({3, 4}));
    // R3 has March 5 and R4 April 3, so neither the day alone nor swapped values would do. Rows
    // without a date do not match.
    EXPECT_EQ(clientsWhere(condition, params), QStringList({"北京客户", "海淀客户"}));

    ui::pushModalScript([](ui::TForm*) { return int(ui::mrCancel); });
    EXPECT_FALSE(BirthdayCondition(date, condition, params, "DATE_FIELD1", urStandard));
    EXPECT_EQ(date, "2026-03-04");
    // Only a column name goes into the text.
    EXPECT_THROW(BirthdayCondition(date, condition, params, "DATE_FIELD1) OR (1=1", urStandard),
                 EDatabaseError);
}

class ListPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The second table is created and left empty, so any search in it finds nothing.
        t.exec("INSERT INTO XB_CLIENT_TEXT_FIELD1_TABLE (TEXT_FIELD1) VALUES "
               "('一年'),('三年'),('两年'),('终身');"
               "CREATE TABLE IF NOT EXISTS XB_ADJUNCT_REPAIR_DATE_TABLE (ADJUNCT_REPAIR_DATE VARCHAR(10) "
               "COLLATE GBK "
               "PRIMARY KEY) WITHOUT ROWID");
    }
    TestDatabase t;
};

TEST_F(ListPickerTest, ListsTheMatchingValuesAndTakesTheChosenOne) {
    ui::pushModalScript([](ui::TForm* f) {
        auto* form = static_cast<TSelectForm*>(f);
        TQuery* q = form->Query_Select;
        EXPECT_EQ(q->Fields(0)->DisplayLabel(), "保修期限");
        QStringList shown;
        for (q->First(); !q->Eof(); q->Next())
            shown << q->Fields(0)->AsString();
        EXPECT_EQ(shown, QStringList({"两年", "三年", "一年"})); // those with 年, in GBK order
        // The loop above left the query at its end; going back to the first record gives the click
        // a known start.
        q->First();
        // Rows count from 0, so this is the second one, 三年.
        clickRow(*form->DBGrid, 1);
        QTest::mouseClick(form->Button_OK, Qt::LeftButton);
        return -1;
    });
    // `value` goes in as the text to search for and comes back as the chosen entry.
    QString value = "年", id;
    ASSERT_TRUE(FindPickClientTextField(1, value, id, "保修期限"));
    EXPECT_EQ(value, "三年");
    EXPECT_EQ(id, "0");
}

TEST_F(ListPickerTest, NoMatchSaysSoAndChangesNothing) {
    // Taken as a wildcard, "%" would match all four entries and open the picker.
    QString value = "%", id = "x";
    EXPECT_FALSE(FindPickClientTextField(1, value, id, "保修期限")); // "%" is searched for as itself
    EXPECT_EQ(t.messages.last(), "不能找到符合查找条件的保修期限");
    EXPECT_EQ(value, "%");
    EXPECT_EQ(id, "x");
    EXPECT_FALSE(FindPickAdjunctRepairDate(value, id));
    EXPECT_EQ(t.messages.last(), "保修期限资料数据库不能找不到符合条件的保修期限");
    // A column number the entity does not have picks nothing.
    t.messages.clear();
    EXPECT_FALSE(FindPickClientTextField(10, value, id, "保修期限"));
    EXPECT_TRUE(t.messages.shown().empty());
    EXPECT_EQ(ui::pendingModalScripts(), 0);
}

} // namespace
