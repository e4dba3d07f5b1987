// Kills a restore, or a deletion of old data, at random moments and starts the program after each
// kill, as an operator would. Prints what the starts found. Run by hand:
//   ./build/bench/kill_loop restore 40
//   ./build/bench/kill_loop delete 40
// Each run works in a new temporary base directory; the children are this program itself.
#include "controls/XBEdit.h"
#include "core/FileDialogs.h"
#include "core/Globals.h"
#include "frame/DM.h"
#include "frame/MainForm.h"
#include "frame/ShowForm.h"
#include "frame/Startup.h"
#include "maintenance/BackupCommandHost.h"
#include "maintenance/BackupCommands.h"
#include "maintenance/DeleteDataForm.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

// Three places rely on this number together: prepare inserts that many clients for each year,
// reset writes that many document files for each year, and loop measures the rows found after a
// start against it.
constexpr int ClientsPerYear = 1500;

// Flushes after each line because stdout is buffered when it goes to a pipe, and a child killed
// midway would take its buffered lines with it. Lines have the form KEY value, which runChild
// splits at the first space.
void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Read from the environment at each call: loop sets the variable once, and its children inherit
// it. Empty when unset, which main uses to turn away a bare restore.
QString home() {
    return QString::fromLocal8Bit(qgetenv("VIVUZODU_HOME"));
}
QString databaseFile() {
    return home() + QStringLiteral("/Data/XBServerDataBase.db");
}

// Every box answered Yes; every modal window cancelled.
void answerEverything() {
    ui::setMessageHook([](const ui::MessageRecord& box) {
        say(QStringLiteral("MSG ") + box.text.left(30));
        return ui::MsgResult::Yes;
    });
}

// Stands in for the program's window side so that backup and restore run without a main form: no
// window counts as open, and the caller passes as a system user.
class Host : public TBackupCommandHost {
public:
    bool AnyWindowListed() const override { return false; }
    void CloseIncomingCallWindow() override {}
    bool CallerIsSystemUser() const override { return true; }
    void StartProgress() override {}
    void StopProgress() override {}
};

// Adds count clients of one year in a single transaction, numbered from `from`. With documents,
// each also gets a file row and a file on disk; the files are written before the commit and the
// transaction does not cover them.
void addClients(TDatabase& db, const QString& year, int from, int count, bool documents) {
    TTransaction tx(db);
    for (int i = from; i < from + count; ++i) {
        // Year 2005 and i = 7 give 050101000007, and the document is then named A050101000007.
        // reset builds the same names by itself, so the two patterns must change together.
        const QString id = year.right(2) + QStringLiteral("0101%1").arg(i, 6, 10, QLatin1Char('0'));
        db.Execute(QStringLiteral("INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, "
                                  "SELL_DATE) VALUES (?, ?, ?, ?)"),
                   {id, id, QStringLiteral("客户%1").arg(i), year + QStringLiteral("-03-01")});
        if (!documents) continue;
        db.Execute(
            QStringLiteral("INSERT INTO XB_CLIENT_MASTER_FILE_TABLE (CLIENT_RECORD_ID, FILE_RECORD_ID, "
                           "FILE_TITLE_NAME) VALUES (?, ?, 'a.doc')"),
            {id, QStringLiteral("A") + id});
        QFile f(home() + QStringLiteral("/DataFile/A") + id);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(512, 'd'));
    }
    tx.Commit();
}

// The starting state of a run, kept as a copy to return to before every kill.
int prepare(const QString& mode) {
    QDir().mkpath(home() + QStringLiteral("/DataFile"));
    {
        TDatabase db;
        db.Open();
        db.Execute(QStringLiteral("INSERT INTO SYS_USER_TABLE (USE_ID, USE_NAME, USE_PASSWORD, SYS_USER, "
                                  "STOP_RIGHT) VALUES ('U1', 'U1', NULL, '是', '有效')"));
        if (mode == QLatin1String("restore")) {
            addClients(db, QStringLiteral("2005"), 0, ClientsPerYear, false);
            // Moves what is still in the write-ahead log into the database file and empties the
            // log, so the file holds the 2005 rows by itself when the backup starts.
            db.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            Host host;
            setFileDialogHook([](const FileDialogRequest&) { return home() + QStringLiteral("/backups/"); });
            answerEverything();
            QDir().mkpath(home() + QStringLiteral("/backups"));
            if (!TBackupCommands(db, host).BackupDatabase()) return 1;
            // Has to follow the backup: these rows are what tells the state before a restore from
            // the state after it.
            addClients(db, QStringLiteral("2006"), 0, ClientsPerYear, false);
        } else {
            addClients(db, QStringLiteral("2005"), 0, ClientsPerYear, true);
            addClients(db, QStringLiteral("2006"), 0, ClientsPerYear, true);
        }
        // Closed before the copy below, which takes the main database file alone; rows still
        // waiting in a log beside it would be missing from start.db.
        db.Close();
    }
    // The copy lies outside Data, so reset can empty that folder without losing it. QFile::copy
    // does not overwrite, so a second prepare in the same directory returns 1.
    return QFile::copy(databaseFile(), home() + QStringLiteral("/start.db")) ? 0 : 1;
}

// The child that loop kills in restore mode. It takes the first archive by name; prepare makes one
// per base directory. The exit code is 1 when there is no archive or the command reports failure.
int restore() {
    const QStringList archives =
        QDir(home() + QStringLiteral("/backups")).entryList({QStringLiteral("*备份文件")});
    if (archives.isEmpty()) return 1;
    const QString archive = home() + QStringLiteral("/backups/") + archives.first();
    setFileDialogHook([archive](const FileDialogRequest&) { return archive; });
    answerEverything();
    TDatabase db;
    Host host;
    return TBackupCommands(db, host).RestoreDatabase() ? 0 : 1;
}

int deleteOldData() {
    answerEverything();
    DM = new TDM;
    MainForm = new TMainForm;
    UserId = QStringLiteral("U1");
    IsSystemUser = true;
    TDeleteDataForm form(MainForm);
    form.show();
    form.Items[0]->setChecked(true);
    // Pushed before the click on Button_ok, because the click does not return while a modal window
    // is open. The cast holds only if the next modal window is the year form.
    ui::pushModalScript([](ui::TForm* f) {
        auto* y = static_cast<TYearForm*>(f);
        y->YearEdit->setText(QStringLiteral("2005"));
        y->Button_ok->click();
        return -1;
    });
    form.Button_ok->click();
    return 0;
}

// The program's start, then what it left: the window it ended with, the rows of each year, the
// stored copies no row names, the staging folders.
int start() {
    answerEverything();
    QString window;
    // The script writes to a local by reference, which works because it runs inside
    // StartApplication, while this function is still active. If no modal window opens, the title
    // stays empty and is printed as a dash.
    ui::pushModalScript([&window](ui::TForm* f) {
        window = f->windowTitle();
        return int(ui::mrCancel);
    });
    StartApplication();
    say(QStringLiteral("WINDOW ") + (window.isEmpty() ? QStringLiteral("-") : window));
    // Without a database file the INTEGRITY, ROWS and ORPHANS lines are not printed. loop then
    // reads an integrity that is not ok and zero rows for both years, which counts as 1500 rows
    // lost in either mode.
    if (QFileInfo::exists(databaseFile())) {
        TDatabase db; // what the start left, on a connection of its own
        auto first = [&db](const QString& sql) {
            TStatement st(db, sql);
            return st.Step() ? st.Column(0) : QVariant();
        };
        say(QStringLiteral("INTEGRITY ") + first(QStringLiteral("PRAGMA integrity_check")).toString());
        // In the inner query arg replaces only %1, so the pattern becomes '2005%', the last sign
        // being the SQL wildcard, and matches the date 2005-03-01.
        for (const char* year : {"2005", "2006"})
            say(QStringLiteral("ROWS%1 %2")
                    .arg(QLatin1String(year))
                    .arg(first(
                             QStringLiteral("SELECT count(*) FROM XB_CLIENT_TABLE WHERE SELL_DATE LIKE '%1%'")
                                 .arg(QLatin1String(year)))
                             .toInt()));
        // File names are compared with the record ids still in the table, so a file whose row was
        // deleted before the file itself counts as an orphan.
        QSet<QString> named;
        TStatement st(db, QStringLiteral("SELECT FILE_RECORD_ID FROM XB_CLIENT_MASTER_FILE_TABLE"));
        while (st.Step())
            named.insert(st.Column(0).toString());
        int orphans = 0;
        for (const QString& f :
             QDir(home() + QStringLiteral("/DataFile")).entryList(QDir::Files | QDir::Hidden))
            if (!named.contains(f)) ++orphans;
        say(QStringLiteral("ORPHANS %1").arg(orphans));
    }
    // Counts the files directly in each staging folder and in its new and old subfolders, not
    // deeper ones. QDir::Hidden is needed because names starting with a dot are hidden on Unix and
    // would be skipped.
    qint64 bytes = 0;
    int folders = 0;
    for (const QFileInfo& d :
         QDir(home()).entryInfoList({QStringLiteral(".Data-restore-*")}, QDir::Dirs | QDir::Hidden)) {
        ++folders;
        for (const QFileInfo& f : QDir(d.filePath()).entryInfoList(QDir::Files | QDir::Hidden))
            bytes += f.size();
        for (const char* sub : {"/new", "/old"})
            for (const QFileInfo& f : QDir(d.filePath() + QLatin1String(sub)).entryInfoList(QDir::Files))
                bytes += f.size();
    }
    say(QStringLiteral("STAGING %1 %2").arg(folders).arg(bytes));
    return 0;
}

// Totals over all kills of one loop, not averages. kills and finishedFirst together make up the
// number of attempts.
struct Figures {
    int kills = 0, finishedFirst = 0, committed = 0, noDatabase = 0, setUp = 0, rowsLost = 0, orphans = 0,
        staging = 0, badIntegrity = 0;
    qint64 stagingBytes = 0;
};

// Runs one child and returns its printed lines by key; a repeated key, such as MSG, keeps its last
// value. A negative killAfterMs lets the child run on. killed is only ever set to true, so the
// caller must start it as false.
QMap<QString, QString> runChild(const QString& program, const QStringList& args, int killAfterMs,
                                bool* killed) {
    QProcess p;
    p.start(program, args);
    p.waitForStarted();
    if (killAfterMs >= 0) {
        if (!p.waitForFinished(killAfterMs)) {
            p.kill();
            if (killed) *killed = true;
        }
    }
    // Also needed after a kill, which only requests the end: the caller goes on to look at the
    // child's files. The wait gives up after two minutes.
    p.waitForFinished(120000);
    QMap<QString, QString> out;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QString l = QString::fromUtf8(line);
        // "STAGING 1 4096" gives the key STAGING and the value "1 4096", which loop splits again.
        out.insert(l.section(u' ', 0, 0), l.section(u' ', 1));
    }
    return out;
}

void reset(const QString& mode) {
    QDir().mkpath(home() + QStringLiteral("/Data"));
    // Removes everything in Data, not just the database: a journal or log left by a killed child
    // would otherwise be applied to the fresh copy. It also clears the way for QFile::copy, which
    // fails on an existing target.
    for (const QFileInfo& f :
         QDir(home() + QStringLiteral("/Data")).entryInfoList(QDir::Files | QDir::Hidden))
        QFile::remove(f.filePath());
    for (const QFileInfo& d :
         QDir(home()).entryInfoList({QStringLiteral(".Data-restore-*")}, QDir::Dirs | QDir::Hidden))
        QDir(d.filePath()).removeRecursively();
    QFile::copy(home() + QStringLiteral("/start.db"), databaseFile());
    if (mode != QLatin1String("delete")) return;
    // A deletion removes document files as well as rows, and start.db brings back only the rows,
    // so the files of both years are written anew.
    for (const char* year : {"05", "06"})
        for (int i = 0; i < ClientsPerYear; ++i) {
            QFile f(home() + QStringLiteral("/DataFile/A%1").arg(QLatin1String(year)) +
                    QStringLiteral("0101%1").arg(i, 6, 10, QLatin1Char('0')));
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(512, 'd'));
        }
}

int loop(const QString& self, const QString& mode, int kills) {
    QTemporaryDir dir;
    qputenv("VIVUZODU_HOME", QFile::encodeName(dir.path()));
    // Set after this process has built its own QApplication, so it affects only the children.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    runChild(self, {QStringLiteral("prepare"), mode}, -1, nullptr);
    const QString run =
        mode == QLatin1String("restore") ? QStringLiteral("restore") : QStringLiteral("delete-run");
    // Runs to their end, to know how long one takes: the shortest of three.
    int duration = -1;
    for (int i = 0; i < 3; ++i) {
        reset(mode);
        QElapsedTimer clock;
        clock.start();
        runChild(self, {run}, -1, nullptr);
        // Runs of 900, 850 and 870 ms give 850. The shortest is used so that fewer random kill
        // times fall after the end of a run.
        duration = duration < 0 ? int(clock.elapsed()) : qMin(duration, int(clock.elapsed()));
    }
    Figures f;
    for (int i = 0; i < kills; ++i) {
        reset(mode);
        bool killed = false;
        // bounded excludes its upper limit, hence the + 1: a duration of 850 gives delays from 0
        // to 850 ms.
        runChild(self, {run}, QRandomGenerator::global()->bounded(duration + 1), &killed);
        if (!killed) {
            ++f.finishedFirst;
            continue;
        }
        ++f.kills;
        // Checked before the start child runs, so that it shows what the kill left and not what
        // the start made of it.
        if (!QFileInfo::exists(databaseFile())) ++f.noDatabase;
        const auto seen = runChild(self, {QStringLiteral("start")}, -1, nullptr);
        if (seen.value(QStringLiteral("WINDOW")) == QStringLiteral("注册窗口")) ++f.setUp;
        if (seen.value(QStringLiteral("INTEGRITY")) != QStringLiteral("ok")) ++f.badIntegrity;
        const int y2005 = seen.value(QStringLiteral("ROWS2005")).toInt();
        const int y2006 = seen.value(QStringLiteral("ROWS2006")).toInt();
        // Restore: the backup holds the 2005 clients only, the database also those of 2006.
        // Deletion: the 2005 clients go, those of 2006 stay. A row is lost when the start finds
        // neither the state before nor the one after.
        const int after2005 = mode == QLatin1String("restore") ? ClientsPerYear : 0;
        const int after2006 = mode == QLatin1String("restore") ? 0 : ClientsPerYear;
        // The smaller distance counts as the loss. In a restore, 1500 rows of 2005 and 700 of 2006
        // are 800 from the state before and 700 from the state after, so 700 are lost. In a
        // deletion, 400 and 1500 are 1100 and 400 away, so 400.
        const int fromBefore = qAbs(ClientsPerYear - y2005) + qAbs(ClientsPerYear - y2006);
        const int fromAfter = qAbs(after2005 - y2005) + qAbs(after2006 - y2006);
        if (fromAfter == 0) ++f.committed;
        f.rowsLost += qMin(fromBefore, fromAfter);
        f.orphans += seen.value(QStringLiteral("ORPHANS")).toInt();
        const QStringList staging = seen.value(QStringLiteral("STAGING")).split(u' ');
        f.staging += staging.value(0).toInt();
        f.stagingBytes += staging.value(1).toLongLong();
    }
    // Each arg fills the lowest-numbered marker left, so the calls must keep the order of the
    // numbers.
    say(QStringLiteral(
            "%1: one run %2 ms; kills %3 (%4 runs ended before their kill); committed %5; "
            "no database after the kill %6; first-run set-up %7; rows lost %8; integrity not ok %9; "
            "orphaned copies %10; staging folders left %11 (%12 bytes)")
            .arg(mode)
            .arg(duration)
            .arg(f.kills)
            .arg(f.finishedFirst)
            .arg(f.committed)
            .arg(f.noDatabase)
            .arg(f.setUp)
            .arg(f.rowsLost)
            .arg(f.badIntegrity)
            .arg(f.orphans)
            .arg(f.staging)
            .arg(f.stagingBytes));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vivuzodu"));
    ResetProgramVariables();
    SplashMilliseconds = 0;
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString arg = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (command == QLatin1String("prepare")) return prepare(arg);
    // The word restore has two uses: with a count it starts the loop, and without one, with the
    // base directory set, it is the child that loop starts. The deletion child has a name of its
    // own.
    if (command == QLatin1String("restore") && arg.isEmpty() && !home().isEmpty()) return restore();
    if (command == QLatin1String("delete-run")) return deleteOldData();
    if (command == QLatin1String("start")) return start();
    if ((command == QLatin1String("restore") || command == QLatin1String("delete")) && !arg.isEmpty())
        return loop(QCoreApplication::applicationFilePath(), command, arg.toInt());
    std::fprintf(stderr, "usage: kill_loop restore|delete <kills>\n");
    return 2;
}
