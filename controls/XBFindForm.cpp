/*
 * Lets the user build a search from several conditions, joined by and/or, and hands it out as
 * condition texts plus parameter values. The add button turns the current inputs into one list
 * line and one stored condition; the clear button removes both again. The list box and the
 * conditions vector must keep the same length and order, because a row number indexes both. Each
 * added condition after the first carries its joiner at the front of its text, and confirming
 * strips the joiner from whichever condition is first by then.
 */
#include "controls/XBFindForm.h"

#include "controls/XBComboBox.h"
#include "controls/XBComboEdit.h"
#include "controls/XBEdit.h"
#include "core/Messages.h"
#include "platform/ui/Guard.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

struct TXBFindForm::Private {
    QGroupBox* logic = nullptr;
    QRadioButton* andButton = nullptr;
    QRadioButton* orButton = nullptr;
    QPushButton* down = nullptr;
    QPushButton* clear = nullptr;
    QListWidget* listBox = nullptr;
    // One per line of listBox, same index; each with placeholders from :FIND1.
    std::vector<TFindCondition> conditions;
};

namespace {
// These words begin the shown lines and are recognised again in ClearButtonClick, so both places
// must use the same constants.
const QString andWord = QStringLiteral("并且");
const QString orWord = QStringLiteral("或着");
} // namespace

TXBFindForm::TXBFindForm(QWidget* owner)
    : TFindFormBase(TFindDialogKind::Multi, owner), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("XBFindForm"));
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(13);
    setFont(f);
    setFixedSize(427, 273);

    QWidget* p = InputPanel();
    d->logic = new QGroupBox(QStringLiteral("查找逻辑"), p);
    d->logic->setObjectName(QStringLiteral("GroupBox1"));
    d->logic->setGeometry(354, 1, 68, 58);
    // Neither radio button is checked here; DownButtonClick asks for a choice once a second
    // condition is added.
    d->andButton = new QRadioButton(QStringLiteral("并且"), d->logic);
    d->andButton->setObjectName(QStringLiteral("AndButton"));
    d->andButton->setGeometry(8, 16, 56, 18);
    d->orButton = new QRadioButton(QStringLiteral("或者"), d->logic);
    d->orButton->setObjectName(QStringLiteral("OrButton"));
    d->orButton->setGeometry(8, 35, 56, 18);

    d->down = new QPushButton(QStringLiteral("增加"), p);
    d->down->setObjectName(QStringLiteral("DownButton"));
    d->clear = new QPushButton(QStringLiteral("清除"), p);
    d->clear->setObjectName(QStringLiteral("ClearButton"));
    // Steps of 84 put the five buttons at 6, 90, 174, 258 and 342; the last ends at 420, inside
    // the form's width of 427.
    int x = 6;
    for (QPushButton* b : {d->down, d->clear, SureButton(), AllDataButton(), CloseButton()}) {
        b->setGeometry(x, 65, 78, 24);
        // An auto-default button in a dialog would take the Enter key pressed in an input field.
        b->setAutoDefault(false);
        x += 84;
    }
    d->clear->setEnabled(false);
    SureButton()->setEnabled(false);

    d->listBox = new QListWidget(this);
    d->listBox->setObjectName(QStringLiteral("ListBox1"));
    d->listBox->setGeometry(0, 95, 427, 178);

    // Listed in the order Tab should visit them; the loop below links each widget to the one
    // before it. The year and month edits are looked up by object name.
    QWidget* order[] = {FieldList(),
                        RelationList(),
                        TextEdit(),
                        DateEdit(),
                        ValueList(),
                        p->findChild<QWidget*>(QStringLiteral("YearEdit")),
                        p->findChild<QWidget*>(QStringLiteral("MonthEdit")),
                        d->andButton,
                        d->orButton,
                        d->down,
                        d->clear,
                        SureButton(),
                        AllDataButton(),
                        CloseButton(),
                        d->listBox};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // DownButtonClick can throw, and an exception must not escape from a slot into Qt's event
    // loop.
    connect(d->down, &QPushButton::clicked, this, [this] { ui::guarded([this] { DownButtonClick(); }); });
    connect(d->clear, &QPushButton::clicked, this, [this] { ui::guarded([this] { ClearButtonClick(); }); });
    connect(d->listBox, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(d->listBox, &QListWidget::itemClicked, this, [this] { updateButtons(); });
    FinishSetUp();
}

TXBFindForm::~TXBFindForm() = default;

QStringList TXBFindForm::FindConditions() const {
    QStringList lines;
    int offset = 0;
    for (const TFindCondition& c : d->conditions) {
        // Every condition numbers its placeholders from :FIND1, so each is shifted by the
        // parameters before it: after a first condition with two parameters, the second one's
        // :FIND1 becomes :FIND3.
        lines << ShiftPlaceholders(c.Text, offset);
        offset += int(c.Params.size());
    }
    return lines;
}

// Joined in the same order as FindConditions, so that value n belongs to placeholder :FINDn.
QVariantList TXBFindForm::FindParams() const {
    QVariantList values;
    for (const TFindCondition& c : d->conditions)
        values += c.Params;
    return values;
}

QString TXBFindForm::FindDisplayText() const {
    QString text;
    for (int i = 0; i < d->listBox->count(); ++i)
        text += d->listBox->item(i)->text();
    return text;
}

void TXBFindForm::ClearConditions() {
    d->listBox->clear();
    d->conditions.clear();
    updateButtons();
}

void TXBFindForm::updateButtons() {
    d->clear->setEnabled(!d->listBox->selectedItems().isEmpty());
    SureButton()->setEnabled(d->listBox->count() > 0);
}

void TXBFindForm::DownButtonClick() {
    bool relationEnabled = true;
    // Built before anything is stored, so an exception here leaves the list and the conditions
    // unchanged.
    TFindLine line = BuildChosenCondition(relationEnabled);
    const QString fieldText = FieldList()->currentText();
    const QString relationText = RelationList()->currentText();
    QString conjunction, joiner;
    // The first condition gets neither conjunction nor joiner, and needs no and/or choice.
    if (d->listBox->count() > 0) {
        if (d->andButton->isChecked()) {
            conjunction = andWord;
            joiner = QStringLiteral(" and ");
        } else if (d->orButton->isChecked()) {
            conjunction = orWord;
            joiner = QStringLiteral(" or ");
        } else {
            ShowInfoMessage(QStringLiteral("必须有一个查找逻辑"));
            d->andButton->setFocus(Qt::OtherFocusReason);
            // Aborts before either container is touched, so they stay in step.
            throw EAbort();
        }
    }
    TFindCondition& c = line.condition;
    // The shown line needs DisplayText, so it is made before that text is cleared below.
    d->listBox->addItem(
        FindDisplayLine(conjunction, fieldText, relationText, relationEnabled, c.DisplayText));
    // With "and" chosen, a text X = :FIND1 is stored as " and X = :FIND1".
    c.Text = joiner + c.Text;
    c.DisplayText.clear();
    d->conditions.push_back(c);
    updateButtons();
}

void TXBFindForm::ClearButtonClick() {
    const QList<QListWidgetItem*> selected = d->listBox->selectedItems();
    if (selected.isEmpty()) return;
    const int row = d->listBox->row(selected.first());
    // takeItem hands the item over to the caller, so it has to be deleted here; the condition at
    // the same index goes next.
    delete d->listBox->takeItem(row);
    d->conditions.erase(d->conditions.begin() + row);
    d->clear->setEnabled(false);
    if (d->listBox->count() > 0) {
        // The new first line loses its conjunction, so that it reads like a first line.
        QListWidgetItem* first = d->listBox->item(0);
        // Only the shown text changes here. The stored condition keeps its joiner until
        // SureButtonClick removes it. If the first line was not the one removed, it has no
        // conjunction and stays as it is.
        const QString t = first->text();
        const QString rest = t.trimmed();
        for (const QString& word : {andWord, orWord})
            if (rest.startsWith(word)) first->setText(QLatin1Char(' ') + rest.mid(word.size()).trimmed());
    }
    // Removing a row can move the selection to a neighbour; without this, a second click would
    // delete that line too.
    d->listBox->clearSelection();
    updateButtons();
}

void TXBFindForm::SureButtonClick() {
    FindAllData = false;
    if (d->conditions.empty()) {
        ShowInfoMessage(QStringLiteral("没有查找表达式"));
        FieldList()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The condition now first may have been added as a later one and still start with " and " or "
    // or ", which cannot open the expression. Confirming twice does no harm, as the joiner is gone
    // after the first time.
    QString& first = d->conditions.front().Text;
    for (const QString& word : {QStringLiteral(" and "), QStringLiteral(" or ")})
        if (first.startsWith(word)) first = first.mid(word.size());
    setModalResult(ui::mrOk);
}

void TXBFindForm::AllDataButtonClick() {
    // Emptied before the base handler runs, so that no condition is left when all data is asked
    // for.
    ClearConditions();
    TFindFormBase::AllDataButtonClick();
}
