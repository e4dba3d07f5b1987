#pragma once
// The program's data grid: columns set up from the window's field array (captions,
// visibility, footers, money digit cells), a per-user column layout kept in the layout table
// the window names, and a focus colour. Built over the data grid of platform/grid.
//
// The query that the grid shows (TXBQuery) drives the layout: before it opens it calls
// LoadSavedColumnLayout() and applies the six lists to its fields; around its open it clears
// and sets SetColWidthChange; after it opens it clears ColumnsBuilt and calls BuildGridColumns();
// after a save or cancel it calls RecalculateFooters().
#include "platform/grid/DBGridEh.h"

#include <QStringList>
#include <functional>
#include <memory>

#include "core/QueryDescriptors.h"

class TXBNDBGrid : public TDBGridEh {
    Q_OBJECT
public:
    explicit TXBNDBGrid(QWidget* parent = nullptr);
    ~TXBNDBGrid() override;

    // Published.
    QColor ColorOnFocus;
    bool FocusColorChange = false;
    bool SetColWidthChange = false;

    QString LayoutFormName;   // FORM_NAME; empty: the grid keeps no layout
    QString LayoutUserId;     // USE_ID
    bool LayoutReset = false; // set by a reset: the store at destruction stores nothing
    QString LayoutDatabaseName = QStringLiteral("XBServerDataBase");
    QString LayoutTableName;

    bool ColumnsBuilt = false;
    bool LayoutHasOrder = false;
    // Parallel lists, one entry per saved column; widths and orders as shortest decimal texts.
    QStringList SavedOrders, SavedWidths, SavedNames;
    QStringList LoadedOrders, LoadedWidths, LoadedNames;
    bool KeepHundredRows = true;

    // The field array shared with the window and its query (not copied; the window owns it).
    void SetGridFieldsData(TFieldsDataArray* fields);
    TFieldsDataArray* FieldsData() const;

    void BuildGridColumns();
    void LoadSavedColumnLayout();
    void SaveColumnLayout();
    void DeleteFieldColumnLayout(const QString& fieldName);
    void ResetUserColumnLayout();
    void ResetAllUsersColumnLayout();
    // Recomputes the footer values from the dataset's rows.
    void RecalculateFooters();
    // The footer value of the first column bound to the field, as text ("" when none).
    QString FooterText(const QString& fieldName) const;
    bool FooterSumsActive() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
