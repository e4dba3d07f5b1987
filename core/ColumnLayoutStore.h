#pragma once
// The saved column layouts of the program's grids. A layout table (controls/tables.sql) holds one
// row per user, window key, grid and field: the column's width in pixels and, where the table
// keeps it, its 0-based position. The table has no key, as rows without a field name may exist.
// The table name is the only piece of statement text that comes from outside; it must be a plain
// name. Main thread only.
#include <QList>
#include <QString>
#include <QStringList>

// The grid's saved column layout: six parallel lists owned by the grid (the layout as it is now,
// and as it was read), which the query sorts in place before it opens, and whether the layout
// table keeps positions. Widths and positions are decimal texts.
struct TXBColumnLayout {
    QStringList* SavedOrders = nullptr;
    QStringList* SavedWidths = nullptr;
    QStringList* SavedNames = nullptr;
    QStringList* LoadedOrders = nullptr;
    QStringList* LoadedWidths = nullptr;
    QStringList* LoadedNames = nullptr;
    bool HasOrder = false;

    // Puts the six lists in the order of the saved positions (numbers; a stable sort). Nothing
    // without positions; a list of another length than the positions stays as it is.
    void sortByPosition() const;
};

// The rows of one user's grid of one window.
struct ColumnLayoutStore {
    QString databaseName;
    QString tableName;
    QString userId;   // USE_ID
    QString formName; // FORM_NAME, the window key
    QString gridName; // DBGRID_NAME
    bool hasOrder = false;

    // One saved column: field name, width in pixels and position, as texts.
    struct Entry {
        QString name;
        QString width;
        QString position;
    };

    // A width in pixels as characters: 0.16 characters per pixel, halves to even.
    // TDBGridEh::CharsToPixels is its inverse, so an untouched width keeps its characters.
    static int pixelsToChars(double pixels);
    static int pixelsToChars(const QString& pixelsText);
    // A new width (pixels) counts as unchanged while it stays within one character of the saved
    // one and is wider than ten characters.
    static bool widthUnchanged(const QString& savedPixels, const QString& newPixels);

    // The rows that have a field name, by name or by position (by name when the table keeps no
    // positions); at most `maxRows` rows are read (-1: all), rows without a name included.
    // Positions come as shortest decimal texts. Failures throw EDatabaseError.
    QList<Entry> read(bool byPosition, int maxRows) const;
    // Writes the entries in one transaction: one prepared update, and one prepared insert for a
    // field that has no row yet. A table that cannot take the statements throws EDatabaseError;
    // a failed write of one entry is passed over.
    void save(const QList<Entry>& entries) const;
    // Deletes the row of one field, the user's rows, or every user's rows of the window and grid;
    // false (and nothing shown) when the statement failed.
    bool removeField(const QString& fieldName) const;
    bool removeUser() const;
    bool removeAllUsers() const;
};
