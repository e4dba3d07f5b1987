#pragma once
// "字段选择窗口": the slot dialog of the client field designer. The designer fills the Slot texts
// (the slot's row, or nothing), shows it modally and, after OK, reads what was written. OK writes
// the slot's row of SYS_CLIENT_FIELD_TABLE (replacing the row of the slot's previous column in one
// transaction) or, with an empty caption, deletes it; every refusal shows its message and keeps
// the dialog open. Escape presses OK.
#include "platform/ui/Form.h"

class QCheckBox;
class QPushButton;
class TXBComboBox;
class TXBEdit;

class TSelectClientFieldForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSelectClientFieldForm(QWidget* owner = nullptr);
    ~TSelectClientFieldForm() override;

    QString SlotFieldName;
    QString SlotDisplayName;
    QString SlotFieldType;
    QString SlotFindType;
    QString SlotFieldWidth;
    QString SlotDisplayWidth;
    // "1" to "20", "21" for the address row, "26" for the note row.
    QString SlotOrder;

    TXBEdit* CaptionEdit;
    TXBComboBox* FieldChoice;
    TXBComboBox* KindChoice;
    QCheckBox* SortKeyBox;
    QPushButton* Button_ok;
    QPushButton* Button_close;

    void Button_okClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fieldChoiceChanged(const QString& text);
    bool confirm();
};
