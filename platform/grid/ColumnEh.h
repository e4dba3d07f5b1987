#pragma once
// A column of the data grid. The grid's columns are its default columns: one per field of the
// dataset, in field order, hidden fields included. Title, width and visibility follow the field
// (DisplayLabel, DisplayWidth, Visible) until a width or a visibility is set on the column.
#include <QString>
#include <Qt>

class TDBGridEh;
class TField;

enum class TFooterValueType { fvtNon, fvtSum, fvtAvg, fvtCount, fvtStaticText };

// The column's cell in the footer row.
struct TColumnFooterEh {
    // Field summed, averaged or counted; empty: the column's own field (and a count counts
    // every record).
    QString FieldName;
    TFooterValueType ValueType = TFooterValueType::fvtNon;
    QString Value; // the text of a fvtStaticText footer
    QString DisplayFormat;
    Qt::Alignment Alignment = Qt::AlignLeft;
};

class TColumnEh {
public:
    TColumnEh(TDBGridEh* grid, TField* field, int modelColumn);

    TField* Field() const { return field; }
    QString FieldName() const;
    // The field's display label.
    QString Title() const;
    // Position among the grid's columns, hidden ones included (0-based).
    int Index() const;
    // Width in pixels; kept while the column is hidden.
    int Width() const { return width; }
    void SetWidth(int w);
    bool Visible() const { return visible; }
    void SetVisible(bool v);

    // Changing the footer takes effect through TDBGridEh::FootersChanged().
    TColumnFooterEh Footer;

private:
    friend class TDBGridEh;
    TDBGridEh* grid;
    TField* field;
    QString name; // the field's name when the column was made
    int modelColumn;
    int width = 0;
    bool visible = true;
    bool widthAssigned = false;
    bool visibleAssigned = false;
};
