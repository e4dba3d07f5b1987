#pragma once
// A fresh base directory with the database "XBServerDataBase" opened in it (every schema
// resource applied), and message boxes answered. One per test.
#include "platform/db/Database.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/TempHome.h"

#include <QStringList>
#include <memory>

class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TDatabase& db() { return *database; }
    // Runs statements separated by ";" (fixture set-up).
    void exec(const QString& sqliteSql);
    // The first column of the first row of a statement, or an invalid value.
    QVariant value(const QString& sqliteSql, const QVariantList& args = {});

    TempHome home;
    MessageAnswers messages;

private:
    std::unique_ptr<TDatabase> database;
};

// Every row of every table of `db` but those in `except`, value by value: equal dumps mean equal
// contents.
QString DumpTables(TDatabase& db, const QStringList& except = {});
