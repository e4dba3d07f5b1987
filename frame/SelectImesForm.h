#pragma once
// The input-method window "输入法选择窗口": a drop-down list of the input methods of the running
// input-method framework, followed by three empty entries (an empty choice switches no input
// method on); without a framework the list says so.
#include "platform/ui/Form.h"

class QPushButton;
class TXBComboBox;

class TSelectImesForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSelectImesForm(QWidget* owner = nullptr);
    ~TSelectImesForm() override;

    TXBComboBox* XBComboBox1;
    // "确定" (also Escape) closes with OK, "关闭" with cancel.
    QPushButton* Button_ok;
    QPushButton* Button_Close;
};

// The command "设置输入法": shows the window modally over `owner`; after OK the chosen name is the
// program's input method (ImeName, for windows opened from now on) and is kept in the
// registry value XBQorvelImes.
void ChooseInputMethod(QWidget* owner);
