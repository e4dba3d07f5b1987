/*
 * Builds the input panel that both find windows share and turns what the operator enters into one
 * bound condition. Choosing a field looks up its set-up by find-type code, shows the fitting input
 * and remembers the type and field name; the value button later uses these to open the date window
 * or the pop-up handler. BuildChosenCondition gathers the boxes and the last pop-up result for
 * BuildFindLine. The lists are filled lazily: SetFindFields only raises refillLists, and the next
 * refill empties the boxes and leaves no field chosen. FinishSetUp binds F3 and F12 to the
 * buttons.
 */
#include "controls/FindFormBase.h"

#include "controls/DateForm.h"
#include "controls/DialogKeys.h"
#include "controls/SharedDialogs.h"
#include "controls/XBComboBox.h"
#include "controls/XBComboEdit.h"
#include "controls/XBEdit.h"
#include "core/Colors.h"
#include "core/Messages.h"
#include "core/SharedFunctions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

// The widgets belong to their Qt parents, so these plain pointers are not deleted here. Each stays
// null until the constructor has made its widget.
struct TFindFormBase::Controls {
    QWidget* panel = nullptr;
    QLabel* fieldLabel = nullptr;
    QLabel* relationLabel = nullptr;
    QLabel* valueLabel = nullptr; // Label3
    QLabel* yearLabel = nullptr;
    QLabel* monthLabel = nullptr;
    TXBComboBox* fields = nullptr;    // ComboBox1
    TXBComboBox* relations = nullptr; // ComboBox2
    TXBEdit* text = nullptr;          // TextEdit
    TXBComboEdit* value = nullptr;    // DateEdit
    TXBComboBox* list = nullptr;      // ComboBox3
    TXBEdit* year = nullptr;          // YearEdit
    TXBEdit* month = nullptr;         // MonthEdit
    QPushButton* sure = nullptr;
    QPushButton* allData = nullptr;
    QPushButton* close = nullptr;

    std::vector<QWidget*> inputs() const { return {fields, relations, list, year, month, text, value}; }
};

namespace {

const QString likeCaption = QStringLiteral("相似");
const QString equalsCaption = QStringLiteral("等于");

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}

template <class T> T* input(QWidget* parent, const char* name, const QRect& r) {
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(r);
    return w;
}

void setFontColor(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

void clearBoxes(std::initializer_list<QLineEdit*> boxes) {
    for (QLineEdit* e : boxes)
        e->clear();
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TFindFormBase::TFindFormBase(TFindDialogKind k, QWidget* owner)
    : ui::TForm(owner, Qt::Dialog), c(std::make_unique<Controls>()), kind(k) {
    setTitleButtons(ui::NoTitleButtons);
    findRelations = DefaultFindRelations();
    setWindowTitle(QStringLiteral("查找窗口"));

    auto* p = c->panel = new QWidget(this);
    p->setObjectName(QStringLiteral("Panel1"));
    p->setGeometry(0, 0, 427, 95);
    c->fieldLabel = label(p, "Label1", QStringLiteral("查找字段"), 6, 11);
    c->fields = input<TXBComboBox>(p, "ComboBox1", {60, 7, 150, 21});
    c->fields->setEditable(false);
    c->relationLabel = label(p, "Label2", QStringLiteral("查找关系"), 218, 11);
    c->relations = input<TXBComboBox>(p, "ComboBox2", {272, 7, 76, 21});
    c->relations->setEditable(false);

    // The text, value and list boxes share this rectangle and the year and month boxes lie inside
    // it, so only one kind of input may be visible at a time. A new window starts with the text
    // box.
    const QRect valueRect(60, 35, 288, 21);
    c->valueLabel = label(p, "Label3", QStringLiteral("查找值"), 6, 39);
    c->text = input<TXBEdit>(p, "TextEdit", valueRect);
    c->value = input<TXBComboEdit>(p, "DateEdit", valueRect);
    c->value->SetGlyphKind(gkEllipsis);
    c->list = input<TXBComboBox>(p, "ComboBox3", valueRect);
    c->yearLabel = label(p, "Label4", QStringLiteral("查找年份"), 6, 39);
    c->year = input<TXBEdit>(p, "YearEdit", {60, 35, 60, 21});
    c->year->SetEditType(etInteger);
    c->year->SetMaxLength(4);
    c->monthLabel = label(p, "Label5", QStringLiteral("查找月份"), 130, 39);
    c->month = input<TXBEdit>(p, "MonthEdit", {184, 35, 40, 21});
    c->month->SetEditType(etInteger);
    c->month->SetMaxLength(2);
    for (QWidget* w : {(QWidget*)c->value, (QWidget*)c->list, (QWidget*)c->yearLabel, (QWidget*)c->year,
                       (QWidget*)c->monthLabel, (QWidget*)c->month})
        w->hide();

    c->sure = new QPushButton(QStringLiteral("确认[F3]"), p);
    c->sure->setObjectName(QStringLiteral("SureButton"));
    c->allData = new QPushButton(QStringLiteral("全部数据"), p);
    c->allData->setObjectName(QStringLiteral("AllDataButton"));
    c->close = new QPushButton(QStringLiteral("关闭[F12]"), p);
    c->close->setObjectName(QStringLiteral("CloseButton"));
    // Enter presses an auto-default button in a dialog, while here it moves between the inputs.
    for (QPushButton* b : {c->sure, c->allData, c->close})
        b->setAutoDefault(false);

    // QComboBox emits activated only when the operator chooses, not on setCurrentIndex; code that
    // sets the index must call FindFieldChanged itself, as ApplyIndexes does.
    connect(c->fields, &QComboBox::activated, this, [this] { ui::guarded([this] { FindFieldChanged(); }); });
    connect(c->text, &QLineEdit::textChanged, this, [this] { TextEditChange(); });
    c->value->OnButtonClick = [this](QObject*) { ui::guarded([this] { FindValueButtonClick(); }); };
    connect(c->sure, &QPushButton::clicked, this, [this] { ui::guarded([this] { SureButtonClick(); }); });
    connect(c->allData, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { AllDataButtonClick(); }); });
    connect(c->close, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    for (QWidget* w : c->inputs())
        w->installEventFilter(this);
}

// Defined here because unique_ptr can delete Controls only where the struct is complete.
TFindFormBase::~TFindFormBase() = default;

QWidget* TFindFormBase::InputPanel() const {
    return c->panel;
}
TXBComboBox* TFindFormBase::FieldList() const {
    return c->fields;
}
TXBComboBox* TFindFormBase::RelationList() const {
    return c->relations;
}
TXBEdit* TFindFormBase::TextEdit() const {
    return c->text;
}
TXBComboEdit* TFindFormBase::DateEdit() const {
    return c->value;
}
TXBComboBox* TFindFormBase::ValueList() const {
    return c->list;
}
QPushButton* TFindFormBase::SureButton() const {
    return c->sure;
}
QPushButton* TFindFormBase::AllDataButton() const {
    return c->allData;
}
QPushButton* TFindFormBase::CloseButton() const {
    return c->close;
}

void TFindFormBase::FinishSetUp() {
    TDialogKeys* keys = TDialogKeys::of(this);
    keys->bindKey(Qt::Key_F3, c->sure);
    keys->bindKey(Qt::Key_F12, c->close);
}

// Pointers returned by ChosenField point into findFields and must not be used after this call.
void TFindFormBase::SetFindFields(const TFieldsDataArray& fields) {
    findFields = fields;
    refillLists = true;
}

void TFindFormBase::ClearInputs() {
    for (TXBComboBox* b : {c->fields, c->relations, c->list}) {
        b->clear();
        b->setEditText(QString());
    }
    clearBoxes({c->year, c->month, c->text, c->value});
}

// Does nothing while the flag is down, so a window shown again keeps the operator's lists and
// values.
void TFindFormBase::RefillListsIfNeeded() {
    if (!refillLists) return;
    c->fields->clear();
    c->relations->clear();
    clearBoxes({c->year, c->month, c->text, c->value});
    for (const TFieldsData& f : findFields) {
        // Entries without a caption or a type code are not offered, so a position in the list can
        // differ from the position in findFields: with entry 0 skipped, list index 0 is entry 1.
        // Hence ChosenField searches by text.
        if (f.DisplayName.isEmpty() || FindTypeCode(f).isEmpty()) continue;
        c->fields->addItem(FindTypeCode(f) == QLatin1String("Y") ? f.FindParam : f.DisplayName);
    }
    for (const auto& r : findRelations)
        c->relations->addItem(r.Caption);
    // Adding the first item to a non-editable combo box selects it; the operator has to start with
    // nothing chosen.
    c->fields->setCurrentIndex(-1);
    c->relations->setCurrentIndex(-1);
    refillLists = false;
}

void TFindFormBase::ApplyIndexes(int fieldIndex, int connectionIndex) {
    if (fieldIndex != -1) {
        // An index past the end leaves no field chosen, and then no inputs are set up.
        c->fields->setCurrentIndex(fieldIndex);
        // The positioned field gets its inputs, as if the operator had chosen it.
        if (c->fields->currentIndex() >= 0) FindFieldChanged();
        c->list->setEditText(QString());
        clearBoxes({c->month, c->year, c->text, c->value});
    }
    // The index counts the five relations, also when the field's set-up removed "相似".
    if (connectionIndex >= 0 && connectionIndex < int(findRelations.size()))
        c->relations->setCurrentIndex(c->relations->findText(findRelations[connectionIndex].Caption));
}

void TFindFormBase::ApplyFindColors(const QColor& onFocus, const QColor& notOnFocus, const QColor& color) {
    auto apply = [&](auto* w) {
        if (onFocus.isValid()) w->SetColorOnFocus(onFocus);
        if (notOnFocus.isValid()) w->SetKeptColor(notOnFocus);
        if (color.isValid()) w->SetColor(color);
    };
    for (TXBComboBox* b : {c->fields, c->relations, c->list})
        apply(b);
    for (TXBEdit* e : {c->year, c->month, c->text})
        apply(e);
    apply(c->value);
}

void TFindFormBase::ApplyImeName(const QString& name) {
    // No name given keeps the input method the operator has, so that Chinese can be typed.
    if (!name.isEmpty()) SetFormImeName(this, name);
}

void TFindFormBase::SetAllDataVisible(bool on) {
    c->allData->setVisible(on);
}

QString TFindFormBase::ChosenFieldText() const {
    return c->fields->currentText();
}

// Returns a pointer into findFields, or null when the list shows no offered field. The first match
// wins, so the offered captions have to be unique for the operator's choice to be found.
const TFieldsData* TFindFormBase::ChosenField() const {
    const QString chosen = c->fields->currentText();
    if (chosen.trimmed().isEmpty()) return nullptr;
    // Among the offered fields only: an entry that is not found may carry the same caption.
    for (const TFieldsData& f : findFields) {
        const QString code = FindTypeCode(f);
        if (code.isEmpty()) continue;
        if (f.DisplayName == chosen || (f.FindParam == chosen && code == QLatin1String("Y"))) return &f;
    }
    return nullptr;
}

void TFindFormBase::removeLikeRelation() {
    const int i = c->relations->findText(likeCaption);
    if (i < 0) return;
    // Qt would select a neighbour after the chosen item is removed, giving the operator a relation
    // nobody picked. Another chosen relation stays chosen, as Qt shifts its index.
    const bool wasLike = c->relations->currentIndex() == i;
    c->relations->removeItem(i);
    if (wasLike) c->relations->setCurrentIndex(-1);
}

// Works in two stages: it first undoes what the former field's set-up changed in the edit type,
// relation list, read-only state and colours, then applies the new field's set-up. A setting that
// a set-up can change therefore has to be reset in the first stage too.
void TFindFormBase::FindFieldChanged() {
    Controls& w = *c;
    w.list->setEditText(QString());
    clearBoxes({w.year, w.month, w.text, w.value});
    w.text->SetEditType(etString);
    w.relations->setEnabled(true);
    w.value->SetReadOnly(false);
    const QColor windowText = palette().color(QPalette::WindowText);
    setFontColor(w.value, QPalette::Text, windowText);
    setFontColor(w.valueLabel, QPalette::WindowText, windowText);
    // The former field may have removed "相似". It goes back to position 0, and the current relation
    // is found again by its caption; when none was chosen the empty text finds -1.
    if (w.relations->count() == 0 || w.relations->itemText(0) != likeCaption) {
        const QString current = w.relations->currentText();
        w.relations->insertItem(0, likeCaption);
        w.relations->setCurrentIndex(w.relations->findText(current));
    }

    const TFieldsData* field = ChosenField();
    // Leaving here keeps the visible inputs, currentFindType and currentFieldName of the former
    // field, though the boxes are already empty.
    if (!field || FindInputsKept(FindTypeCode(*field), kind)) return;
    const TFindInputSetup s = FindInputSetup(*field);
    if (!s.known) return;

    const bool text = s.input == TFindInputKind::Text, value = s.input == TFindInputKind::Value,
               list = s.input == TFindInputKind::List, yearMonth = s.input == TFindInputKind::YearMonth;
    w.text->setVisible(text);
    w.value->setVisible(value);
    w.list->setVisible(list);
    w.valueLabel->setVisible(!yearMonth);
    for (QWidget* y : {(QWidget*)w.yearLabel, (QWidget*)w.year, (QWidget*)w.monthLabel, (QWidget*)w.month})
        y->setVisible(yearMonth);
    if (s.floatText) w.text->SetEditType(etFloat);
    if (s.removeLike) removeLikeRelation();
    // A pop-up result picked for the former field must not enter this field's condition.
    if (value) popupId.clear(), popupParams.clear();
    currentFindType = s.findType;
    currentFieldName = field->FieldName;
    if (list) {
        w.list->clear();
        w.list->addItems(s.listItems);
        w.list->setEditText(QString());
        // For type "S" the handler receives the list box itself, already holding listItems, and a
        // local copy of the field name.
        if (s.findType == QLatin1String("S") && SelectSQL) {
            QString name = field->FieldName;
            SelectSQL(name, w.list);
        }
    }
    if (s.presetEquals) w.relations->setCurrentIndex(w.relations->findText(equalsCaption));
    w.relations->setEnabled(s.relationEnabled);
    w.value->SetReadOnly(s.valueReadOnly);
    if (s.valueFont != TFindFontColor::WindowText) {
        // A TColor holds its bytes in the order blue, green, red, so 0x00FF0000 is blue and
        // 0x000000FF is red.
        const QColor font = colorFromTColor(s.valueFont == TFindFontColor::Blue ? 0x00FF0000 : 0x000000FF);
        setFontColor(w.value, QPalette::Text, font);
        setFontColor(w.valueLabel, QPalette::WindowText, font);
    }
}

// Also reached by Enter in the value box. What happens depends on the type remembered by
// FindFieldChanged, not on the text in the field list.
void TFindFormBase::FindValueButtonClick() {
    switch (FindButtonAction(currentFindType, kind)) {
    case TFindButtonAction::DateWindow:
        pickDate();
        return;
    case TFindButtonAction::None:
        return;
    case TFindButtonAction::Popup:
        break;
    }
    if (currentFindType == QLatin1String("BF")) c->relations->setEnabled(true);
    if (!PopupWindow) return;
    // The handler starts from the box's present text. The id and params are emptied first, so that
    // an id found after the call can only come from this call; with no id the box keeps its text.
    popupValue = c->value->text();
    popupId.clear();
    popupParams.clear();
    QString name = currentFieldName;
    PopupWindow(popupValue, popupId, name, popupParams);
    if (!popupId.isEmpty()) c->value->setText(popupValue);
}

void TFindFormBase::pickDate() {
    TDateForm form(this);
    if (calendarColor.isValid()) {
        QPalette p = form.Calendar()->palette();
        p.setColor(QPalette::Base, calendarColor);
        form.Calendar()->setPalette(p);
    }
    form.button_ok()->setText(QStringLiteral("确认[F3]"));
    form.button_close()->setText(QStringLiteral("关闭[F12]"));
    form.setWindowTitle(QStringLiteral("日期选择窗口"));
    if (kind == TFindDialogKind::Simple) form.setFont(languageFont(language));
    // The date is taken over as the text of the form's title label; closing without OK leaves the
    // box as it was.
    if (form.showModal() == ui::mrOk) c->value->setText(form.TitleLabel()->text());
}

// Runs on each change of the text box, typed, pasted or set by code, and replaces the text only
// when the filter drops something.
void TFindFormBase::TextEditChange() {
    if (filtering) return;
    const QString text = c->text->text();
    const QString kept = FilterFindText(text, kind);
    if (kept == text) return;
    // setText emits textChanged before it returns; the flag makes that nested call leave at once.
    filtering = true;
    c->text->setText(kept);
    filtering = false;
}

void TFindFormBase::FocusBox(TFindBox box) {
    QWidget* w = nullptr;
    switch (box) {
    case TFindBox::Field:
        w = c->fields;
        break;
    case TFindBox::Relation:
        w = c->relations;
        break;
    case TFindBox::Text:
        w = c->text;
        break;
    case TFindBox::Value:
        w = c->value;
        break;
    case TFindBox::List:
        w = c->list;
        break;
    case TFindBox::Year:
        w = c->year;
        break;
    case TFindBox::Month:
        w = c->month;
        break;
    // This class has no conjunction box, so the pointer stays null and the focus does not move.
    case TFindBox::Conjunction:
        break;
    }
    if (w && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

TFindLine TFindFormBase::BuildChosenCondition(bool& relationEnabled) {
    // Always throws, so the code after a refusal can rely on what was checked, such as field not
    // being null. The focus is set after the message, when the operator returns to the window.
    auto refuse = [this](const QString& message, TFindBox box) {
        ShowInfoMessage(message);
        FocusBox(box);
        throw EAbort();
    };
    if (c->fields->currentText().trimmed().isEmpty())
        refuse(QStringLiteral("必须有一个查找字段"), TFindBox::Field);
    const QString op = FindRelationOperator(findRelations, c->relations->currentText());
    // Refuses both an empty choice and a caption for which findRelations gives no operator.
    if (c->relations->currentText().isEmpty() || op.isEmpty())
        refuse(QStringLiteral("必须有一个查找关系"), TFindBox::Relation);
    const TFieldsData* field = ChosenField();
    if (!field) refuse(QStringLiteral("必须有一个查找字段"), TFindBox::Field);

    // Every box is passed on, hidden ones too; BuildFindLine gets the field with them. Only the
    // text box is trimmed here.
    TFindInputs in;
    in.text = c->text->text().trimmed();
    in.value = c->value->text();
    in.list = c->list->currentText();
    in.year = c->year->text();
    in.month = c->month->text();
    in.popupId = popupId;
    in.popupValue = popupValue;
    in.popupParams = popupParams;
    TFindLine line;
    try {
        line = BuildFindLine(*field, op, in, kind);
    } catch (const EFindRefusal& r) {
        // Turns the refusal into a message and EAbort; other exceptions from BuildFindLine pass
        // through to the caller unchanged.
        refuse(r.message(), r.focus);
    }
    // When the line was built with a forced relation, the list is made to show "等于" and locked, so
    // that the window agrees with the condition.
    if (line.relationForced) {
        c->relations->setCurrentIndex(c->relations->findText(equalsCaption));
        c->relations->setEnabled(false);
    } else if (FindTypeCode(*field) == QLatin1String("BF")) {
        c->relations->setEnabled(true);
    }
    // Read after the adjustments above, so a forced relation reports false.
    relationEnabled = c->relations->isEnabled();
    return line;
}

// Closes with OK just as a condition does; FindAllData is what tells the two results apart.
void TFindFormBase::AllDataButtonClick() {
    FindAllData = true;
    setModalResult(ui::mrOk);
}

// The labels size themselves to their captions, also when the window's font comes after them (the
// multi-condition window's 13 pixels).
void TFindFormBase::changeEvent(QEvent* e) {
    ui::TForm::changeEvent(e);
    if (e->type() != QEvent::FontChange) return;
    // A label is still null if the font changes before the constructor has made it.
    for (QLabel* l : {c->fieldLabel, c->relationLabel, c->valueLabel, c->yearLabel, c->monthLabel})
        if (l) l->adjustSize();
}

void TFindFormBase::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    ui::CentreFrameOver(this, nullptr);
    // Serves a window shown without executeWindow; after executeWindow the flag is already down
    // and nothing is refilled.
    RefillListsIfNeeded();
    c->fields->setFocus(Qt::OtherFocusReason);
}

bool TFindFormBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return ui::TForm::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Keys with Shift, Ctrl or Alt go to the input untouched. The keypad modifier is ignored
    // because the keypad's Enter carries it.
    if (static_cast<QKeyEvent*>(event)->modifiers() & ~Qt::KeypadModifier) return false;
    // In the value box Enter acts as its button, and the arrows stay with the text cursor in both
    // kinds of window.
    if (watched == c->value) {
        if (!isEnter(key)) return false;
        ui::guarded([this] { FindValueButtonClick(); });
        return true;
    }
    // In a Simple window Left and Right move the focus from every other input, so they do not move
    // the cursor inside the text box. In the other kind they do this only from the value list.
    // Returning true keeps the key from the input.
    const bool arrows = kind == TFindDialogKind::Simple || watched == c->list;
    if (isEnter(key) || (arrows && key == Qt::Key_Right)) {
        focusNextPrevChild(true);
        return true;
    }
    if (arrows && key == Qt::Key_Left) {
        focusNextPrevChild(false);
        return true;
    }
    return false;
}
