#pragma once
// The link between one data-aware control and one field of a data source's dataset. The
// control tells it when its text changed (Modified) and asks it to start editing (Edit); the
// binding calls the control back when the field's value or the record changed (OnDataChange),
// when editing begins or ends (OnEditingChange) and when the pending text must go into the
// field (OnUpdateData: before a post, or at focus exit through UpdateRecord).
#include "platform/db/DataSource.h"

#include <QObject>
#include <QPointer>
#include <functional>

class TDataSet;
class TField;

namespace ui {

class FieldBinding : public QObject {
    Q_OBJECT
public:
    explicit FieldBinding(QObject* control = nullptr);
    ~FieldBinding() override;

    TDataSource* DataSource() const { return source; }
    void SetDataSource(TDataSource* s);
    QString FieldName() const { return fieldName; }
    void SetFieldName(const QString& name);
    TDataSet* DataSet() const;
    // The bound field while the dataset is open; null otherwise or when it has no such field.
    TField* Field() const;
    // The link's own read-only switch: a read-only link never edits.
    bool ReadOnly() const { return readOnly; }
    void SetReadOnly(bool on);
    // The dataset is open.
    bool Active() const;
    // The field may be written: link, field and dataset allow it.
    bool CanModify() const;
    // The dataset is editing or inserting and the field may be written.
    bool Editing() const { return editing; }
    // Starts editing where the data source allows it (its AutoEdit puts a browsing dataset into
    // edit mode); true when the link is editing afterwards.
    bool Edit();
    // The control's text differs from the field now.
    void Modified() { modified = true; }
    bool IsModified() const { return modified; }
    // The control shows the field's value again (pending text dropped).
    void Reset();
    // Writes pending text into the field now; errors of the field pass to the caller.
    void UpdateRecord();
    // Whether the field takes a typed character (a number field: digits, signs, and for
    // decimals the point and exponent).
    bool IsValidChar(QChar c) const;
    // The old data-aware rules for a typed character: one the field does not take beeps and is
    // dropped; Escape resets the control and is dropped; Backspace, Ctrl+V, Ctrl+X and printable
    // characters start editing. False when the character is dropped.
    bool KeyPress(QChar key);

    std::function<void()> OnDataChange;
    std::function<void()> OnEditingChange;
    std::function<void()> OnUpdateData;

private:
    void dataChanged(TField* f);
    void stateChanged();
    void updateEditing();
    void updateData();

    QPointer<TDataSource> source;
    QString fieldName;
    bool readOnly = false;
    bool editing = false;
    bool modified = false;
    QList<QMetaObject::Connection> links;
};

} // namespace ui
