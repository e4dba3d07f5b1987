#pragma once
// The own lookup list box: the rows of a list source, one of which is chosen by its key; with
// a data field, the chosen key is the field's value. Focus colour as the own edits.
#include "controls/LookupControl.h"

#include <QListWidget>

class TXBDBLookupListBox : public QListWidget, public TXBLookupControl {
    Q_OBJECT
    Q_PROPERTY(QString ImeName READ ImeName WRITE SetImeName)
public:
    explicit TXBDBLookupListBox(QWidget* parent = nullptr);
    Kind StateKind() const override { return Kind::DBLookupListBox; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void fill();
    void showKey();
    bool updating = false;
};
