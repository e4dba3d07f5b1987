#pragma once
// The catalogue windows (parts, products): the type tree on the left, an edit strip over the list
// of the selected type on the right, add, edit, delete, find and pick. One class over a
// description of the catalogue; the part and product windows add their own fields' handlers.
//
// A caller creates the window once and keeps it; after OK the current row of Query is the pick.
// Between showings the window keeps its tree, its type and its list: the list is queried again
// only when the selected type differs from the listed one, or after a find. Deleting a row deletes
// its document and picture rows in the same transaction and their stored copies afterwards.
#include "controls/EditKeyFilter.h"
#include "base/XBAppPopForm.h"

#include <QHash>
#include <functional>

class QTreeWidgetItem;
class TFindSimpleFormDialog;
class TQuery;
class TXBCustomEdit;
class TXBTreeView;
struct TCodeTreeKind;

// One box of the edit strip: column, label and place (label right-aligned before the box unless
// LabelLeft is given); with `Button` a combo edit whose button is 19 pixels wide.
struct TCatalogBox {
    QString Column;
    QString Caption;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int LabelLeft = -1;
    int MaxLength = 0;
    TEditTypes Type = etString;
    bool Button = false;
};

struct TCatalogKind {
    QString FormName;
    QString WindowCaption;
    QString Table;          // "XB_ENDPRODUCT_ADJUNCT_TABLE"
    QString RecordIdColumn; // "ADJUNCT_RECORD_ID"
    QString TypeIdColumn;   // "ADJUNCT_TYPE_ID"
    QString TypeNameColumn; // "ADJUNCT_TYPE_NAME", looked up in the type table
    QString NameColumn;     // "ADJUNCT_NAME", unique in the table
    const TCodeTreeKind* Types = nullptr;
    // The condition that selects the rows filed under a type code.
    std::function<QString(const QString& code)> TypeCondition;
    // Rows are written and deleted where these columns hold their values from before the edit.
    QStringList KeyColumns;
    // The list's fields in their order; the descriptors come in their own order.
    QStringList FieldOrder;
    TFieldsDataArray Fields;
    QString DuplicateNameMessage;
    // Rights: none named, add, edit and delete are always open.
    QString ComposeName;
    QString ProgramName;
    int TreeWidth = 241;
    int ButtonLeft = 24; // left of the first button; the others follow 76 pixels apart
    QList<TCatalogBox> Boxes;
    QString FindCaption;
    QString NoNodeFindMessage;
    QString NoTypesMessage;
    QString NoNodeAddMessage;
    QString EmptyOkMessage;
    // The documents and pictures that go with a row.
    QString FileTable;
    QString FileFailure;
    QString PictureTable;
    QString PictureFailure;
};

class TCatalogForm : public TXBAppPopForm {
    Q_OBJECT
public:
    TCatalogForm(const TCatalogKind& kind, QWidget* owner = nullptr);
    ~TCatalogForm() override;

    const TCatalogKind& Kind() const { return kind; }
    TXBTreeView* XBTreeView;
    TFindSimpleFormDialog* FindSimpleFormDialog;
    // The type names the list looks up.
    TQuery* QyType;
    // The box of a column of the edit strip.
    TXBCustomEdit* Box(const QString& column) const { return boxes.value(column); }

    // The selected type ("G001" and the root caption for the root and when none is selected),
    // the type of the list, its condition and the head a find's condition follows.
    QString TypeId;
    QString TypeName;
    QString FilteredTypeId;
    QString TypeCondition;
    QString FindSqlPrefix;

    // Lists the rows of the selected type, unless the open list is already its.
    void FilterCatalogByType();
    void MakeCatalogTypeCondition();

    void button_addClick(QObject* Sender) override;
    void button_OkClick(QObject* Sender) override;
    void button_findClick(QObject* Sender);
    void DBGridDblClick();

protected:
    bool event(QEvent* e) override;
    // Every showing: the defaults with the current user and day, the tree's root when it is
    // empty, then the list of the selected type.
    virtual void ShowCatalog();

private:
    void treeChange(QTreeWidgetItem* node);
    void openList(const QString& statement, bool reportCount);

    const TCatalogKind& kind;
    QHash<QString, TXBCustomEdit*> boxes;
    bool creating = true;
};
