#pragma once
// What TXBQuery asks of the grids bound to it. The program's grid (TXBNDBGrid) implements
// TXBQueryGridLink, the plain grid (TXBDBGrid) TXBPlainGridLink. The query holds plain pointers:
// a grid unsets itself from its query before it goes (or lives as long as the query).
#include "core/ColumnLayoutStore.h"

class QWidget;

class TXBQueryGridLink {
public:
    virtual ~TXBQueryGridLink() = default;
    // The grid itself: disabled while its query edits or inserts, unless its tag is 1.
    virtual QWidget* GridWidget() = 0;
    // Before the query opens: reads the user's saved layout into the six lists.
    virtual void LoadSavedColumnLayout() = 0;
    virtual TXBColumnLayout SavedColumnLayout() = 0;
    // Deletes the saved layout row of one field (a field the operator narrowed away).
    virtual void DeleteFieldColumnLayout(const QString& fieldName) = 0;
    // SetColWidthChange: width changes are recorded only while it is on.
    virtual void SetColumnWidthFollowing(bool on) = 0;
    // After the query opened or closed: ColumnsBuilt := false, then BuildGridColumns.
    virtual void ClearColumnsBuilt() = 0;
    virtual void BuildGridColumns() = 0;
    // After a save, cancel or delete.
    virtual bool FooterSumsActive() const = 0;
    virtual void RecalculateFooters() = 0;
};

class TXBPlainGridLink {
public:
    virtual ~TXBPlainGridLink() = default;
    virtual QWidget* GridWidget() = 0;
    // FieldsApplied := false (the query opened or closed).
    virtual void ClearFieldsApplied() = 0;
    // Applies the grid's field array to its columns once after the query opened.
    virtual void ApplyFieldsDataToColumns() = 0;
};
