#pragma once
// "字段选择窗口": the slot dialog of a field designer (records/FieldDesign.h). The designer fills
// the Slot texts (the slot's row, its proposal, or nothing), shows it modally and, after OK,
// reads what was written. OK writes the slot's row of the entity's dictionary (replacing the row
// of the slot's previous column in the same transaction) or, with an empty caption, deletes it;
// every refusal shows its message and keeps the dialog open. Escape presses OK, with an empty
// caption too (which clears the slot). The dialog stands in the screen's middle.
#include "platform/ui/Form.h"

class QCheckBox;
class QPushButton;
class TXBComboBox;
class TXBEdit;
struct TFieldDesign;

class TSelectFieldForm : public ui::TForm {
    Q_OBJECT
public:
    TSelectFieldForm(const TFieldDesign& design, QWidget* owner = nullptr);
    ~TSelectFieldForm() override;

    const TFieldDesign& Design() const { return design; }

    QString SlotFieldName;
    QString SlotDisplayName;
    QString SlotFieldType;
    QString SlotFindType;
    QString SlotFieldWidth;
    QString SlotDisplayWidth;
    // The FIELD_ORDER the slot writes.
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
    bool clearSlot();

    const TFieldDesign& design;
};
