/*
 * Gives a test known global state and a small way into its database. The constructor and
 * destructor reset the same globals, so one test's user, hooks and window scripts do not reach the
 * next. Each database helper opens its own connection for one call, so rows can be written before
 * or after the program's windows exist.
 */
#include "tests/frame/FrameFixture.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "frame/DM.h"
#include "frame/MainForm.h"
#include "frame/ShowForm.h"
#include "frame/Startup.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QCoreApplication>
#include <sqlite3.h>
#include <stdexcept>

FrameTest::FrameTest() {
    // The reset comes first so that it cannot undo the values set below it.
    ResetProgramVariables();
    SplashMilliseconds = 0;
    ApplicationTitle = QStringLiteral("禾木vivuzodu");
    TMainForm::OpenPhoneDevice = nullptr;
    ui::clearModalScripts();
}

FrameTest::~FrameTest() {
    EndApplication();
    // Delivers events still queued by the shutdown now, before the variables are reset, rather
    // than during the next test.
    QCoreApplication::sendPostedEvents();
    ui::clearModalScripts();
    TMainForm::OpenPhoneDevice = nullptr;
    ResetProgramVariables();
}

void FrameTest::seed(const QString& sql) {
    TDatabase db; // the same file as the program's connection
    char* err = nullptr;
    if (sqlite3_exec(db.Handle(), sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        // SQLite owns the error text, so it is copied before being freed. Statements ahead of the
        // failing one have already run.
        const std::string msg = err ? err : "error";
        sqlite3_free(err);
        throw std::runtime_error(msg);
    }
}

QVariant FrameTest::value(const QString& sql, const QVariantList& args) {
    TDatabase db; // the same file as the program's connection
    TStatement st(db, sql);
    // Parameters are numbered from 1, the list from 0.
    for (int i = 0; i < args.size(); ++i)
        st.Bind(i + 1, args[i]);
    return st.Step() ? st.Column(0) : QVariant();
}

void FrameTest::addUser(const QString& id, const QString& name, const QString& password, bool systemUser,
                        bool active) {
    TDatabase db; // the same file as the program's connection
    TStatement st(db, QStringLiteral("INSERT INTO SYS_USER_TABLE (USE_ID, USE_NAME, USE_PASSWORD, SYS_USER, "
                                     "STOP_RIGHT) VALUES (?, ?, ?, ?, ?)"));
    st.Bind(1, id);
    st.Bind(2, name);
    // An empty password is stored as NULL, not as an empty text.
    st.Bind(3, password.isEmpty() ? QVariant() : QVariant(password));
    st.Bind(4, systemUser ? QStringLiteral("是") : QStringLiteral("否"));
    st.Bind(5, active ? QStringLiteral("有效") : QStringLiteral("停用"));
    st.Step();
}

void FrameTest::grantBrowse(const QString& userId, int composeId, int programId, const QString& browse) {
    seed(QStringLiteral(
             "INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, BROWSE_RIGHT) "
             "VALUES ('%1', %2, %3, '是', '%4')")
             .arg(userId)
             .arg(composeId)
             .arg(programId)
             .arg(browse));
}

void FrameTest::createMainWindow() {
    DM = new TDM;
    MainForm = new TMainForm;
    SetApplicationMainWindow(MainForm);
}
