/*
 * A modal window for maintaining a simple table of values and picking one of them. The constructor
 * builds the controls and wires the query, data source and buttons; SetupSelectEditTable must then
 * name the table and its value column before the window is shown, since showing it opens the
 * query. From there the dataset's state drives the window: stateChanged switches between browsing,
 * where the search box has the focus, and editing, where the value box has it. Pick runs the whole
 * sequence and returns the value of the current row.
 */
#include "records/SelectEditForm.h"

#include "base/FormWiring.h"
#include "base/XBBaseForm.h"
#include "controls/FindCondition.h"
#include "controls/SharedDialogs.h"
#include "controls/XBDBEdit.h"
#include "controls/XBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/Colors.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SharedFunctions.h"
#include "core/SqlFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {
const QString kSearchCaption = QStringLiteral("按回车键进行查找");

TFieldsData column(const QString& name, const QString& caption, const QString& type, bool required = false) {
    return FieldsDataOf(name, caption, type, {}, true, required);
}
} // namespace

TSelectEditForm::TSelectEditForm(QWidget* owner)
    : ui::TForm(owner, Qt::Dialog), updateSql(std::make_unique<TUpdateSQL>()) {
    setTitleButtons(ui::CloseOnly);
    resize(680, 420);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 12, 110, 16);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    XBDBEdit1 = new TXBDBEdit(this);
    XBDBEdit1->setObjectName(QStringLiteral("XBDBEdit1"));
    XBDBEdit1->setGeometry(124, 10, 260, 20);
    XBEdit1 = new TXBEdit(this);
    XBEdit1->setObjectName(QStringLiteral("XBEdit1"));
    XBEdit1->setGeometry(392, 10, 280, 20);
    // The data source leaves the search box alone (it is not a field of the list).
    SetControlTag(XBEdit1, ControlTags::LeftAlone);
    const QColor searchColor = colorFromTColor(0x002FFFFF);
    XBEdit1->SetColor(searchColor);
    XBEdit1->SetKeptColor(searchColor);
    XBEdit1->SetColorOnFocus(searchColor);

    DBGrid = new TXBNDBGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setGeometry(8, 40, 664, 330);

    const auto button = [this](const char* name, const QString& caption, int column) {
        QPushButton* b = XBBitButton(this, name, caption, 0, column);
        // Only the column's x is kept; the buttons go to 382, below the grid, which ends at 40 +
        // 330 = 370.
        b->move(b->x(), 382);
        return b;
    };
    button_add = button("button_add", QStringLiteral("增加[F5]"), 0);
    button_edit = button("button_edit", QStringLiteral("编辑[F6]"), 1);
    button_delete = button("button_delete", QStringLiteral("删除[F7]"), 2);
    button_save = button("button_save", QStringLiteral("保存[F8]"), 3);
    button_cancel = button("button_cancel", QStringLiteral("取消[F9]"), 4);
    button_All = button("button_All", QStringLiteral("全部数据"), 5);
    button_Ok = button("button_Ok", QStringLiteral("确定[F3]"), 6);
    button_close = button("button_close", QStringLiteral("关闭[F12]"), 7);

    // UpdateSQL1 is a plain alias; updateSql owns the object.
    UpdateSQL1 = updateSql.get();
    Query = NewWindowQuery(this, UpdateSQL1);
    Query->ActiveControl = QStringLiteral("XBDBEdit1");
    Query->DBNGride = DBGrid;
    Query->SetDatabaseName(db::ServerDatabaseName);
    Query->SqlType = AppSqlType;
    DS = NewWindowDataSource(this, Query);
    DS->OnStateChange = [this](TDataSource*) { stateChanged(); };
    Query->XBDS = DS;
    DBGrid->SetDataSource(DS);
    XBDBEdit1->SetDataSource(DS);

    // Until the set-up names the value column, the first entry is the creator's.
    EditFields = {
        column(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), QStringLiteral("C"), true),
        column(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), QStringLiteral("C")),
        column(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), QStringLiteral("D")),
        column(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), QStringLiteral("C")),
        column(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), QStringLiteral("D"))};
    // These four lists are members handed over by address and filled later in place: entry 0 and
    // the checks by SetupSelectEditTable, the insert and edit defaults at the first show.
    Query->XBQuerySetFieldsData(&EditFields);
    Query->XBQuerySetCheckData(&EditChecks);
    Query->XBQuerySetInsertData(&EditInsertDefaults);
    Query->XBQuerySetEditData(&EditEditDefaults);
    DBGrid->SetGridFieldsData(&EditFields);
    DBGrid->KeepHundredRows = true;

    XBDBEdit1->SetColor(AppBrowseColor);
    XBDBEdit1->SetKeptColor(AppBrowseColor);
    XBDBEdit1->SetColorOnFocus(AppFocusColor);
    DBGrid->SetColor(AppBrowseColor);
    DBGrid->ColorOnFocus = AppBrowseColor;
    SetFormImeNameByEditType(this, ImeName);

    buttons = new TXBFormButtons(this);
    // Each row ties a button to its data source slot, shortcut key and handler. button_Ok has no
    // slot, which is why stateChanged enables and disables it itself; button_All has no shortcut.
    WireFormButtons(
        buttons, DS,
        {{button_add, &TXBDataSource::Button_Add, Qt::Key_F5,
          MemberHandler(this, &TSelectEditForm::addClick)},
         {button_edit, &TXBDataSource::Button_Edit, Qt::Key_F6,
          MemberHandler(this, &TSelectEditForm::editClick)},
         {button_delete, &TXBDataSource::Button_Delete, Qt::Key_F7,
          MemberHandler(this, &TSelectEditForm::deleteClick)},
         {button_save, &TXBDataSource::Button_Save, Qt::Key_F8,
          MemberHandler(this, &TSelectEditForm::saveClick)},
         {button_cancel, &TXBDataSource::Button_Cancel, Qt::Key_F9,
          MemberHandler(this, &TSelectEditForm::cancelClick)},
         {button_Ok, nullptr, Qt::Key_F3, MemberHandler(this, &TSelectEditForm::okClick)},
         {button_All, &TXBDataSource::Button_Find, 0, MemberHandler(this, &TSelectEditForm::allClick)},
         {button_close, &TXBDataSource::Button_Close, Qt::Key_F12, [this](QObject*) { close(); }}});

    XBEdit1->OnKeyPress = [this](QObject*, QChar& key) {
        if (key.unicode() != 13) return;
        // The key is passed by reference; zeroing it marks the Enter as used up by the search.
        key = QChar(0);
        ui::guarded([this] { search(); });
    };
    DBGrid->OnDblClick = [this](TDBGridEh*) {
        // A double click on an empty list does nothing, whereas the OK button would show a message
        // there.
        if (Query->Active() && !Query->IsEmpty()) ui::guarded([this] { okClick(); });
    };
    // Keeps the search box on the current row's value, so moving through the grid or posting a row
    // overwrites what was typed there. FindField is used because ValueField may not name a field
    // of the open query.
    const auto follow = [this](TDataSet*) {
        if (TField* f = Query->FindField(ValueField)) XBEdit1->setText(f->AsString());
    };
    Query->AfterScroll = follow;
    Query->AfterPost = follow;
}

TSelectEditForm::~TSelectEditForm() {
    BeforeDestruction();
    // Closed here because updateSql and the field lists the query was given are destroyed as soon
    // as this body ends.
    Query->Close();
}

void TSelectEditForm::SetupSelectEditTable(const QString& field, const QString& caption,
                                           const QString& table) {
    const QString f = field.trimmed();
    const QString t = table.trimmed();
    ValueCaption = caption;
    ValueField = f;
    ValueTable = t;
    // Names only: FormatSql refuses anything else.
    SelectAllSql = FormatSql(QStringLiteral("SELECT *  FROM %1 ORDER BY %2"), {t, f});
    Query->SetTableName(t);
    Query->SetSQL(SelectAllSql);
    XBDBEdit1->SetDataField(f);
    EditFields[0].FieldName = f;
    EditFields[0].DisplayName = caption;
    // Handed over again because entry 0 now has its real name and caption.
    DBGrid->SetGridFieldsData(&EditFields);

    // The value column is its own key, so the row is found by the value it had before the edit:
    // changing A to B sets the column to B where it equals A. The same holds for the delete below.
    UpdateSQL1->ModifySQL = {QStringLiteral("UPDATE ") + t,
                             QStringLiteral("SET"),
                             QStringLiteral("  ") + f + QStringLiteral(" = :") + f + QLatin1Char(','),
                             QStringLiteral("  EDIT_NAME = :EDIT_NAME,"),
                             QStringLiteral("  EDIT_DATE = :EDIT_DATE,"),
                             QStringLiteral("  CREATE_NAME = :CREATE_NAME,"),
                             QStringLiteral("  CREATE_DATE = :CREATE_DATE"),
                             QStringLiteral("WHERE"),
                             QStringLiteral("  ") + f + QStringLiteral(" = :OLD_") + f};
    // The column list and the parameter list are matched by position, so a column added to one
    // needs its parameter at the same place in the other, and an entry in ModifySQL as well.
    UpdateSQL1->InsertSQL = {
        QStringLiteral("INSERT INTO ") + t,
        QStringLiteral("  (") + f + QStringLiteral(", EDIT_NAME, EDIT_DATE, CREATE_NAME, CREATE_DATE)"),
        QStringLiteral("VALUES"),
        QStringLiteral("  (:") + f + QStringLiteral(", :EDIT_NAME, :EDIT_DATE, :CREATE_NAME, :CREATE_DATE)")};
    UpdateSQL1->DeleteSQL = {QStringLiteral("DELETE FROM ") + t, QStringLiteral("WHERE"),
                             QStringLiteral("  ") + f + QStringLiteral(" = :OLD_") + f};

    Label1->setText(caption);
    setWindowTitle(caption + QStringLiteral("数据选择编辑窗口"));

    TCheckData check;
    check.Fields[0].FieldName = f;
    check.Fields[0].ColumnName = f;
    check.Fields[0].DataType = QStringLiteral("C");
    // The statement stops after WHERE on purpose: the condition on the value column still has to
    // be appended before it can run.
    check.SelectSql =
        QStringLiteral("SELECT ") + f + QStringLiteral(" FROM ") + t + QStringLiteral(" WHERE ");
    check.KeyField = f;
    check.Message = caption + QStringLiteral("重复");
    check.MustBeNew = true;
    // Assigning a fresh list, rather than appending, keeps a single check even when the set-up is
    // run again for another table.
    EditChecks = {check};
}

// An empty result can mean a closed query, a column that was not found or a row whose value really
// is empty.
QString TSelectEditForm::SelectedValue() const {
    const TField* f = Query->Active() ? Query->FindField(ValueField) : nullptr;
    return f ? f->AsString() : QString();
}

// On any result other than OK, `value` is left as the caller had it. The value is read while the
// form still exists, because its destructor closes the query.
bool TSelectEditForm::Pick(const QString& field, const QString& caption, const QString& table,
                           QString& value) {
    TSelectEditForm form;
    form.SetupSelectEditTable(field, caption, table);
    form.Query->XBQueryOpen();
    ForceFocus(&form);
    if (form.showModal() != ui::mrOk) return false;
    value = form.SelectedValue();
    return true;
}

void TSelectEditForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // Qt sends a show event each time the window is shown again, but the set-up must run once. The
    // flag is set before the work, so a set-up that fails is not repeated at the next show.
    if (shown) return;
    shown = true;
    ui::CentreFrameOver(this, nullptr);
    ui::guarded([this] {
        // The user and date are taken at the first show, and both lists are filled before the
        // query's defaults are set up and the query is opened.
        EditInsertDefaults = {FixedInsertData(QStringLiteral("CREATE_NAME"), UserName),
                              FixedInsertData(QStringLiteral("CREATE_DATE"), Today)};
        EditEditDefaults = {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
        XBSetupQueryDefaults(Query, false);
        TRightsData rights;
        // This window grants all three rights itself; no caller's rights are consulted.
        rights.AddRight = rights.EditRight = rights.DeleteRight = true;
        XBSetupDataSourceRights(DS, rights);
        DS->XBDataSourceColorControls();
        XBDBEdit1->SetImeName(ImeName);
        Query->XBQueryOpen();
        if (Query->FieldCount() > 0) Query->Fields(0)->SetDisplayWidth(60);
        // Called directly so that caption, focus and read-only state are right at the start, even
        // if opening the query raised no state change.
        stateChanged();
    });
}

// True for a changed row as well as a new one; saving, closing, choosing and the focus all depend
// on this test.
bool TSelectEditForm::editing() const {
    const TDataSetState s = Query->State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

// While browsing, Label1 carries the hint for the search box; while editing, it names the value
// being typed.
void TSelectEditForm::stateChanged() {
    if (editing()) {
        Label1->setText(ValueCaption);
        XBDBEdit1->setFocus(Qt::OtherFocusReason);
    } else {
        Label1->setText(kSearchCaption);
        XBEdit1->setFocus(Qt::OtherFocusReason);
    }
    // OK follows the add button, so the data source must have updated that button before this line
    // for the two to agree.
    button_Ok->setEnabled(button_add->isEnabled());
    XBDBEdit1->SetReadOnly(!editing());
}

void TSelectEditForm::addClick() {
    Query->XBQueryAppend();
}

void TSelectEditForm::editClick() {
    // Without a row there is nothing to edit; deleteClick has the same guard.
    if (!Query->IsEmpty()) Query->XBQueryEdit();
}

void TSelectEditForm::deleteClick() {
    if (!Query->IsEmpty()) Query->XBQueryDelete();
}

void TSelectEditForm::saveClick() {
    if (editing()) {
        // The text is copied into the field explicitly, because F8 can save while the value box
        // still has the focus. Outside an edit the handler only moves the focus to the grid.
        Query->FieldByName(ValueField)->SetAsString(XBDBEdit1->text());
        Query->XBQuerySave();
    }
    DBGrid->setFocus(Qt::OtherFocusReason);
}

void TSelectEditForm::cancelClick() {
    Query->XBQueryCancel();
    DBGrid->setFocus(Qt::OtherFocusReason);
}

void TSelectEditForm::okClick() {
    // An unsaved row cannot be chosen: the user has to save or cancel first, and the window stays
    // open.
    if (editing()) return;
    if (!Query->Active() || Query->IsEmpty()) {
        ShowInfoMessage(QStringLiteral("必须选择一个记录"));
        return;
    }
    setModalResult(ui::mrOk);
}

void TSelectEditForm::allClick() {
    Query->XBQueryClose();
    // A search replaces the query's SQL and that SQL stays in force, so the full select has to be
    // put back here.
    Query->SetSQL(SelectAllSql);
    Query->XBQueryOpen();
}

// Finds the rows whose value contains the trimmed search text: " ab " looks for "ab" anywhere in
// the column. The text is bound as a parameter, while the table and column names go through
// FormatSql.
void TSelectEditForm::search() {
    Query->XBQueryClose();
    Query->SetSQL(
        FormatSql(QStringLiteral("SELECT * FROM %1 WHERE %2 LIKE :VALUE"), {ValueTable, ValueField}) +
        QLatin1String(LikeEscapeClause) + QStringLiteral(" ORDER BY ") + ValueField);
    Query->ParamByName(QStringLiteral("VALUE"))->SetAsString(LikeContains(XBEdit1->text().trimmed()));
    Query->XBQueryOpen();
    // The focus goes back to the search box, so another search can be typed at once.
    XBEdit1->setFocus(Qt::OtherFocusReason);
}

void TSelectEditForm::closeEvent(QCloseEvent* e) {
    // The close button also ends up here through close(), so neither it nor the title bar can drop
    // a row that is still being edited.
    if (editing()) {
        ShowInfoMessage(QStringLiteral("必须保存或取消新增、修改的数据"));
        e->ignore();
        return;
    }
    ui::TForm::closeEvent(e);
}
