/*
 * Keeps a numbered grid of slots, each with a caption label and possibly a control. No flag marks
 * a slot as used: it is empty while its label shows UndefinedSlotCaption, and hiding, widening and
 * the row searches rest on that text. Labels are therefore made first, controls put in next, and
 * widening done last. Tab positions and right edges are stored as dynamic properties on the
 * widgets, where the free functions find them.
 */
#include "records/RecordSlotLayout.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {
const char* const kRightEdge = "RightEdge";
const char* const kTabPosition = "TabPosition";
} // namespace

// Slots count from 1, so both lists are sized to SlotCount and indexed by slot - 1.
TRecordSlotLayout::TRecordSlotLayout(const TSlotGridGeometry& geometry)
    : g(geometry), labels(size_t(geometry.SlotCount)), recorded(size_t(geometry.SlotCount)) {}

int TRecordSlotLayout::SlotOf(double order) const {
    // In a grid of 20 slots, 5 gives 5, while 5.5, 0 and 21 give 0. NaN fails the first
    // comparison, and the range test keeps the cast within int.
    if (order != std::floor(order) || order < 1 || order > g.SlotCount) return 0;
    return int(order);
}

void TRecordSlotLayout::MakeSlotLabels(QWidget* parent, int firstNumber) {
    for (int slot = 1; slot <= g.SlotCount; ++slot) {
        auto* label = new QLabel(parent);
        // With firstNumber 10, slot 3 is named Label12.
        label->setObjectName(QStringLiteral("Label%1").arg(firstNumber + slot - 1));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PlaceRightAlignedLabel(label, SlotLeft(slot) - g.LabelGap, SlotTop(slot) + g.LabelDrop,
                               g.LabelHeight);
        SetRightAlignedCaption(label, UndefinedSlotCaption);
        labels[size_t(slot - 1)] = label;
    }
}

QLabel* TRecordSlotLayout::SlotLabel(int slot) const {
    if (slot < 1 || slot > g.SlotCount) return nullptr;
    return labels[size_t(slot - 1)];
}

bool TRecordSlotLayout::SlotEmpty(int slot) const {
    const QLabel* label = SlotLabel(slot);
    // A slot without a label counts as empty, and so does one whose real caption equals the
    // marker.
    return !label || label->text() == UndefinedSlotCaption;
}

bool TRecordSlotLayout::RowEmpty(int row) const {
    const int first = FirstSlotOfRow(row);
    // The last row may be short, hence the second bound.
    for (int slot = first; slot < first + g.Columns && slot <= g.SlotCount; ++slot)
        if (!SlotEmpty(slot)) return false;
    return true;
}

void TRecordSlotLayout::PutIntoSlot(int slot, QWidget* control, const QString& caption, bool record) {
    if (slot < 1 || slot > g.SlotCount || !control) return;
    GiveTabPosition(control, slot);
    control->move(SlotLeft(slot), SlotTop(slot));
    if (QLabel* label = SlotLabel(slot)) SetRightAlignedCaption(label, caption);
    // Only recorded controls can be widened later.
    if (record) recorded[size_t(slot - 1)] = control;
}

void TRecordSlotLayout::GiveTabPosition(QWidget* control, int position) const {
    // Inserting renumbers the siblings to make room; plain setting leaves them alone, so positions
    // may then coincide.
    if (g.InsertTabPositions)
        InsertTabPosition(control, position);
    else
        SetTabPosition(control, position);
}

QWidget* TRecordSlotLayout::RecordedControl(int slot) const {
    if (slot < 1 || slot > g.SlotCount) return nullptr;
    return recorded[size_t(slot - 1)];
}

void TRecordSlotLayout::HideEmptySlotLabels(int firstSlot) {
    for (int slot = std::max(firstSlot, 1); slot <= g.SlotCount; ++slot)
        if (SlotEmpty(slot))
            if (QLabel* label = SlotLabel(slot)) label->setVisible(false);
}

void TRecordSlotLayout::WidenOverEmptyNeighbours(int slot) {
    QWidget* control = RecordedControl(slot);
    if (!control) return;
    int run = 0;
    // Counts the empty slots directly to the right, stopping at the first filled one or the row's
    // end. With 4 columns, slot 5 filled, 6 and 7 empty and 8 filled, the run is 2.
    for (int next = slot + 1; next <= g.SlotCount && RowOf(next) == RowOf(slot) && SlotEmpty(next); ++next)
        ++run;
    if (run == 0) return;
    control->resize(WidthOver(run), control->height());
    // The widened control covers the captions of the slots it takes.
    for (int next = slot + 1; next <= slot + run; ++next)
        if (QLabel* label = SlotLabel(next)) label->setVisible(false);
}

void TRecordSlotLayout::WidenRecordedControls(int firstSlot) {
    for (int slot = std::max(firstSlot, 1); slot <= g.SlotCount; ++slot)
        if (ColumnOf(slot) != g.Columns - 1) WidenOverEmptyNeighbours(slot);
}

int TRecordSlotLayout::HighestEmptyRow(int firstRow, int lastRow) const {
    // The highest row is the one with the lowest number: if 3 and 5 are empty, the result is 3.
    for (int row = std::max(firstRow, 1); row <= std::min(lastRow, RowCount()); ++row)
        if (RowEmpty(row)) return row;
    return 0;
}

// Looks from the last row upwards for an empty row right after a filled one. With rows 1 to 4
// filled and 5 and 6 empty, 6 is passed over and 5 returned. Row 2 is returned only when row 3 is
// empty too; 0 means no such row.
int TRecordSlotLayout::PullUpRow() const {
    for (int row = RowCount(); row >= 3; --row)
        if (RowEmpty(row) && !RowEmpty(row - 1)) return row;
    if (RowEmpty(2) && RowEmpty(3)) return 2;
    return 0;
}

void PlaceRightAlignedLabel(QLabel* label, int right, int top, int height) {
    // Remembered on the label so that later captions of other widths keep the same right end.
    label->setProperty(kRightEdge, right);
    const int width = label->width();
    label->setGeometry(right - width, top, width, height);
}

void SetRightAlignedCaption(QLabel* label, const QString& caption) {
    const QVariant edge = label->property(kRightEdge);
    // A label without a stored edge keeps its current right end.
    const int right = edge.isValid() ? edge.toInt() : label->x() + label->width();
    // Measured with the font of this moment, so a later font change needs the caption set again.
    // With the right edge at 100, a caption 30 wide starts at 70 and one 50 wide at 50.
    const int width = QFontMetrics(label->font()).horizontalAdvance(caption);
    label->setText(caption);
    label->setGeometry(right - width, label->y(), width, label->height());
}

void SetTabStop(QWidget* control, bool on) {
    // Switched off, the control can still take focus by a mouse click.
    control->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TabStop(const QWidget* control) {
    return control->focusPolicy() & Qt::TabFocus;
}

void SetTabPosition(QWidget* control, int position) {
    control->setProperty(kTabPosition, position);
}

int TabPosition(const QWidget* control) {
    const QVariant p = control->property(kTabPosition);
    // -1 stands for no position, so real positions start at 0.
    return p.isValid() ? p.toInt() : -1;
}

// Works like moving an item in a list. From 5 to 2, the siblings at 2, 3 and 4 go up by one; from
// 2 to 5, those at 3, 4 and 5 go down by one. A control without a position pushes up all siblings
// at or after the new one.
void InsertTabPosition(QWidget* control, int position) {
    const int from = TabPosition(control);
    if (QWidget* parent = control->parentWidget())
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // The control itself and siblings without a position read as -1 and are skipped.
            const int p = w && w != control ? TabPosition(w) : -1;
            if (p < 0) continue;
            if (from >= 0 && from < position && p > from && p <= position) SetTabPosition(w, p - 1);
            if ((from < 0 || from > position) && p >= position && (from < 0 || p < from))
                SetTabPosition(w, p + 1);
        }
    SetTabPosition(control, position);
}

void ApplyTabOrder(QWidget* container) {
    QList<QWidget*> stops;
    // Looks at direct children only; those without a tab stop or a position stay out of the chain.
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && TabStop(w) && TabPosition(w) >= 0) stops << w;
    }
    // Stable, so stops with equal positions keep their order among the children.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const QWidget* a, const QWidget* b) { return TabPosition(a) < TabPosition(b); });
    // Each pair starts with the widget that ended the one before, which links the stops into a
    // single chain.
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}
