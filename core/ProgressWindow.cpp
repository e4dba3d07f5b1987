/*
 * Shows a small window with an animation, bars and a stop button while a long job runs. TXBThread
 * starts no thread here: the job itself calls the step and position methods, which move the
 * picture on and repaint at once. A click on the stop button sets a flag in the form, and
 * takeStopFlag lets the click through and copies the flag for the job. XBThreadStart and
 * XBThreadStop go in pairs around the job, as in ShowFoundCount, which wraps a query in them.
 */
#include "core/ProgressWindow.h"

#include "core/Messages.h"
#include "core/XBQuery.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// Counts the TXBThread objects started and not yet stopped. It is a plain int, so jobs must start
// and stop on one thread.
int runningJobs = 0;

// A short looping animation of the job's kind: a page flying from folder to folder (copy), a
// page falling into the bin (delete) or a lens sweeping over a folder (find).
class TAnimate : public QWidget {
public:
    explicit TAnimate(QWidget* parent) : QWidget(parent) {
        timer.setInterval(80);
        connect(&timer, &QTimer::timeout, this, [this] { advance(); });
    }
    void start(TOptionKind k) {
        kind = k;
        frame = 0;
        timer.start();
    }
    void stop() { timer.stop(); }
    // Twenty frames at 80 ms make a loop of 1.6 seconds while events run. During a job that runs
    // no events the timer cannot fire, so the progress methods call this themselves.
    void advance() {
        frame = (frame + 1) % 20;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int h = height(), w = width();
        const auto folder = [&](int x) {
            p.setBrush(QColor(240, 200, 80));
            p.setPen(QColor(150, 110, 30));
            p.drawRect(x, h / 2 - 10, 40, 26);
        };
        const auto page = [&](int x, int y) {
            p.setBrush(Qt::white);
            p.setPen(Qt::darkGray);
            p.drawRect(x, y, 14, 18);
        };
        // Goes from 0 at frame 0 to exactly 1 at frame 19, the last one.
        const double t = frame / 19.0;
        switch (kind) {
        case crCopy:
            folder(10);
            folder(w - 50);
            // The rise is a parabola: nothing at either end and nearly 10 pixels in the middle of
            // the flight.
            page(int(40 + t * (w - 100)), int(h / 2 - 14 - 10 * (1 - (2 * t - 1) * (2 * t - 1))));
            break;
        case crDelete:
            folder(10);
            p.setBrush(QColor(180, 180, 190));
            p.setPen(Qt::darkGray);
            p.drawRect(w - 44, h / 2 - 8, 28, 24);
            page(int(40 + t * (w - 90)), int(h / 2 - 16 + t * 10));
            break;
        case crFind:
            folder(w / 2 - 20);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::darkBlue, 3));
            // Declared without braces, so a case added after this one would not compile.
            const int x = int(w / 2 - 40 + 60 * t);
            p.drawEllipse(x, h / 2 - 12, 16, 16);
            p.drawLine(x + 14, h / 2 + 2, x + 22, h / 2 + 10);
            break;
        }
    }

private:
    QTimer timer;
    TOptionKind kind = crCopy;
    int frame = 0;
};

// Sets the hourglass for as long as it lives.
class TWaitCursor {
public:
    // Qt keeps override cursors on a stack, so this one can be nested with the one XBThreadStart
    // sets.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

class TXBThread::TThreadForm : public QWidget {
public:
    // The window has no parent and is owned by TXBThread's form pointer. CustomizeWindowHint with
    // only the title leaves the title bar without a close button.
    TThreadForm()
        : QWidget(nullptr,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
        setObjectName(QStringLiteral("ThreadForm"));
        setWindowTitle(QStringLiteral("提示窗口"));
        resize(355, 169);
        animate = new TAnimate(this);
        animate->setGeometry(8, 12, 337, 45);
        // Bar 1 is the lowest, just above the stop button, and bar 3 the highest.
        const int tops[3] = {106, 86, 66};
        for (int i = 0; i < 3; ++i) {
            bars[i] = new QProgressBar(this);
            bars[i]->setGeometry(8, tops[i], 337, 18);
            bars[i]->setTextVisible(false);
            bars[i]->hide();
        }
        stopButton = new QPushButton(QStringLiteral("停止"), this);
        stopButton->setGeometry(139, 129, 76, 27);
        stopButton->setCursor(Qt::PointingHandCursor);
        connect(stopButton, &QPushButton::clicked, this, [this] { stopFlag = true; });
    }

    void open(const QString& caption, TOptionKind kind) {
        setWindowTitle(caption);
        // Must come before show, since Qt does not apply a change of modality to a window already
        // visible.
        setWindowModality(Qt::ApplicationModal);
        animate->start(kind);
        // A click left over from an earlier job would otherwise stop this one.
        stopFlag = false;
        setCursor(Qt::ArrowCursor);
        ui::CentreFrameOver(this, nullptr);
        show();
        // The outer height is 158, whatever the frame takes of it, unless that would cut the stop button.
        const int frame = frameGeometry().height() - height();
        // The button's last row is 155, so the inner height is at least 160.
        resize(355, qMax(stopButton->geometry().bottom() + 5, 158 - frame));
        raise();
        activateWindow();
        // The job runs without the event loop: the window is drawn once it is on the screen, and
        // repainted at each step. Meanwhile no user input is delivered, to this window or another.
        QElapsedTimer waited;
        waited.start();
        // The wait ends after a second, so a window that is never reported as exposed cannot hold
        // up the job for good.
        while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        repaint();
    }

    void shut() {
        animate->stop();
        hide();
        setWindowModality(Qt::NonModal);
    }

    TAnimate* animate;
    QProgressBar* bars[3];
    QPushButton* stopButton;
    bool stopFlag = false;
};

TXBThread::TXBThread(QObject* owner) : QObject(owner), form(std::make_unique<TThreadForm>()) {}

TXBThread::~TXBThread() {
    // A job left early by a return or an exception still gives back the cursor and its place in
    // the job count. After an earlier stop this changes nothing.
    XBThreadStop();
}

QWidget* TXBThread::Window() const {
    return form.get();
}
// The number must be 1 to 3; the array counts from 0. The form keeps ownership of the bar.
QProgressBar* TXBThread::Bar(int n) const {
    return form->bars[n - 1];
}
QPushButton* TXBThread::StopButton() const {
    return form->stopButton;
}

bool TXBThread::JobRunning() {
    return runningJobs > 0;
}

// Timers and other handlers of the program may also run inside this call while a job is active, so
// the job must not leave data they use half changed when it gets here.
void TXBThread::takeStopFlag() {
    // Lets the stop button's click through; the window blocks input to every other window.
    if (active) QCoreApplication::processEvents();
    stop = form->stopFlag;
}

// Reading a bar's state also polls the stop button, so a job that just asks for a bar can still
// notice a stop.
bool TXBThread::readBar(int n) {
    takeStopFlag();
    // isVisible would be false for every bar while the form is hidden; this gives the bar's own
    // setting.
    return form->bars[n - 1]->isVisibleTo(form.get());
}

void TXBThread::setBar(int n, bool on) {
    // Kept apart from the widget so that XBThreadStart can apply it when the window opens.
    bars[n - 1] = on;
    form->bars[n - 1]->setVisible(on);
    if (active) form->repaint();
}

bool TXBThread::ProgressBar1() {
    return readBar(1);
}
bool TXBThread::ProgressBar2() {
    return readBar(2);
}
bool TXBThread::ProgressBar3() {
    return readBar(3);
}
void TXBThread::SetProgressBar1(bool on) {
    setBar(1, on);
}
void TXBThread::SetProgressBar2(bool on) {
    setBar(2, on);
}
void TXBThread::SetProgressBar3(bool on) {
    setBar(3, on);
}

void TXBThread::XBThreadStep() {
    if (!active) return;
    form->animate->advance();
    form->repaint();
}

// A maximum of 0 gives an empty range, which Qt draws as a busy bar without a position.
void TXBThread::XBThreadSetMax1(int maximum) {
    form->bars[0]->setRange(0, maximum);
    form->bars[0]->setValue(0);
    form->animate->advance();
    form->repaint();
}

void TXBThread::XBThreadSetMax2(int maximum) {
    form->bars[1]->setRange(0, maximum);
    form->bars[1]->setValue(0);
    form->animate->advance();
    form->repaint();
}

// Qt ignores a position outside the bar's range, so XBThreadSetMax1 has to come first.
void TXBThread::XBThreadSetPosition1(int position) {
    form->bars[0]->setValue(position);
    form->animate->advance();
    form->repaint();
}

void TXBThread::XBThreadSetPosition2(int position) {
    form->bars[1]->setValue(position);
    form->animate->advance();
    form->repaint();
    // The other step, maximum and position methods do not poll the stop button. A job that moves
    // only the first bar learns of a stop by reading one of the ProgressBar states.
    takeStopFlag();
}

// May be called again while running: the window opens anew with the current caption and kind, and
// the two flags keep the job count and the cursor stack from being raised twice.
void TXBThread::XBThreadStart() {
    try {
        for (int i = 0; i < 3; ++i)
            form->bars[i]->setVisible(bars[i]);
        form->open(caption, kind);
        if (!active) {
            active = true;
            ++runningJobs;
        }
        if (!cursorSet) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            cursorSet = true;
        }
    } catch (...) {
        // The exception ends here, so the caller goes on with its job without the window.
        XBThreadStop();
    }
}

void TXBThread::XBThreadStop() {
    form->shut();
    if (active) {
        active = false;
        --runningJobs;
    }
    if (cursorSet) {
        QApplication::restoreOverrideCursor();
        cursorSet = false;
    }
}

void ShowFoundCount(TXBQuery& query, const QString& statement) {
    // If the query throws, the destructors close the window and take back both cursors, in reverse
    // order.
    TWaitCursor wait;
    TXBThread progress;
    progress.SetCaption(QStringLiteral("正在读取数据，请稍候....."));
    progress.SetKind(crFind);
    progress.XBThreadStart();
    query.XBQueryClose();
    query.SetSQL(statement);
    query.XBQueryOpen();
    // Closed before the message box appears, since this window stays on top and could cover it.
    progress.XBThreadStop();
    if (query.IsEmpty()) {
        ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("没有找到符合条件的纪录"));
        return;
    }
    query.Next();
    query.Prior();
    ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("共找到 ") +
                                                    QString::number(query.RecordCount()) +
                                                    QStringLiteral(" 个符合条件的纪录"));
}
