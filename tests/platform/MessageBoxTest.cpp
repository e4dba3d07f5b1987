// Message boxes drawn with the installed font: the whole text shows, wrapped where it is long,
// in a box no wider than about two thirds of the screen and wide enough for its caption. And the
// harness that fails a test on a box it did not declare or an exception it did not expect.
#include "platform/ui/MessageBox.h"

#include "platform/ui/Guard.h"
#include "tests/support/DrawnMessageBox.h"
#include "tests/support/MessageAnswers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct DrawnBox {
    const char* caption;
    const char* text;
    ui::MsgIcon icon;
    ui::MsgButtons buttons;
};

const QString Home = QStringLiteral("/home/operator/.local/share/vivuzodu");

// The longest texts, and those that carry a path or a window name.
const DrawnBox Boxes[] = {
    {"提示信息", "确定", ui::MsgIcon::Information, ui::MsgButtons::Ok},
    {"禾木vivuzodu", "格式不正确", ui::MsgIcon::None, ui::MsgButtons::Ok},
    {"提示信息", "必须先关闭这个窗口，然后打开“客户区域录入编辑”窗口输入客户区域资料", ui::MsgIcon::Warning,
     ui::MsgButtons::Ok},
    {"提示信息", "必须先在“基本数据录入编辑”菜单下打开“客户区域录入编辑”窗口输入客户区域资料",
     ui::MsgIcon::Information, ui::MsgButtons::Ok},
    {"提示信息", "状态为： “ 已完工 ”  的记录不能编辑", ui::MsgIcon::Warning, ui::MsgButtons::Ok},
    {"提示信息", "报表已保存为 %HOME%/Print/客户回访统计报表 2026-12-27 11.30.45.pdf", ui::MsgIcon::Warning,
     ui::MsgButtons::Ok},
    {"提示信息",
     "数据库成功备份到：/media/operator/备份盘/售后服务/每日备份/示例电器有限公司售后服务单机版2026-12-27 "
     "11.30备份文件\r\n电子文档备份失败",
     ui::MsgIcon::Information, ui::MsgButtons::Ok},
    {"提示信息",
     "如果进行恢复操作，备份文件以后进行的数据库操作的数据会丢失，\r\n是否用文件："
     "\"/media/operator/备份盘/售后服务/每日备份/示例电器有限公司售后服务单机版2026-12-27 11.30备份文件\" "
     "恢复数据库 ?",
     ui::MsgIcon::Question, ui::MsgButtons::YesNo},
    {"提示信息", "地址字段、备注字段、字符字段9 可以输入160英文字符,其他字符字段可以输入50个英文字符",
     ui::MsgIcon::Question, ui::MsgButtons::YesNoCancel},
    {"错误信息", "打开润普语音盒失败,请检查设备是否已经插入并安装了驱动,并且没有其它程序已经打开设备",
     ui::MsgIcon::Error, ui::MsgButtons::Ok},
    {"错误信息",
     "EDatabaseError:ErrorCode: (9729,38,1,19)\t数据已被其它用户修改,请重新查找刷新该记录,"
     "查看其它用户修改后的数据\r",
     ui::MsgIcon::Error, ui::MsgButtons::Ok},
    {"错误信息",
     "%HOME%/DataFile/Client/20261227113045-ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnop.docx",
     ui::MsgIcon::Error, ui::MsgButtons::OkCancel},
};

TEST(MessageBoxDrawing, EveryBoxShowsItsWholeTextWithinTwoThirdsOfTheScreen) {
    int shortWidth = 0;
    for (const DrawnBox& b : Boxes) {
        const QString text = QString::fromUtf8(b.text).replace(QStringLiteral("%HOME%"), Home);
        const DrawnMessageBox drawn = DrawMessageBox({QString::fromUtf8(b.caption), text, b.icon, b.buttons});
        EXPECT_TRUE(drawn.problems.isEmpty()) << text.toStdString() << "\n"
                                              << drawn.problems.join(QLatin1Char('\n')).toStdString();
        if (text.size() < 4)
            shortWidth = drawn.width;
        else if (text.size() > 60)
            EXPECT_GT(drawn.width, shortWidth) << "a long text widens its box: " << text.toStdString();
    }
}

} // namespace

// ---- the harness: what a test did not declare fails it ----

namespace {

MessageAnswers* answers = nullptr;

ui::MsgResult ask(const char* text) {
    return ui::showMessage(nullptr, {QStringLiteral("提示信息"), QString::fromUtf8(text),
                                     ui::MsgIcon::Question, ui::MsgButtons::YesNo});
}

TEST(MessageHarness, UndeclaredBoxesAndUnexpectedExceptionsFailTheTest) {
    // With no answers installed a question is answered No, and fails the test.
    EXPECT_EQ(ask("甲"), ui::MsgResult::No);
    EXPECT_NONFATAL_FAILURE(CheckMessageLog(), "message box the test did not declare: [提示信息] 甲");

    MessageAnswers messages;
    answers = &messages;
    messages.answer(ui::MsgResult::Yes);
    EXPECT_EQ(ask("乙"), ui::MsgResult::Yes);
    ask("丙");
    EXPECT_EQ(messages.last(), "丙"); // declares only the last
    EXPECT_NONFATAL_FAILURE(CheckMessageLog(), "did not declare: [提示信息] 乙");

    ask("丁");
    EXPECT_NONFATAL_FAILURE(answers->expect({"戊"}), "丁");
    CheckMessageLog(); // expect() declared it, matched or not

    EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("磁盘已满"); }));
    EXPECT_NONFATAL_FAILURE(CheckMessageLog(), "exception reached the guard unexpected: 磁盘已满");
    messages.expectException("已满");
    EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("磁盘已满"); }));
    CheckMessageLog();
    answers = nullptr;
}

TEST(MessageHarness, ABoxShownByTheHandlingOfAnExceptionDeclaresIt) {
    MessageAnswers messages;
    ui::setExceptionHandler([](const std::exception& e) {
        ui::showMessage(nullptr, {QStringLiteral("错误信息"), QString::fromUtf8(e.what()), ui::MsgIcon::Error,
                                  ui::MsgButtons::Ok});
    });
    EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("no such table: T"); }));
    ui::setExceptionHandler({});
    EXPECT_EQ(messages.texts(), QStringList{"no such table: T"});
}

} // namespace
