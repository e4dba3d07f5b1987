#pragma once
// A modal edit window over its own query (the order-status editor's base): the record window's
// buttons acting on Query, and a find button a descendant binds (F10). Closing only hides it; the
// caller gives it Rights and frees it.
#include "base/XBPopRecordForm.h"

#include <memory>

class TUpdateSQL;

class TXBBasePopForm : public TXBPopRecordForm {
    Q_OBJECT
public:
    explicit TXBBasePopForm(QWidget* owner = nullptr);
    ~TXBBasePopForm() override;

    QPushButton* button_find;
    // Cached updates written by UpdateSQL1.
    TXBQuery* Query;
    TUpdateSQL* UpdateSQL1;

protected:
    TXBQuery* RecordDataSet() const override { return Query; }
    // Sets up the query and the data source as the list window does.
    void FormShow() override;

private:
    std::unique_ptr<TUpdateSQL> updateSql;
};
