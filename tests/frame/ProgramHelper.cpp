// The program as the two-copies test starts it: the real start-up, with message boxes printed
// and answered, and the logon window scripted. "first" keeps its logon window up until another
// copy asks it to come forward, then until its input ends; "second" reports any modal window
// it would show.
#include "core/Globals.h"
#include "frame/MainForm.h"
#include "frame/ShowForm.h"
#include "frame/Startup.h"
#include "frame/XBMain.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

namespace {
void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vivuzodu"));
    ResetProgramVariables();
    SplashMilliseconds = 0;
    const bool first = argc > 1 && QByteArray(argv[1]) == "first";
    ui::setMessageHook([](const ui::MessageRecord& box) {
        say(QStringLiteral("MSG %1|%2").arg(box.caption, box.text));
        return ui::MsgResult::Ok;
    });
    ui::pushModalScript([first](ui::TForm* window) {
        say(QStringLiteral("MODAL ") + window->windowTitle());
        if (!first) return int(ui::mrCancel);
        QEventLoop loop;
        QObject::connect(MainForm->XBMain(), &TXBMain::activationRequested, &loop, [&loop] {
            say(QStringLiteral("ACTIVATED"));
            loop.quit();
        });
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        // Keeps running (and holding the database) until the test closes the input.
        while (std::getchar() != EOF) {
        }
        return int(ui::mrCancel);
    });
    const bool runs = StartApplication();
    say(QStringLiteral("END %1").arg(runs ? 1 : 0));
    return runs ? 0 : StartupExitCode();
}
