#pragma once
// The small notice shown while a report's pages are written: "正在处理：第 n 页".
#include "platform/ui/Form.h"

class QLabel;

class TREPmessform : public ui::TForm {
    Q_OBJECT
public:
    explicit TREPmessform(QWidget* owner = nullptr);

    // Shows the number of the page being written.
    void SetPageNumber(int page);
    QString PageNumberText() const;

private:
    QLabel* pageLabel;
};
