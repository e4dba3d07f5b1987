#pragma once
// The tag of a control or grid: the integer the window description gives it (2 display only,
// 3 and 4 skipped by Tab, 5, 6, 7, 30, 100, 200, 500, 502, ...), kept as the dynamic property
// "Tag" of the widget. A widget without the property has tag 0.
class QObject;

int ControlTag(const QObject* control);
void SetControlTag(QObject* control, int tag);
