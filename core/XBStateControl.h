#pragma once
// What TXBDataSource and TXBQuery ask of the program's input controls (TXBEdit, TXBDBEdit, the
// combo boxes, the combo edits and the lookup controls): which kind of control it is, its
// read-only state, its colours, its embedded button, and for the data-aware kinds the data
// source and field it is bound to. The controls implement it beside their Qt base class.
#include <QString>

class QColor;
class TDataSource;

class TXBStateControl {
public:
    enum class Kind {
        Edit,             // TXBEdit
        DBEdit,           // TXBDBEdit
        DBComboBox,       // TXBDBComboBox
        ComboEdit,        // TXBComboEdit
        DBComboEdit,      // TXBDBComboEdit
        LComboEdit,       // TXBLComboEdit
        LDBComboEdit,     // TXBLDBComboEdit
        DBLookupListBox,  // TXBDBLookupListBox
        DBLookupComboBox, // TXBDBLookupComboBox
        ComboBox          // TXBComboBox
    };
    virtual ~TXBStateControl() = default;
    virtual Kind StateKind() const = 0;
    virtual void SetStateReadOnly(bool readOnly) = 0;
    // At a state change: Color := color, ColorOnFocus := focusColor, and the kept colour (the one
    // restored when the focus leaves) := color.
    virtual void SetStateColors(const QColor& color, const QColor& focusColor) = 0;
    // The colour shown now (the active control gets the query's focus colour when editing starts).
    virtual void SetShownColor(const QColor& color) = 0;
    // Combo edits: enables their embedded button.
    virtual void SetButtonEnabled(bool) {}
    // Data-aware kinds: the data source and the field the control shows.
    virtual TDataSource* BoundDataSource() const { return nullptr; }
    virtual QString BoundFieldName() const { return {}; }
};
