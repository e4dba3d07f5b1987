#pragma once
// "页面设置": the paper and orientation of the next print job where no system printer is set up
// (print jobs write a PDF file, which Qt's page set-up dialog does not work on). The papers
// offered are those of a known size; a page of another size is offered as it is, so confirming
// an unchanged choice keeps it. Enter confirms, Escape cancels.
#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace prn {

class TPageSetupDialog : public QDialog {
    Q_OBJECT
public:
    // Preset from `current`; placed over the owner's window.
    TPageSetupDialog(const QPageLayout& current, QWidget* owner);

    // The current page with the chosen paper and orientation.
    QPageLayout pageLayout() const;

    QComboBox* PaperBox;
    QRadioButton* PortraitButton;
    QRadioButton* LandscapeButton;
    QPushButton* OkButton;
    QPushButton* CancelButton;

private:
    QPageLayout current;
};

} // namespace prn
