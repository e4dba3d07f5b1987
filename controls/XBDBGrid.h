#pragma once
// The plain data grid: focus colour, columns set once from the window's field array, money
// digit cells (exactly MoneyDigits cells), the cell-attribute event, memo fields drawn shortened
// with "...", pictures stretched over their cells, and a pop-up window for a clicked memo or
// picture cell. No footers and no saved layouts.
#include "core/QueryDescriptors.h"
#include "core/XBQueryGridLink.h"
#include "platform/grid/DBGridEh.h"

#include <QStringList>
#include <functional>
#include <memory>

class TFormMemo;

class TXBDBGrid : public TDBGridEh, public TXBPlainGridLink {
    Q_OBJECT
public:
    explicit TXBDBGrid(QWidget* parent = nullptr);
    ~TXBDBGrid() override;

    QColor ColorOnFocus = Qt::black;
    bool FocusColorChange = false;
    std::function<void(TXBDBGrid* sender, TField* field, QPainter& canvas, const TGridDrawState& state)>
        OnApplyCellAttr;
    // Not raised by the grid itself.
    std::function<void(TXBDBGrid*)> PopWindowClick;
    std::function<void(QStringList& value)> IntoDown;
    // The pop-up memo accepts typing only while this is set.
    bool MemoEditable = true;
    // The grid's field array (the window owns it).
    TFieldsDataArray* FieldsData = nullptr;
    bool EditState = false;
    // The field array has been applied since the query last opened or closed.
    bool FieldsApplied = false;
    // A click on a cell that is no memo or picture cell.
    std::function<void(TXBDBGrid*, TColumnEh&)> OnCellClick;

    QWidget* GridWidget() override { return this; }
    void ClearFieldsApplied() override { FieldsApplied = false; }
    void ApplyFieldsDataToColumns() override;
    virtual void ApplyCellAttr(TField* field, QPainter& canvas, const TGridDrawState& state);
    // The pop-up window, made the first time it is shown.
    TFormMemo* PopupWindow() const;

    // A memo's text as its cell shows it: shortened until it fits before "...".
    static QString ShortenedMemoText(const QString& text, const QFontMetrics& fm, int cellWidth);

protected:
    void DoEnter() override;
    void DoExit() override;
    void DrawDataCell(QPainter& canvas, const QRect& rect, TColumnEh& column,
                      const TGridDrawState& state) override;
    QColor CellEdgeColor(const TColumnEh& column, int cellWidth) const override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
