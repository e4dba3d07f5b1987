#pragma once
// The modal pick window: a grid over its own query; OK returns with the chosen row current.
// Closing only hides it; the caller sets the rights it passes on and frees it. It refuses to
// close while a row is being edited or inserted. Function keys: F3 OK, F5 add, F6 edit, F7 delete,
// F8 save, F9 cancel, F10 find, F11 print, F12 close.
#include "core/QueryDescriptors.h"
#include "base/XBChild.h"
#include "base/XBPopButtons.h"
#include "platform/ui/Form.h"

#include <memory>

class QFrame;
class QPushButton;
class TUpdateSQL;
class TXBDataSource;
class TXBFormButtons;
class TXBNDBGrid;
class TXBQuery;

class TXBAppPopForm : public ui::TForm, public TXBPopButtons {
    Q_OBJECT
public:
    explicit TXBAppPopForm(QWidget* owner = nullptr);
    ~TXBAppPopForm() override;

    QFrame* Panel400;
    QPushButton* button_add;
    QPushButton* button_find;
    // The descendant's header strip (95 pixels) above the grid.
    QFrame* Panel3;
    QFrame* Panel1000;
    TXBNDBGrid* DBGrid;
    // Cached updates written by UpdateSQL1; shown by DBGrid through DS.
    TXBQuery* Query;
    TUpdateSQL* UpdateSQL1;
    TXBChild* XBChild;
    TXBFormButtons* Buttons;

    QString ComposeName;
    QString ProgramName;
    QString SelectText;
    QString OrderByText;
    // Add, edit and delete start allowed; callers set the rights they pass on.
    TRightsData Rights;
    TFieldsDataArray FieldsArray;
    TCheckDataArray CheckArray;
    TInsertDataArray InsertArray;
    TEditDataArray EditArray;

    virtual void button_addClick(QObject* Sender);

protected:
    TXBQuery* RecordDataSet() const override { return Query; }
    void closeWithResult(int result) override;
    // Runs once, at the first showing: rights, query and data source set-up, focus.
    virtual void FormShow();
    virtual void FormCloseQuery(bool& canClose);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<TUpdateSQL> updateSql;
    bool firstShowDone = false;
    int pendingResult = ui::mrNone;
};

// Gives the pick window's query the year-month text, the user name, today, the focus colour and
// the dialect.
void XBAppPopFormSetupQuery(TXBAppPopForm* window, TXBQuery* query);
// Enables the window's add, edit and delete buttons by its rights, then sets up the data source
// as XBBaseFormSetupDataSource does.
void XBAppPopFormSetupDataSource(TXBAppPopForm* window, TXBDataSource* dataSource);
