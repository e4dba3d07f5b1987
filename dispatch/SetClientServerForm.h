#pragma once
// "客户服务派工提醒字段选择设置窗口": the date column, status and number of days of the start-up
// dispatch reminder. The opener fills the column list; the dialog presets the current settings.
// OK is also the cancel button, so Escape runs OK with its checks.
#include "platform/ui/Form.h"

class QPushButton;
class TDataSet;
class TXBComboBox;
class TXBEdit;

class TSetClientServerForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSetClientServerForm(QWidget* owner = nullptr);
    ~TSetClientServerForm() override;

    // The display names of the date columns; the caller adds them.
    TXBComboBox* XBDBComboBox1;
    TXBComboBox* XBComboBox1;
    TXBEdit* XBEdit1;
    QPushButton* Button_ok;
    // The display name of the column set now (ServerAwakeField's), selected at showing.
    QString CurrentDisplayName;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void okClick();
};

// The order's date columns a reminder may watch: "SERVER_DATE_TIME", "ACCOMPLISH_DATE_TIME" and the
// DATE columns of the order table. Gives the column the reminder compares (SERVER_DATE and
// ACCOMPLISH_DATE for the two date-and-time fields), empty for any other name.
QString ServerAwakeDateColumn(const QString& fieldName);
// The opener's "设置客户服务派工提醒字段": the dialog over the reminder columns of `dictionary`
// (the dispatch field dictionary, open), then the three settings written.
void SetServerAwakeSettings(TDataSet* dictionary);
