#pragma once
// Frame tests: a fresh base directory, message boxes answered, program variables at their
// start values, no splash wait; the data module and main window only when a test makes them.
#include "tests/support/MessageAnswers.h"
#include "tests/support/TempHome.h"
#include "tests/support/WindowScripts.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <ostream>

class FrameTest : public ::testing::Test {
protected:
    FrameTest();
    ~FrameTest() override;

    // Runs statements (";"-separated, SQLite) on the database of the base directory.
    void seed(const QString& sql);
    // The first column of the first row, or an invalid value.
    QVariant value(const QString& sql, const QVariantList& args = {});
    // Adds a user; `password` is stored as given (a hash or an old plain text).
    void addUser(const QString& id, const QString& name, const QString& password, bool systemUser = true,
                 bool active = true);
    // Gives the user every right on one program of the seeded tables.
    void grantBrowse(const QString& userId, int composeId, int programId, const QString& browse = "是");
    // Creates the data module and the main window, as the start-up does.
    void createMainWindow();

    TempHome home;
    MessageAnswers messages;
};
