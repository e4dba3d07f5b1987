#pragma once
// The integer tag window descriptions give a control (or a menu item, or a dataset's owner
// object); code decides by it. Kept as the dynamic property "tag" of any QObject.
#include <QObject>
#include <QVariant>

inline int controlTag(const QObject* o) {
    return o ? o->property("tag").toInt() : 0;
}
inline void setControlTag(QObject* o, int tag) {
    o->setProperty("tag", tag);
}
