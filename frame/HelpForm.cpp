/*
 * Keeps one help window at a time and points it at the page of a topic. THelpKey, an
 * application-wide filter put in by InstallHelpKey, turns F1 into a call of ShowHelpTopic, which
 * reuses or recreates the window held by openWindow() and lets it load the page that HelpPageOf
 * picks.
 */
#include "frame/HelpForm.h"

#include "core/Globals.h"
#include "core/Messages.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// The QPointer turns null when the window is deleted, so a help window closed by the user reads as
// none open.
QPointer<THelpForm>& openWindow() {
    static QPointer<THelpForm> window;
    return window;
}

// F1, wherever it is pressed, unless a window's own shortcut took it (the main window's).
class THelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Key presses also go to the QWindow, which is not a widget; they pass here, and F1 is
        // taken when it reaches a widget.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        ShowHelpTopic(HelpContextId);
        return true;
    }
};
} // namespace

QString HelpPageOf(int topic) {
    const QString page = QStringLiteral(":/help/%1.html").arg(topic);
    return QFile::exists(page) ? page : QStringLiteral(":/help/index.html");
}

THelpForm::THelpForm(QWidget* owner) : ui::TForm(owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("帮助"));
    resize(560, 420);
    HelpBrowser = new QTextBrowser(this);
    HelpBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    HelpBrowser->setSearchPaths({QStringLiteral(":/help")});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HelpBrowser);
    connect(HelpBrowser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(QStringLiteral("帮助 - ") + HelpBrowser->documentTitle()); });
}

THelpForm::~THelpForm() = default;

void THelpForm::ShowTopic(int t) {
    topic = t;
    // HelpPageOf returns a path beginning with ":", so the prefix completes a resource URL: topic
    // 12, if it has a page, gives qrc:/help/12.html.
    HelpBrowser->setSource(QUrl(QStringLiteral("qrc") + HelpPageOf(t)));
}

THelpForm* OpenHelpWindow() {
    return openWindow();
}

void ShowHelpTopic(int topic) {
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = ApplicationMainWindow();
    QPointer<THelpForm>& window = openWindow();
    // A modal window blocks windows it doesn't own, so a help window under another owner is
    // deleted and made again. The delete also clears the QPointer, which leads into the creation
    // below.
    if (window && window->parentWidget() != owner) delete window;
    if (!window) {
        window = new THelpForm(owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->ShowTopic(topic);
    window->show();
    window->raise();
    window->activateWindow();
}

void InstallHelpKey() {
    static THelpKey* key = nullptr;
    if (key) return;
    key = new THelpKey(qApp);
    qApp->installEventFilter(key);
}
