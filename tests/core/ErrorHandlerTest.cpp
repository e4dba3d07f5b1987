/*
 * Checks which message boxes an exception produces once it reaches the application's handler. The
 * exception's type decides the path: known database codes and conversion errors become one plain
 * hint, an unknown engine code gives a hint and then its details, other errors show class and
 * text, and EAbort shows nothing. MessageAnswers records the boxes, so the tests can read their
 * captions, texts and order.
 */
#include "core/ErrorHandler.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"
#include "tests/support/MessageAnswers.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <stdexcept>

TEST(ErrorHandler, KnownEngineCodesShowOnlyTheirSentence) {
    const std::pair<int, QString> cases[] = {
        {DbErrorCode::ForeignKey, "其它的数据库表中存在对该纪录的引用,纪录不能删除"},
        {DbErrorCode::CannotOpen, "数据库打开过程发生错误"},
        {DbErrorCode::DuplicateKey, "数据库主键重复"},
        {DbErrorCode::Locked, "数据已被其它用户修改,请重新查找刷新该记录,查看其它用户修改后的数据"},
        {DbErrorCode::TooBig, "数据太大,不能保存数据"},
        {DbErrorCode::TableBusy, "有未关闭的数据表"},
    };
    for (const auto& [code, sentence] : cases) {
        // Created anew for each case, so that the count of shown boxes starts at zero.
        MessageAnswers answers;
        // SQLite's own code rides along as the native code and does not change the sentence.
        HandleApplicationException(EDBEngineError(code, 1555, "UNIQUE constraint failed"));
        ASSERT_EQ(answers.shown().size(), 1u) << code;
        EXPECT_EQ(answers.shown()[0].caption, "提示信息");
        EXPECT_EQ(answers.last(), sentence);
    }
}

// The general sentence comes first and the technical text second, under another caption. The last
// number in the parentheses is the native code 1 passed in here, and the closing carriage return
// belongs to the expected text.
TEST(ErrorHandler, UnknownEngineCodeShowsTheHintThenTheDetails) {
    MessageAnswers answers;
    HandleApplicationException(EDBEngineError(DbErrorCode::General, 1, "near \"SELEC\": syntax error"));
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[0].text, "数据库操作错误");
    EXPECT_EQ(answers.shown()[1].caption, "错误信息");
    EXPECT_EQ(answers.shown()[1].text,
              "EDBEngineError:ErrorCode: (8448,33,0,1)\tnear \"SELEC\": syntax error\r");
}

// A database error that is not the engine's has no code to explain: one box, its class and text.
TEST(ErrorHandler, ADatabaseErrorOfNoEngineShowsOneBox) {
    MessageAnswers answers;
    HandleApplicationException(EDatabaseError(DbErrorCode::General, 0, "Field 'NO_SUCH' not found"));
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, "错误信息");
    EXPECT_EQ(answers.last(), "EDatabaseError:Field 'NO_SUCH' not found");
}

TEST(ErrorHandler, ConversionErrorsBecomeHints) {
    using Kind = EConvertError::Kind;
    // The kind chooses the hint. A date error shows the expected format without the rejected text,
    // while integer, number and boolean errors quote it. The error without a kind is a bad format
    // string.
    const std::pair<EConvertError, QString> cases[] = {
        {EConvertError("2026-02-30", Kind::Date), "请按格式YYYY-MM-DD 输入日期"},
        {EConvertError("Format '%d' invalid or incompatible with argument"), "指定的格式与参数类型不匹配!"},
        {EConvertError("abc", Kind::Integer), "'abc' 不是有效的整数"},
        {EConvertError("x", Kind::Number), "'x' 不是有效的数值"},
        {EConvertError("是", Kind::Boolean), "'是' 不是有效的逻辑值"},
    };
    for (const auto& [error, hint] : cases) {
        MessageAnswers answers;
        HandleApplicationException(error);
        EXPECT_EQ(answers.texts(), QStringList{hint});
        EXPECT_EQ(answers.shown()[0].caption, "提示信息");
    }
}

TEST(ErrorHandler, OtherErrorsShowTheirClassAndAbortShowsNothing) {
    MessageAnswers answers;
    // EAbort ends an action quietly, so the two boxes counted below come from the other two
    // errors.
    HandleApplicationException(EAbort());
    EXPECT_TRUE(answers.shown().empty());
    HandleApplicationException(std::runtime_error("disk full"));
    HandleApplicationException(Exception("Cannot create file \"/x\""));
    ASSERT_EQ(answers.shown().size(), 2u);
    EXPECT_EQ(answers.shown()[0].text, "std::runtime_error:disk full");
    EXPECT_EQ(answers.shown()[0].caption, "错误信息");
    EXPECT_EQ(answers.shown()[1].text, "Exception:Cannot create file \"/x\"");
}

TEST(ErrorHandler, InstalledHandlerReceivesWhatGuardedActionsThrow) {
    MessageAnswers answers;
    InstallApplicationExceptionHandler();
    // The guard catches the exception and passes it to the installed handler, so nothing escapes
    // into the test.
    ui::guarded([] { throw EDBEngineError(DbErrorCode::DuplicateKey, 0, "dup"); });
    ui::guarded([] { throw EAbort(); });
    // The handler is global to the program; an empty one removes it again for the tests that
    // follow.
    ui::setExceptionHandler({});
    EXPECT_EQ(answers.texts(), QStringList{"数据库主键重复"});
}
