#pragma once
// The field panel of the order windows laid out from the dispatch field dictionary: the order
// configuration of the record layout engine (TRecordFieldLayout). A grid of 28 slots, four to a
// row (slot 1 the order number's, slot 2 the dispatch date and time's), and the note row under it
// (slot 29, top 150). Every control a row can place is made at creation and waits unbound below
// the panel (the order number edit XBDBEdit41, the money edits and the completion time start
// bound); the layout binds and places what the rows name, hides the labels of empty slots,
// widens the text controls over empty neighbour slots and moves the note row up over empty rows.
//
// Controls carry the names of the window description: XBDBEdit41 (SERVER_ID), XBDBEdit_<column>,
// XBDBComboEdit_<column> (the two extra dates XBDBComboEditSERVER_DATE_FIELD1 and 2), Label1 to
// Label29. Main thread only; the controls belong to the panel.
#include "records/RecordSlotLayout.h"
#include "records/RecordWindowStrips.h"

#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QWidget;
class TDataSet;
class TDataSource;
class TXBDBComboEdit;
class TXBDBEdit;

class TServerFieldLayout {
public:
    // `panel` is the field panel (220 high); `source` the window's data source.
    TServerFieldLayout(QWidget* panel, TDataSource* source);
    ~TServerFieldLayout();

    // Set before the layout: the opener handed over a client picker. Without one the client
    // number and name are locked (read-only, blue, no picker button) and their labels blue.
    bool HasClientPicker = true;

    // Label1 to Label29.
    QLabel* Label(int number) const;
    // The plain or combo edit of a column (the date-and-time fields by their date and time
    // columns, SERVER_DATE and SERVER_TIME); null when the window has none.
    TXBDBEdit* Edit(const QString& column) const;
    TXBDBComboEdit* ComboEdit(const QString& column) const;
    // XBDBEdit41, the order number.
    TXBDBEdit* NumberEdit() const;
    // The widenable control a row put into slot 2 to 28; null for an empty entry.
    QWidget* SlotControls(int slot) const;
    const TRecordSlotLayout& Slots() const;

    // Walks the dictionary (open, in FIELD_ORDER order) from its first row, places every row it
    // knows and tidies up; an empty dictionary places nothing. Runs once per window.
    void LayoutServerFields(TDataSet* dictionary);
    // One row: the date, pick-list, text and number placers in this order; the control of the
    // first that knows the (find type, field) pair, or null. A known field whose order names no
    // slot of its placer is bound but stays where it waits.
    QWidget* PlaceServerField(const QString& field, const QString& findType, double order,
                              const QString& caption);
    QWidget* PlaceServerDateField(const QString& field, const QString& findType, double order,
                                  const QString& caption);
    QWidget* PlaceServerPickField(const QString& field, const QString& findType, double order,
                                  const QString& caption);
    QWidget* PlaceServerTextField(const QString& field, const QString& findType, double order,
                                  const QString& caption);
    QWidget* PlaceServerNumberField(const QString& field, const QString& findType, double order,
                                    const QString& caption);
    // Hides the empty slot labels, widens, moves the note row up.
    void TidyServerLayout();

    // The columns of the four date boxes (SERVER_DATE, ACCOMPLISH_DATE, SERVER_DATE_FIELD1 and 2)
    // and of the twelve value-list boxes (SERVER_TEXT_FIELD1 ... 12).
    static const QStringList& DateColumns();
    static const QStringList& ValueListColumns();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The order windows' header strip: "Label240" in 16-pixel 楷体 on its blue face, 807 wide.
TRecordHeaderStrip MakeServerHeaderStrip(QWidget* window);
