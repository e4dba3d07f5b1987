#pragma once
// The folder chooser: a drive list, the folder list (the folders from the root down to the
// open one, then its subfolders), an up button and the read-only path of the selected entry.
// A double click opens a folder.
#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TDirOpenForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TDirOpenForm(QWidget* owner = nullptr);
    ~TDirOpenForm() override;

    QComboBox* DriveComboBox1() const;
    QToolButton* SpeedButton1() const;
    QListWidget* DirectoryListBox1() const;
    QLineEdit* Edit1() const;
    QPushButton* button_ok() const;
    QPushButton* button_close() const;

    // The open folder of the folder list.
    QString Directory() const { return directory; }
    void SetDirectory(const QString& path);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showSelected();
    void okClick();
    struct Controls;
    Controls* c;
    QString directory;
};
