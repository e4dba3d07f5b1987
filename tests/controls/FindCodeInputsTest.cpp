// Each find-type code chosen in both find windows: the input shown, the relations offered, the
// value box's state and colour, and whether its button and Enter raise the pop-up.
#include <gtest/gtest.h>

#include "controls/EditButton.h"
#include "controls/FindFormDialog.h"
#include "controls/FindSimpleDialog.h"
#include "controls/XBComboEdit.h"
#include "core/ErrorHandler.h"
#include "tests/controls/FindTestSupport.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Both lists are compared with the order of the relation box, so the sequence counts as well as
// the captions.
const QStringList allRelations = {"相似", "等于", "不等于", "小于等于", "大于等于"};
const QStringList noLike = {"等于", "不等于", "小于等于", "大于等于"};

// Unchanged marks a code that a window does not set up: the input left by the previous field stays
// visible.
enum Shown { TextBox, ValueBox, ValueList, YearMonth, Unchanged };
enum Font { Plain, Blue, Red };

// One row holds the expectations for both windows. Where the expected input is Unchanged the
// remaining columns are not checked, and the read-only, font and pop-up columns count only for a
// value box. The data type belongs to the key: "T" offers 相似 for "C" but not for "N".
struct CodeCase {
    const char* code;
    const char* dataType;
    Shown shown;
    bool like;            // "相似" offered
    // With nullptr the relation chosen under the previous field must survive the change of field.
    const char* relation; // preset relation text, or nullptr
    bool relationEnabled;
    bool readOnly;
    Font font;
    bool popupMulti;  // the value box's button raises the pop-up in the multi-condition window
    bool popupSimple; // ... in the single-condition window
    // Can differ from the multi-condition window: "LDT" is Unchanged here, and "ELS" shows the
    // value box but raises no pop-up.
    Shown simpleShown;
};

// clang-format off
const CodeCase cases[] = {
    {"T",   "C", TextBox,   true,  nullptr, true,  false, Plain, false, false, TextBox},
    {"T",   "N", TextBox,   false, nullptr, true,  false, Plain, false, false, TextBox},
    {"LS",  "C", TextBox,   true,  nullptr, true,  false, Plain, false, false, TextBox},
    {"LT",  "N", TextBox,   false, nullptr, true,  false, Plain, false, false, Unchanged},
    {"DT",  "C", ValueBox,  true,  nullptr, true,  false, Plain, true,  true,  ValueBox},
    {"DT",  "N", ValueBox,  false, nullptr, true,  false, Plain, true,  true,  ValueBox},
    {"LDT", "C", ValueBox,  true,  nullptr, true,  false, Plain, true,  false, Unchanged},
    {"DSF", "C", ValueBox,  true,  nullptr, true,  false, Plain, true,  true,  ValueBox},
    {"DS",  "N", ValueBox,  true,  nullptr, true,  false, Plain, true,  true,  ValueBox},
    {"Y",   "D", YearMonth, false, nullptr, true,  false, Plain, false, false, YearMonth},
    {"D",   "D", ValueBox,  false, nullptr, true,  false, Plain, false, false, ValueBox},
    {"DLS", "D", ValueBox,  false, nullptr, true,  false, Plain, false, false, ValueBox},
    {"B",   "C", ValueList, false, nullptr, true,  false, Plain, false, false, ValueList},
    {"BLS", "C", ValueList, false, nullptr, true,  false, Plain, false, false, ValueList},
    {"S",   "C", ValueList, true,  nullptr, true,  false, Plain, false, false, ValueList},
    {"BS",  "C", ValueBox,  true,  "等于",  false, true,  Blue,  true,  true,  ValueBox},
    {"LBS", "C", ValueBox,  true,  "等于",  false, true,  Blue,  true,  false, Unchanged},
    {"BT",  "C", ValueBox,  true,  "等于",  false, false, Plain, true,  false, Unchanged},
    {"BF",  "C", ValueBox,  true,  "等于",  true,  true,  Blue,  true,  true,  ValueBox},
    {"ES",  "N", ValueBox,  false, nullptr, true,  false, Red,   true,  true,  ValueBox},
    {"ESB", "N", ValueBox,  false, nullptr, true,  true,  Blue,  true,  false, Unchanged},
    {"ELS", "N", ValueBox,  false, nullptr, true,  false, Red,   true,  false, ValueBox},
};
// clang-format on

QStringList items(QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Returns the first visible input in this order, so it needs a window on screen. If none is
// visible the result is Unchanged, which checkCode accepts for no row, because it expects the
// value list in that case.
Shown shownInput(QWidget* w) {
    if (child<QWidget>(w, "YearEdit")->isVisible()) return YearMonth;
    if (child<QWidget>(w, "TextEdit")->isVisible()) return TextBox;
    if (child<QWidget>(w, "DateEdit")->isVisible()) return ValueBox;
    if (child<QWidget>(w, "ComboBox3")->isVisible()) return ValueList;
    return Unchanged;
}

// The year field comes first and the value list field second, so that a code whose inputs stay
// as the previous field left them shows the value list.
TFieldsDataArray fieldsFor(const CodeCase& c) {
    // The "Y" code is listed under its parameter instead of its display name, so the parameter is
    // "字段" there and the same caption finds every code. For the others "K;L" supplies the entries
    // of a value list.
    return {findField("BUY_DATE", "年", "D", "Y", "购买年月"), findField("STATUS", "状态", "C", "B", "甲;乙"),
            findField("F", "字段", c.dataType, c.code, QString(c.code) == "Y" ? "字段" : "K;L")};
}

// Runs inside the open window. The caller's pop-up handler increments the same counter that raised
// refers to, which is how a pop-up becomes visible here.
void checkCode(QWidget* w, const CodeCase& c, bool simple, int& raised) {
    SCOPED_TRACE(std::string(c.code) + " " + c.dataType + (simple ? " simple" : " multi"));
    auto* fields = child<QComboBox>(w, "ComboBox1");
    auto* relations = child<QComboBox>(w, "ComboBox2");
    auto* value = child<TXBComboEdit>(w, "DateEdit");
    chooseItem(fields, "状态");
    // This relation is in both lists and differs from the preset 等于, so afterwards a preset can be
    // told from a relation that was merely kept.
    chooseItem(relations, "不等于");
    chooseItem(fields, "字段");
    const Shown expected = simple ? c.simpleShown : c.shown;
    EXPECT_EQ(shownInput(w), expected == Unchanged ? ValueList : expected);
    if (expected == Unchanged) return;
    EXPECT_EQ(items(relations), c.like ? allRelations : noLike);
    EXPECT_EQ(relations->currentText(), c.relation ? c.relation : "不等于");
    EXPECT_EQ(relations->isEnabled(), c.relationEnabled);
    if (expected == ValueList && QString(c.code) != "S") {
        EXPECT_EQ(items(child<QComboBox>(w, "ComboBox3")), QStringList({"K", "L"}));
    }
    if (expected != ValueBox) return;
    EXPECT_EQ(value->isReadOnly(), c.readOnly);
    const QColor font = value->palette().color(QPalette::Text);
    // A plain value box takes the window's own text colour, so the expectation follows the palette
    // instead of assuming black.
    EXPECT_EQ(font, c.font == Blue  ? QColor(0, 0, 255)
                    : c.font == Red ? QColor(255, 0, 0)
                                    : w->palette().color(QPalette::WindowText));
    if (QString(c.code) == "D" || QString(c.code) == "DLS") return; // the date window's own test
    const bool popup = simple ? c.popupSimple : c.popupMulti;
    // Cleared here so that only the button and Enter count: a code with a pop-up gives 2, one for
    // each, and any other gives 0.
    raised = 0;
    QTest::mouseClick(value->Button(), Qt::LeftButton);
    value->setFocus();
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_EQ(raised, popup ? 2 : 0);
}

// The database lives for one test, and the tables are created in it before any find window opens.
class FindCodeInputsTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFindFixture(t);
        InstallApplicationExceptionHandler();
    }
    TestDatabase t;
};

TEST_F(FindCodeInputsTest, EveryCodeSetsUpItsInputsRelationsAndPopupInBothWindows) {
    for (const CodeCase& c : cases) {
        int raised = 0;
        // The handler receives the database field name, not the caption, and changes none of its
        // arguments; only the number of calls matters.
        auto popup = [&](QString&, QString&, QString& field, QVariantList&) {
            EXPECT_EQ(field, "F");
            ++raised;
        };
        TFindFormDialog multi;
        multi.PopupWindow = popup;
        multi.SetFindFields(fieldsFor(c));
        // The script must be registered before the dialog is executed, because it acts on the
        // window that the call opens. Its references stay valid since the dialog finishes within
        // the same pass of the loop.
        scriptNextWindow([&](QWidget* w) {
            checkCode(w, c, false, raised);
            // The cases leave the focus on different widgets, so the closing key goes to whichever
            // one has it.
            QTest::keyClick(w->focusWidget(), Qt::Key_F12);
        });
        multi.ExecuteFindDialog();

        // A new dialog, so that nothing chosen in the first window carries over; the handler and
        // the counter are shared.
        TFindSimpleFormDialog simple;
        simple.PopupWindow = popup;
        simple.SetSimpleFindFields(fieldsFor(c));
        scriptNextWindow([&](QWidget* w) {
            checkCode(w, c, true, raised);
            QTest::keyClick(w->focusWidget(), Qt::Key_F12);
        });
        simple.ExecuteSimpleFindDialog();
    }
}

} // namespace
