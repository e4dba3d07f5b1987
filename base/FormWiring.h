#pragma once
// The wiring of a window's buttons written as one table: each row names a button, the slot of the
// data source it fills (so the state changes enable it), the function key that presses it and its
// click handler; `WireFormButtons` applies the rows. Also the window query and data source every
// base window starts from.
#include "base/XBFormButtons.h"

#include <QPointer>
#include <initializer_list>

class QAbstractButton;
class QObject;
class TDataSet;
class TUpdateSQL;
class TXBDataSource;
class TXBQuery;

// A slot of TXBDataSource (`&TXBDataSource::Button_Add`, …), or none.
using TDataSourceButton = QPointer<QAbstractButton> TXBDataSource::*;

struct TFormButtonWiring {
    QAbstractButton* Button = nullptr;
    TDataSourceButton Role = nullptr; // none: the data source does not follow the button
    int Key = 0;                      // a Qt::Key, or 0
    TNotifyEvent OnClick;             // none: the key presses the button but it runs nothing
};

// Applies the rows in order: a row with a role puts its button into that slot of `dataSource`
// (which may be null when no row has a role), a key binds it, a handler is set.
void WireFormButtons(TXBFormButtons* buttons, TXBDataSource* dataSource,
                     std::initializer_list<TFormButtonWiring> rows);

// The handler that calls the window's member function.
template <class Window, class Base>
TNotifyEvent MemberHandler(Window* window, void (Base::*handler)(QObject*)) {
    return [window, handler](QObject* sender) { (window->*handler)(sender); };
}
template <class Window, class Base> TNotifyEvent MemberHandler(Window* window, void (Base::*handler)()) {
    return [window, handler](QObject*) { (window->*handler)(); };
}

// The window's query "Query": cached updates written by `update`.
TXBQuery* NewWindowQuery(QObject* owner, TUpdateSQL* update);
// The window's data source "DS" over `dataSet` (may be null), colouring the controls by state.
TXBDataSource* NewWindowDataSource(QObject* owner, TDataSet* dataSet);
