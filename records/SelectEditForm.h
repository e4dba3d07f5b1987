#pragma once
// The value-list editor: one window for every value table (a table with one value column, the
// key, and the four stamp columns). The operator finds, adds, renames and deletes values, and OK
// hands the current row's value to the caller. All statements are built from the column and table
// names given to SetupSelectEditTable; those are names from the program, never typed.
//
// Callers create it without owner, call SetupSelectEditTable, open Query (XBQueryOpen), show it
// modally and on OK read the value column of Query's current row; Pick does all of that. Closing
// is refused while a value is being added or edited.
#include "core/QueryDescriptors.h"
#include "platform/ui/Form.h"

#include <memory>

class QLabel;
class QPushButton;
class TUpdateSQL;
class TXBDataSource;
class TXBDBEdit;
class TXBEdit;
class TXBFormButtons;
class TXBNDBGrid;
class TXBQuery;

class TSelectEditForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSelectEditForm(QWidget* owner = nullptr);
    // Closes Query.
    ~TSelectEditForm() override;

    QLabel* Label1;
    TXBDBEdit* XBDBEdit1;
    // The search box: Enter lists the values that contain its trimmed text.
    TXBEdit* XBEdit1;
    TXBNDBGrid* DBGrid;
    QPushButton* button_close;
    QPushButton* button_Ok;
    QPushButton* button_add;
    QPushButton* button_edit;
    QPushButton* button_delete;
    QPushButton* button_save;
    QPushButton* button_cancel;
    QPushButton* button_All;
    TXBQuery* Query;
    TXBDataSource* DS;
    TUpdateSQL* UpdateSQL1;

    // Configures the window for the value column `field` of `table`, captioned `caption`. Blanks
    // around the names are ignored.
    void SetupSelectEditTable(const QString& field, const QString& caption, const QString& table);
    // The value column of Query's current row.
    QString SelectedValue() const;

    // Opens the editor over `table` and shows it modally; true with the chosen value on OK.
    static bool Pick(const QString& field, const QString& caption, const QString& table, QString& value);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool editing() const;
    void stateChanged();
    void addClick();
    void editClick();
    void deleteClick();
    void saveClick();
    void cancelClick();
    void okClick();
    void allClick();
    void search();

    QString SelectAllSql;
    QString ValueCaption;
    QString ValueField;
    QString ValueTable;
    TFieldsDataArray EditFields;
    TCheckDataArray EditChecks;
    TInsertDataArray EditInsertDefaults;
    TEditDataArray EditEditDefaults;
    std::unique_ptr<TUpdateSQL> updateSql;
    TXBFormButtons* buttons;
    bool shown = false;
};
