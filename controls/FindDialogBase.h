#pragma once
// The settings both find dialog components carry, and the steps that show their window.
#include "controls/FindTypes.h"

#include <QColor>
#include <QObject>

class TFindFormBase;

class TFindDialogBase : public QObject {
    Q_OBJECT
    // The windows' input method setters reach it by this name.
    Q_PROPERTY(QString ImeName MEMBER ImeName)
public:
    TLanguage Language = GB;
    TNoSElectSQLEvent SelectSQL;
    TPopupWindowEvent PopupWindow;
    // Colours of the input boxes; an invalid colour is not applied.
    QColor ColorNotOnFocus;
    QColor ColorOnFocus;
    QColor Color;
    TSqlType SqlType = urStandard;
    QString Caption; // put before "查找窗口"
    QString ImeName;
    int FieldIndex = -1;
    int ConnectionIndex = -1;
    // The window's main table; "全部数据" is offered only when it is set.
    QString FindTableName;

protected:
    explicit TFindDialogBase(QObject* owner);
    // Colours of the window's inputs from ColorOnFocus, ColorNotOnFocus and Color.
    void applyColors(TFindFormBase& window) const;
    // Prepares the window and shows it modally; true when it closed with OK. With
    // `indexesWhenEmpty` the indexes apply only while the field list shows no field.
    bool executeWindow(TFindFormBase& window, bool indexesWhenEmpty);
};
