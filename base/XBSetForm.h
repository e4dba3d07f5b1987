#pragma once
// The component every base window carries: gives the input method name to the input controls
// of its window (SetFormImeNameByEditType: controls tagged 100 are skipped, edits of numbers,
// dates and times get no input method, grids and find dialogs get the name).
#include <QColor>
#include <QObject>
#include <QString>

class QWidget;

class TXBSetForm : public QObject {
    Q_OBJECT
public:
    explicit TXBSetForm(QWidget* owner);

    QWidget* OwnerForm() const { return ownerForm; }

    // Stored only.
    int ScreenWidth = 0;
    QString DataBaseName;
    QColor EditColor;
    QColor ColorOnFocus;

    void XBSetFormApplyImeName(const QString& imeName);

private:
    QWidget* ownerForm;
};
