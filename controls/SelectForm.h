#pragma once
// "数据选择窗口": a modal window that shows the rows of a query in a grid and lets the operator
// take one. The caller sets the statement of Query_Select, opens it, shows the window when it has
// rows and reads the chosen row (the query's current row) when showModal() gives mrOk.
#include "platform/ui/Form.h"

class QFrame;
class QPushButton;
class TDataSource;
class TQuery;
class TXBNDBGrid;

class TSelectForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSelectForm(QWidget* owner = nullptr);
    // Closes the query.
    ~TSelectForm() override;

    QFrame* Panel_Select;
    QFrame* Panel1;
    QPushButton* Button_OK;
    QPushButton* Button_Cancel;
    QFrame* Panel2;
    TXBNDBGrid* DBGrid;
    TDataSource* Source_Select;
    TQuery* Query_Select;

    // Spreads the fields' display widths over 102 characters in all.
    static void FitColumnWidths(TQuery& query);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool placed = false;
};
