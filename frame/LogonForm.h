#pragma once
// The logon window "用户登陆窗口": the operator picks or types a user (identifier or name) and
// types the password. Three failed tries are answered and counted; the fourth ends the window
// with cancel, and so the program. A successful logon fills the logged-on user's variables.
#include "platform/ui/Form.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

class TLogonForm : public ui::TForm {
    Q_OBJECT
public:
    // Fills the user list with the names of the active users.
    explicit TLogonForm(QWidget* owner = nullptr);
    ~TLogonForm() override;

    QComboBox* UserIDBox() const;
    QLineEdit* PasswordEdit() const;
    QPushButton* ButtonOK() const;
    QPushButton* ButtonCancel() const;
    int FailedTries() const { return failures; }

    void ButtonOKClick();

protected:
    // Focus to the user box.
    void showEvent(QShowEvent* e) override;

private:
    struct Widgets;
    std::unique_ptr<Widgets> w;
    int failures = 0;
};
