#pragma once
// The program's start: splash window, data module, main window and about window, the wait for
// the splash, then the logon window (or, on a new database, the set-up window). Only when that
// window ends with OK does the message loop run.
#include <QString>

class TAboutForm;
class TDM;
class TEnrolForm;
class TLogonForm;
class TMainForm;
class TShowForm;

// Program-wide window references, each set while its window exists.
extern TDM* DM;
extern TMainForm* MainForm;
extern TAboutForm* AboutForm;
extern TLogonForm* LogonForm;
extern TEnrolForm* EnrolForm;
extern TShowForm* ShowForm;

// "禾木vivuzodu"; the single-instance guard is named "XB" followed by it.
extern QString ApplicationTitle;

// Runs the start-up up to the message loop (the application object exists). True when the
// loop should run: the main window then exists, hidden, and a user is logged on. False when
// the program ends; everything it created is freed again.
bool StartApplication();
// After StartApplication() returned false: the process's exit code. 0 when the operator ended
// the program or another copy runs on the database, 1 when the start-up failed (a damaged
// database, a folder that cannot be written, a full disk); its message was shown.
int StartupExitCode();
// The logged-on user's row as stored (password, state, system user); empty when there is none.
QString LoggedOnUserRow();
// After a restore, with `before` the LoggedOnUserRow of just before it: true while the row is the
// same; else the operator is told and logs on again, and false when that logon ends without OK
// (the program then ends).
bool LogOnAgainIfUserChanged(const QString& before);

// Frees the main window, the about window and the data module.
void EndApplication();

// The program: application object, start-up, main window shown maximised, message loop.
int runProgram(int argc, char** argv);
