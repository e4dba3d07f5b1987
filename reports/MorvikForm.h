#pragma once
// The base of the two margins windows: made only through CreateGuarded; the ordinary
// constructor fails with "不允许调用该方法".
#include "platform/ui/Form.h"

#include <array>

class QPushButton;
class QSpinBox;

class TMorvikForm : public ui::TForm {
    Q_OBJECT
public:
    // Throws Exception("不允许调用该方法").
    explicit TMorvikForm(QWidget* owner);

    // The window of class T, made through its guarded constructor.
    template <class T> static T* CreateGuarded(QWidget* owner) { return new T(Guarded{}, owner); }

protected:
    struct Guarded {};
    TMorvikForm(Guarded, QWidget* owner);

    // What both margins windows show: a group of the four margin spin edits ("上边距:",
    // "下边距:", "左边距:", "右边距:", millimetres), "打印纸:" with its "Setup" button, and the note
    // "单位:毫米". Sets the fields below.
    void MakeMarginControls(const QString& groupCaption);

public:
    // The margins in the order of the template's SetMargins: left, top, right, bottom.
    std::array<int, 4> Margins() const;
    void SetMarginEdits(const std::array<int, 4>& leftTopRightBottom);

public:
    QSpinBox* TopMargin = nullptr;
    QSpinBox* BottomMargin = nullptr;
    QSpinBox* LeftMargin = nullptr;
    QSpinBox* RightMargin = nullptr;
    QPushButton* SetupButton = nullptr;
};
