/*
 * Draws the splash window and times how long it has been visible. The constructor builds a
 * gradient panel with the title and two text lines on it, prepares a one-shot timer and stores
 * today's date in the global Today. The timer starts only when the window is shown; the window
 * does not close itself, and other code can watch the timer through tmMainTimer.
 */
#include "frame/ShowForm.h"

#include "controls/XB3DLabel.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "platform/ui/WindowPlacement.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

int SplashMilliseconds = 3000;

namespace {
// The picture panel: a gradient stands for the picture.
class SplashPanel : public QFrame {
public:
    explicit SplashPanel(QWidget* parent) : QFrame(parent) {
        setObjectName(QStringLiteral("Panel1"));
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(2);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x1f, 0x5f, 0xa8));
        g.setColorAt(1, QColor(0x0b, 0x2a, 0x55));
        p.fillRect(rect(), g);
        // The painter must end here, because QFrame::paintEvent opens its own on the same widget
        // and Qt allows only one at a time. The frame is drawn second so that the gradient does
        // not cover it.
        p.end();
        QFrame::paintEvent(e);
    }
};
} // namespace

// Plain pointers: the widgets and the timer belong to their Qt parents and go with the window, not
// with this struct.
struct TShowForm::Widgets {
    SplashPanel* panel = nullptr;
    TXB3DLabel* title = nullptr;
    QLabel* maker = nullptr;
    QLabel* version = nullptr;
    QTimer* timer = nullptr;
};

TShowForm::TShowForm(QWidget* owner)
    : ui::TForm(owner, Qt::SplashScreen | Qt::FramelessWindowHint), w(std::make_unique<Widgets>()) {
    setObjectName(QStringLiteral("ShowForm"));
    setFixedSize(370, 229);
    w->panel = new SplashPanel(this);
    w->panel->setGeometry(0, 0, 370, 229);
    w->title = new TXB3DLabel(w->panel);
    w->title->setObjectName(QStringLiteral("XB3DLabel1"));
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(34);
    f.setBold(true);
    w->title->setFont(f);
    w->title->SetDrawType(dtHeavyRaised);
    w->title->SetLightColor(Qt::white);
    w->title->SetDarkColor(Qt::black);
    w->title->SetTransparent(true);
    w->title->SetAutoSize(true);
    w->title->SetCaption(QStringLiteral("禾木vivuzodu"));
    w->title->SetFontColor(QColor(0xff, 0xd8, 0x4a));
    // Centring needs the final width, so font, auto-size and caption are set before this line. A
    // title 200 wide is placed at (370 - 200) / 2 = 85.
    w->title->move((370 - w->title->width()) / 2, 55);
    auto smallLabel = [this](const QString& name, const QString& text, int top) {
        auto* l = new QLabel(text, w->panel);
        l->setObjectName(name);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        l->setAlignment(Qt::AlignCenter);
        // The label spans the full width of the window and centres its text itself, so no
        // measuring is needed as for the title.
        l->setGeometry(0, top, 370, 18);
        return l;
    };
    w->maker = smallLabel(QStringLiteral("Label1"), QStringLiteral("售后服务管理系统"), 150);
    w->version = smallLabel(QStringLiteral("Label2"), QStringLiteral("版本 1.0"), 172);
    ui::CentreFrameOver(this, nullptr);

    w->timer = new QTimer(this);
    w->timer->setObjectName(QStringLiteral("tmMainTimer"));
    w->timer->setSingleShot(true);
    w->timer->setTimerType(Qt::PreciseTimer);
    w->timer->setInterval(3000);
    connect(w->timer, &QTimer::timeout, w->timer, &QTimer::stop);

    // A side effect beyond the window: from here on Today holds the date as text, even if the
    // splash is never shown.
    Today = dateToText(ClockDate());
}

TShowForm::~TShowForm() = default;

QTimer* TShowForm::tmMainTimer() const {
    return w->timer;
}

void TShowForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // A show event that arrives while the timer runs does not restart it, so the time counts from
    // the first showing. The interval is read here, so a value put into SplashMilliseconds after
    // construction still takes effect and replaces the 3000 set there.
    if (SplashMilliseconds > 0 && !w->timer->isActive()) {
        w->timer->setInterval(SplashMilliseconds);
        w->timer->start();
    }
}
