#pragma once
// The push button built into the right edge of the combo edit.
#include <QToolButton>

class TEditButton : public QToolButton {
    Q_OBJECT
public:
    explicit TEditButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};
