#pragma once
// The program's data grid: columns set up from the window's field array (captions,
// visibility, footers, money digit cells), a per-user column layout kept in the layout table
// the window names (through ColumnLayoutStore), and a focus colour. Built over the data grid of
// platform/grid.
//
// The query that the grid shows (TXBQuery) drives the layout: before it opens it calls
// LoadSavedColumnLayout() and applies the six lists to its fields; around its open it clears
// and sets SetColWidthChange; after it opens it clears ColumnsBuilt and calls BuildGridColumns();
// after a save or cancel it calls RecalculateFooters().
#include "platform/grid/DBGridEh.h"

#include <QStringList>
#include <functional>
#include <memory>

#include "core/ColumnLayoutStore.h"
#include "core/QueryDescriptors.h"
#include "core/XBQueryGridLink.h"

class TXBNDBGrid : public TDBGridEh, public TXBQueryGridLink {
    Q_OBJECT
public:
    explicit TXBNDBGrid(QWidget* parent = nullptr);
    ~TXBNDBGrid() override;

    // Published. ColorOnFocus is black until set.
    QColor ColorOnFocus;
    bool FocusColorChange = false;
    bool SetColWidthChange = false;

    QString LayoutFormName;   // FORM_NAME; empty: the grid keeps no layout
    QString LayoutUserId;     // USE_ID
    bool LayoutReset = false; // set by a reset: the store at destruction stores nothing
    QString LayoutDatabaseName; // the connection of the layout table; every window names it
    QString LayoutTableName;

    bool ColumnsBuilt = false;
    bool LayoutHasOrder = false;
    // Parallel lists, one entry per saved column; widths and orders as shortest decimal texts.
    QStringList SavedOrders, SavedWidths, SavedNames;
    QStringList LoadedOrders, LoadedWidths, LoadedNames;
    // Rows below the last record drawn as ruled empty rows; every window sets it.
    bool KeepHundredRows = false;

    // The field array shared with the window and its query (not copied; the window owns it).
    void SetGridFieldsData(TFieldsDataArray* fields);
    TFieldsDataArray* FieldsData() const;

    // Captions, visibility and footers from the field array, then the saved layout (reading it
    // when the lists are empty). A call right after a build only clears ColumnsBuilt.
    void BuildGridColumns() override;
    // Reads this user's, window's and grid's rows unless the lists hold entries. Reading errors
    // throw EDatabaseError.
    void LoadSavedColumnLayout() override;
    // Writes the changed entries in one transaction (the window's end); the lists are discarded in
    // any case. A layout table that cannot take the statements throws EDatabaseError; a failed
    // write of one column is passed over.
    void SaveColumnLayout();
    // Deletes the row of one field; a failure is reported by a message.
    void DeleteFieldColumnLayout(const QString& fieldName) override;
    // After the question "是否恢复默认显示设置", deletes this user's rows; the columns stay as
    // they are until the window opens again, and nothing is stored before.
    void ResetUserColumnLayout();
    // Deletes every user's rows of this window and grid, without a question.
    void ResetAllUsersColumnLayout();
    // Recomputes the footer values from the dataset's rows.
    void RecalculateFooters() override;
    // The footer value of the first column bound to the field, as text ("" when none).
    QString FooterText(const QString& fieldName) const;
    bool FooterSumsActive() const override;

    // The query's view of the grid.
    QWidget* GridWidget() override { return this; }
    TXBColumnLayout SavedColumnLayout() override;
    void SetColumnWidthFollowing(bool on) override { SetColWidthChange = on; }
    void ClearColumnsBuilt() override { ColumnsBuilt = false; }

    // False after a store or an all-users reset discarded the six lists, until the next load
    // or build makes them again; width and position changes are followed only while they exist.
    bool LayoutListsExist() const;

    // Offered every data cell before its text is written again; the handler may change the
    // painter's brush (background), pen (text colour) and font. state.Row is the row drawn.
    std::function<void(TXBNDBGrid* sender, TField* field, QPainter& canvas, const TGridDrawState& state)>
        OnApplyCellAttr;
    virtual void ApplyCellAttr(TField* field, QPainter& canvas, const TGridDrawState& state);

protected:
    void DoEnter() override;
    void DoExit() override;
    void ColWidthsChanged() override;
    void ColumnMoved(int from, int to) override;
    void DrawDataCell(QPainter& canvas, const QRect& rect, TColumnEh& column,
                      const TGridDrawState& state) override;
    void DrawFooterCell(QPainter& canvas, const QRect& rect, TColumnEh& column, const QString& text) override;
    void DrawEmptyCell(QPainter& canvas, const QRect& rect, TColumnEh& column) override;
    bool ShowsEmptyRows() const override;
    QColor CellEdgeColor(const TColumnEh& column, int cellWidth) const override;
    double SumListReadValue(const QString& text) const override;
    QString SumListRound(double value, int decimals) const override;
    double SumListValue(const TDataSet& dataSet, const TField& field, int row) const override;
    QString FooterValueText(const TColumnEh& column, double value) const override;

private:
    void createLists();
    void discardLists();
    // Fills the six lists from the layout table; at most `maxRows` rows are read (-1: all).
    void readLayoutRows(bool orderByPosition, int maxRows);
    // The layout table's rows of this user, window and grid.
    ColumnLayoutStore layoutStore() const;

    struct Private;
    std::unique_ptr<Private> d;
};
