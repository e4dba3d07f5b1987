/*
 * Shows the rows of a query in a grid and ends with mrOk or mrCancel. The query feeds the data
 * source and the source feeds the grid, so the grid's current row is the query's current row,
 * which is what the caller reads. Buttons, shortcuts and a double click end the window through the
 * same two click handlers. Column widths are fitted at each show, when the query's fields are
 * known.
 */
#include "controls/SelectForm.h"

#include "controls/XBNDBGrid.h"
#include "core/Numbers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
constexpr int kTotalChars = 102;

QFrame* panel(QWidget* parent, const char* name, QFrame::Shape shape) {
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    p->setFrameShape(shape);
    return p;
}
} // namespace

TSelectForm::TSelectForm(QWidget* owner) : ui::TForm(owner) {
    setObjectName(QStringLiteral("SelectForm"));
    setWindowTitle(QStringLiteral("数据选择窗口"));
    resize(660, 384);
    setFont(TDBGridEh::DefaultFont());

    Query_Select = new TQuery(this);
    Query_Select->setObjectName(QStringLiteral("Query_Select"));
    Source_Select = new TDataSource(this);
    Source_Select->setObjectName(QStringLiteral("Source_Select"));
    Source_Select->SetDataSet(Query_Select);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Panel_Select = panel(this, "Panel_Select", QFrame::Panel);
    Panel_Select->setFrameShadow(QFrame::Raised);
    outer->addWidget(Panel_Select);
    auto* inner = new QVBoxLayout(Panel_Select);
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(0);

    Panel2 = panel(Panel_Select, "Panel2", QFrame::NoFrame);
    inner->addWidget(Panel2, 1);
    auto* gridLayout = new QVBoxLayout(Panel2);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    DBGrid = new TXBNDBGrid(Panel2);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->SetDataSource(Source_Select);
    DBGrid->SetFooterColor(QColor(255, 255, 0));
    DBGrid->KeepHundredRows = true;
    gridLayout->addWidget(DBGrid);

    Panel1 = panel(Panel_Select, "Panel1", QFrame::NoFrame);
    Panel1->setFixedHeight(46);
    inner->addWidget(Panel1);
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(10, 8, 20, 8);
    buttons->addStretch();
    Button_OK = new QPushButton(QStringLiteral("确认[F3]"), Panel1);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_Cancel = new QPushButton(QStringLiteral("关闭[F12]"), Panel1);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    for (QPushButton* b : {Button_OK, Button_Cancel}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedSize(100, 30);
        // A mouse click on a button does not take the focus from the grid; Tab still reaches it.
        b->setFocusPolicy(Qt::TabFocus);
        buttons->addWidget(b);
    }
    Button_OK->setDefault(true);
    connect(Button_OK, &QPushButton::clicked, this, [this] { setModalResult(ui::mrOk); });
    connect(Button_Cancel, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });

    // The window sees these keys before its controls.
    auto key = [this](QKeySequence k, QPushButton* b) {
        auto* s = new QShortcut(k, this);
        s->setContext(Qt::WindowShortcut);
        // Going through click() keeps a key and its button alike: a disabled button ignores its
        // shortcut too.
        connect(s, &QShortcut::activated, b, &QPushButton::click);
    };
    key(Qt::Key_F3, Button_OK);
    key(Qt::Key_Return, Button_OK);
    key(Qt::Key_Enter, Button_OK);
    key(Qt::Key_F12, Button_Cancel);
    key(Qt::Key_Escape, Button_Cancel);

    DBGrid->OnDblClick = [this](TDBGridEh*) {
        // A double click on an empty grid has no row to take, so it leaves the window open.
        if (Query_Select->Active() && !Query_Select->IsEmpty()) Button_OK->click();
    };
}

TSelectForm::~TSelectForm() {
    // Closed here, while the data source and the grid still exist; as children of the window they
    // are deleted after this body.
    Query_Select->Close();
}

void TSelectForm::FitColumnWidths(TQuery& q) {
    const int n = q.FieldCount();
    if (n == 0) return;
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += q.Fields(i)->DisplayWidth();
    if (sum < kTotalChars) {
        // Each field gets the same share of the spare room, less one character. Widths 10, 20 and
        // 30 sum to 60, so k = 42 / 3 - 1 = 13 and they become 23, 33 and 43, 99 in all.
        const int k = int(Round(double(kTotalChars - sum) / n - 1));
        for (int i = 0; i < n; ++i)
            q.Fields(i)->SetDisplayWidth(q.Fields(i)->DisplayWidth() + k);
        return;
    }
    // Wide fields give up more than narrow ones, in steps of k. Widths 100, 30 and 12 sum to 142,
    // so k is 12.33 rounded to 12: 100 is above 8 * 12 and drops by 36 to 64, while 30 and 12 are
    // not above 3 * 12 and stay. The total of 106 shows that 102 is a target, not a limit.
    const int k = int(Round(double(sum - kTotalChars) / n - 1));
    for (int i = 0; i < n; ++i) {
        TField* f = q.Fields(i);
        const int w = f->DisplayWidth();
        if (w > 10 * k)
            f->SetDisplayWidth(w - 4 * k);
        else if (w > 8 * k)
            f->SetDisplayWidth(w - 3 * k);
        else if (w > 6 * k)
            f->SetDisplayWidth(w - 2 * k);
        else if (w > 3 * k)
            f->SetDisplayWidth(w - k);
    }
}

void TSelectForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // Centred at the first show alone, so a window the operator has moved is not centred again
    // when shown later.
    if (!placed) {
        placed = true;
        ui::CentreFrameOver(this, nullptr);
    }
    FitColumnWidths(*Query_Select);
    DBGrid->setFocus();
}
