/*
 * Checks message boxes by the records MessageAnswers keeps in place of showing them: caption,
 * text, icon, buttons and whether the box stays on top. Where a property has to reach the real
 * widget, the record is handed to ui::makeMessageBox and the resulting box is examined. The last
 * two tests use live widgets instead, for the focus and for the main window's lifetime.
 */
#include "core/Messages.h"
#include "tests/support/MessageAnswers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>
#include <gtest/gtest.h>

TEST(Messages, BoxesCarryTheirCaptionIconAndButtons) {
    MessageAnswers answers;
    ShowInfoMessage("必须输入用户编号");
    ShowErrorMessage("EDatabaseError:x");
    ShowInfoMessageFor(nullptr, "a");
    ShowErrorMessageFor(nullptr, "b");
    ShowMessage("格式不正确");
    const auto& shown = answers.shown();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].caption, "提示信息");
    EXPECT_EQ(shown[0].text, "必须输入用户编号");
    EXPECT_EQ(shown[0].icon, ui::MsgIcon::Warning);
    EXPECT_EQ(shown[0].buttons, ui::MsgButtons::Ok);
    EXPECT_EQ(shown[1].caption, "错误信息");
    EXPECT_EQ(shown[1].icon, ui::MsgIcon::Error);
    EXPECT_EQ(shown[2].caption, "提示信息");
    EXPECT_EQ(shown[3].caption, "错误信息");
    // The plain box: the program's name, no icon.
    EXPECT_EQ(shown[4].caption, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(shown[4].icon, ui::MsgIcon::None);
    EXPECT_EQ(ui::makeMessageBox(nullptr, shown[4])->icon(), QMessageBox::NoIcon);
}

// Every box stays above the other windows but the plain one, an ordinary window of its owner.
TEST(Messages, OnlyThePlainBoxIsNotKeptAboveTheOtherWindows) {
    MessageAnswers answers;
    ShowInfoMessageFor(nullptr, "a");
    ShowPlainInfoMessageFor(nullptr, "注册表打开错误");
    const auto& shown = answers.shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].caption, "提示信息");
    EXPECT_EQ(shown[1].icon, ui::MsgIcon::Warning);
    EXPECT_EQ(shown[1].buttons, ui::MsgButtons::Ok);
    EXPECT_TRUE(shown[0].topmost);
    EXPECT_FALSE(shown[1].topmost);
    // Both values of topmost occur in the list, so a builder that dropped the flag and one that
    // set it every time would both fail.
    for (const ui::MessageRecord& box : shown)
        EXPECT_EQ(ui::makeMessageBox(nullptr, box)->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                  box.topmost)
            << box.text.toStdString();
}

TEST(Messages, AskConfirmAddsTheQuestionMarkAndIsTrueOnlyOnYes) {
    MessageAnswers answers;
    // The reply is queued before the call, because AskConfirm returns its result directly from the
    // box.
    answers.answer(ui::MsgResult::No);
    EXPECT_FALSE(AskConfirm("是否恢复默认显示设置"));
    answers.answer(ui::MsgResult::Yes);
    EXPECT_TRUE(AskConfirm("是否备份数据"));
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[0].text, "是否恢复默认显示设置 ?");
    EXPECT_EQ(answers.shown()[0].caption, "提示信息");
    EXPECT_EQ(answers.shown()[0].icon, ui::MsgIcon::Question);
    EXPECT_EQ(answers.shown()[0].buttons, ui::MsgButtons::YesNo);
}

TEST(Messages, ForceFocusActivatesTheWindowAndReturnsThePreviousFocus) {
    QWidget first;
    auto* edit = new QLineEdit(&first);
    first.show();
    first.activateWindow();
    edit->setFocus();
    // Activation and focus arrive as events. Without this the edit might not hold the focus yet,
    // and ForceFocus would have no previous widget to return.
    QApplication::processEvents();
    QWidget second;
    second.show();
    // The edit is returned although it sits in the other window, so a caller can give the focus
    // back later.
    EXPECT_EQ(ForceFocus(&second), edit);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &second);
    EXPECT_EQ(ForceFocus(nullptr), nullptr);
}

TEST(Messages, TheMainWindowIsHeldWeakly) {
    auto* main = new QWidget;
    SetApplicationMainWindow(main);
    EXPECT_EQ(ApplicationMainWindow(), main);
    // The window is deleted without telling its holder, which must then give null and not a
    // dangling pointer. Registering it does not pass on ownership.
    delete main;
    EXPECT_EQ(ApplicationMainWindow(), nullptr);
}
