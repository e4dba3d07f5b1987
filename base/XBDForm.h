#pragma once
// The list window: a tool-bar window over its own query, opened by the main window and freed when
// closed. Its buttons append, edit, delete, save and cancel on EditQuery and move NavQuery (both
// Query unless a descendant points them elsewhere); the user's rights for the window's program
// enable them. A descendant completes the statement, builds its descriptor arrays and hands them
// to the query, the grid and the find dialog, and binds find and print.
#include "core/QueryDescriptors.h"
#include "base/XBAppForm.h"

#include <memory>

class QFrame;
class TUpdateSQL;

class TXBDForm : public TXBAppForm {
    Q_OBJECT
public:
    explicit TXBDForm(QWidget* owner = nullptr);
    ~TXBDForm() override;

    // Cached updates written by UpdateSQL1; "SELECT  *  FROM  " until the descendant completes it.
    TXBQuery* Query;
    TXBDataSource* DS;
    TUpdateSQL* UpdateSQL1;
    // The client area below the tool bar.
    QFrame* Panel1;

    // Set by add, cleared by edit and check.
    bool Adding = false;
    QString SelectText;
    QString OrderByText;
    TFieldsDataArray FieldsArray;
    TCheckDataArray CheckArray;
    TInsertDataArray InsertArray;
    TEditDataArray EditArray;
    TXBQuery* EditQuery;
    TXBQuery* NavQuery;

    virtual void button_addClick(QObject* Sender);
    virtual void button_editClick(QObject* Sender);
    virtual void button_deleteClick(QObject* Sender);
    void button_saveClick(QObject* Sender) override;
    virtual void button_cancelClick(QObject* Sender);
    void button_checkClick(QObject* Sender) override;
    virtual void button_FirstClick(QObject* Sender);
    virtual void button_PriorClick(QObject* Sender);
    virtual void button_nextClick(QObject* Sender);
    virtual void button_LastClick(QObject* Sender);

protected:
    // Loads the rights (when both program names are set) and enables the buttons by them, then
    // sets up the query and the data source.
    void FormShow() override;

private:
    std::unique_ptr<TUpdateSQL> updateSql;
};
