#pragma once
// A base window with the tool bar of the standard buttons (49 × 51, caption under the image) and
// their function keys: F5 add, F6 edit, F7 delete, F8 save, F9 cancel, F10 find, F11 print,
// F12 close. The window binds save, check and close; descendants bind the others.
#include "base/XBBaseForm.h"

#include <QStyle>

class QFrame;
class QToolButton;
class QVBoxLayout;

class TXBAppForm : public TXBBaseForm {
    Q_OBJECT
public:
    explicit TXBAppForm(QWidget* owner = nullptr);
    ~TXBAppForm() override;

    QFrame* CoolBar1;
    QWidget* ToolBar1;
    QToolButton* button_add;
    QToolButton* button_edit;
    QToolButton* button_delete;
    QToolButton* button_save;
    QToolButton* button_cancel;
    QToolButton* button_find;
    QToolButton* button_First;
    QToolButton* button_Prior;
    QToolButton* button_next;
    QToolButton* button_Last;
    QToolButton* Button_Other;
    QToolButton* button_check;
    QToolButton* button_print;
    QToolButton* button_close;

    // Focus to the tool bar, so that the value being typed is posted to its field.
    virtual void button_saveClick(QObject* Sender);
    // Nothing; descendants bind their audit.
    virtual void button_checkClick(QObject* Sender);
    virtual void button_closeClick(QObject* Sender);

protected:
    void FormShow() override;
    // One more tool button of the standard look, at `index` of the bar (-1: at its end).
    QToolButton* NewToolButton(const char* name, const QString& caption, QStyle::StandardPixmap image,
                               bool visible, int index = -1);
    // The window's layout: the cool bar on top, then what a descendant adds.
    QVBoxLayout* FormLayout() const { return formLayout; }

private:
    QVBoxLayout* formLayout;
};
