#pragma once
// The own lookup combo box: as the lookup list box, shown as a drop-down list.
#include "controls/LookupControl.h"

#include <QComboBox>

class TXBDBLookupComboBox : public QComboBox, public TXBLookupControl {
    Q_OBJECT
    Q_PROPERTY(QString ImeName READ ImeName WRITE SetImeName)
public:
    explicit TXBDBLookupComboBox(QWidget* parent = nullptr);
    Kind StateKind() const override { return Kind::DBLookupComboBox; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void fill();
    void showKey();
};
