/*
 * Builds one radio button per item and uses the item's index as its id in the button group;
 * choice, lookup and focus go by that id.
 */
#include "controls/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), group(new QButtonGroup(this)) {
    new QVBoxLayout(this);
}

void TRadioGroup::SetItems(const QStringList& list) {
    // The loop runs over a copy of the group's list, so buttons can be removed and deleted on the
    // way; the former choice goes with them.
    for (QAbstractButton* b : group->buttons()) {
        group->removeButton(b);
        delete b;
    }
    items = list;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        group->addButton(b, i);
        layout()->addWidget(b);
    }
}

int TRadioGroup::ItemIndex() const {
    return group->checkedId();
}

void TRadioGroup::SetItemIndex(int i) {
    if (QAbstractButton* b = group->button(i)) {
        b->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = group->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for a
        // moment. An index without a button, such as -1, clears the choice this way.
        group->setExclusive(false);
        checked->setChecked(false);
        group->setExclusive(true);
    }
}

QRadioButton* TRadioGroup::Button(int i) const {
    return qobject_cast<QRadioButton*>(group->button(i));
}

void TRadioGroup::focusChosen() {
    QAbstractButton* b = group->checkedButton();
    if (!b) b = group->button(0);
    if (b)
        b->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}
