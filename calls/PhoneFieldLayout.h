#pragma once
// The field panel of the two call record windows laid out from the call field dictionary: the
// call configuration of the record layout engine (TRecordFieldLayout). A grid of 20 slots, four to
// a row, the address row (top 110, Label21) and the note row (top 130, Label22). Every control a
// row can place is made at creation and waits unbound below the panel; the layout binds and
// places what the rows name, hides the labels of empty slots and widens the text controls over
// empty neighbour slots. Then the record editor moves the address and the note rows up under the
// last used row, and the incoming-call window pulls slots 13 and 17 up into empty rows and the
// note under them (it places no address).
//
// Controls carry the names of the window descriptions: XBDBEdit_<column>, XBDBComboEdit_<column>,
// Label1 to Label22. Main thread only; the controls belong to the panel.
#include "records/RecordSlotLayout.h"

#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QWidget;
class TDataSet;
class TDataSource;
class TXBDBComboEdit;
class TXBDBEdit;

class TPhoneFieldLayout {
public:
    enum class TWindowKind { Editor, Incoming };

    TPhoneFieldLayout(QWidget* panel, TDataSource* source, TWindowKind kind);
    ~TPhoneFieldLayout();

    // Label1 to Label22.
    QLabel* Label(int number) const;
    TXBDBEdit* Edit(const QString& column) const;
    TXBDBComboEdit* ComboEdit(const QString& column) const;
    // The widenable control a row put into a slot; null for an empty entry.
    QWidget* SlotControls(int slot) const;
    const TRecordSlotLayout& Slots() const;

    // Walks the dictionary (open, in FIELD_ORDER order) from its first row, places every row and
    // tidies up in the window's form. A reused window is laid out again over what it shows.
    void LayoutPhoneEditFields(TDataSet* dictionary);
    // One row: the date, pick, text and number placers in this order; the control placed, or null
    // when none knows the (find type, column) pair.
    QWidget* PlacePhoneEditField(const QString& column, const QString& findType, double order,
                                 const QString& caption);
    QWidget* PlacePhoneDateField(const QString& column, const QString& findType, double order,
                                 const QString& caption);
    QWidget* PlacePhonePickField(const QString& column, const QString& findType, double order,
                                 const QString& caption);
    QWidget* PlacePhoneTextField(const QString& column, const QString& findType, double order,
                                 const QString& caption);
    QWidget* PlacePhoneNumberField(const QString& column, const QString& findType, double order,
                                   const QString& caption);
    // The tidy pass of the window's form.
    void WidenPhoneEditFields();

    // The columns of the date boxes and of the value-list boxes.
    static const QStringList& DateColumns();
    static const QStringList& ListColumns();
    // The value table of a list column ("XB_PHONE_TEXT_FIELD1_TABLE", "XB_ENDPRODUCT_NAME_TABLE");
    // empty for others.
    static QString ValueTableOf(const QString& column);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
