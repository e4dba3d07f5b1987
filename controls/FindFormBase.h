#pragma once
// What the two find windows share: the field list, the relation list and the value inputs set
// up by the chosen field's find-type code, the value box's date window and pop-up, the text
// box's filter, the keys, and the checks that build one condition from the inputs.
#include "controls/FindTypes.h"
#include "platform/ui/Form.h"

#include <memory>

class QLabel;
class QPushButton;
class QWidget;
class TXBComboBox;
class TXBComboEdit;
class TXBEdit;

class TFindFormBase : public ui::TForm {
    Q_OBJECT
public:
    ~TFindFormBase() override;

    TFindDialogKind Kind() const { return kind; }

    // Copies of the component's settings, taken when the window is prepared.
    void SetFindFields(const TFieldsDataArray& fields);
    const TFieldsDataArray& FindFields() const { return findFields; }
    void SetFindRelations(const TFindConnectNamearray& relations) { findRelations = relations; }
    void SetFindSqlType(TSqlType t) { findSqlType = t; }
    void SetRefillLists(bool on) { refillLists = on; }
    bool RefillLists() const { return refillLists; }
    void SetLanguage(TLanguage l) { language = l; }
    void SetCalendarColor(const QColor& c) { calendarColor = c; }
    TPopupWindowEvent PopupWindow;
    TNoSElectSQLEvent SelectSQL;

    // Fills the field and relation lists when they must be refilled.
    void RefillListsIfNeeded();
    // Positions the field list (setting up its inputs) and the relation list; -1 leaves one alone.
    void ApplyIndexes(int fieldIndex, int connectionIndex);
    // Empties the field, relation and value lists and the year, month, text and value boxes.
    void ClearInputs();
    // Focus colour and kept colour of the seven inputs, then their colour (invalid ones skipped).
    void ApplyFindColors(const QColor& onFocus, const QColor& notOnFocus, const QColor& color);
    // The input method of the window's inputs (an empty name changes nothing).
    void ApplyImeName(const QString& name);
    void SetAllDataVisible(bool on);

    // The field list's text: the chosen field's caption.
    QString ChosenFieldText() const;
    QString CurrentFindType() const { return currentFindType; }
    QString PopupID() const { return popupId; }

protected:
    TFindFormBase(TFindDialogKind kind, QWidget* owner);

    // The panel with the field, relation and value inputs and their labels, made by this class;
    // the window places it and adds its own controls.
    QWidget* InputPanel() const;
    TXBComboBox* FieldList() const;
    TXBComboBox* RelationList() const;
    TXBEdit* TextEdit() const;
    TXBComboEdit* DateEdit() const;
    TXBComboBox* ValueList() const;
    QPushButton* SureButton() const;
    QPushButton* AllDataButton() const;
    QPushButton* CloseButton() const;
    // Registers the window's keys once all its controls exist.
    void FinishSetUp();

    // The field the field list shows: by DisplayName, or by FindParam for code "Y".
    const TFieldsData* ChosenField() const;
    // Checks the field and relation and builds the chosen field's condition. A refusal shows its
    // message, focuses its input and throws EAbort; a value that converts to nothing throws
    // EConvertError. `relationEnabled` receives whether the display takes the relation's text.
    TFindLine BuildChosenCondition(bool& relationEnabled);
    void FocusBox(TFindBox box);

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    virtual void SureButtonClick() = 0;
    virtual void AllDataButtonClick();
    bool FindAllData = false;

private:
    void FindFieldChanged();
    void FindValueButtonClick();
    void TextEditChange();
    void removeLikeRelation();
    void pickDate();

    struct Controls;
    std::unique_ptr<Controls> c;
    TFindDialogKind kind;
    TFieldsDataArray findFields;
    TFindConnectNamearray findRelations;
    TSqlType findSqlType = urStandard;
    TLanguage language = GB;
    QColor calendarColor;
    QString currentFieldName;
    QString currentFindType;
    QString popupId;
    QString popupValue;
    QVariantList popupParams;
    bool refillLists = true;
    bool filtering = false;
};
