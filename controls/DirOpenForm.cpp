/*
 * Shows a folder tree flattened into one list and lets the user pick an entry. SetDirectory
 * rebuilds the list around an open folder, with each full path stored in the item's UserRole data
 * because the label holds only an indented name. showSelected copies that path into the read-only
 * edit, and okClick accepts whatever the edit holds. The chosen folder is therefore the selected
 * row, which may differ from the open folder in Directory().
 */
#include "controls/DirOpenForm.h"

#include "core/Messages.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

struct TDirOpenForm::Controls {
    QComboBox* drives;
    QToolButton* up;
    QListWidget* folders;
    QLineEdit* path;
    QPushButton* ok;
    QPushButton* close;
};

TDirOpenForm::TDirOpenForm(QWidget* owner)
    : ui::TForm(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), c(new Controls) {
    setFixedSize(320, 330);
    auto* search = new QLabel(QStringLiteral("目录搜寻"), this);
    search->setGeometry(8, 10, 60, 20);
    c->drives = new QComboBox(this);
    c->drives->setGeometry(70, 8, 210, 22);
    for (const QFileInfo& d : QDir::drives())
        c->drives->addItem(d.absoluteFilePath());
    c->up = new QToolButton(this);
    c->up->setArrowType(Qt::UpArrow);
    c->up->setGeometry(286, 8, 26, 22);
    c->folders = new QListWidget(this);
    c->folders->setGeometry(8, 36, 304, 200);
    auto* name = new QLabel(QStringLiteral("目录名称"), this);
    name->setGeometry(8, 246, 60, 20);
    c->path = new QLineEdit(this);
    c->path->setGeometry(70, 244, 242, 22);
    c->path->setReadOnly(true);
    c->path->setFocusPolicy(Qt::NoFocus);
    c->ok = new QPushButton(QStringLiteral("确定"), this);
    c->ok->setGeometry(70, 290, 80, 25);
    c->close = new QPushButton(QStringLiteral("取消"), this);
    c->close->setGeometry(170, 290, 80, 25);

    // activated fires for a user's choice only, so the setCurrentIndex call in SetDirectory
    // doesn't lead back here.
    connect(c->drives, &QComboBox::activated, this, [this](int i) { SetDirectory(c->drives->itemText(i)); });
    connect(c->folders, &QListWidget::currentRowChanged, this, [this] { showSelected(); });
    // A click on the row that is already current emits no currentRowChanged, hence the second
    // connection.
    connect(c->folders, &QListWidget::itemClicked, this, [this] { showSelected(); });
    // The path is taken out of the item as its own string before the call, since SetDirectory
    // clears the list and destroys the item.
    connect(c->folders, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { SetDirectory(item->data(Qt::UserRole).toString()); });
    // Moves the selection one row up, stopping at row 0, and refreshes the path; the open folder
    // and the list stay the same.
    connect(c->up, &QToolButton::clicked, this, [this] {
        if (c->folders->currentRow() > 0) c->folders->setCurrentRow(c->folders->currentRow() - 1);
        showSelected();
    });
    connect(c->ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(c->close, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    SetDirectory(QDir::currentPath());
}

TDirOpenForm::~TDirOpenForm() {
    // The widgets belong to the form as child objects; only the struct is freed here.
    delete c;
}

QComboBox* TDirOpenForm::DriveComboBox1() const {
    return c->drives;
}
QToolButton* TDirOpenForm::SpeedButton1() const {
    return c->up;
}
QListWidget* TDirOpenForm::DirectoryListBox1() const {
    return c->folders;
}
QLineEdit* TDirOpenForm::Edit1() const {
    return c->path;
}
QPushButton* TDirOpenForm::button_ok() const {
    return c->ok;
}
QPushButton* TDirOpenForm::button_close() const {
    return c->close;
}

void TDirOpenForm::SetDirectory(const QString& path) {
    const QDir dir(path);
    // A path that doesn't exist changes nothing: the list, the drive and Directory() keep their
    // values.
    if (!dir.exists()) return;
    directory = dir.absolutePath();
    // Clearing and refilling would emit currentRowChanged on a half-built list. With the signals
    // blocked, showSelected has to be called explicitly at the end.
    QSignalBlocker block(c->folders);
    c->folders->clear();
    // The chain from the root down to the open folder, each level indented, then its subfolders.
    QStringList chain;
    // Climbs from the open folder to the root, putting each parent in front: "/usr/lib" gives "/",
    // "/usr", "/usr/lib".
    for (QDir d(directory);;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp()) break;
    }
    int depth = 0;
    for (const QString& p : chain) {
        const QString label = p == QDir::rootPath() ? p : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + label, c->folders);
        item->setData(Qt::UserRole, p);
        ++depth;
    }
    // Taken before the subfolders are added, so it is the row of the open folder. For "/usr/lib"
    // the count is 3 and the row 2, and the subfolders follow with depth 3, an indent of six
    // spaces.
    const int open = c->folders->count() - 1;
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub.fileName(), c->folders);
        item->setData(Qt::UserRole, sub.absoluteFilePath());
    }
    c->folders->setCurrentRow(open);
    // The first chain entry is the root, which is compared with the drive paths; without a match
    // the combo box keeps its current entry.
    const int drive = c->drives->findText(chain.first());
    if (drive >= 0) c->drives->setCurrentIndex(drive);
    showSelected();
}

void TDirOpenForm::showEvent(QShowEvent* e) {
    showSelected();
    ui::TForm::showEvent(e);
}

void TDirOpenForm::showSelected() {
    QListWidgetItem* item = c->folders->currentItem();
    c->path->setText(item ? item->data(Qt::UserRole).toString() : QString());
}

void TDirOpenForm::okClick() {
    // The path is empty when no row is current; the message is shown and the form stays open.
    if (c->path->text().trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须选择一个目录"));
        return;
    }
    setModalResult(ui::mrOk);
}
