#pragma once
// The desktop of the main window: a column of three buttons that switch between three white
// panels of labelled pictures, one per group of programs. A double-click on a label or its
// picture asks for its menu item's command through OnEntry.
#include <QFrame>
#include <QString>
#include <functional>

class QLabel;
class TXBButton;

class TMainDesktop : public QFrame {
    Q_OBJECT
public:
    // `buttonColor`: the main window's colour.
    TMainDesktop(QWidget* parent, const QColor& buttonColor);

    // Places the button column and centres the panels in the white area.
    void LayoutDesktop();
    // Brings panel n (1 "售后服务管理", 2 "数据统计查询", 3 "基本数据录入编辑") to the front, its
    // button lowered with a yellow caption, the others raised with a white one.
    void SwitchDesktopPanel(int n);
    int CurrentPanel() const { return current; }

    TXBButton* Button(int n) const;
    QFrame* Panel(int n) const;
    // The label of each entry of the item (an item may appear on several panels).
    QList<QLabel*> EntryLabels(const QString& item) const;
    // Shows the entries of the item enabled or greyed.
    void SetEntriesEnabled(const QString& item, bool enabled);

    // A double-click on an entry of `item`.
    std::function<void(const QString& item)> OnEntry;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TXBButton* buttons[3] = {};
    QFrame* panels[3] = {};
    QFrame* column = nullptr;    // Panel4
    QFrame* buttonBox = nullptr; // Panel3
    QFrame* panelMain = nullptr;
    QFrame* panelShow = nullptr;
    int current = 0;
};
