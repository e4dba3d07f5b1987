#pragma once
// The client area of a list window filed under a code tree (clients under regions, employees
// under departments): the tree on the left; on the right the condition line, the grid over the
// window's data source with the busy panel "正在处理数据......" in front of it while a set-up is
// applied, and a bar of flat buttons kept centred under the grid (two strips, one over the other,
// when buttons are put on the upper one).
#include <QString>

class QFrame;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TDataSource;
class TXB3DLabel;
class TXBNDBGrid;
class TXBTreeView;

struct TTreeListLayout {
    TXBTreeView* Tree = nullptr;     // "XBTreeView"
    QFrame* LeftPanel = nullptr;     // "PanelLeft": the tree's column
    QVBoxLayout* Left = nullptr;     // its layout: more panels may go under the tree
    TXB3DLabel* Condition = nullptr; // "XB3DLabel1"
    TXBNDBGrid* Grid = nullptr;      // "DBGrid1"
    QFrame* PanelShow = nullptr;     // hidden until a set-up is applied
    QFrame* Panel5 = nullptr;        // the upper strip's panel, hidden until it holds a button
    QWidget* UpperBar = nullptr;
    QFrame* Panel6 = nullptr; // the button bar's panel
    QWidget* ButtonBar = nullptr;
    // The condition line's width, centred in its panel; 0 stretches it over the panel less 10.
    int ConditionWidth = 0;

    // A flat button appended to the bar, or to the upper strip.
    QToolButton* AddBarButton(const char* name, const QString& caption, bool upper = false) const;
    // Centres the strips in their panels and the condition line over its panel, and stretches the
    // busy panel over the grid.
    void Arrange() const;
};

// Lays the parts out in `panel` (the list window's Panel1); the grid shows `source`.
TTreeListLayout MakeTreeListLayout(QWidget* panel, TDataSource* source, int treeWidth = 220);
// A flat tool button with a caption and no image.
QToolButton* NewFlatButton(QWidget* parent, const char* name, const QString& caption);
