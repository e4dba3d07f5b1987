#pragma once
// "颜色设置": a text colour and a fill colour shown on a sample, each chosen in the colour
// dialog. Starts from black on white, not from the selected cells.
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

class TColorForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TColorForm(QWidget* owner = nullptr);

    QLabel* Panel1;
    QPushButton* ForeButton;
    QPushButton* BackButton;
    // The sample's colours as colour values ($00BBGGRR).
    quint32 TextColor() const;
    quint32 FillColor() const;

    void ForeButtonClick();
    void BackButtonClick();

private:
    void showColors();

    QColor text;
    QColor fill;
};
