// The numbering settings window: what it shows for the stored switches and the current names,
// and what its button (and Escape) writes.
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"

#include "core/Globals.h"
#include "maintenance/SetAutoIDForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The titles and captions the window shows are globals that outlive a test, so they are reset both
// before and after each one. Modal scripts left over by a failed test are dropped too, or the next
// window would run them.
class SetAutoID : public ::testing::Test {
protected:
    SetAutoID() { ResetProgramVariables(); }
    ~SetAutoID() override {
        ui::clearModalScripts();
        ResetProgramVariables();
    }
    QString setting(const QString& key) {
        return t.value("SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = ?", {key}).toString();
    }
    // Shows the window modally; `drive` works it, then it is closed through Escape.
    void show(const std::function<void(TSetAutoIDForm&)>& drive) {
        // The script has to be queued before showModal(), which does not return until the window
        // is closed.
        ui::pushModalScript([&](ui::TForm* f) {
            auto* form = static_cast<TSetAutoIDForm*>(f);
            showActive(f);
            drive(*form);
            // Sent to whichever widget has the focus after `drive`, so a test may leave the focus
            // on any box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            return -1;
        });
        TSetAutoIDForm form;
        result = form.showModal();
    }
    TestDatabase t;
    int result = 0;
};
} // namespace

TEST_F(SetAutoID, ANewDatabaseShowsOnlyTheBackupTickedAndEscapeSavesWhatIsShown) {
    // Indexed by box number, 1 to 7; element 0 is unused.
    bool ticked[8] = {};
    QString caption;
    show([&](TSetAutoIDForm& form) {
        caption = form.windowTitle();
        for (int i = 1; i <= 7; ++i)
            ticked[i] = form.CheckBox(i)->isChecked();
    });
    EXPECT_EQ(caption, "编号方式设置窗口");
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(ticked[i], i == 6) << i;
    // Escape ends the window with the same result as a confirmation, not as a cancel.
    EXPECT_EQ(result, ui::mrOk);
    // All seven are stored as 否 although box 6 is ticked. Its key 不自动数据备份 means "no automatic
    // backup", so that box is stored inverted.
    const struct {
        const char* key;
        const char* value;
    } written[] = {{"不自动数据备份", "否"}, {"客户编号", "否"}, {"客户投诉编号", "否"},
                   {"客户回访编号", "否"},   {"员工编号", "否"}, {"售后派工编号", "否"},
                   {"启动派工提醒", "否"}};
    for (const auto& w : written)
        EXPECT_EQ(setting(w.key), w.value) << w.key;
}

TEST_F(SetAutoID, TheBoxesFollowTheStoredSwitchesAndTheClickWritesThem) {
    t.exec(
        "INSERT INTO SYS_ID_TABLE VALUES ('客户编号', '是'), ('不自动数据备份', '是'), ('员工编号', '否')");
    bool shown[8] = {};
    show([&](TSetAutoIDForm& form) {
        for (int i = 1; i <= 7; ++i)
            shown[i] = form.CheckBox(i)->isChecked();
        // Space on the focused box toggles it, as the operator would.
        for (int i : {1, 5, 6}) {
            // Box 1 goes from on to off and box 5 from off to on. Box 6 starts unticked because
            // its inverted switch is 是, and ticking it must store 否.
            focusTo(form.CheckBox(i));
            QTest::keyClick(form.CheckBox(i), Qt::Key_Space);
        }
        // A click beside a box's text ticks it too, as on a button control.
        QCheckBox* reminder = form.CheckBox(7);
        QTest::mouseClick(reminder, Qt::LeftButton, {},
                          QPoint(reminder->width() - 3, reminder->height() / 2));
    });
    EXPECT_TRUE(shown[1]);
    EXPECT_FALSE(shown[6]);
    EXPECT_FALSE(shown[4]);
    EXPECT_EQ(setting("客户编号"), "否");
    EXPECT_EQ(setting("售后派工编号"), "是");
    EXPECT_EQ(setting("不自动数据备份"), "否");
    EXPECT_EQ(setting("员工编号"), "否");
    EXPECT_EQ(setting("启动派工提醒"), "是");
    // Three rows existed and seven remain: the stored ones were replaced in place and the four
    // missing ones added, without duplicates.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_ID_TABLE").toInt(), 7);
}

TEST_F(SetAutoID, CaptionsFollowTheModuleTitlesAndTheClientNumberCaption) {
    // Without a caption for the client number the box falls back to 客户编号字段; with one, the caption
    // itself follows the fixed words.
    const struct {
        const char* clientCaption;
        const char* expected;
    } cases[] = {{"", "系统自动填写客户编号字段"}, {"产品ID", "系统自动填写产品ID"}};
    for (const auto& c : cases) {
        TruckTitle = "客诉";
        DemandTitle = "上门回访";
        // Set before show(), which builds a new window for each case.
        ClientFieldCaption["CLIENT_ID"] = c.clientCaption;
        QStringList captions;
        show([&](TSetAutoIDForm& form) {
            for (int i = 1; i <= 3; ++i)
                captions << form.CheckBox(i)->text();
        });
        EXPECT_EQ(captions, (QStringList{c.expected, "系统自动填写客诉编号", "系统自动填写上门回访编号"}));
    }
}

TEST_F(SetAutoID, TabRunsThroughTheBoxesInNumberOrderThenTheButton) {
    QStringList order;
    QString first;
    show([&](TSetAutoIDForm& form) {
        // Without a focused widget this gives an empty name, so the test fails at the comparison
        // and does not crash here.
        first = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // Starts the walk at box 1 whatever had the focus at opening, which is checked separately.
        focusTo(form.CheckBox(1));
        // Seven Tabs record the seven boxes, each before its key press; the widget reached by the
        // last one is added after the loop.
        for (int i = 0; i < 7; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        order << QApplication::focusWidget()->objectName();
    });
    EXPECT_EQ(order, (QStringList{"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5",
                                  "CheckBox6", "CheckBox7", "Button_ok"}));
    // The first of the tab order has the focus at opening.
    EXPECT_EQ(first, "CheckBox1");
}
