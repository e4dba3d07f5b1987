/*
 * Checks the date ranges behind the reminder tree at three levels: the calculation from a node
 * number and a day, the rows the browse window lists, and the count of valid reminders. The same
 * node numbers serve all three, so node 4 means one Monday-to-Sunday week whether it is
 * calculated, clicked or counted. The calculation gets its days from a table of cases, while the
 * window and the count work on reminders inserted through the fixture and on its clock day.
 * Listing keeps void reminders and counting drops them, so the two can differ for one range.
 */
#include "controls/XBTreeView.h"
#include "core/XBQuery.h"
#include "tests/visits/ReminderFixture.h"
#include "visits/ClientAwakeForm.h"
#include "visits/ReminderRecords.h"

#include <QTreeWidget>

namespace {
// Both ends are inclusive: node 1 has today as first and last day. Node 0 leaves only the start
// open, node 10 both ends.
struct RangeCase {
    QDate today;
    int node;
    QDate first; // invalid: open
    QDate last;
};

// Prints an open end as a dash, so node 0 on the Sunday compares and reports as "- 2024-03-31".
QString text(const QDate& d) {
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("-");
}
} // namespace

TEST(ReminderRanges, EachNodeCoversItsDaysWeeksAndMonths) {
    // The Sunday ends both its week and its month. New Year's Eve 2024 is a Tuesday, so its next
    // week starts on Monday, 6 January, in another year.
    const QDate sunday(2024, 3, 31), newYearsEve(2024, 12, 31);
    const RangeCase cases[] = {
        {sunday, 0, {}, sunday},
        {sunday, 1, sunday, sunday},
        {sunday, 2, QDate(2024, 4, 1), QDate(2024, 4, 1)},
        {sunday, 3, QDate(2024, 3, 30), QDate(2024, 3, 30)},
        // A Sunday closes its week: Monday six days before.
        {sunday, 4, QDate(2024, 3, 25), sunday},
        {sunday, 5, QDate(2024, 4, 1), QDate(2024, 4, 7)},
        {sunday, 6, QDate(2024, 3, 18), QDate(2024, 3, 24)},
        {sunday, 7, QDate(2024, 3, 1), sunday},
        // The 31st steps into a month of 30 days, and back into a leap February.
        {sunday, 8, QDate(2024, 4, 1), QDate(2024, 4, 30)},
        {sunday, 9, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {sunday, 10, {}, {}},
        {newYearsEve, 8, QDate(2025, 1, 1), QDate(2025, 1, 31)},
        {newYearsEve, 5, QDate(2025, 1, 6), QDate(2025, 1, 12)},
        {newYearsEve, 2, QDate(2025, 1, 1), QDate(2025, 1, 1)},
        {QDate(2025, 1, 31), 8, QDate(2025, 2, 1), QDate(2025, 2, 28)},
        {QDate(2024, 3, 1), 9, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2025, 1, 1), 9, QDate(2024, 12, 1), QDate(2024, 12, 31)},
    };
    for (const RangeCase& c : cases) {
        const TReminderRange r = ReminderRange(c.node, c.today);
        EXPECT_EQ(text(r.First) + " " + text(r.Last), text(c.first) + " " + text(c.last))
            << ReminderRangeCaptions()[c.node].toStdString() << " on " << text(c.today).toStdString();
    }
}

namespace {
class ReminderRangeWindowTest : public ReminderTest {};
} // namespace

TEST_F(ReminderRangeWindowTest, TheTreeListsEachRangeOnTheClocksDay) {
    client("C1", "0001", "张三");
    const QStringList days{"2024-02-29", "2024-03-18", "2024-03-24", "2024-03-25", "2024-03-30", "2024-03-31",
                           "2024-04-01", "2024-04-07", "2024-04-08", "2024-04-30", "2024-05-01"};
    for (int i = 0; i < days.size(); ++i)
        reminder(QStringLiteral("2024%1").arg(i + 1, 6, 10, QLatin1Char('0')), "C1", days[i],
                 i == 0 ? "作废提醒" : "有效提醒");
    TClientAwakeForm* w = &openBrowse();
    // Reads the query afresh at each call, so it shows the rows of the node clicked last.
    const auto listedDays = [&] {
        QStringList out;
        for (int row = 0; row < w->Query->RecordCount(); ++row)
            out << w->Query->CellText(row, w->Query->FieldByName("AWAKE_DATE"));
        return out;
    };
    // From the menu the due range shows first, void reminders too.
    EXPECT_EQ(w->TreeView1->currentItem()->text(0), "到期事务");
    // The first six days run to 31 March and include the void reminder of 29 February.
    EXPECT_EQ(listedDays(), days.mid(0, 6));
    const QList<std::pair<int, QStringList>> expected{
        {1, {"2024-03-31"}},
        {2, {"2024-04-01"}},
        {3, {"2024-03-30"}},
        {4, {"2024-03-25", "2024-03-30", "2024-03-31"}},
        {5, {"2024-04-01", "2024-04-07"}},
        {6, {"2024-03-18", "2024-03-24"}},
        {7, {"2024-03-18", "2024-03-24", "2024-03-25", "2024-03-30", "2024-03-31"}},
        {8, {"2024-04-01", "2024-04-07", "2024-04-08", "2024-04-30"}},
        {9, {"2024-02-29"}},
        {10, days},
    };
    for (const auto& [node, shown] : expected) {
        clickNode(w->TreeView1, node);
        EXPECT_EQ(listedDays(), shown) << ReminderRangeCaptions()[node].toStdString();
    }
}

TEST_F(ReminderRangeWindowTest, ThePromptsCountValidRemindersOfTheRangeOnly) {
    client("C1", "0001", "张三");
    reminder("2024000001", "C1", "2024-03-25");
    reminder("2024000002", "C1", "2024-03-31");
    reminder("2024000003", "C1", "2024-03-31", "作废提醒");
    reminder("2024000004", "C1", "2024-04-01");
    reminder("2024000005", "C1", "2024-02-01");
    // Four of the five reminders fall on or before 31 March; one of them is void, which leaves
    // three.
    EXPECT_EQ(CountValidReminders(0, clockDay), 3);
    EXPECT_EQ(CountValidReminders(1, clockDay), 1);
    EXPECT_EQ(CountValidReminders(4, clockDay), 2);
    // The valid ones of 25 and 31 March count; 1 February lies outside the month.
    EXPECT_EQ(CountValidReminders(7, clockDay), 2);
    EXPECT_EQ(CountValidReminders(8, clockDay), 1);
}
