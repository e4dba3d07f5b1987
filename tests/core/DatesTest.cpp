/*
 * Checks how dates and times become text and how typed dates are read back. Reading depends on the
 * global Today, not on the system clock: it supplies a missing year and places two-digit years in
 * a century. The fixture fixes Today before each test and resets the program's variables
 * afterwards, so that a changed date does not reach other tests.
 */
#include "core/Dates.h"
#include "core/Globals.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"
#include "tests/support/TestDatabase.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
struct DatesTest : ::testing::Test {
    void SetUp() override { Today = "2026-03-15"; }
    void TearDown() override { ResetProgramVariables(); }
};
} // namespace

TEST_F(DatesTest, TextsAreYearMonthDayAndHourMinute) {
    EXPECT_EQ(dateToText(QDate(2026, 1, 5)), "2026-01-05");
    EXPECT_EQ(dateToText(QDate()), "");
    EXPECT_EQ(timeToText(QTime(9, 5, 59)), "09:05");
    EXPECT_EQ(timeToText(QTime(23, 0)), "23:00");
}

// With Today in 2026 the window runs from 1956 to 2055, so 55 becomes 2055 and 56 becomes 1956.
// Impossible dates, other separators and extra or empty parts give an invalid QDate.
TEST_F(DatesTest, TypedDatesWithTwoDigitYearsFallInTheSeventyYearWindow) {
    const std::pair<QString, QDate> cases[] = {
        {"2026-01-05", QDate(2026, 1, 5)},
        {" 2005-1-5 ", QDate(2005, 1, 5)},
        {"55-12-31", QDate(2055, 12, 31)}, // 1955 lies before 2026 - 70
        {"56-01-01", QDate(1956, 1, 1)},
        {"99-6-1", QDate(1999, 6, 1)},
        {"00-2-29", QDate(2000, 2, 29)},
        {"7-8-9", QDate(2007, 8, 9)},
        {"12-25", QDate(2026, 12, 25)}, // month and day of the current year
        {"2026-02-29", QDate()},
        {"2026-13-01", QDate()},
        {"2026/01/05", QDate()},
        {"2026-01-05-1", QDate()},
        {"2026--05", QDate()},
        {"2026-0a-05", QDate()},
        {"", QDate()},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(textToDate(text), expected) << text.toStdString();

    // The window is now 2010 to 2109, so 10 is its first year and 09 its last.
    Today = "2080-01-01"; // the window follows the program's current date
    EXPECT_EQ(textToDate("10-1-1"), QDate(2010, 1, 1));
    EXPECT_EQ(textToDate("99-1-1"), QDate(2099, 1, 1));
    EXPECT_EQ(textToDate("09-1-1"), QDate(2109, 1, 1));
}

TEST_F(DatesTest, StrToDateRaisesTheConversionErrorTheHandlerRecognises) {
    EXPECT_EQ(strToDate("2026-3-1"), QDate(2026, 3, 1));
    try {
        strToDate("2026-02-30");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), "'2026-02-30' 不是有效的日期");
    }
}

TEST_F(DatesTest, CurrentDateIsTodayWhenSetAndLoadServerDateTimeFollowsTheClock) {
    EXPECT_EQ(currentDate(), QDate(2026, 3, 15));
    // Overwrites the fixed date from SetUp with the real one.
    LoadServerDateTime();
    EXPECT_EQ(Today, QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(NowTime).hasMatch()) << NowTime.toStdString();
    Today.clear();
    EXPECT_EQ(currentDate(), QDate::currentDate());
}

TEST_F(DatesTest, DateFieldsReadTypedYearsAroundTheProgramsYearToo) {
    TestDatabase t;
    Today = "2026-03-15";
    t.exec("CREATE TABLE D (ID INTEGER PRIMARY KEY, DAY DATE)");
    t.exec("INSERT INTO D VALUES (1, NULL)");
    TQuery q;
    q.SetSQL("SELECT * FROM D");
    q.Open();
    q.Edit();
    // The same text is stored twice under different dates. The century is settled when the field
    // is set, giving 2109 and then 2009.
    Today = "2080-01-01";
    q.FieldByName("DAY")->SetAsString("09-1-1");
    EXPECT_EQ(q.FieldByName("DAY")->AsString(), "2109-01-01");
    Today = "2026-03-15";
    q.FieldByName("DAY")->SetAsString("09-1-1");
    EXPECT_EQ(q.FieldByName("DAY")->AsString(), "2009-01-01");
    // Drops the edit, so neither date is written to the table.
    q.Cancel();
}
