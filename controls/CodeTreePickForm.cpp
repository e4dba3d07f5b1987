#include "controls/CodeTreePickForm.h"

#include "controls/DialogKeys.h"
#include "controls/XBTreeView.h"
#include "core/Messages.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

namespace {
const QString kRootId = QStringLiteral("G001");
} // namespace

TCodeTreePickForm::TCodeTreePickForm(const TCodeTreeSource& s, QWidget* owner)
    : ui::TForm(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      source(s) {
    setWindowTitle(source.WindowCaption);
    resize(320, 420);

    XBTreeView = new TXBTreeView(this);
    XBTreeView->setObjectName(QStringLiteral("XBTreeView"));
    XBTreeView->setGeometry(8, 8, 304, 364);
    XBTreeView->setCursor(Qt::PointingHandCursor);
    XBTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStyle* style = QApplication::style();
    XBTreeView->Images = {style->standardIcon(QStyle::SP_DirClosedIcon),
                          style->standardIcon(QStyle::SP_DirOpenIcon),
                          style->standardIcon(QStyle::SP_FileIcon)};

    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_ok->setGeometry(72, 382, 75, 27);
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    Button_Close->setGeometry(172, 382, 75, 27);
    // OK is also the cancel button: Escape presses it.
    TDialogKeys::of(this)->setCancelButton(Button_ok);
    connect(Button_ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { okClick(); }); });
    connect(Button_Close, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });

    XBTreeView->HookTreeEvents();
    XBTreeView->RootID = kRootId;
    XBTreeView->RootName = source.RootCaption;
    XBTreeView->DataBaseName = db::ServerDatabaseName;
    XBTreeView->SetColor = true;
    // The root can be opened before anything is loaded.
    XBTreeView->SetTreeLevelSource(1, {}, {}, QStringLiteral("A"), {}, 0);
    XBTreeView->OnExpanding = [this](QTreeWidgetItem* node, bool&) { expanding(node); };
    XBTreeView->OnChange = [this](QTreeWidgetItem* node) {
        SelectID = node ? XBTreeView->GetTreeNodeID(node) : QString();
        SelectName = node ? XBTreeView->GetTreeNodeName(node) : QString();
    };
    connect(XBTreeView, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* node) { XBTreeView->SetNodeImage(node, 0); });
    connect(XBTreeView, &QTreeWidget::itemDoubleClicked, this,
            [this] { ui::guarded([this] { okClick(); }); });
    SelectID = kRootId;
    SelectName = source.RootCaption;
}

TCodeTreePickForm::~TCodeTreePickForm() = default;

// Both sources are set again for the level of the node being opened; the deepest level gets no
// count, so its nodes show no "+".
void TCodeTreePickForm::expanding(QTreeWidgetItem* node) {
    XBTreeView->SetTreeLevelSource(0, {}, {}, {}, {}, 0);
    XBTreeView->SetTreeLevelSource(1, {}, {}, {}, {}, 0);
    const int level = TXBTreeView::NodeLevel(node);
    const QString head = QStringLiteral("SELECT %1,%2,ORDER_ID FROM %3 WHERE PRIOR_ID = ")
                             .arg(source.IdColumn, source.NameColumn, source.Table);
    if (level == 0)
        XBTreeView->SetTreeLevelSource(0, head + QLatin1Char('\'') + kRootId + QLatin1Char('\''), OrderText,
                                       {}, {}, 0);
    else
        XBTreeView->SetTreeLevelSource(0, head, OrderText, QStringLiteral("C"), {}, 0);
    if (level < source.Levels)
        XBTreeView->SetTreeLevelSource(
            1,
            QStringLiteral("SELECT Count(%1) FROM %2 WHERE PRIOR_ID = ").arg(source.IdColumn, source.Table),
            {}, QStringLiteral("C"), {}, 0);
}

void TCodeTreePickForm::PrepareTreePicker() {
    if (XBTreeView->topLevelItemCount() == 0) {
        XBTreeView->LoadTreeRoot();
        if (QTreeWidgetItem* first = XBTreeView->topLevelItem(0)) XBTreeView->setCurrentItem(first);
    }
}

int TCodeTreePickForm::SelectedLevel() const {
    return TXBTreeView::NodeLevel(XBTreeView->currentItem());
}

void TCodeTreePickForm::showEvent(QShowEvent* e) {
    ui::guarded([this] { PrepareTreePicker(); });
    ui::TForm::showEvent(e);
    ForceFocus(this);
    XBTreeView->setFocus(Qt::OtherFocusReason);
}

void TCodeTreePickForm::okClick() {
    QTreeWidgetItem* node = XBTreeView->currentItem();
    if (!node || node == XBTreeView->Root()) {
        ShowInfoMessage(source.NodeMessage);
        return;
    }
    setModalResult(ui::mrOk);
}
