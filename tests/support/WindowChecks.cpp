/*
 * Checks windows for layout, wiring and drawing mistakes and finds the window classes in a source
 * tree. The checks return one sentence per problem, so an empty list means the window passed.
 * Placement and button checks share the helpers that sort controls from their inner parts; colour
 * checks grab a widget's picture and take its most frequent colour, which is then compared with
 * the expected one. Widgets are judged relative to the window passed in, so visibility counts as
 * it would be with that window shown.
 */
#include "tests/support/WindowChecks.h"

#include "platform/grid/DBGridEh.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <optional>

QString widgetName(const QWidget* w) {
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

QStringList windowClassesIn(const QString& sourceDir) {
    // Captures the class's last name and its whole base list: "class ui::A final : public TForm {"
    // gives "A" and "public TForm ". A forward declaration has no base list and does not match.
    static const QRegularExpression declaration(
        QStringLiteral(R"(\b(?:class|struct)\s+(?:\w+\s*::\s*)*(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{)"));
    static const QRegularExpression access(
        QStringLiteral(R"(^\s*(?:(?:public|protected|private|virtual)\s+)*)"));
    // A constructor handing a window flag to its QWidget base.
    static const QRegularExpression windowWidget(
        QStringLiteral(R"((\w+)\s*\([^()]*\)\s*:\s*QWidget\s*\(\s*[^,()]*,\s*Qt::(?:Dialog|Window|Tool)\b)"));
    static const QSet<QString> skipped = {QStringLiteral("tests"), QStringLiteral("bench"),
                                          QStringLiteral("docs"), QStringLiteral("scripts")};
    const QString windowFlag = QStringLiteral("<window>");
    // Maps a class name, without its namespace, to the bases found for it in all files;
    // declarations with the same name are merged.
    QHash<QString, QSet<QString>> bases;
    const QDir root(sourceDir);
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (skipped.contains(folder) || folder.startsWith(QLatin1String("build"))) continue;
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = declaration.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch d = m.next();
                for (QString base : d.captured(2).split(QLatin1Char(','))) {
                    base.remove(access);
                    // Drops template arguments and blanks: "public virtual Base<int>" has lost its
                    // access words above and ends as "Base".
                    base.remove(QRegularExpression(QStringLiteral(R"(<.*|\s)")));
                    bases[d.captured(1)].insert(base);
                }
            }
            for (auto m = windowWidget.globalMatch(text); m.hasNext();)
                bases[m.next().captured(1)].insert(windowFlag);
        }
    }
    // The platform's form class (named inside its namespace or outside) and Qt's window classes.
    const QSet<QString> roots = {QStringLiteral("ui::TForm"), QStringLiteral("TForm"),
                                 QStringLiteral("QDialog"), QStringLiteral("QMainWindow"), windowFlag};
    QSet<QString> windows = roots;
    // Repeats until a pass adds nothing, because the hash gives classes in no useful order. With A
    // derived from B and B from QDialog, a pass that meets A first adds only B, and the next pass
    // adds A. It ends because the set only grows and the names are finite.
    for (bool grown = true; grown;) {
        grown = false;
        for (auto c = bases.cbegin(); c != bases.cend(); ++c)
            if (!windows.contains(c.key()) && c.value().intersects(windows)) {
                windows.insert(c.key());
                grown = true;
            }
    }
    QStringList out;
    // The starting points are not classes of the source tree to be reported, and the marker for
    // window flags is no class at all.
    for (const QString& c : windows)
        if (!roots.contains(c)) out << c;
    // Sorted because the set's order is not stable between runs.
    out.sort();
    return out;
}

namespace {

bool isControl(const QWidget* w) {
    // Labels are decided here and do not reach the list below. Item views are in neither, so
    // callers that care about grids and lists test for them separately.
    if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty(); // a bare picture is a backdrop
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// A widget that makes up a bigger control: a combo box's edit, a grid's header button, a tab
// bar's scroll button, an edit box's own button.
bool isInnerPart(const QWidget* w, const QWidget* window) {
    // Stops before the window, so a control placed straight in it is never an inner part.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (isControl(p) || qobject_cast<const QAbstractItemView*>(p) ||
            qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QLabel*>(p))
            return true;
    return false;
}

// The part of `w` shown in the window, in the window's coordinates: cut by every widget between.
// The scrolled widget of a scroll area counts as wholly shown.
QRect shownPart(const QWidget* w, const QWidget* window) {
    // Starts in the widget's own coordinates; each step moves the rectangle into the parent's
    // coordinates and cuts it to the parent's area. A widget 20 wide at x = 90 in a parent 100
    // wide keeps 10. `w` must lie inside `window`, since the walk ends only there or when nothing
    // is left.
    QRect r = w->rect();
    for (const QWidget* p = w; p != window && !r.isEmpty(); p = p->parentWidget()) {
        const QWidget* parent = p->parentWidget();
        r.translate(p->pos());
        // The scrolled widget's parent is the viewport and the area is one level further up. Only
        // the cut by the viewport is skipped; the widgets above the area still cut the rectangle.
        auto* area = qobject_cast<const QScrollArea*>(parent->parentWidget());
        if (!(area && area->widget() == p)) r = r.intersected(parent->rect());
    }
    return r;
}

// Inside a page that a later sibling of the same place and size covers (pages raised in turn).
bool onCoveredPage(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        const QWidget* parent = p->parentWidget();
        if (!parent) break;
        const QObjectList& siblings = parent->children();
        // Qt paints siblings in the order of the child list, so only those after `p` can lie on
        // top of it.
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(p)) + 1; i < siblings.size(); ++i) {
            auto* s = qobject_cast<const QWidget*>(siblings[i]);
            // The background must be filled, as otherwise the lower page would show through. Both
            // sides need children, which keeps two single controls at the same place from passing
            // as pages.
            if (s && !s->isWindow() && s->isVisibleTo(window) && s->geometry() == p->geometry() &&
                s->autoFillBackground() && p->children().size() > 0 && s->children().size() > 0)
                return true;
        }
    }
    return false;
}

// A widget with its visible part in window coordinates, so that widgets from different parents can
// be compared. The part is not empty.
struct Placed {
    QWidget* widget;
    QRect shown;
};

bool isAncestor(const QWidget* a, const QWidget* of) {
    // Starts at the parent, so a widget does not count as its own ancestor.
    for (const QWidget* p = of->parentWidget(); p; p = p->parentWidget())
        if (p == a) return true;
    return false;
}

QString rectText(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// Runs in two passes: the first reports controls that are cut off and gathers what is visible, the
// second compares each pair once. Grids and lists are gathered as well but not reported for being
// cut.
QStringList placementProblems(QWidget* window) {
    QStringList out;
    QList<Placed> placed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool control = isControl(w);
        if (!(control || qobject_cast<QAbstractItemView*>(w)) || !w->isVisibleTo(window) ||
            isInnerPart(w, window) || onCoveredPage(w, window))
            continue;
        const QRect shown = shownPart(w, window);
        if (control && shown.size() != w->size()) {
            // An edit or combo box that is entirely out of sight is accepted as put away on
            // purpose; one that is partly cut is still reported.
            const bool parked =
                shown.isEmpty() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w));
            if (!parked)
                out << QStringLiteral("%1 at %2 lies outside, shows %3x%4")
                           .arg(widgetName(w), rectText(QRect(w->mapTo(window, QPoint()), w->size())))
                           .arg(shown.width())
                           .arg(shown.height());
        }
        if (!shown.isEmpty()) placed << Placed{w, shown};
    }
    for (qsizetype i = 0; i < placed.size(); ++i)
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            // Edges laid two pixels over one another (a slot button and its box) do not hide anything.
            const QRect both = a.shown.intersected(b.shown);
            // An overlap counts only when it is more than two pixels in both directions: 3x3 is
            // reported, 2x50 is not. A widget lying on its own ancestor is normal.
            if (both.width() <= 2 || both.height() <= 2 || isAncestor(a.widget, b.widget) ||
                isAncestor(b.widget, a.widget))
                continue;
            // Two item views over one another are left out; at least one side must be a control.
            if (!isControl(a.widget) && !isControl(b.widget)) continue;
            out << QStringLiteral("%1 %2 and %3 %4 overlap")
                       .arg(widgetName(a.widget), rectText(a.shown), widgetName(b.widget), rectText(b.shown));
        }
    return out;
}

namespace {

// QObject::isSignalConnected through a member pointer named in a derived class.
struct SignalPeek : QObject {
    static bool connected(const QObject* o, const QMetaMethod& signal) {
        // The function is protected in QObject. Naming it through the derived class satisfies the
        // access check, while the pointer's type stays that of QObject, so it can be called on any
        // object.
        return (o->*(&SignalPeek::isSignalConnected))(signal);
    }
};

bool anyConnected(const QObject* o, std::initializer_list<QMetaMethod> signals_) {
    for (const QMetaMethod& s : signals_)
        if (SignalPeek::connected(o, s)) return true;
    return false;
}

// Looks for evidence that a click has an effect, from the button's own signals to its menu or
// action and then its group.
bool handled(const QAbstractButton* b) {
    if (b->isCheckable() && !qobject_cast<const QPushButton*>(b) && !qobject_cast<const QToolButton*>(b))
        return true; // a check box or radio button holds a state read by others
    if (anyConnected(b, {QMetaMethod::fromSignal(&QAbstractButton::clicked),
                         QMetaMethod::fromSignal(&QAbstractButton::pressed),
                         QMetaMethod::fromSignal(&QAbstractButton::released),
                         QMetaMethod::fromSignal(&QAbstractButton::toggled)}))
        return true;
    if (auto* p = qobject_cast<const QPushButton*>(b); p && p->menu()) return true;
    if (auto* t = qobject_cast<const QToolButton*>(b); t && (t->menu() || t->defaultAction())) return true;
    // For a button in a group the group's signals alone decide at this point; the checkable case
    // below is not reached.
    if (const QButtonGroup* g = b->group())
        return anyConnected(g, {QMetaMethod::fromSignal(&QButtonGroup::buttonClicked),
                                QMetaMethod::fromSignal(&QButtonGroup::idClicked),
                                QMetaMethod::fromSignal(&QButtonGroup::buttonToggled),
                                QMetaMethod::fromSignal(&QButtonGroup::idToggled)});
    return b->isCheckable(); // a toggle read by its window
}

} // namespace

QStringList deadButtons(QWidget* window) {
    QStringList out;
    // Hidden and disabled buttons are left out, since they cannot be clicked. Both states are
    // taken relative to the window, so it need not be on screen.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(window) && b->isEnabledTo(window) && !isInnerPart(b, window) && !handled(b))
            out << QStringLiteral("%1 \"%2\" does nothing when clicked").arg(widgetName(b), b->text());
    return out;
}

QStringList sizeProblems(QWidget* window, QSize size) {
    QStringList out;
    if (window->size() != size)
        out << QStringLiteral("%1 is %2x%3, not %4x%5")
                   .arg(widgetName(window))
                   .arg(window->width())
                   .arg(window->height())
                   .arg(size.width())
                   .arg(size.height());
    // A window has a fixed size when its minimum and maximum are both that size. This is tested
    // apart from the current size, so one window can give two sentences.
    if (window->minimumSize() != size || window->maximumSize() != size)
        out << QStringLiteral("%1 can be resized: %2x%3 to %4x%5")
                   .arg(widgetName(window))
                   .arg(window->minimumWidth())
                   .arg(window->minimumHeight())
                   .arg(window->maximumWidth())
                   .arg(window->maximumHeight());
    return out;
}

namespace {

// An empty name stands for the window itself.
QWidget* namedPart(QWidget* window, const QString& name) {
    if (name.isEmpty()) return window;
    // The search also reaches into dialogs that have this window as parent, where the same name
    // may occur again; those widgets belong to another window and are passed over.
    for (QWidget* w : window->findChildren<QWidget*>(name))
        if (w->window() == window) return w;
    return nullptr;
}

// Tells which children hide the background of the widget beneath them, so that drawnFill can leave
// their area out of the count.
bool opaque(const QWidget* w) {
    return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w);
}

// The most frequent colour of the image's pixels inside `area` where `covered` is false.
std::optional<QColor> mostFrequent(const QImage& image, const QRect& area, const QList<QRect>& covered = {}) {
    QHash<QRgb, int> counts;
    // Cut to the image, so no pixel outside it is read. An empty area counts nothing and gives no
    // colour.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QPoint p(x, y);
            if (std::any_of(covered.cbegin(), covered.cend(), [&](const QRect& c) { return c.contains(p); }))
                continue;
            // The mask removes the alpha byte, leaving red, green and blue as the key.
            ++counts[image.pixel(p) & 0xFFFFFF];
        }
    if (counts.isEmpty()) return std::nullopt;
    auto best = counts.cbegin();
    for (auto c = counts.cbegin(); c != counts.cend(); ++c)
        if (c.value() > best.value()) best = c;
    return QColor::fromRgb(best.key());
}

QImage grabbed(QWidget* w) {
    // On a display with a pixel ratio of 2 the grab of a 100x40 widget has 200x80 pixels. Scaling
    // it back lets widget coordinates address the image directly.
    return w->grab().toImage().scaled(w->size()).convertToFormat(QImage::Format_RGB32);
}

// A data row of the grid that is not selected, of the given parity, shown whole in the viewport.
QRect shownRow(const TDBGridEh& grid, bool even) {
    QTableView* v = grid.View();
    const int current = v->currentIndex().row();
    // Parity counts rows from one as a reader does: the even rows have the indexes 1, 3, 5 and the
    // odd ones 0, 2, 4.
    for (int row = even ? 1 : 0; row < v->model()->rowCount(); row += 2) {
        const QRect r(0, v->rowViewportPosition(row), v->viewport()->width(), v->rowHeight(row));
        // The current row is passed over because it may be drawn in the selection's colour. An
        // empty rectangle is returned when no row fits.
        if (row != current && v->viewport()->rect().contains(r)) return r;
    }
    return {};
}

std::optional<QColor> drawnGridColour(TDBGridEh& grid, TDrawnPart part) {
    QTableView* v = grid.View();
    // The first visible column with a width; only the footer needs it, to find a cell.
    TColumnEh* first = nullptr;
    for (int i = 0; i < grid.ColumnCount() && !first; ++i)
        if (grid.Columns(i)->Visible() && grid.Columns(i)->Width() > 0) first = grid.Columns(i);
    switch (part) {
    case TDrawnPart::GridRows:
    case TDrawnPart::EvenRows: {
        QRect r = shownRow(grid, part == TDrawnPart::EvenRows);
        // Without a whole odd row the empty space below the last row is read instead. With three
        // rows of 20 pixels from the top, it starts at 60; without rows it is the whole viewport.
        // Even rows have no such substitute, so they give no colour.
        if (r.isEmpty() && part == TDrawnPart::GridRows) {
            const int rows = v->model()->rowCount();
            const int top = rows ? v->rowViewportPosition(rows - 1) + v->rowHeight(rows - 1) : 0;
            r = QRect(0, top, v->viewport()->width(), v->viewport()->height() - top);
        }
        if (r.height() <= 0) return std::nullopt;
        // The inset keeps the lines at the row's edges out of the count.
        return mostFrequent(grabbed(v->viewport()), r.adjusted(1, 1, -2, -2));
    }
    case TDrawnPart::FixedCells: {
        QHeaderView* h = v->horizontalHeader();
        for (int visual = 0; visual < h->count(); ++visual) {
            // Sections may be shown in another order than the model's, so the screen position is
            // turned into the logical index first. The first visible section wide enough is read.
            const int logical = h->logicalIndex(visual);
            if (h->isSectionHidden(logical) || h->sectionSize(logical) <= 4) continue;
            const QRect r(h->sectionViewportPosition(logical), 0, h->sectionSize(logical), h->height());
            return mostFrequent(grabbed(h->viewport()), r.adjusted(2, 2, -3, -3));
        }
        return std::nullopt;
    }
    case TDrawnPart::Footer: {
        // A grid without a footer or without a visible column has nothing to read here.
        if (!first || !grid.FooterWidget()) return std::nullopt;
        return mostFrequent(grabbed(grid.FooterWidget()), grid.FooterCellRect(*first).adjusted(1, 1, -2, -1));
    }
    case TDrawnPart::Fill:
        break;
    }
    return std::nullopt;
}

std::optional<QColor> drawnFill(QWidget* w) {
    QWidget* drawn = w;
    // A scroll area's content is painted on its viewport, so that is the widget to grab.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) drawn = area->viewport();
    QList<QRect> covered;
    // Direct children are enough, as deeper ones lie within them. Their geometry is already in the
    // coordinates of the grabbed image.
    for (QWidget* c : drawn->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow() && c->isVisibleTo(drawn) && opaque(c)) covered << c->geometry();
    const QImage image = grabbed(drawn);
    if (auto c = mostFrequent(image, image.rect().adjusted(2, 2, -3, -3), covered)) return c;
    // Wholly covered: the widget drawn without its children.
    QImage alone(drawn->size(), QImage::Format_RGB32);
    // A new image has undefined pixels, so it is filled before the widget is drawn over it. The
    // flags passed to render() leave the children out.
    alone.fill(Qt::black);
    drawn->render(&alone, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return mostFrequent(alone, alone.rect().adjusted(2, 2, -3, -3));
}

QString colourText(const QColor& c) {
    // Writes blue first and red last: red 255, green 128, blue 0 gives "$000080FF".
    return QStringLiteral("$00%1%2%3")
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

const char* drawnPartName(TDrawnPart part) {
    switch (part) {
    case TDrawnPart::GridRows:
        return "rows";
    case TDrawnPart::EvenRows:
        return "even rows";
    case TDrawnPart::FixedCells:
        return "fixed cells";
    case TDrawnPart::Footer:
        return "footer";
    case TDrawnPart::Fill:
        return "colour";
    }
    return "";
}

QStringList drawnColourProblems(QWidget* window, const QString& name, TDrawnPart part,
                                const QColor& expected) {
    // Gives at most one sentence: a missing widget, the wrong kind of widget, an unreadable part
    // or a wrong colour, in that order.
    QWidget* w = namedPart(window, name);
    if (!w) return {QStringLiteral("no widget %1").arg(name)};
    std::optional<QColor> drawn;
    // Fill can be read from any widget, the other parts only from a grid.
    if (part == TDrawnPart::Fill)
        drawn = drawnFill(w);
    else if (auto* grid = qobject_cast<TDBGridEh*>(w))
        drawn = drawnGridColour(*grid, part);
    else
        return {QStringLiteral("%1 is no grid").arg(widgetName(w))};
    const QString what = QStringLiteral("%1 %2").arg(widgetName(w), QLatin1String(drawnPartName(part)));
    if (!drawn) return {QStringLiteral("%1: nothing drawn to read").arg(what)};
    // Each channel may differ by up to 10: 200 against 210 passes, 211 does not.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 10; };
    if (near(drawn->red(), expected.red()) && near(drawn->green(), expected.green()) &&
        near(drawn->blue(), expected.blue()))
        return {};
    return {QStringLiteral("%1 drawn %2, not %3").arg(what, colourText(*drawn), colourText(expected))};
}

QStringList fontProblems(QWidget* window, const QString& name, const QString& family, const QString& face,
                         int pixels, bool bold) {
    QWidget* w = namedPart(window, name);
    if (!w) return {QStringLiteral("no widget %1").arg(name)};
    // A panel's caption is drawn by its label.
    if (!w->isWindow() && !qobject_cast<QLabel*>(w))
        if (auto* caption = w->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) w = caption;
    const QFont f = w->font();
    // `f` holds what was asked for, `resolved` what the system really uses. The family is looked
    // up in the request and the face in the result, so a silent substitution by another font is
    // noticed.
    const QFontInfo resolved(f);
    QStringList out;
    const QString what = widgetName(w);
    if (!f.families().contains(family))
        out << QStringLiteral("%1 font asks for %2, not %3")
                   .arg(what, f.families().join(QLatin1Char(',')), family);
    // A prefix is enough, so the face "Noto Sans CJK" also accepts "Noto Sans CJK SC".
    if (!resolved.family().startsWith(face))
        out << QStringLiteral("%1 font %2 is drawn in %3, not %4").arg(what, family, resolved.family(), face);
    // Zero pixels means that the size is not checked.
    if (pixels && resolved.pixelSize() != pixels)
        out << QStringLiteral("%1 font is %2 pixels, not %3").arg(what).arg(resolved.pixelSize()).arg(pixels);
    // The sentence states what was found: when bold is expected, it reads "not bold".
    if (resolved.bold() != bold)
        out << QStringLiteral("%1 font is %2bold").arg(what, bold ? QStringLiteral("not ") : QString());
    return out;
}
