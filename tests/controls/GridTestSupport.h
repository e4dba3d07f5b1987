#pragma once
// Opening a query for a grid the way the query component does: the saved layout is loaded,
// applied to the fields and the field array, the query opens, the descriptors are applied to
// the fields and the grid builds its columns.
#include "core/QueryDescriptors.h"

class TQuery;
class TXBNDBGrid;

void openForGrid(TQuery& query, TXBNDBGrid& grid, TFieldsDataArray& fields);
// A field array entry shown in the grid.
TFieldsData shownField(const QString& name, const QString& caption, int width = 0);
