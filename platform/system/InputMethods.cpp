/*
 * Finds the session's input-method framework by running its command-line tools and switches it on
 * request or when a window becomes active. look probes once and stores the answer in a single
 * TFound, which the public functions read. The activation filter takes a name from the window's
 * descendants and passes it to switchInputMethod. Commands run synchronously, so the calling
 * thread waits for them, for several seconds if a tool hangs.
 */
#include "platform/system/InputMethods.h"

#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace sys {

namespace {

// Runs the program with its arguments; its output when it ends well within a few seconds.
std::optional<QString> run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, arguments, QIODevice::ReadOnly);
    // A program that is not installed ends here, which is how a missing framework shows itself.
    if (!p.waitForStarted(2000)) return std::nullopt;
    if (!p.waitForFinished(5000)) {
        p.kill();
        // Gives the killed process time to end before p is destroyed.
        p.waitForFinished(1000);
        return std::nullopt;
    }
    // A non-zero exit code discards the output. Empty output is still a success, so callers test
    // the optional and not the text.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "language: Chinese" heads a group; each engine line below it is "  <name> - <description>".
QStringList ibusEngines(const QString& listing) {
    QStringList names;
    for (const QString& line : listing.split(QLatin1Char('\n'))) {
        // Headings start in the first column and engines are indented, so the leading space tells
        // them apart. "  xkb:us::eng - English" gives "xkb:us::eng".
        if (line.isEmpty() || !line.front().isSpace()) continue;
        const QString name = line.trimmed().section(QStringLiteral(" - "), 0, 0).trimmed();
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    return names;
}

// dbus-send's reply to AvailableInputMethods, an array of structs whose first string is the
// input method's unique name.
QStringList fcitxInputMethods(const QString& reply) {
    static const QRegularExpression string(QStringLiteral("^\\s*string \"(.*)\"\\s*$"));
    QStringList names;
    // True from the start of a struct until its first string line; the struct's later strings,
    // which are not unique names, are passed over.
    bool first = false;
    for (const QString& line : reply.split(QLatin1Char('\n'))) {
        if (line.trimmed() == QLatin1String("struct {")) {
            first = true;
            continue;
        }
        const QRegularExpressionMatch m = string.match(line);
        if (first && m.hasMatch()) {
            const QString name = m.captured(1);
            if (!name.isEmpty() && !names.contains(name)) names << name;
            first = false;
        }
    }
    return names;
}

struct TFound {
    // Tells "not probed yet" from "probed and none found", so a session without a framework is not
    // probed at each call.
    bool looked = false;
    TInputMethodFramework framework = TInputMethodFramework::None;
    QStringList names;
};

TFound& found() {
    static TFound f;
    return f;
}

const TFound& look() {
    TFound& f = found();
    if (f.looked) return f;
    f = {true, TInputMethodFramework::None, {}};
    // IBus is asked first, and a successful answer settles the matter even with an empty list;
    // Fcitx5 is tried only when the command fails.
    if (const auto listing = run(QStringLiteral("ibus"), {QStringLiteral("list-engine")})) {
        f.framework = TInputMethodFramework::IBus;
        f.names = ibusEngines(*listing);
        return f;
    }
    if (const auto reply = run(QStringLiteral("dbus-send"),
                               {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                QStringLiteral("--dest=org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                                QStringLiteral("org.fcitx.Fcitx.Controller1.AvailableInputMethods")})) {
        f.framework = TInputMethodFramework::Fcitx5;
        f.names = fcitxInputMethods(*reply);
    }
    return f;
}

QString windowInputMethod(const QWidget* window) {
    // Goes through descendants at every depth, including those of child dialogs; the window's own
    // property is not read.
    for (const QObject* o : window->findChildren<QObject*>()) {
        const QString name = o->property("ImeName").toString();
        if (!name.isEmpty()) return name;
    }
    return {};
}

class TActivationSwitch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Installed on the application, the filter sees the events of all its objects. The widget
        // check makes the cast valid, and isWindow keeps child widgets, which receive this event
        // too, from switching again.
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow()) {
                const QString name = windowInputMethod(w);
                if (!name.isEmpty()) switchInputMethod(name);
            }
        }
        // The event is only observed and goes on to its receiver.
        return false;
    }
};

} // namespace

TInputMethodFramework inputMethodFramework() {
    return look().framework;
}

void forgetInputMethodFramework() {
    found() = {};
}

QStringList inputMethodNames() {
    return look().names;
}

bool switchInputMethod(const QString& name) {
    if (name.isEmpty()) return false;
    switch (inputMethodFramework()) {
    case TInputMethodFramework::IBus:
        // Success means that the command exited with 0. The framework is the remembered one, so if
        // it has stopped since, this fails until forgetInputMethodFramework is called.
        return run(QStringLiteral("ibus"), {QStringLiteral("engine"), name}).has_value();
    case TInputMethodFramework::Fcitx5:
        return run(QStringLiteral("fcitx5-remote"), {QStringLiteral("-s"), name}).has_value();
    case TInputMethodFramework::None:
        break;
    }
    return false;
}

void setInputMethodSwitching(bool on) {
    static TActivationSwitch* filter = nullptr;
    // The pointer is set exactly while the filter is installed, so repeated calls with the same
    // value do nothing. Switching on needs an existing application object.
    if (on && !filter) {
        filter = new TActivationSwitch(qApp);
        qApp->installEventFilter(filter);
    } else if (!on && filter) {
        // Destroying a QObject also removes it from the application's event filters.
        delete filter;
        filter = nullptr;
    }
}

} // namespace sys
