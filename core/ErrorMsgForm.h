#pragma once
// The message window: a read-only list of text lines (a repair log, for instance) that the
// operator can save to a text file. The caller fills the lines and shows it modally.
#include "platform/ui/Form.h"

#include <QStringList>
#include <memory>

class QPlainTextEdit;

class TErrorMsgForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TErrorMsgForm(QWidget* owner = nullptr);
    ~TErrorMsgForm() override;

    void setLines(const QStringList& lines);
    void appendLine(const QString& line);
    QStringList lines() const;
    QPlainTextEdit* memo() const;

    // "保存": asks for a file name and writes every line to it as UTF-8 text, one line each.
    // Nothing is written when the dialog is cancelled; a file that cannot be written throws.
    void Button_SaveClick();
    // "关闭".
    void Button_CloseClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Widgets;
    std::unique_ptr<Widgets> w;
};
