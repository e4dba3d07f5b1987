// Every find-type code through the multi-condition window: the field is chosen, the relation
// and the value entered (or picked through the pop-up) with real events, "增加" and OK pressed;
// the condition line, its bound values and the display line are checked, and the condition is
// run against the fixture table.
#include <gtest/gtest.h>

#include "controls/FindFormDialog.h"
#include "controls/XBFindForm.h"
#include "tests/controls/FindTestSupport.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// One search from entry to result: the field, what the user does, and then the exact line, bound
// values, display text and row numbers that must come out.
struct CodeCase {
    TFieldsData field;
    const char* relation; // caption chosen; nullptr keeps the preset
    const char* input;    // typed or chosen; "yyyy|mm" for year and month
    // What the pop-up handler returns; no pop-up when popupId is null.
    const char* popupId;
    // The text shown to the user and used in the display line, whereas popupId goes into the
    // condition: "冰箱" is displayed while "T02" is bound.
    const char* popupValue;
    // Values for the question marks in popupId, in their order. Each mark becomes a numbered
    // parameter, so two marks give :FIND1 and :FIND2.
    QVariantList popupParams;
    const char* condition;
    QVariantList params;
    const char* display;
    // Numbers of the fixture rows that the condition must select.
    std::vector<int> rows;
};

// Works on its own copy of the field and returns it, so it can wrap findField inside the table.
// With these three set, a name search turns into a subquery on the lookup table that yields keys.
TFieldsData withLookup(TFieldsData f, const char* table, const char* key, const char* name) {
    f.LookupTable = table;
    f.LookupKeyField = key;
    f.LookupNameField = name;
    return f;
}

// The row lists can be checked against each other. Five rows exist: 1, 4 and 5 have the status
// 已审核, so 不等于 must give 2 and 3. Row 1 appears for both AMOUNT >= 100 and AMOUNT <= 100, which
// shows that the limits are inclusive. Status and amount together leave 1 and 5.
std::vector<CodeCase> cases() {
    // Leaves a bracket open that the built condition must close. The lines are compared exactly,
    // including blanks: "LS" and "BLS" end in a blank after the bracket, the other codes with such
    // a prefix do not.
    const QString inPrefix = "A.ID IN (SELECT ID FROM FIND_CLIENT WHERE ";
    // Dates are compared as numbers: November 2000 is 100 * 2000 + 11 = 200011, and 2000-08-08 is
    // 20000000 + 800 + 8 = 20000808; text fields bind the text instead. A typed "_" is escaped, so
    // it finds the character itself and not any character. In a "BF" text the star stands for the
    // field's own comparison: "STATUS = ? AND *" gives AMOUNT >= :FIND2 after the status. In the
    // case with "@", the part from that sign on stays out of the condition, and the relation
    // remains 等于 although 不等于 is asked for.
    return {
        {findField("CLIENT_NAME", "客户名称", "C", "T"),
         "相似",
         "张",
         nullptr,
         nullptr,
         {},
         "CLIENT_NAME Like :FIND1 ESCAPE '\\'",
         {"%张%"},
         " 客户名称 相似 张",
         {1, 3}},
        {findField(inPrefix + "AMOUNT", "金额", "N", "LS"),
         "大于等于",
         "100",
         nullptr,
         nullptr,
         {},
         "A.ID IN (SELECT ID FROM FIND_CLIENT WHERE AMOUNT >= :FIND1) ",
         {100.0},
         " 金额 大于等于 100",
         {1, 2, 5}},
        {findField("CLIENT_NAME", "客户名称", "C", "LT"),
         "等于",
         "李四",
         nullptr,
         nullptr,
         {},
         "CLIENT_NAME = :FIND1",
         {"李四"},
         " 客户名称 等于 李四",
         {2}},
        {findField("STATUS", "审核状态", "C", "DT", {}, "A"),
         "等于",
         "已审核",
         nullptr,
         nullptr,
         {},
         "A.STATUS = :FIND1",
         {"已审核"},
         " 审核状态 等于 已审核",
         {1, 4, 5}},
        {findField(inPrefix + "STATUS", "审核", "C", "LDT"),
         "相似",
         "未",
         nullptr,
         nullptr,
         {},
         "A.ID IN (SELECT ID FROM FIND_CLIENT WHERE STATUS Like :FIND1 ESCAPE '\\')",
         {"%未%"},
         " 审核 相似 未",
         {2, 3}},
        {findField("AMOUNT", "金额", "N", "DSF"),
         "小于等于",
         "100",
         nullptr,
         nullptr,
         {},
         "AMOUNT <= :FIND1",
         {100.0},
         " 金额 小于等于 100",
         {1, 3, 4}},
        {withLookup(findField("TYPE_NAME", "产品类型", "C", "DS", "TYPE_ID"), "FIND_TYPE", "TYPE_ID",
                    "TYPE_NAME"),
         "相似",
         "电视",
         nullptr,
         nullptr,
         {},
         "TYPE_ID IN (SELECT TYPE_ID FROM FIND_TYPE WHERE TYPE_NAME Like :FIND1 ESCAPE '\\')",
         {"%电视%"},
         " 产品类型 相似 电视",
         {1, 3, 4}},
        {findField("BUY_DATE", "购买日期", "D", "Y", "购买年月"),
         "大于等于",
         "2000|11",
         nullptr,
         nullptr,
         {},
         "100 * EXTRACT(YEAR FROM BUY_DATE) + EXTRACT(MONTH FROM BUY_DATE) >= :FIND1",
         {200011},
         " 购买年月 大于等于 2000年11月",
         {2, 3}},
        {findField("MONTH_TEXT", "月份", "C", "Y", "结算年月", "A"),
         "等于",
         "2000|11",
         nullptr,
         nullptr,
         {},
         "MONTH_TEXT = :FIND1",
         {"2000年11月"},
         " 结算年月 等于 2000年11月",
         {1, 3}},
        {findField("BUY_DATE", "购买日期", "D", "D", {}, "A"),
         "等于",
         "2000-08-08",
         nullptr,
         nullptr,
         {},
         "(10000 * EXTRACT(YEAR FROM A.BUY_DATE) + 100 * EXTRACT(MONTH FROM A.BUY_DATE)) + EXTRACT(DAY FROM "
         "A.BUY_DATE) = :FIND1",
         {20000808},
         " 购买日期 等于 2000-08-08",
         {1, 5}},
        {findField("BUY_TEXT", "购买日期文本", "C", "D"),
         "小于等于",
         "2000-08-08",
         nullptr,
         nullptr,
         {},
         "BUY_TEXT <= :FIND1",
         {"2000-08-08"},
         " 购买日期文本 小于等于 2000-08-08",
         {1, 4, 5}},
        {findField("A.ID IN (SELECT ID FROM FIND_CLIENT WHERE", "购买", "D", "DLS", "BUY_DATE"),
         "大于等于",
         "2000-11-15",
         nullptr,
         nullptr,
         {},
         "A.ID IN (SELECT ID FROM FIND_CLIENT WHERE (10000 * EXTRACT(YEAR FROM BUY_DATE) + 100 * "
         "EXTRACT(MONTH FROM "
         "BUY_DATE)) + EXTRACT(DAY FROM BUY_DATE) >= :FIND1)",
         {20001115},
         " 购买 大于等于 2000-11-15",
         {2, 3}},
        {findField("STATUS", "审核状态", "C", "B", "已审核;未审核;"),
         "不等于",
         "已审核",
         nullptr,
         nullptr,
         {},
         "STATUS <> :FIND1",
         {"已审核"},
         " 审核状态 不等于 已审核",
         {2, 3}},
        {findField(inPrefix + "STATUS", "审核", "C", "BLS", "已审核;;未审核"),
         "等于",
         "未审核",
         nullptr,
         nullptr,
         {},
         "A.ID IN (SELECT ID FROM FIND_CLIENT WHERE STATUS = :FIND1) ",
         {"未审核"},
         " 审核 等于 未审核",
         {2, 3}},
        {findField("CLIENT_NAME", "客户名称", "C", "S"),
         "相似",
         "_",
         nullptr,
         nullptr,
         {},
         "CLIENT_NAME Like :FIND1 ESCAPE '\\'",
         {"%\\_%"},
         " 客户名称 相似 _",
         {5}},
        {findField("PHONE", "电话", "C", "BS"),
         nullptr,
         nullptr,
         "PHONE LIKE ? OR PHONE LIKE ?",
         "111",
         {"% 111 %", "% 111"},
         "(PHONE LIKE :FIND1 OR PHONE LIKE :FIND2)",
         {"% 111 %", "% 111"},
         " 电话 等于 111",
         {1, 4}},
        {findField(inPrefix, "电话", "C", "LBS"),
         nullptr,
         nullptr,
         "PHONE LIKE ?",
         "222",
         {"% 222 %"},
         "A.ID IN (SELECT ID FROM FIND_CLIENT WHERE (PHONE LIKE :FIND1))",
         {"% 222 %"},
         " 电话 等于 222",
         {1, 2}},
        {findField("PHONE", "电话", "C", "BT"),
         nullptr,
         "333",
         nullptr,
         nullptr,
         {},
         "PHONE LIKE :FIND1 ESCAPE '\\'",
         {"%333%"},
         " 电话 等于 333",
         {3}},
        {findField("AMOUNT", "金额", "N", "BF"),
         "大于等于",
         nullptr,
         "STATUS = ? AND *",
         "100",
         {"已审核"},
         "(STATUS = :FIND1 AND AMOUNT >= :FIND2)",
         {"已审核", 100.0},
         " 金额 大于等于 100",
         {1, 5}},
        {findField("AMOUNT", "金额", "N", "BF"),
         "不等于",
         nullptr,
         "* AND TYPE_ID = ?@kept apart",
         "80",
         {"T01"},
         "(AMOUNT = :FIND1 AND TYPE_ID = :FIND2)",
         {80.0, "T01"},
         " 金额 等于 80",
         {3}},
        {findField("TYPE_NAME", "产品类型", "C", "ES", "TYPE_ID"),
         "等于",
         nullptr,
         "T02",
         "冰箱",
         {},
         "TYPE_ID = :FIND1",
         {"T02"},
         " 产品类型 等于 冰箱",
         {2, 5}},
        {findField("TYPE_NAME", "产品类型", "C", "ESB", "TYPE_ID"),
         "不等于",
         nullptr,
         "T02",
         "冰箱",
         {},
         "TYPE_ID <> :FIND1",
         {"T02"},
         " 产品类型 不等于 冰箱",
         {1, 3, 4}},
        {findField("TYPE_NAME", "产品类型", "C", "ELS", "ID IN (SELECT ID FROM FIND_CLIENT WHERE TYPE_ID",
                   "A"),
         "等于",
         nullptr,
         "T03",
         "电视机",
         {},
         "A.ID IN (SELECT ID FROM FIND_CLIENT WHERE TYPE_ID = :FIND1)",
         {"T03"},
         " 产品类型 等于 电视机",
         {4}},
    };
}

// Enters the case's value into the input its code shows.
void enterValue(QWidget* w, const CodeCase& k) {
    const QString code = k.field.FindType;
    // The button hands over to the dialog's pop-up handler, which supplies the value; cases of
    // this kind have no typed input and end at the next line.
    if (k.popupId) clickValueButton(w);
    if (!k.input) return;
    const QString in = QString::fromUtf8(k.input);
    // The input is split at the bar, so "2000|11" puts 2000 into the year box and 11 into the
    // month box.
    if (code == "Y") {
        typeInto(child<QLineEdit>(w, "YearEdit"), in.section('|', 0, 0));
        typeInto(child<QLineEdit>(w, "MonthEdit"), in.section('|', 1, 1));
    } else if (code == "B" || code == "BLS") {
        chooseItem(child<QComboBox>(w, "ComboBox3"), in);
    } else if (code == "S") {
        // The same combo box as above, but here the text is typed, so it need not be one of the
        // entries.
        typeInto(child<QComboBox>(w, "ComboBox3"), in);
    } else if (child<QLineEdit>(w, "TextEdit")->isVisible()) {
        // The remaining codes differ in which box they show, so visibility decides. The field must
        // already be chosen when this runs.
        typeInto(child<QLineEdit>(w, "TextEdit"), in);
    } else {
        typeInto(child<QLineEdit>(w, "DateEdit"), in);
    }
}

} // namespace

TEST(FindCodes, EveryCodeBuildsItsLineValuesAndDisplayAndFindsExactlyTheMatchingRows) {
    TestDatabase t;
    createFindFixture(t);
    for (const CodeCase& k : cases()) {
        SCOPED_TRACE(k.field.FindType.toStdString() + " " + k.condition);
        TFindFormDialog dialog;
        // Another field comes first, so the case's field has to be chosen and cannot pass by being
        // preselected.
        dialog.SetFindFields({findField("CLIENT_NAME", "其他", "C", "T"), k.field});
        // Called only when the value button is pressed. It writes the case's answers through the
        // references, with the shown text before the id.
        dialog.PopupWindow = [&](QString& value, QString& id, QString&, QVariantList& params) {
            value = QString::fromUtf8(k.popupValue);
            id = QString::fromUtf8(k.popupId);
            params = k.popupParams;
        };
        // The field list names a "Y" field by its parameter, so BUY_DATE is found as 购买年月 and not
        // as 购买日期.
        const QString fieldText = k.field.FindType == "Y" ? k.field.FindParam : k.field.DisplayName;
        scriptNextWindow([&](QWidget* w) {
            chooseItem(child<QComboBox>(w, "ComboBox1"), fieldText);
            // "BF" presets 等于 and its button enables the relation list: pick first, then relate.
            const bool pickFirst = k.field.FindType == "BF";
            if (pickFirst) enterValue(w, k);
            // For codes other than "BF" the relation comes before the value. Cases without a
            // relation keep the preset one, which may be locked.
            if (k.relation) chooseItem(child<QComboBox>(w, "ComboBox2"), QString::fromUtf8(k.relation));
            if (!pickFirst) enterValue(w, k);
            // The entry becomes a condition line first; confirming then accepts the lines gathered
            // so far.
            clickButton(w, "DownButton");
            clickButton(w, "SureButton");
        });
        // A failure here ends the whole test, so the codes after this one are not tried. The trace
        // above names the one that failed.
        ASSERT_TRUE(dialog.ExecuteFindDialog());
        EXPECT_TRUE(t.messages.shown().empty()) << t.messages.last().toStdString();
        // Exactly one line must exist, since the comparison is with a list of a single element.
        ASSERT_EQ(dialog.GetFindCondition(), QStringList{QString::fromUtf8(k.condition)});
        EXPECT_EQ(dialog.GetFindParams(), k.params);
        QString display;
        dialog.GetFindDisplayText(display);
        // Every part of the display text is preceded by a blank, the first one included.
        EXPECT_EQ(display, QString::fromUtf8(k.display));
        // Runs the finished condition on the table, which catches a line that reads as expected
        // but selects the wrong rows.
        EXPECT_EQ(matchingRows(dialog.FindCondition()), k.rows);
    }
}
