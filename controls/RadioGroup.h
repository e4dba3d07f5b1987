#pragma once
// A group box of radio buttons made from a list of items, one of which may be chosen.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QStringList Items() const { return items; }
    void SetItems(const QStringList& list);
    // 0-based; -1 when none is chosen.
    int ItemIndex() const;
    void SetItemIndex(int i);
    QRadioButton* Button(int i) const;
    // Gives the focus to the chosen button (the first when none is chosen).
    void focusChosen();

private:
    QStringList items;
    QButtonGroup* group;
};
