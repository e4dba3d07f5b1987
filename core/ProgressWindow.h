#pragma once
// The progress window of long jobs. Everything runs on the main thread: XBThreadStart shows a
// small stay-on-top window with an animation, a caption and up to three bars, the job moves the
// bars between its steps (each move repaints the window) and XBThreadStop closes it. While it is
// shown the window blocks input to every other window, so no second command can start; only its
// stop button takes clicks, and the job sees them through StopFlag() when it reads a bar switch
// or sets bar 2 (the moments that let pending events through).
#include <QObject>
#include <QString>
#include <memory>

class QProgressBar;
class QPushButton;
class QWidget;
class TXBQuery;

enum TOptionKind : quint8 { crCopy, crDelete, crFind };

class TXBThread : public QObject {
    Q_OBJECT
public:
    explicit TXBThread(QObject* owner = nullptr);
    ~TXBThread() override;

    QString Caption() const { return caption; }
    void SetCaption(const QString& c) { caption = c; }
    TOptionKind Kind() const { return kind; }
    void SetKind(TOptionKind k) { kind = k; }
    // Whether each bar is shown; setting shows or hides it at once, reading refreshes StopFlag.
    bool ProgressBar1();
    bool ProgressBar2();
    bool ProgressBar3();
    void SetProgressBar1(bool on);
    void SetProgressBar2(bool on);
    void SetProgressBar3(bool on);
    // True between a successful start and the stop.
    bool Active() const { return active; }
    // The window's stop flag as last taken.
    bool StopFlag() const { return stop; }

    // Moves the animation on and repaints the window, for a job without bars.
    void XBThreadStep();
    // Maximum of bar 1 or 2, its position back to 0.
    void XBThreadSetMax1(int maximum);
    void XBThreadSetMax2(int maximum);
    void XBThreadSetPosition1(int position);
    // Also refreshes StopFlag.
    void XBThreadSetPosition2(int position);

    // Shows the window with the hourglass cursor. Errors are swallowed (the job then runs
    // without a window).
    void XBThreadStart();
    // Closes the window, default cursor; harmless when not started.
    void XBThreadStop();

    // True while any progress window is shown.
    static bool JobRunning();

    // The window and its parts, for tests and for jobs that recaption it.
    QWidget* Window() const;
    QProgressBar* Bar(int n) const;
    QPushButton* StopButton() const;

private:
    bool readBar(int n);
    void setBar(int n, bool on);
    void takeStopFlag();

    class TThreadForm;
    std::unique_ptr<TThreadForm> form;
    QString caption;
    TOptionKind kind = crCopy;
    bool bars[3] = {false, false, false};
    bool active = false;
    bool stop = false;
    bool cursorSet = false;
};

// Runs a find with the progress window: closes the query, gives it the statement, opens it (the
// query's own close and open) and reports the number of rows found ("共找到 n 个符合条件的纪录",
// or "没有找到符合条件的纪录"). Query errors pass to the caller after the window is closed.
void ShowFoundCount(TXBQuery& query, const QString& statement);
