#pragma once
// The grid and the find dialog of an entity's list window as every list sets them up.
#include "core/QueryDescriptors.h"

#include <QString>

#include <functional>

class QFrame;
class QObject;
class QWidget;
class TXBQuery;
class TFindFormDialog;
class TXBNDBGrid;

// The descriptors, one footer row, the per-user layout of `formName` in `layoutTable` (with the
// column order), and the right mouse button offering the default columns again.
void SetupListGrid(TXBNDBGrid& grid, TFieldsDataArray* fields, const QString& formName,
                   const QString& layoutTable);
// The find dialog "FindFormDialog" titled `caption`, its all-data choice over `table`, in the
// program's colours.
TFindFormDialog* NewListFindDialog(QObject* owner, const QString& caption, const QString& table);

// The hidden busy panel "PanelShow" over the whole of `parent` (it follows its size), with the
// text "正在处理数据......" centred in the panel's font.
QFrame* NewBusyPanel(QWidget* parent);

// After a confirmed field set-up: the busy panel in front while the dictionary is read again, the
// list closed, every user's saved layout of the grid gone and its columns marked for building;
// then `rebuild` arranges the fields and opens the list again.
void ApplyListFieldChanges(QFrame* busy, TXBQuery& dictionary, TXBQuery& list, TXBNDBGrid& grid,
                           const std::function<void()>& rebuild);
