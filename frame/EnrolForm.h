#pragma once
// The set-up window "注册窗口" of a new database (no system user yet): the operator types the
// company's name and the first administrator, who is created with every right and logged on.
#include "platform/ui/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;

class TEnrolForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TEnrolForm(QWidget* owner = nullptr);
    ~TEnrolForm() override;

    QLineEdit* CompanyEdit() const;
    QLineEdit* UserIdEdit() const;
    QLineEdit* UserNameEdit() const;
    QLineEdit* PasswordEdit() const;
    QLineEdit* ConfirmEdit() const;
    QPushButton* ButtonOk() const;
    QPushButton* ButtonClose() const;

    void Button_OkClick();

protected:
    // Focus to the company name.
    void showEvent(QShowEvent* e) override;

private:
    struct Widgets;
    std::unique_ptr<Widgets> w;
};
