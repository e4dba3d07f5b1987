#pragma once
// The field panel of the return-visit edit window laid out from the return-visit dictionary: the
// visit configuration of the record layout engine (TRecordFieldLayout). A grid of 20 slots, four
// to a row (slot 1 the visit number's, slot 2 the visit's date and time, both fixed), and the note
// row under it (top 110, 738 wide). Every control a row can place is made at creation and waits
// unbound below the panel (the number edit and the visit's date and time start bound); the layout
// binds and places what the rows name, hides the labels of empty slots, widens the text controls
// over empty neighbour slots and moves the note row up into the first empty row under a used one.
//
// Controls carry the names of the window description: XBDBEdit41 (DEMAND_ID), XBDBEdit_<column>,
// XBDBComboEdit_<column> (the two extra dates XBDBComboEditDEMAND_DATE_FIELD1 and 2), Label1 to
// Label21. Main thread only; the controls belong to the panel.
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

class TDemandFieldLayout {
public:
    // `panel` is the field panel (162 high); `source` the window's data source.
    TDemandFieldLayout(QWidget* panel, TDataSource* source);
    ~TDemandFieldLayout();

    // Label1 to Label21.
    QLabel* Label(int number) const;
    // The plain or combo edit of a column (the date-and-time fields by their date and time
    // columns); null when the window has none.
    TXBDBEdit* Edit(const QString& column) const;
    TXBDBComboEdit* ComboEdit(const QString& column) const;
    // XBDBEdit41, the visit number.
    TXBDBEdit* NumberEdit() const;
    // The widenable control a row put into slot 2 to 20; null for an empty entry.
    QWidget* SlotControls(int slot) const;

    // Walks the dictionary (open, in FIELD_ORDER order) from its first row, places every row it
    // knows and tidies up; an empty dictionary places nothing. Runs once per window.
    void DemandLayoutApply(TDataSet* dictionary);
    // One row: the date, pick-list, text and number placers in this order; the control of the
    // first that knows the (find type, field) pair, or null. A known field whose order names no
    // slot of its placer is bound but stays where it waits.
    QWidget* DemandFieldPlace(const QString& field, const QString& findType, double order,
                              const QString& caption);
    QWidget* PlaceDemandDateField(const QString& field, const QString& findType, double order,
                                  const QString& caption);
    QWidget* PlaceDemandPickTextField(const QString& field, const QString& findType, double order,
                                      const QString& caption);
    QWidget* PlaceDemandTextField(const QString& field, const QString& findType, double order,
                                  const QString& caption);
    QWidget* PlaceDemandNumberField(const QString& field, const QString& findType, double order,
                                    const QString& caption);
    // Hides the empty slot labels, widens, moves the note row up.
    void AdjustDemandSlots();

    // The columns of the four date boxes (DEMAND_DATE, TRANSACT_DATE, DEMAND_DATE_FIELD1 and 2)
    // and of the twelve value-list boxes (DEMAND_TEXT_FIELD1 ... 12).
    static const QStringList& DateColumns();
    static const QStringList& ValueListColumns();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
