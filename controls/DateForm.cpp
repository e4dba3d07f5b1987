/*
 * Builds a fixed-size date picker from a calendar, four step buttons and a title that repeats the
 * chosen date as text. Steps go through SetCalendarDate, while clicks in the calendar arrive
 * through its selectionChanged signal; both paths end in showTitle, which keeps the title equal to
 * the selection. OK and close only set the modal result, so the caller reads the date from the
 * form afterwards.
 */
#include "controls/DateForm.h"

#include "controls/DialogKeys.h"
#include "core/Dates.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

// Holds plain pointers to widgets that the form owns as their Qt parent.
struct TDateForm::Controls {
    QLabel* title;
    QToolButton* prevMonth;
    QToolButton* nextMonth;
    QToolButton* prevYear;
    QToolButton* nextYear;
    QCalendarWidget* calendar;
    QPushButton* close;
    QPushButton* ok;
};

TDateForm::TDateForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog), c(new Controls) {
    setWindowTitle(QStringLiteral("日期选择窗口"));
    setFixedSize(300, 262);
    const auto step = [this](const QString& text, int x, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setGeometry(x, 6, 24, 22);
        return b;
    };
    c->prevYear = step(QStringLiteral("<<"), 8, QStringLiteral("上一年"));
    c->prevMonth = step(QStringLiteral("<"), 34, QStringLiteral("上一月"));
    c->nextMonth = step(QStringLiteral(">"), 242, QStringLiteral("下一月"));
    c->nextYear = step(QStringLiteral(">>"), 268, QStringLiteral("下一年"));
    c->title = new QLabel(this);
    c->title->setGeometry(60, 6, 180, 22);
    c->title->setAlignment(Qt::AlignCenter);
    QFont bold = c->title->font();
    bold.setBold(true);
    c->title->setFont(bold);

    c->calendar = new QCalendarWidget(this);
    c->calendar->setGeometry(8, 32, 284, 186);
    // Chinese weekday names ("日", "一", ...) whatever the machine's locale.
    c->calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    c->calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    c->calendar->setFirstDayOfWeek(Qt::Sunday);
    c->calendar->setNavigationBarVisible(false);
    c->calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Set before selectionChanged is connected, so the title isn't written by this call; the
    // showTitle at the end of the constructor does it.
    c->calendar->setSelectedDate(currentDate());
    QPalette white = c->calendar->palette();
    white.setColor(QPalette::Base, Qt::white);
    c->calendar->setPalette(white);

    c->close = new QPushButton(QStringLiteral("关闭[F4]"), this);
    c->close->setGeometry(60, 228, 80, 25);
    c->ok = new QPushButton(QStringLiteral("确定[F3]"), this);
    c->ok->setGeometry(160, 228, 80, 25);

    // addMonths and addYears clamp the day to the target month: one month back from 31 March gives
    // the last day of February, and stepping forward again gives day 28 or 29, not 31.
    connect(c->prevMonth, &QToolButton::clicked, this,
            [this] { SetCalendarDate(CalendarDate().addMonths(-1)); });
    connect(c->nextMonth, &QToolButton::clicked, this,
            [this] { SetCalendarDate(CalendarDate().addMonths(1)); });
    connect(c->prevYear, &QToolButton::clicked, this,
            [this] { SetCalendarDate(CalendarDate().addYears(-1)); });
    connect(c->nextYear, &QToolButton::clicked, this,
            [this] { SetCalendarDate(CalendarDate().addYears(1)); });
    connect(c->calendar, &QCalendarWidget::selectionChanged, this, [this] { showTitle(); });
    // Goes through the button's click rather than setting the result directly, so a disabled OK
    // button also stops a double click from closing the form.
    connect(c->calendar, &QCalendarWidget::activated, c->ok, &QPushButton::click);
    connect(c->ok, &QPushButton::clicked, this, [this] { setModalResult(ui::mrOk); });
    connect(c->close, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });

    // Registers the buttons with the key object of this window, which presses them when a key
    // reaches the window unhandled.
    TDialogKeys* keys = TDialogKeys::of(this);
    keys->setDefaultButton(c->ok);
    keys->bindKey(Qt::Key_F3, c->ok);
    keys->bindKey(Qt::Key_F4, c->close);
    showTitle();
}

TDateForm::~TDateForm() {
    // Frees only the struct of pointers; the widgets are destroyed later by the QWidget base as
    // children of the form.
    delete c;
}

QCalendarWidget* TDateForm::Calendar() const {
    return c->calendar;
}
QLabel* TDateForm::TitleLabel() const {
    return c->title;
}
QToolButton* TDateForm::PrevMonthBtn() const {
    return c->prevMonth;
}
QToolButton* TDateForm::NextMonthBtn() const {
    return c->nextMonth;
}
QToolButton* TDateForm::SpeedButton1() const {
    return c->prevYear;
}
QToolButton* TDateForm::SpeedButton2() const {
    return c->nextYear;
}
QPushButton* TDateForm::button_close() const {
    return c->close;
}
QPushButton* TDateForm::button_ok() const {
    return c->ok;
}

QDate TDateForm::CalendarDate() const {
    return c->calendar->selectedDate();
}

void TDateForm::SetCalendarDate(const QDate& d) {
    // An invalid date leaves the selection, the page and the title as they were.
    if (!d.isValid()) return;
    c->calendar->setSelectedDate(d);
    c->calendar->setCurrentPage(d.year(), d.month());
    // Selecting the date that is already selected emits no selectionChanged, so the title is
    // written here as well.
    showTitle();
}

void TDateForm::showEvent(QShowEvent* e) {
    // Rewrites the title on each show, so a caption that the caller put into TitleLabel beforehand
    // is replaced by the calendar's date.
    showTitle();
    ui::TForm::showEvent(e);
    // With the calendar focused instead of a push button, an Enter that reaches the window's key
    // object presses the default button, OK.
    c->calendar->setFocus(Qt::OtherFocusReason);
}

void TDateForm::showTitle() {
    c->title->setText(dateToText(CalendarDate()));
}
