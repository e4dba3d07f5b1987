#pragma once
// The slot controls of the client record windows (the edit and the show window) and their layout
// from the client field dictionary: the client configuration of the record layout engine
// (TRecordFieldLayout). Every control the layout may use is made at creation, out of sight below
// the slot panel and unbound; the layout binds the one a dictionary row names to the window's data
// source, moves it into the row's slot and captions the slot's label, then hides, widens and pulls
// the address and note rows up.
//
// Controls are named as in the window descriptions: XBDBEdit_<column>, XBDBComboEdit_<column>,
// Label1 to Label22, and the dispatch count XBDBEdit_SERVER_NUMBER with its label (Label23 in the
// edit window, Label27 in the show window). Main thread only; the controls belong to the panel.
#include "records/RecordSlotLayout.h"

#include <QList>
#include <QString>
#include <memory>

class QLabel;
class QWidget;
class TDataSet;
class TDataSource;
class TXBDBComboEdit;
class TXBDBEdit;
class TRecordFieldLayout;

class TClientFieldLayout {
public:
    enum class TWindowKind { Edit, Show };

    // `panel` is the slot panel; `source` the window's data source.
    TClientFieldLayout(QWidget* panel, TDataSource* source, TWindowKind kind);
    ~TClientFieldLayout();

    // Label1 to Label22.
    QLabel* Label(int number) const;
    // The plain or combo edit of a column; null when the windows have none.
    TXBDBEdit* Edit(const QString& column) const;
    TXBDBComboEdit* ComboEdit(const QString& column) const;
    QLabel* CountLabel() const;
    TXBDBEdit* CountEdit() const;
    TXBDBEdit* AddressEdit() const;
    TXBDBEdit* NoteEdit() const;
    const TRecordSlotLayout& Slots() const;

    // Walks the dictionary (open, in FIELD_ORDER order) from its first row and places every row,
    // then widens; the dictionary is left after its last row. An empty dictionary (or none) lays
    // out the default rows of the client dictionary. Runs once per window.
    void LayoutClientEditFields(TDataSet* dictionary);
    // One row: the date, list, text and number placers in this order; the control placed, or null
    // when no placer knows the (kind, column) pair.
    QWidget* PlaceClientEditField(const QString& column, const QString& kind, double slot,
                                  const QString& caption);
    QWidget* PlaceClientDateField(const QString& column, const QString& kind, double slot,
                                  const QString& caption);
    QWidget* PlaceClientListField(const QString& column, const QString& kind, double slot,
                                  const QString& caption);
    QWidget* PlaceClientTextField(const QString& column, const QString& kind, double slot,
                                  const QString& caption);
    QWidget* PlaceClientNumberField(const QString& column, const QString& kind, double slot,
                                    const QString& caption);
    // Hides the empty slot labels, widens, pulls the address and note rows up; the show window
    // then puts the dispatch count below the note.
    void WidenClientEditFields();

    // The columns whose combo edit picks a date, and those that pick from a value list.
    static const QStringList& DateColumns();
    static const QStringList& ListColumns();
    // The value table of a list column ("XB_CLIENT_TEXT_FIELD1_TABLE", ...); empty for others.
    static QString ValueTableOf(const QString& column);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The record controls of every window laid out from the client dictionary (the client windows',
// the call windows'): the combo edits of `picked`, the edits of `plain`, the date, value-list,
// product-type and number boxes, the address and note edits `rowWidth` wide, and the address and
// note row labels (Label21, Label22) at their tops. Every control waits unbound.
struct TClientRowLabels {
    QLabel* Address = nullptr;
    QLabel* Note = nullptr;
};
TClientRowLabels AddClientRecordControls(TRecordFieldLayout& engine, QWidget* panel, const QStringList& picked,
                                         const QStringList& plain, int addressTop, int noteTop, int rowWidth);
// The value-list table of a client column kept under `prefix` ("XB_CLIENT", "XB_PHONE"); empty
// for a column without a value list.
QString ClientValueTableOf(const QString& prefix, const QString& column);
