/*
 * Maintains the table of order statuses, each with a kind, a colour and a note, in a grid with
 * edit boxes above it. The constructor binds the boxes and opens the query; FormShow adds the
 * stamps for new and changed rows. The colour is not typed: it is chosen in a dialog, written to
 * the row as text and painted both into its box and onto the row's grid cells. Before a row is
 * posted, its sort order is derived from its kind. Closing the window refreshes the program's
 * loaded statuses from the rows edited here.
 */
#include "dispatch/EditServerStatusForm.h"

#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "controls/ColorDialog.h"
#include "controls/XBComboEdit.h"
#include "controls/XBDBComboBox.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/Colors.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "dispatch/ServerQuery.h"
#include "dispatch/ServerStatuses.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"
#include "records/TableUpdateSql.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
const QString kTable = QStringLiteral("XB_SERVER_STATUS_TABLE");
const QString kColor = QStringLiteral("STATUS_COLOR");

// `right` is the label's right edge, not its left: 68 places the label from 68 - 60 = 8 to 68,
// which leaves 4 pixels before a box that starts at 72.
QLabel* caption(QWidget* parent, const QString& text, int right, int top) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(right - 60, top, 60, 20);
    return l;
}

TCheckData unique(const QString& column, const QString& message) {
    TCheckData c;
    c.Fields[0].FieldName = c.Fields[0].ColumnName = column;
    c.Fields[0].DataType = QStringLiteral("C");
    c.KeyField = column;
    // The statement ends at WHERE and has no condition yet; the column to compare is named in
    // Fields[0]. For STATUS it reads "SELECT STATUS FROM XB_SERVER_STATUS_TABLE WHERE ".
    c.SelectSql = QStringLiteral("SELECT %1 FROM XB_SERVER_STATUS_TABLE WHERE ").arg(column);
    c.Message = message;
    c.MustBeNew = true;
    return c;
}

TInsertData timestampId(const QString& field) {
    TInsertData d;
    d.FieldName = field;
    d.Kind = QStringLiteral("T");
    d.Width = 12;
    return d;
}
} // namespace

TEditServerStatusForm::TEditServerStatusForm(QWidget* owner) : TXBBasePopForm(owner) {
    setObjectName(QStringLiteral("EditServerStatusForm"));
    setWindowTitle(QStringLiteral("派工单状态颜色录入编辑窗口"));
    ComposeName = QStringLiteral("基本数据录入编辑");
    ProgramName = QStringLiteral("派工状态录入编辑");

    caption(Panel1, QStringLiteral("派工状态"), 68, 10);
    XBDBEdit1 = new TXBDBEdit(Panel1);
    XBDBEdit1->setObjectName(QStringLiteral("XBDBEdit1"));
    XBDBEdit1->setGeometry(72, 10, 150, 20);
    caption(Panel1, QStringLiteral("状态类别"), 306, 10);
    XBDBComboBox1 = new TXBDBComboBox(Panel1);
    XBDBComboBox1->setObjectName(QStringLiteral("XBDBComboBox1"));
    // The kind can only be picked from the list, since beforePost compares its exact text and
    // derives the sort order from it.
    XBDBComboBox1->setEditable(false);
    XBDBComboBox1->addItems({ServerInitialKind, ServerMiddleKind, ServerFinishedKind});
    XBDBComboBox1->setGeometry(310, 10, 150, 20);
    XBDBEdit3 = new TXBDBEdit(Panel1);
    XBDBEdit3->setObjectName(QStringLiteral("XBDBEdit3"));
    // Lies exactly over the combo box and shows the same column; stateChanged makes one of the two
    // visible at a time.
    XBDBEdit3->setGeometry(XBDBComboBox1->geometry());
    SetControlTag(XBDBEdit3, ControlTags::DisplayOnly);
    XBDBEdit3->setFocusPolicy(Qt::NoFocus);
    caption(Panel1, QStringLiteral("状态颜色"), 68, 36);
    // The colour box keeps the row's colour in every state: the data source leaves it alone.
    XBComboEdit2 = new TXBComboEdit(Panel1);
    XBComboEdit2->setObjectName(QStringLiteral("XBComboEdit2"));
    XBComboEdit2->setGeometry(72, 36, 150, 20);
    XBComboEdit2->SetDirectInput(false);
    XBComboEdit2->setFocusPolicy(Qt::NoFocus);
    SetControlTag(XBComboEdit2, ControlTags::LeftAlone);
    caption(Panel1, QStringLiteral("备注"), 306, 36);
    XBDBEdit2 = new TXBDBEdit(Panel1);
    XBDBEdit2->setObjectName(QStringLiteral("XBDBEdit2"));
    XBDBEdit2->setGeometry(310, 36, 176, 20);
    DBGrid1 = new TXBNDBGrid(Panel1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(4, 62, 488, 166);
    DBGrid1->KeepHundredRows = true;
    // The boxes are of two classes, so each is cast to its own type before it gets the data
    // source. XBComboEdit2 is left out on purpose: ShowStatusColor fills it.
    for (QWidget* w : std::initializer_list<QWidget*>{XBDBEdit1, XBDBComboBox1, XBDBEdit3, XBDBEdit2})
        if (auto* e = dynamic_cast<TXBDBEdit*>(w)) {
            e->SetDataSource(DS);
        } else if (auto* c = dynamic_cast<TXBDBComboBox*>(w)) {
            c->SetDataSource(DS);
        }
    XBDBEdit1->SetDataField(QStringLiteral("STATUS"));
    XBDBComboBox1->SetDataField(QStringLiteral("STATUS_TYPE"));
    XBDBEdit3->SetDataField(QStringLiteral("STATUS_TYPE"));
    XBDBEdit2->SetDataField(QStringLiteral("NOTE"));
    DBGrid1->SetDataSource(DS);

    // Add, edit, delete, save and cancel, then close; finding, printing and OK are not offered.
    for (QPushButton* b : {button_find, Button_Print, button_Ok})
        b->setVisible(false);
    XBPlaceBitButton(button_save, 0, 3);
    XBPlaceBitButton(button_cancel, 0, 4);
    XBPlaceBitButton(button_close, 1, 4);
    setFixedSize(496, 302);

    fieldsData = {
        FieldsDataOf(QStringLiteral("STATUS"), QStringLiteral("派工状态"), QStringLiteral("C"), {}, true,
                     true),
        FieldsDataOf(QStringLiteral("STATUS_TYPE"), QStringLiteral("状态类别"), QStringLiteral("C"), {}, true,
                     true),
        FieldsDataOf(kColor, QStringLiteral("状态颜色"), QStringLiteral("C"), {}, false),
        FieldsDataOf(QStringLiteral("NOTE"), QStringLiteral("备注"), QStringLiteral("C")),
        FieldsDataOf(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), QStringLiteral("C")),
        FieldsDataOf(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), QStringLiteral("D")),
        FieldsDataOf(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), QStringLiteral("C")),
        FieldsDataOf(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), QStringLiteral("D")),
        FieldsDataOf(QStringLiteral("STATUS_ID"), QStringLiteral("记录编号"), QStringLiteral("C"), {}, false,
                     true),
        FieldsDataOf(QStringLiteral("STATUS_ORDER"), QStringLiteral("排序"), QStringLiteral("N"), {}, false)};
    // Index 2 is the STATUS_COLOR entry of the list above. An entry inserted before it would shift
    // the index and hide another column. The colour shows as the row's background instead of as
    // text.
    fieldsData[2].Visible = false;
    checks = {unique(QStringLiteral("STATUS"), QStringLiteral("已有该名称的派工状态,派工状态名称重复")),
              unique(QStringLiteral("STATUS_ID"), QStringLiteral("纪录编号重复"))};
    SetTableUpdateSql(*UpdateSQL1, kTable, {QStringLiteral("STATUS_ID"), QStringLiteral("STATUS")});
    Query->SetTableName(kTable);
    Query->SetSQL(ServerStatusSelectSql);
    Query->SetDatabaseName(db::ServerDatabaseName);
    // The field list and the checks are passed by address, so they are members of the form and not
    // locals of this constructor.
    Query->XBQuerySetFieldsData(&fieldsData);
    Query->XBQuerySetCheckData(&checks);
    Query->DBNGride = DBGrid1;
    Query->XBDS = DS;
    DBGrid1->SetGridFieldsData(&fieldsData);
    Query->BeforePost = [this](TDataSet*) { beforePost(); };
    // Moving to another row fires no state change, so the colour box needs this handler to follow
    // the current row.
    Query->AfterScroll = [this](TDataSet*) { ShowStatusColor(); };
    DS->OnStateChange = [this](TDataSource*) { stateChanged(); };
    DBGrid1->OnApplyCellAttr = [](TXBNDBGrid* g, TField*, QPainter& canvas, const TGridDrawState& state) {
        TDataSet* ds = g->DataSet();
        const TField* color = ds ? ds->FindField(kColor) : nullptr;
        if (!color) return;
        // Reads the colour of the row being painted, not of the current row, so each line gets its
        // own. A row without a readable colour keeps the grid's normal look.
        const QColor c = colorFromText(ds->CellText(state.Row, color));
        if (!c.isValid()) return;
        canvas.setBrush(c);
        // The pen is set along with the brush, so the text on a coloured row is drawn in the
        // palette's normal text colour.
        canvas.setPen(QApplication::palette().color(QPalette::WindowText));
    };
    XBComboEdit2->OnButtonClick = [this](QObject*) { ui::guarded([this] { XBComboEdit2ButtonClick(); }); };
    // Opened last, when the columns, checks and handlers are in place, so the first row already
    // passes through them. The later code allows for a query that did not open.
    ui::guarded([this] { Query->XBQueryOpen(); });
}

TEditServerStatusForm::~TEditServerStatusForm() {
    // The state handler uses this form's boxes, so the data source lets go of the dataset before
    // they are destroyed.
    DS->SetDataSet(nullptr);
}

void TEditServerStatusForm::FormShow() {
    TXBBasePopForm::FormShow();
    ForceFocus(this);
    // The stamps are built on showing and not in the constructor, so they take the user and the
    // date that hold at that moment.
    inserts = {FixedInsertData(QStringLiteral("CREATE_NAME"), UserName),
               FixedInsertData(QStringLiteral("CREATE_DATE"), Today),
               timestampId(QStringLiteral("STATUS_ID"))};
    edits = {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
    Query->XBQuerySetInsertData(&inserts);
    Query->XBQuerySetEditData(&edits);
    // Names the control by its object name, so it has to match the name given to XBDBEdit1 in the
    // constructor.
    Query->ActiveControl = QStringLiteral("XBDBEdit1");
    // No state change need have happened yet, so the boxes are brought into the right look once by
    // hand.
    stateChanged();
}

void TEditServerStatusForm::stateChanged() {
    const bool editing = XBIsEditing(Query);
    // While editing, the combo box offers the kinds; otherwise the plain edit shows the stored
    // one. Both occupy the same place, so the visible one is also raised.
    XBDBComboBox1->setVisible(editing);
    XBDBEdit3->setVisible(!editing);
    (editing ? static_cast<QWidget*>(XBDBComboBox1) : XBDBEdit3)->raise();
    XBComboEdit2->SetButtonEnabled(editing);
    ShowStatusColor();
}

void TEditServerStatusForm::ShowStatusColor() {
    // Without an open query there is no row to read a colour from, and the box keeps its present
    // one.
    if (!Query->Active()) return;
    const QColor c = colorFromText(Query->FieldByName(kColor)->AsString());
    // An empty or unreadable colour text shows as the ordinary browse colour; the row itself is
    // not changed.
    const QColor shown = c.isValid() ? c : AppBrowseColor;
    // All three colours are set alike, so the box looks the same with and without the focus.
    XBComboEdit2->SetColor(shown);
    XBComboEdit2->SetKeptColor(shown);
    XBComboEdit2->SetColorOnFocus(shown);
}

void TEditServerStatusForm::XBComboEdit2ButtonClick() {
    if (!XBIsEditing(Query)) return;
    // The dialog starts from the colour chosen last in this window, which helps when several
    // statuses get similar colours. A cancelled dialog gives an invalid colour and changes
    // nothing.
    const QColor chosen = askColor(this, lastColor);
    if (!chosen.isValid()) return;
    lastColor = chosen;
    Query->FieldByName(kColor)->SetAsString(colorToText(chosen));
    // Writing the field neither scrolls nor changes the editing state, so the box has to be
    // repainted here.
    ShowStatusColor();
}

void TEditServerStatusForm::beforePost() {
    const QString kind = Query->FieldByName(QStringLiteral("STATUS_TYPE"))->AsString();
    if (kind == ServerInitialKind) {
        // Two stored rows of the initial kind under other words refuse the save: renaming the one
        // there counts its stored row only.
        const QString sql =
            QStringLiteral("SELECT Count(STATUS_ID) FROM XB_SERVER_STATUS_TABLE WHERE STATUS <> "
                           ":STATUS AND STATUS_TYPE = '") +
            ServerInitialKind + QLatin1Char('\'');
        if (SelectNumber(
                db::ServerDatabaseName, sql,
                {{QStringLiteral("STATUS"), Query->FieldByName(QStringLiteral("STATUS"))->AsString()}}) > 1) {
            ShowInfoMessage(QStringLiteral("已有状态类别是\"初始状态\"的派工状态,\"初始状态\"只能有一个"));
            // Stops the post after the message has been shown; the row stays in editing, so
            // another kind can be chosen.
            throw EAbort();
        }
    }
    // The order is set on each save from the kind alone, so changing a status to another kind also
    // moves its place in the sort order.
    Query->FieldByName(QStringLiteral("STATUS_ORDER"))->SetAsInteger(ServerStatusOrderOf(kind));
}

void TEditServerStatusForm::FormClose() {
    ui::guarded([this] {
        // The open query already holds the current rows and is read directly; if it never opened,
        // the statuses are loaded anew.
        if (Query->Active())
            ReadServerStatuses(*Query);
        else
            LoadServerStatuses();
    });
    TXBBasePopForm::FormClose();
}
