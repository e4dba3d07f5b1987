#pragma once
// What the reminder tests share: the client tests' database and user ("张三", every right on the
// reminder program unless a test grants others), the clock fixed on a day, clients, employees and
// value lists, reminder rows, and drivers of the status chooser and the pickers.
#include "tests/support/ScriptTest.h"

#include <QDate>
#include <QStringList>

class QTreeWidget;
class TClientAwakeForm;
class TXBQuery;

class ReminderTest : public ClientScriptTest {
protected:
    ReminderTest();
    ~ReminderTest() override;

    // The clock's day, and Today and NowTime read from it.
    void setClockDate(const QDate& day);
    void client(const QString& recordId, const QString& number, const QString& name);
    void reminder(const QString& id, const QString& client, const QString& date,
                  const QString& status = QStringLiteral("有效提醒"),
                  const QString& creator = QStringLiteral("张三"), const QString& order = {});
    QVariant cell(const QString& column, const QString& id);
    // AWAKE_ID of the dataset's rows, first to last (the cursor is kept).
    static QStringList ids(TXBQuery* q);
    // Clicks the tree's top-level node `index`.
    static void clickNode(QTreeWidget* tree, int index);
    // The next status chooser takes `status` (empty: confirmed without a choice, then closed).
    static void chooseStatusNext(const QString& status);
    // The next value list takes its row of `value`; the next employee picker its employee `name`.
    static void pickValueNext(const QString& value);
    static void pickEmployeeNext(const QString& name);

    // The browse window as the menu opens it (set `prepare` to hand it fields first), shown.
    TClientAwakeForm& openBrowse(const std::function<void(TClientAwakeForm&)>& prepare = {});

    QDate clockDay;
    TClientAwakeForm* browse = nullptr;
};
