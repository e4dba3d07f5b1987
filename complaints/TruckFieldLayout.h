#pragma once
// The field panel of the complaint edit window laid out from the complaint field dictionary: the
// complaint configuration of the record layout engine (TRecordFieldLayout). A grid of 20 slots,
// four to a row (slot 1 the complaint number's, slot 2 the complaint date and time's, both fixed),
// and the note row under it (Label21, top 110). Every control a row can place is made at creation
// and waits unbound below the panel (the number, the date and time of slot 2 and the finish date
// and time start bound); the layout binds and places what the rows name, hides the labels of
// empty slots, widens the text controls over empty neighbour slots and pulls the note row up
// under the last used row.
//
// Controls carry the names of the window description: XBDBEdit41 (TRUCK_ID),
// XBDBComboEdit_<column>, XBDBEdit_<column>, the extra dates XBDBComboEditTRUCK_DATE_FIELD1 and 2,
// Label1 to Label21. Main thread only; the controls belong to the panel.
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

class TTruckFieldLayout {
public:
    // `panel` is the field panel (163 high); `source` the window's data source.
    TTruckFieldLayout(QWidget* panel, TDataSource* source);
    ~TTruckFieldLayout();

    // Label1 to Label21.
    QLabel* Label(int number) const;
    // The plain or combo edit of a column (the date boxes by their date columns); null when the
    // window has none.
    TXBDBEdit* Edit(const QString& column) const;
    TXBDBComboEdit* ComboEdit(const QString& column) const;
    // XBDBEdit41, the complaint number.
    TXBDBEdit* NumberEdit() const;
    // The widenable control a row put into slot 2 to 20; null for an empty entry.
    QWidget* SlotControls(int slot) const;

    // Walks the dictionary (open, in FIELD_ORDER order) from its first row, places every row it
    // knows and tidies up; an empty dictionary places nothing. Runs once per window.
    void LayoutTruckEditFields(TDataSet* dictionary);
    // One row: the date, pick-list, text and number placers in this order; the control of the
    // first that knows the (find type, field) pair, or null. A known field whose order names no
    // slot of its placer is bound but stays where it waits.
    QWidget* PlaceTruckEditField(const QString& field, const QString& findType, double order,
                                 const QString& caption);
    QWidget* PlaceTruckDateField(const QString& field, const QString& findType, double order,
                                 const QString& caption);
    QWidget* PlaceTruckPickField(const QString& field, const QString& findType, double order,
                                 const QString& caption);
    QWidget* PlaceTruckTextField(const QString& field, const QString& findType, double order,
                                 const QString& caption);
    QWidget* PlaceTruckNumberField(const QString& field, const QString& findType, double order,
                                   const QString& caption);
    // Hides the empty slot labels, widens, pulls the note row up.
    void WidenTruckEditFields();

    // The columns of the four date boxes and of the twelve value-list boxes.
    static const QStringList& DateColumns();
    static const QStringList& ValueListColumns();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
