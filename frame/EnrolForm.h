#pragma once
// The set-up window "注册窗口" of a new database (no system user yet): the operator types the
// company's data and the first administrator and chooses an input method. OK records the company
// as the root of the company tree, creates the administrator with every right and logs him on,
// shows the numbering settings, writes the report template titles and, after the choice of a
// trade, the first entries of the client and dispatch field dictionaries.
#include "platform/ui/Form.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

class TEnrolForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TEnrolForm(QWidget* owner = nullptr);
    ~TEnrolForm() override;

    QLineEdit* CompanyEdit() const;  // XBEdit1
    QLineEdit* PostcodeEdit() const; // XBEdit6
    QLineEdit* FaxEdit() const;      // XBEdit7
    QLineEdit* PhoneEdit() const;    // XBEdit8
    QLineEdit* AddressEdit() const;  // XBEdit9
    QComboBox* ImeBox() const;       // XBComboBox1
    QLineEdit* UserIdEdit() const;   // XBEdit4
    QLineEdit* UserNameEdit() const; // XBEdit5
    QLineEdit* PasswordEdit() const; // XBEdit2
    QLineEdit* ConfirmEdit() const;  // XBEdit3
    QPushButton* ButtonOk() const;
    QPushButton* ButtonClose() const;

    void Button_OkClick();
    // The trade choice and the field dictionaries; errors of the writes pass on.
    void CreateRoom();

protected:
    // Focus to the company name.
    void showEvent(QShowEvent* e) override;

private:
    void writePrintNames();
    void writeShippedTemplates();

    struct Widgets;
    std::unique_ptr<Widgets> w;
};
