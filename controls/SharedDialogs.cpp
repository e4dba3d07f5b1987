/*
 * Runs small modal windows built on the stack and hands back what the operator chose, so no window
 * outlives its call. The numbered choices go through choose(), which fills the radio group, shows
 * the window and reads the option number back; its wrappers differ in the window class and in
 * whether the preselected option counts from 1 or from 0. The input method setters instead walk a
 * window's object tree and write one property on the controls they pick by class name.
 */
#include "controls/SharedDialogs.h"

#include "controls/DateForm.h"
#include "controls/RadioGroup.h"
#include "controls/SelectItemQueryForm.h"
#include "controls/ShowPictureForm.h"
#include "controls/XBComboBox.h"
#include "controls/XBCustomEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Dates.h"
#include "core/Messages.h"

#include <functional>

void PickDate(const QString& dateText, const QString& defaultText, QString& result) {
    result.clear();
    QString text = dateText;
    // The cut falls two characters before the first colon, where a two-digit hour starts:
    // "2024-05-06 12:30" has its colon at 13 and keeps 11 characters, trimmed to the date. With a
    // one-digit hour the cut lands on the blank, which also leaves the date. A bare "9:30" gives
    // qMax(0, -1) = 0 characters, so the default text is used.
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0) text = text.left(qMax(0, colon - 2)).trimmed();
    TDateForm form;
    const QDate date = textToDate(text.isEmpty() ? defaultText.trimmed() : text.trimmed());
    if (date.isValid()) form.SetCalendarDate(date);
    ForceFocus(&form);
    if (form.showModal() == ui::mrOk) result = dateToText(form.CalendarDate());
}

namespace {

// Visits the objects a window owns: its controls and components, not other windows inside it.
void forEachOwned(QObject* parent, const std::function<void(QObject*)>& visit) {
    // Goes depth first, an object before its children. The loop runs over the live child list, so
    // visit must not add or remove children. A nested window is passed over with its whole
    // subtree, whereas a return inside visit skips just that one object.
    for (QObject* o : parent->children()) {
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) continue;
        visit(o);
        forEachOwned(o, visit);
    }
}

// inherits() compares class names along the whole base chain, so a subclass of a listed class
// matches too.
bool inheritsAny(const QObject* o, std::initializer_list<const char*> classes) {
    for (const char* c : classes)
        if (o->inherits(c)) return true;
    return false;
}

// The input kind of an own edit or combo box; etString for others.
TEditTypes editTypeOf(QObject* o) {
    if (auto* e = qobject_cast<TXBCustomEdit*>(o)) return e->EditType();
    if (auto* c = qobject_cast<TXBComboBox*>(o)) return c->EditType();
    return etString;
}

} // namespace

void SetFormImeName(QWidget* form, const QString& imeName) {
    forEachOwned(form, [&](QObject* o) {
        // Tested before the list, so this grid is left out even if a listed class is among its
        // bases.
        if (o->inherits("TXBNDBGrid")) return;
        if (inheritsAny(o, {"TXBDBGrid", "TXBEdit", "TXBComboBox", "TXBDBComboEdit", "TXBComboEdit",
                            "TXBDBEdit", "TXBDBComboBox", "TXBDBLookupListBox", "TXBDBLookupComboBox"}))
            o->setProperty("ImeName", imeName);
    });
}

void SetFormImeNameByEditType(QWidget* form, const QString& imeName) {
    forEachOwned(form, [&](QObject* o) {
        if (o->isWidgetType() && ControlTag(o) == ControlTags::LeftAlone) return;
        if (o->inherits("TXBNDBGrid")) return;
        // These classes are tested first because their name depends on the edit type. One that
        // editTypeOf() does not recognise counts as etString and so receives the name.
        if (inheritsAny(o, {"TXBEdit", "TXBComboBox", "TXBDBComboEdit", "TXBComboEdit", "TXBDBEdit",
                            "TXBDBComboBox"}))
            o->setProperty("ImeName", editTypeOf(o) == etString ? imeName : QString(""));
        else if (inheritsAny(o, {"TXBDBGrid", "TXBDBLookupListBox", "TXBDBLookupComboBox", "TFindFormDialog",
                                 "TFindSimpleFormDialog"}))
            o->setProperty("ImeName", imeName);
    });
}

namespace {

// Shows a choice window with the items, the option `preselect` (0-based, -1 none) chosen.
int choose(TSelectItemForm& form, const QStringList& items, int preselect, const QString& caption) {
    form.RadioGroup()->SetItems(items);
    // An index outside the items leaves the group without a choice made here; the items must be
    // set first, as the index refers to them.
    if (preselect >= 0 && preselect < items.size()) form.RadioGroup()->SetItemIndex(preselect);
    form.setWindowTitle(caption);
    ForceFocus(&form);
    form.showModal();
    return form.ChosenIndex;
}

int chooseOf(int defaultIndex, const QStringList& items, const QString& caption) {
    TSelectItemForm form;
    // Callers count the default from 1: 2 preselects the item at index 1, and 0 becomes -1, which
    // preselects nothing.
    return choose(form, items, defaultIndex - 1, caption);
}

int chooseWithClose(int itemIndex, const QStringList& items, const QString& caption) {
    TSelectItemQueryForm form;
    // Here the index is passed on unchanged, though the result still counts from 1: itemIndex 1
    // marks the second option, which comes back as 2.
    return choose(form, items, itemIndex, caption);
}

} // namespace

int ChooseOf2(int defaultIndex, const QString& item1, const QString& item2, const QString& caption) {
    return chooseOf(defaultIndex, {item1, item2}, caption);
}

int ChooseOf3(int defaultIndex, const QString& item1, const QString& item2, const QString& item3,
              const QString& caption) {
    return chooseOf(defaultIndex, {item1, item2, item3}, caption);
}

int ChooseOf5(int defaultIndex, const QString& item1, const QString& item2, const QString& item3,
              const QString& item4, const QString& item5, const QString& caption) {
    return chooseOf(defaultIndex, {item1, item2, item3, item4, item5}, caption);
}

int ChooseOf2WithClose(const QString& item1, const QString& item2, const QString& caption) {
    return chooseWithClose(-1, {item1, item2}, caption);
}

int ChooseOf2WithCloseAt(int itemIndex, const QString& item1, const QString& item2, const QString& caption) {
    return chooseWithClose(itemIndex, {item1, item2}, caption);
}

int ChooseOf4WithClose(const QString& item1, const QString& item2, const QString& item3, const QString& item4,
                       const QString& caption) {
    return chooseWithClose(-1, {item1, item2, item3, item4}, caption);
}

void SortOrderText(const QStringList& captions, const QStringList& fieldNames, const QString& alias,
                   QString& orderClause, const QString& caption) {
    orderClause.clear();
    QStringList items;
    for (int i = 0; i < captions.size() && i < 8; ++i)
        items << QStringLiteral("按") + captions[i] + QStringLiteral("排序");
    TSelectItemForm form;
    const int chosen = choose(form, items, -1, caption);
    // Leaves the clause empty when nothing was chosen or when the chosen caption has no field name
    // at its position. With alias "C" and fields ID and NAME, choice 2 gives " ORDER BY C.NAME".
    if (chosen < 1 || chosen > fieldNames.size()) return;
    orderClause = QStringLiteral(" ORDER BY ");
    if (!alias.isEmpty()) orderClause += alias + QLatin1Char('.');
    orderClause += fieldNames[chosen - 1];
}

void ShowPictureFile(const QString& caption, const QString& filePath, const QString& fileName) {
    TShowPictureForm viewer;
    viewer.setWindowTitle(caption);
    // Loading comes before showing, so a failed picture never opens the viewer. The loader has by
    // then shown its own message, and this one follows it.
    if (!viewer.LoadPictureFile(filePath, fileName)) {
        ShowInfoMessage(QStringLiteral("图片文件打开错误"));
        return;
    }
    ForceFocus(&viewer);
    viewer.showModal();
}

void GetFooterSumText(const TXBNDBGrid* grid, const QString& fieldName, QString& text) {
    text.clear();
    if (grid && grid->ColumnCount() >= 2) text = grid->FooterText(fieldName);
}
