#include "frame/ShowForm.h"

#include "core/Dates.h"
#include "core/Globals.h"

#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

int SplashMilliseconds = 3000;

namespace {
// The picture panel: a gradient stands for the picture, the title is drawn raised (a white
// light edge above and left, a black dark edge below and right).
class SplashPanel : public QFrame {
public:
    explicit SplashPanel(QWidget* parent) : QFrame(parent) {
        setObjectName(QStringLiteral("Panel1"));
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(2);
    }
    QString title;

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x1f, 0x5f, 0xa8));
        g.setColorAt(1, QColor(0x0b, 0x2a, 0x55));
        p.fillRect(rect(), g);
        QFont f(QStringLiteral("宋体"));
        f.setPixelSize(34);
        f.setBold(true);
        p.setFont(f);
        const QRect r(0, 50, width(), 60);
        p.setPen(Qt::white);
        p.drawText(r.translated(-2, -2), Qt::AlignCenter, title);
        p.setPen(Qt::black);
        p.drawText(r.translated(2, 2), Qt::AlignCenter, title);
        p.setPen(QColor(0xff, 0xd8, 0x4a));
        p.drawText(r, Qt::AlignCenter, title);
        p.end();
        QFrame::paintEvent(e);
    }
};
} // namespace

struct TShowForm::Widgets {
    SplashPanel* panel = nullptr;
    QLabel* maker = nullptr;
    QLabel* version = nullptr;
    QTimer* timer = nullptr;
};

TShowForm::TShowForm(QWidget* owner)
    : ui::TForm(owner, Qt::SplashScreen | Qt::FramelessWindowHint), w(std::make_unique<Widgets>()) {
    setObjectName(QStringLiteral("ShowForm"));
    setFixedSize(370, 229);
    w->panel = new SplashPanel(this);
    w->panel->title = QStringLiteral("禾木vivuzodu");
    w->panel->setGeometry(0, 0, 370, 229);
    auto smallLabel = [this](const QString& name, const QString& text, int top) {
        auto* l = new QLabel(text, w->panel);
        l->setObjectName(name);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(0, top, 370, 18);
        return l;
    };
    w->maker = smallLabel(QStringLiteral("Label1"), QStringLiteral("售后服务管理系统"), 150);
    w->version = smallLabel(QStringLiteral("Label2"), QStringLiteral("版本 1.0"), 172);
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());

    w->timer = new QTimer(this);
    w->timer->setObjectName(QStringLiteral("tmMainTimer"));
    w->timer->setSingleShot(true);
    w->timer->setTimerType(Qt::PreciseTimer);
    w->timer->setInterval(3000);
    connect(w->timer, &QTimer::timeout, w->timer, &QTimer::stop);

    Today = dateToText(QDate::currentDate());
}

TShowForm::~TShowForm() = default;

QTimer* TShowForm::tmMainTimer() const {
    return w->timer;
}

void TShowForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    if (SplashMilliseconds > 0 && !w->timer->isActive()) {
        w->timer->setInterval(SplashMilliseconds);
        w->timer->start();
    }
}
