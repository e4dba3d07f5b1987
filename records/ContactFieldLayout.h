#pragma once
// The field panel of the complaint and return-visit edit windows, laid out from their field
// dictionary: one configuration of the record layout engine (TRecordFieldLayout) for both,
// differing only by column names. A grid of 20 slots, four to a row (slot 1 the number's, slot 2
// the start date and time's, both fixed), and the note row under it (Label21, top 110, 738 wide).
// Every control a row can place is made at creation and waits unbound below the panel (the
// number, the start date and time and the finish time start bound, the finish date too where the
// names say so); the layout binds and places what the rows name, hides the labels of empty
// slots, widens the text controls over empty neighbour slots and pulls the note row up under the
// last used row.
//
// Controls carry the names of the window description: XBDBEdit41 (the number),
// XBDBComboEdit_<column>, XBDBEdit_<column>, the extra dates XBDBComboEdit<prefix>_DATE_FIELD1
// and 2, Label1 to Label21. Main thread only; the controls belong to the panel.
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

struct TContactLayoutNames {
    QString Prefix;      // of the numbered columns: "TRUCK", "DEMAND"
    QString StartDate;   // slot 2's date and time, and the dictionary's name of the pair
    QString StartTime;
    QString StartPair;
    QString FinishDate;  // the second date and time, placed by the dictionary
    QString FinishTime;
    QString FinishPair;
    bool BindFinishDate = true;
    QString Number() const { return Prefix + QStringLiteral("_ID"); }
    QString Note() const { return Prefix + QStringLiteral("_TEXT_NOTE"); }
    // The columns of the four date boxes and of the twelve value-list boxes.
    QStringList DateColumns() const;
    QStringList ValueListColumns() const;
};

class TContactFieldLayout {
public:
    // `panel` is the field panel; `source` the window's data source.
    TContactFieldLayout(QWidget* panel, TDataSource* source, const TContactLayoutNames& names);
    ~TContactFieldLayout();

    // Label1 to Label21.
    QLabel* Label(int number) const;
    // The plain or combo edit of a column (the date boxes by their date columns); null when the
    // window has none.
    TXBDBEdit* Edit(const QString& column) const;
    TXBDBComboEdit* ComboEdit(const QString& column) const;
    // XBDBEdit41, the number.
    TXBDBEdit* NumberEdit() const;
    // The widenable control a row put into slot 2 to 20; null for an empty entry.
    QWidget* SlotControls(int slot) const;

    // Walks the dictionary (open, in FIELD_ORDER order) from its first row, places every row it
    // knows and tidies up; an empty dictionary places nothing. Runs once per window.
    void ApplyDictionary(TDataSet* dictionary);
    // One row: the date, pick-list, text and number placers in this order; the control of the
    // first that knows the (find type, field) pair, or null. A known field whose order names no
    // slot of its placer is bound but stays where it waits.
    QWidget* PlaceField(const QString& field, const QString& findType, double order, const QString& caption);

private:
    QWidget* placeDateField(const QString& field, const QString& findType, double order, const QString& caption);
    QWidget* placePickField(const QString& field, const QString& findType, double order, const QString& caption);
    QWidget* placeTextField(const QString& field, const QString& findType, double order, const QString& caption);
    QWidget* placeNumberField(const QString& field, const QString& findType, double order,
                              const QString& caption);
    // Hides the empty slot labels, widens, pulls the note row up.
    void tidySlots();

    struct Private;
    std::unique_ptr<Private> d;
};
