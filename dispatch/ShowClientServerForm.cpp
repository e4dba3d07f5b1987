/*
 * Shows a single order read-only: a header line, the fields laid out from the dictionary, a status
 * strip and a reduced button row. The constructor builds the frame around the base window's
 * panels, while FormShow lays out the fields, so the caller's data must be set before showing.
 * Moving to another row refreshes header and strip; a state change of DS refreshes the strip
 * alone.
 */
#include "dispatch/ShowClientServerForm.h"

#include "base/XBChild.h"
#include "base/XBFormButtons.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBPanel.h"
#include "core/Colors.h"
#include "core/ConditionBuilders.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "dispatch/ServerFieldLayout.h"
#include "dispatch/ServerOrderPrint.h"
#include "dispatch/ServerStatuses.h"
#include "platform/ui/Guard.h"
#include "records/RecordWindowStrips.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kWidth = 807;
constexpr int kHeaderHeight = 32;
constexpr int kFieldPanelHeight = 228;
constexpr int kStatusHeight = 30;
constexpr int kButtonPanelHeight = 98;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 27;

// A missing or closed data set and an unknown column all give empty text, so the header and strip
// can be drawn without checks of their own.
QString text(const TDataSet* ds, const QString& field) {
    if (!ds || !ds->Active()) return {};
    const TField* f = ds->FindField(field);
    return f ? f->AsString() : QString();
}
} // namespace

struct TShowClientServerForm::Private {
    TRecordHeaderStrip header;
};

TShowClientServerForm::TShowClientServerForm(QWidget* owner)
    : TXBBasePopEditShowForm(owner), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("ShowClientServerForm"));
    setWindowTitle(QStringLiteral("售后服务派工单显示窗口"));
    XBChild->RestoreTop = 160;

    d->header = MakeServerHeaderStrip(this);
    Panel4 = d->header.Panel;
    XBPanel1 = d->header.Face;
    Label240 = d->header.Label;

    Panel1->setFixedHeight(kFieldPanelHeight);
    fields = std::make_unique<TServerFieldLayout>(Panel1, DS);
    Panel3 = MakeRecordStatusStrip(Panel1, kStatusHeight);

    // Nothing can be changed here: the record buttons are gone, so are their keys.
    Panel2->setFixedHeight(kButtonPanelHeight);
    for (QPushButton* b : {Button_add, button_edit, button_delete, button_save, button_cancel, button_Ok}) {
        b->setVisible(false);
        SetButtonAvailable(b, false);
    }
    PlaceButtonRow();
    Buttons->SetOnClick(Button_Print, [this](QObject* s) { Button_PrintClick(s); });
    resize(kWidth, kHeaderHeight + kFieldPanelHeight + kButtonPanelHeight);
    // The call is virtual, so an override of the strip also serves state changes.
    DS->OnStateChange = [this](TDataSource*) { ShowServerStatusPanel(); };
}

TShowClientServerForm::~TShowClientServerForm() {
    // DS lets go of the data set while the layout and the strip still exist, because its state
    // handler draws on this window.
    DS->SetDataSet(nullptr);
}

void TShowClientServerForm::PlaceButtonRow() {
    QList<QPushButton*> shown;
    // isHidden is asked because the constructor calls this before the window is on screen, when
    // isVisible would be false for each button.
    for (QPushButton* b :
         {button1_first, button1_prior, button1_next, button1_last, Button_Print, button_close})
        if (!b->isHidden()) shown << b;
    // Six buttons take 456 of the 807 pixels, so the row starts at 351 / 2 = 175; its top is (98 -
    // 27 + 1) / 2 = 36.
    const int left = (kWidth - kButtonWidth * int(shown.size())) / 2;
    const int top = (Panel2->height() - kButtonHeight + 1) / 2;
    for (int i = 0; i < shown.size(); ++i)
        shown[i]->setGeometry(left + kButtonWidth * i, top, kButtonWidth, kButtonHeight);
}

void TShowClientServerForm::FormShow() {
    TXBBasePopEditShowForm::FormShow();
    MoveTopTo(50);
    // MarkClientCells is read at showing rather than in the constructor, so a derived class can
    // still switch it off in its own.
    fields->HasClientPicker = !MarkClientCells;
    // In the marked client cells Enter and Down stay.
    XBChild->KeepFocusIn.clear();
    if (MarkClientCells)
        XBChild->KeepFocusIn = {fields->ComboEdit(QStringLiteral("CLIENT_ID")),
                                fields->ComboEdit(QStringLiteral("CLIENT_NAME"))};
    ui::guarded([this] { fields->LayoutServerFields(ServerFieldQuery); });
    DS->XBDataSourceColorControls();
    showHeader();
}

void TShowClientServerForm::Button_PrintClick(QObject*) {
    if (!EditDataSet) return;
    PrintServerOrder(ServerOrderPrintOf(PrintFields, EditDataSet, true), this);
}

void TShowClientServerForm::RecordMoved() {
    showHeader();
}

// Empty values are left out together with their captions. The two blanks belong to the front of
// the second and third parts, so a row without a client number starts with them. The region is
// stored as a code and shown as the path RegionPathName gives.
QString TShowClientServerForm::ServerHeaderLine() const {
    QString line;
    const QString number = text(EditDataSet, QStringLiteral("CLIENT_ID"));
    if (!number.isEmpty())
        line += ServerFieldCaption.value(QStringLiteral("CLIENT_ID")) + QLatin1Char(':') + number;
    const QString name = text(EditDataSet, QStringLiteral("CLIENT_NAME"));
    if (!name.isEmpty())
        line += QStringLiteral("  ") + ServerFieldCaption.value(QStringLiteral("CLIENT_NAME")) +
                QLatin1Char(':') + name;
    const QString region = text(EditDataSet, QStringLiteral("CLIENT_REGION_ID"));
    if (!region.isEmpty()) {
        QString path;
        RegionPathName(region, path);
        line += QStringLiteral("  客户区域:") + path;
    }
    return line;
}

void TShowClientServerForm::showHeader() {
    ShowRecordHeader(d->header, ServerHeaderLine());
    ShowServerStatusPanel();
}

void TShowClientServerForm::ShowServerStatusPanel() {
    ShowServerStatusStrip(Panel3, text(EditDataSet, QStringLiteral("STATUS")));
}
