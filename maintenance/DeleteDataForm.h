#pragma once
// "数据删除选择窗口": the administrator removes old business data: the clients of one sale year
// with everything that hangs on them, the reminders or the calls of one year, or all business
// data. Each deletion runs only on a click of "确定" after a confirmation naming it and its year,
// in one transaction; attachment files go only after the commit, and the file is packed. Escape
// closes the window and the year dialog without deleting.
#include "base/XBBaseForm.h"

#include <QStringList>

class QGroupBox;
class QPushButton;
class QRadioButton;
class TXBEdit;
class TXBThread;

// "删除年份输入窗口": a four-digit year.
class TYearForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TYearForm(QWidget* owner = nullptr);
    ~TYearForm() override;

    TXBEdit* YearEdit;
    QPushButton* Button_ok;
    QPushButton* Button_Close;
    QString Year() const;

private:
    void Button_okClick();
};

class TDeleteDataForm : public TXBBaseForm {
    Q_OBJECT
public:
    explicit TDeleteDataForm(QWidget* owner = nullptr);
    ~TDeleteDataForm() override;

    QGroupBox* RadioGroup1;
    // The four items, in their order.
    QList<QRadioButton*> Items;
    QPushButton* Button_ok;
    QPushButton* Button_Close;
    // Shown over the deletion and the packing that follows it: "正在删除数据.....".
    TXBThread* XBThread;

    void Button_okClick();

protected:
    void FormShow() override;

private:
    // Runs the statements of one item in one transaction; the stored copies of the attachment
    // rows it removed go after the commit. False when it failed (nothing was changed).
    bool deleteData(int item, const QString& year);

    TYearForm* yearForm = nullptr;
};
