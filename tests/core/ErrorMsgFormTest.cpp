#include "core/ErrorMsgForm.h"
#include "core/ErrorHandler.h"
#include "platform/ui/Guard.h"
#include "tests/core/FileDialogAnswers.h"
#include "tests/support/MessageAnswers.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// ASSERT_NE returns from this helper only: a missing button records a failure and skips the click,
// and the calling test goes on.
void click(ui::TForm* form, const char* name) {
    auto* button = form->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}
} // namespace

TEST(ErrorMsgForm, ShowsTheLinesReadOnlyAndSavesThemAsUtf8) {
    QTemporaryDir dir;
    FileDialogAnswers dialogs;
    const QString path = dir.filePath("log.txt");
    dialogs.answer(path);

    TErrorMsgForm form;
    EXPECT_EQ(form.windowTitle(), "信息显示窗口");
    EXPECT_EQ(form.size(), QSize(613, 396));
    form.setLines({"XB_CLIENT_TABLE 检查完毕", "SYS_ID_TABLE ok"});
    form.appendLine("修复完成");
    EXPECT_TRUE(form.memo()->isReadOnly());

    // Queued before showModal, which does not return until the form closes.
    ui::pushModalScript([](ui::TForm* f) {
        click(f, "Button_Save");
        click(f, "Button_Close");
        return -1;
    });
    EXPECT_EQ(form.showModal(), ui::mrCancel);

    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].filter, "txt (*.txt)");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "XB_CLIENT_TABLE 检查完毕\nSYS_ID_TABLE ok\n修复完成\n");
}

TEST(ErrorMsgForm, CancellingTheDialogSavesNothingAndAFileErrorReachesTheHandler) {
    QTemporaryDir dir;
    FileDialogAnswers dialogs;
    MessageAnswers answers;
    InstallApplicationExceptionHandler();
    TErrorMsgForm form;
    form.setLines({"a"});
    form.show();

    dialogs.answer(QString()); // cancelled
    click(&form, "Button_Save");
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(answers.shown().empty());

    // The folder "missing" was never created, so the file cannot be created either.
    dialogs.answer(dir.filePath("missing/log.txt"));
    click(&form, "Button_Save");
    // Cleared before the ASSERT below, which could end the test early and leave the handler in
    // place for later tests.
    ui::setExceptionHandler({});
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, "错误信息");
    EXPECT_TRUE(answers.last().startsWith("Exception:Cannot create file")) << answers.last().toStdString();
}
