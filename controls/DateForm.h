#pragma once
// The date window: a month calendar with month and year steps. The caller may set the
// calendar's date (today otherwise), recolour and recaption, shows it modally and on OK reads
// TitleLabel, which shows the calendar's date as "YYYY-MM-DD". F3, Enter and a double click
// give OK; F4 closes.
#include "platform/ui/Form.h"

#include <QDate>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QToolButton;

class TDateForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TDateForm(QWidget* owner = nullptr);
    ~TDateForm() override;

    QCalendarWidget* Calendar() const;
    QLabel* TitleLabel() const;
    QToolButton* PrevMonthBtn() const;
    QToolButton* NextMonthBtn() const;
    QToolButton* SpeedButton1() const; // one year back
    QToolButton* SpeedButton2() const; // one year forward
    QPushButton* button_close() const;
    QPushButton* button_ok() const;

    QDate CalendarDate() const;
    void SetCalendarDate(const QDate& d);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showTitle();
    struct Controls;
    Controls* c;
};
