/*
 * Searches a window's own controls, either by object name or by the dataset field they show. Both
 * searches walk the list from windowControls in its order and stop at the first match, so creation
 * order decides between duplicates.
 */
#include "core/WindowControls.h"

#include "core/ControlTag.h"
#include "core/XBStateControl.h"
#include "platform/db/DataSource.h"

#include <QWidget>

namespace {
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

QList<QWidget*> windowControls(const QWidget* window) {
    QList<QWidget*> out;
    if (!window) return out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QWidget* p = w;
        // Climbs until it meets the window or a nested window. An edit inside a child dialog stops
        // at the dialog and is dropped; an edit on a panel reaches the window and is kept.
        while (p != window && !p->isWindow())
            p = p->parentWidget();
        if (p == window) out.append(w);
    }
    return out;
}

QWidget* findNamedControl(const QWidget* window, const QString& name,
                          const std::function<bool(QWidget*)>& accept) {
    if (!window || name.isEmpty()) return nullptr;
    // The filter is asked only about widgets whose name already matches.
    for (QWidget* w : windowControls(window))
        if (sameName(w->objectName(), name) && (!accept || accept(w))) return w;
    return nullptr;
}

QWidget* findBoundControl(const QWidget* window, const TDataSet* dataSet, const QString& fieldName) {
    if (!window) return nullptr;
    using Kind = TXBStateControl::Kind;
    for (QWidget* w : windowControls(window)) {
        const int tag = ControlTag(w);
        if (tag != ControlTags::None && tag != ControlTags::OwnState && tag != ControlTags::DisplayOnly &&
            tag != ControlTags::OwnStateDisplayOnly)
            continue;
        const auto* c = dynamic_cast<const TXBStateControl*>(w);
        if (!c) continue;
        const Kind k = c->StateKind();
        if (k != Kind::DBEdit && k != Kind::DBComboBox && k != Kind::DBComboEdit && k != Kind::LDBComboEdit &&
            k != Kind::DBLookupComboBox)
            continue;
        const TDataSource* source = c->BoundDataSource();
        // Datasets are compared by pointer, so equal field names in two datasets stay apart.
        if (source && source->DataSet() == dataSet && sameName(c->BoundFieldName(), fieldName)) return w;
    }
    return nullptr;
}
