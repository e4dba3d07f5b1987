#pragma once
// The field area of the employee record window, laid out from the employee field dictionary: the
// employee configuration of the record layout engine (TRecordFieldLayout). The number and the
// name stand in slots 1 and 2, the generic columns go into slots 3 to 20 by their input kind
// (dates picked from the date window, texts typed or picked from their value lists, numbers
// typed), the note on a row of its own below the grid. The generic controls and the note wait out
// of sight, unbound, until a dictionary row places them.
//
// Controls as the window description names them: XBDBEdit41 (number), XBDBEdit5 (name),
// XBDBEdit_<column> and XBDBComboEdit_<column>, Label1 to Label21. Main thread only.
#include "records/RecordFieldLayout.h"

class TEmployeeFieldLayout {
public:
    TEmployeeFieldLayout(QWidget* panel, TDataSource* source);

    // Label1 to Label20 (the slots), Label21 (the note).
    QLabel* Label(int number) const;
    TXBDBEdit* NumberEdit() const { return number; }
    TXBDBEdit* NameEdit() const { return name; }
    TXBDBEdit* NoteEdit() const { return note; }
    TXBDBEdit* Edit(const QString& column) const { return engine.Edit(column); }
    TXBDBComboEdit* ComboEdit(const QString& column) const { return engine.ComboEdit(column); }
    const TRecordSlotLayout& Slots() const { return engine.Slots(); }

    // Walks the dictionary (open, in FIELD_ORDER order) from its first row: the number, the name
    // and the note by their column names, every row by its input kind into its slot; an empty
    // dictionary (or none) gives the fixed layout of number, name and note. Then tidies.
    void LayoutEmployeeEditFields(TDataSet* dictionary);
    // One row: the date, pick-list, text and number placers in this order (input kinds compared
    // exactly); the control placed, or null when none takes the row.
    QWidget* PlaceEmployeeEditField(const QString& column, const QString& kind, double order,
                                    const QString& caption);
    QWidget* PlaceEmployeeEditDate(const QString& column, const QString& kind, double order,
                                   const QString& caption);
    QWidget* PlaceEmployeeEditPickText(const QString& column, const QString& kind, double order,
                                       const QString& caption);
    QWidget* PlaceEmployeeEditText(const QString& column, const QString& kind, double order,
                                   const QString& caption);
    QWidget* PlaceEmployeeEditNumber(const QString& column, const QString& kind, double order,
                                     const QString& caption);
    // Hides the labels of empty slots, widens the texts over empty neighbours, pulls the note up.
    void WidenEmployeeEditFields();

    static const QStringList& DateColumns();
    static const QStringList& TextColumns();
    static const QStringList& NumberColumns();
    // The value table of a text column ("XB_EMPLOYEE_TEXT_FIELD1_TABLE", ...); empty for others.
    static QString ValueTableOf(const QString& column);

private:
    QWidget* place(QWidget* control, const QString& column, double order, const QString& caption, bool widen);

    TRecordFieldLayout engine;
    TXBDBEdit* number;
    TXBDBEdit* name;
    TXBDBEdit* note;
    QLabel* noteLabel;
};
