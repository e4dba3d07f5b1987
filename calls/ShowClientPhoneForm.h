#pragma once
// "客户来电录入编辑窗口": the window the delivered calls appear in. It lists the calls delivered (or
// added) since it was last shown, lays out the call's fields from the call dictionary, finds the
// caller's client (a number or name that matches exactly one client fills the call at once),
// picks values, dates and the product type, and opens the caller's clients. It stays on top,
// closing only hides it, and it refuses to close while a call is being edited. Its add, edit and
// delete buttons follow the rights of "客户来电记录管理"; the caller display link appends to its
// query whatever the rights. Main thread only.
#include "calls/CallRecords.h"
#include "base/XBAppPopForm.h"

#include <memory>

class QLabel;
class QPushButton;
class TPhoneFieldLayout;
class TPhonePickers;
class TQuery;
class TSelectClientForm;
class TSelectClientRegionForm;
class TSelectEndproductTypeForm;

class TShowClientPhoneForm : public TXBAppPopForm {
    Q_OBJECT
public:
    explicit TShowClientPhoneForm(QWidget* owner = nullptr);
    ~TShowClientPhoneForm() override;

    TQuery* QyFieldName;
    TXBQuery* QyClientFieldName;
    TQuery* QyEndProductType;
    TQuery* QyClientRegion;
    QLabel* Label100;  // the current call's number
    QLabel* Label1100; // its date and time
    QWidget* FieldPanel;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    TPhoneFieldLayout& Fields() const;
    // The window's pickers, kept as long as it lives.
    TPhonePickers& Pickers() const;
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void FormShow() override;

private:
    void showPhoneHeader();

    TPhoneQueryRules rules;
    struct Private;
    std::unique_ptr<Private> d;
};
