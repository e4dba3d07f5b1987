#pragma once
// "状态选择窗口": the audit dialog of the whole program. The caller fills XBComboBox1 with the
// statuses it allows, sets CurrentStatus to the record's status, shows the dialog modally and on
// OK reads the chosen status from XBComboBox1's text. When CurrentStatus is among the entries the
// dialog proposes another one: the second when it is the first, else the first (nothing when the
// only entry is the current one). OK is also the cancel button, so Escape confirms; the close
// button cancels.
#include "platform/ui/Form.h"

#include <QStringList>

class QPushButton;
class TXBComboBox;

class TSetStatusForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSetStatusForm(QWidget* owner = nullptr);
    ~TSetStatusForm() override;

    TXBComboBox* XBComboBox1;
    QPushButton* Button_ok;
    QPushButton* Button_Close;
    QString CurrentStatus;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void okClick();
};

// What every audit button does first: the chooser offers `statuses` for a record at `current`;
// true with the chosen status when the operator confirmed another status than `current`, false
// when the chooser was closed or the record's own status confirmed (nothing is to be written).
bool ChooseAuditStatus(const QStringList& statuses, const QString& current, QString& chosen);
