#pragma once
// The slot grid of the record windows. A record window walks its entity's field dictionary and
// puts each field's control into the numbered slot of a grid of four columns; afterwards the
// labels of empty slots are hidden, controls are widened over the empty slots to their right and
// the full-width rows below the grid are pulled up under the last used row. This class holds the
// grid's geometry, the slot labels and the controls recorded for widening; the windows of each
// entity decide which control a dictionary row places and which steps they run.
//
// A slot is empty while its label reads UndefinedSlotCaption. Slots and rows count from 1.
// Main thread only; the labels and controls belong to the window.
#include <QPointer>
#include <QString>
#include <vector>

class QLabel;
class QWidget;

inline const QString UndefinedSlotCaption = QStringLiteral("未定义");

struct TSlotGridGeometry {
    int SlotCount = 20;
    int Columns = 4;
    int FirstLeft = 63;
    int ColumnStep = 201;
    int FirstTop = 10;
    int RowStep = 20;
    int ControlWidth = 135;
    int ControlHeight = 20;
    // A slot label ends this far left of the slot's control and starts this far below its top.
    int LabelGap = 2;
    int LabelDrop = 4;
    int LabelHeight = 12;
    // Tab positions are inserted (InsertTabPosition), not merely given.
    bool InsertTabPositions = false;
};

class TRecordSlotLayout {
public:
    explicit TRecordSlotLayout(const TSlotGridGeometry& geometry = {});

    const TSlotGridGeometry& Geometry() const { return g; }
    int SlotCount() const { return g.SlotCount; }
    int RowCount() const { return (g.SlotCount + g.Columns - 1) / g.Columns; }
    // The slot a FIELD_ORDER value names: 1 to SlotCount when it is exactly one of them, else 0.
    int SlotOf(double order) const;
    int RowOf(int slot) const { return (slot - 1) / g.Columns + 1; }
    int ColumnOf(int slot) const { return (slot - 1) % g.Columns; }
    int SlotLeft(int slot) const { return g.FirstLeft + g.ColumnStep * ColumnOf(slot); }
    int SlotTop(int slot) const { return RowTop(RowOf(slot)); }
    int RowTop(int row) const { return g.FirstTop + g.RowStep * (row - 1); }
    int FirstSlotOfRow(int row) const { return (row - 1) * g.Columns + 1; }
    // A control's width over `emptyNeighbours` slots: 135, 336, 537, 738.
    int WidthOver(int emptyNeighbours) const { return g.ControlWidth + g.ColumnStep * emptyNeighbours; }

    // Creates Label<first> ... one per slot under `parent`, captioned with the marker, each at its
    // slot; they are the window's slot labels from then on.
    void MakeSlotLabels(QWidget* parent, int firstNumber = 1);
    QLabel* SlotLabel(int slot) const;
    bool SlotEmpty(int slot) const;
    // All slots of the row are empty.
    bool RowEmpty(int row) const;

    // Moves the control into the slot (left, top, tab position = slot) and captions the slot's
    // label; with `record` the control is the slot's candidate for widening.
    void PutIntoSlot(int slot, QWidget* control, const QString& caption, bool record);
    // A tab position the way this grid gives them (inserted or merely set).
    void GiveTabPosition(QWidget* control, int position) const;
    QWidget* RecordedControl(int slot) const;

    // Hides the slot labels from `firstSlot` on that still read the marker.
    void HideEmptySlotLabels(int firstSlot);
    // Widens the control recorded for `slot` over the empty slots directly to its right, up to the
    // row's end; nothing when the slot has no recorded control or its right neighbour is used.
    void WidenOverEmptyNeighbours(int slot);
    // WidenOverEmptyNeighbours for every slot from `firstSlot` on outside the last column.
    void WidenRecordedControls(int firstSlot);
    // Where a full-width row below the grid moves up to: the first row r, from the last down to 3,
    // that is empty while row r - 1 is used; else row 2 when rows 2 and 3 are empty; else 0 (it
    // stays). Row 1 is never examined.
    int PullUpRow() const;
    // The first wholly empty row from `firstRow` to `lastRow`; 0 when none is.
    int HighestEmptyRow(int firstRow, int lastRow) const;

private:
    TSlotGridGeometry g;
    std::vector<QPointer<QLabel>> labels;
    std::vector<QPointer<QWidget>> recorded;
};

// A right-aligned label that keeps its right edge when its caption changes (a longer caption grows
// leftwards, as the old auto-sized labels did).
void PlaceRightAlignedLabel(QLabel* label, int right, int top, int height);
void SetRightAlignedCaption(QLabel* label, const QString& caption);

// Tab order the old way: every control has a position among its siblings and a tab-stop switch.
// A control without a position keeps its place after those that have one.
void SetTabStop(QWidget* control, bool on);
bool TabStop(const QWidget* control);
void SetTabPosition(QWidget* control, int position);
int TabPosition(const QWidget* control);
// Inserts `control` at `position` among its siblings' positions: the siblings keep their relative
// order and move up or down one to make room (a control without a position comes from behind
// the last).
void InsertTabPosition(QWidget* control, int position);
// Chains the tab stops among the children of `container` by their positions.
void ApplyTabOrder(QWidget* container);
