/*
 * Checks the helper functions that open a shared window, wait for the user and hand back a plain
 * result: a date, an option number, an ORDER BY text or a picture on screen. The helpers create
 * and show their windows themselves, so a test queues a modal script before the call and casts the
 * form it receives to the expected type. Input method settings are checked as well, on edits that
 * are never shown.
 */
#include "controls/SharedDialogs.h"

#include "controls/DateForm.h"
#include "controls/RadioGroup.h"
#include "controls/SelectItemForm.h"
#include "controls/XBComboEdit.h"
#include "controls/XBEdit.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "platform/db/Gbk.h"
#include "platform/db/Query.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Asks the widget through Qt's input method query whether it accepts an input method, which an
// empty ImeName alone would not tell.
bool imeEnabled(QWidget* w) {
    QInputMethodQueryEvent q(Qt::ImEnabled);
    QCoreApplication::sendEvent(w, &q);
    return q.value(Qt::ImEnabled).toBool();
}

void touch(const QString& path, const QByteArray& content = "x") {
    QFile f(path);
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(Dates, PickDateOpensOnTheDateBeforeATimeAndGivesTheChosenDate) {
    Today = "2026-03-04";
    QString title;
    // Reads the date the window opened on and accepts it unchanged with F3, so title and result
    // should agree.
    const auto readTitle = [&](ui::TForm* f) {
        title = static_cast<TDateForm*>(f)->TitleLabel()->text();
        QTest::keyClick(f, Qt::Key_F3);
        return -1;
    };
    QString result;
    ui::pushModalScript(readTitle);
    PickDate("2005-03-04 12:30", "", result);
    EXPECT_EQ(title, "2005-03-04");
    EXPECT_EQ(result, "2005-03-04");

    ui::pushModalScript(readTitle);
    // The second date serves when the first is empty. 57 is read as 1957 but 55 as 2055.
    PickDate("", "57-6-1", result); // two-digit years fall in the 70-year window
    EXPECT_EQ(title, "1957-06-01");
    ui::pushModalScript(readTitle);
    PickDate("", "55-6-1", result);
    EXPECT_EQ(result, "2055-06-01");

    ui::pushModalScript(readTitle);
    // The first text is not empty, so the valid second date is not used although the first cannot
    // be read.
    PickDate("no date", "2001-01-01", result); // a text that is no date leaves today
    EXPECT_EQ(title, "2026-03-04");

    ui::pushModalScript([](ui::TForm* f) {
        QTest::keyClick(f, Qt::Key_F4);
        return -1;
    });
    // The result still holds the date of the call before. Closing the window must empty it, so a
    // caller cannot keep an old value by passing it in.
    PickDate("2005-03-04", "", result);
    EXPECT_EQ(result, "");
    Today.clear();
}

TEST(InputMethod, NumberDateAndTimeEditsLoseTheInputMethodTagHundredIsSkipped) {
    QWidget form;
    auto* name = new TXBEdit(&form);
    auto* number = new TXBEdit(&form);
    number->SetEditType(etFloat);
    auto* date = new TXBComboEdit(&form);
    date->SetEditType(etDate);
    auto* skipped = new TXBEdit(&form);
    skipped->SetEditType(etInteger);
    SetControlTag(skipped, 100);
    auto* inner = new QWidget(&form);
    auto* nested = new TXBEdit(inner);
    nested->SetEditType(etTime);
    // As a child object this window would be found by a plain search through the form's children,
    // so the functions have to stop at window borders.
    QWidget other(&form, Qt::Window); // another window owned by this one keeps its own
    auto* foreign = new TXBEdit(&other);
    foreign->SetEditType(etInteger);

    SetFormImeNameByEditType(&form, "拼音");
    EXPECT_EQ(name->ImeName(), "拼音");
    EXPECT_EQ(number->ImeName(), "");
    EXPECT_EQ(date->ImeName(), "");
    EXPECT_EQ(nested->ImeName(), "");
    // The skipped edit and the number edit both have an empty name. The enabled state below tells
    // them apart: the skipped one was left alone, the other was switched off.
    EXPECT_EQ(skipped->ImeName(), "");
    EXPECT_TRUE(imeEnabled(name));
    EXPECT_FALSE(imeEnabled(number));
    EXPECT_TRUE(imeEnabled(skipped));
    EXPECT_TRUE(imeEnabled(foreign));

    // This variant ignores edit type and tag and switches the input method on again for the number
    // edit, but it still leaves the other window alone.
    SetFormImeName(&form, "五笔");
    EXPECT_EQ(number->ImeName(), "五笔");
    EXPECT_EQ(skipped->ImeName(), "五笔");
    EXPECT_TRUE(imeEnabled(number));
    EXPECT_EQ(foreign->ImeName(), "");
}

TEST(Choices, ChooseFunctionsReturnTheChosenOptionOrZero) {
    QStringList offered;
    QString caption;
    ui::pushModalScript([&](ui::TForm* f) {
        auto* form = static_cast<TSelectItemForm*>(f);
        offered = form->RadioGroup()->Items();
        caption = f->windowTitle();
        EXPECT_TRUE(form->RadioGroup()->Button(1)->isChecked());
        QTest::mouseClick(form->Button_ok(), Qt::LeftButton);
        return -1;
    });
    // The starting option counts from 1 here, so 2 checks Button(1), and the unchanged choice
    // comes back as 2.
    EXPECT_EQ(ChooseOf2(2, "一般售后服务", "电脑售后服务", "操作选择"), 2);
    EXPECT_EQ(offered, (QStringList{"一般售后服务", "电脑售后服务"}));
    EXPECT_EQ(caption, "操作选择");

    ui::pushModalScript([](ui::TForm* f) {
        QTest::keyClick(f, Qt::Key_Escape); // the query window: Escape closes
        return -1;
    });
    EXPECT_EQ(ChooseOf4WithClose("到期事务", "今日事务", "本周事务", "本月事务", "事务提醒范围选择"), 0);

    ui::pushModalScript([](ui::TForm* f) {
        QTest::mouseClick(static_cast<TSelectItemForm*>(f)->Button_ok(), Qt::LeftButton);
        return -1;
    });
    // The starting option counts from 0 in this function, unlike ChooseOf2, while the result
    // counts from 1: passing 1 and pressing OK gives 2.
    EXPECT_EQ(ChooseOf2WithCloseAt(1, "设置客户服务派工字段", "设置客户服务派工提醒字段", "操作选择"), 2);

    QStringList captions, fields;
    // Nine fields are passed to show that the list stops at eight. Button 7 is the eighth option
    // and gives FIELD8, with the alias "A" in front.
    for (int i = 1; i <= 9; ++i) {
        captions << QString("字段%1").arg(i);
        fields << QString("FIELD%1").arg(i);
    }
    ui::pushModalScript([&](ui::TForm* f) {
        auto* form = static_cast<TSelectItemForm*>(f);
        offered = form->RadioGroup()->Items();
        QTest::mouseClick(form->RadioGroup()->Button(7), Qt::LeftButton, {}, QPoint(6, 8));
        QTest::mouseClick(form->Button_ok(), Qt::LeftButton);
        return -1;
    });
    QString order;
    SortOrderText(captions, fields, "A", order, "排序方式选择");
    EXPECT_EQ(offered.size(), 8);
    EXPECT_EQ(offered.first(), "按字段1排序");
    EXPECT_EQ(order, " ORDER BY A.FIELD8");

    ui::pushModalScript([](ui::TForm* f) {
        f->close();
        return -1;
    });
    // The order text from the call before must be emptied when the window is closed without a
    // choice.
    SortOrderText(captions, fields, "", order, "排序方式选择");
    EXPECT_EQ(order, "");
}

TEST(Pictures, AFileThatDoesNotLoadIsReportedTwice) {
    MessageAnswers answers;
    QTemporaryDir tmp;
    touch(tmp.path() + "/broken", "not a picture");
    // No script is queued, because a failed load must not open the window. The viewer reports
    // first and ShowPictureFile adds its own message.
    ShowPictureFile("图片显示窗口", tmp.path() + "/broken", "photo.jpg");
    EXPECT_EQ(answers.texts(), (QStringList{"图形文件装载过程发生错误", "图片文件打开错误"}));
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::green);
    ASSERT_TRUE(img.save(tmp.path() + "/ok", "BMP"));
    QString shown;
    ui::pushModalScript([&](ui::TForm* f) {
        shown = f->windowTitle();
        return int(ui::mrCancel);
    });
    ShowPictureFile("图片显示窗口", tmp.path() + "/ok", "photo.bmp");
    EXPECT_EQ(shown, "图片显示窗口");
}
