/*
 * Compares the colours, fonts and panel positions of a window with fixed tables and returns each
 * difference found as a line of text, so an empty list means that the window looks as expected.
 * lookProblems picks the rows by the window's class name, hands them to the drawing checks and
 * notes each row in a set that lives as long as the program. uncheckedLooks then names the rows of
 * the given windows that are not in that set. It therefore has to run after those windows were
 * checked, and in the same process.
 */
#include "tests/frame/WindowLooks.h"

#include "controls/XBPanel.h"
#include "core/Colors.h"
#include "tests/support/WindowChecks.h"

#include <QImage>
#include <QSet>
#include <QWidget>

namespace {

// A colour the window draws: $00BBGGRR.
struct TColourLook {
    // This is compared with the class name Qt reports, letter for letter. A row with a name no
    // window has is not checked, and uncheckedLooks mentions it just when the caller passes that
    // same name.
    const char* window;
    const char* widget; // the object name; empty: the window
    // One widget can have several rows, one for each part drawn, so the part belongs to the row's
    // key.
    TDrawnPart part;
    // Red is in the lowest byte, the reverse of the usual RGB order. For example 0x00C07F00 is
    // blue C0, green 7F and red 00. colorFromTColor turns it round before the comparison.
    quint32 colour;
};
// A font the window's widget takes: the family it asks for, its pixel size (0: any), bold.
struct TFontLook {
    const char* window;
    const char* widget;
    // This is the family the widget asks for, kept as UTF-8 text. The face it is really drawn in
    // comes from faceOf, and both are checked.
    const char* family;
    int pixels;
    bool bold;
};

// Red FF and green FF with blue 00, in the byte order of the table.
constexpr quint32 kYellow = 0x0000FFFF;
using P = TDrawnPart;

const QList<TColourLook>& colourLooks() {
    // The list is built at the first call and then kept, so the references handed out stay valid.
    // The order of the rows does not matter, because the readers go through the whole list and
    // compare names.
    static const QList<TColourLook> looks = {
        {"TMainForm", "", P::Fill, 0x00C07F00},
        {"TSelectEditForm", "XBEdit1", P::Fill, 0x002FFFFF},
        {"TClientForm", "DBGrid1", P::Footer, kYellow},
        {"TEditClientServerForm", "XBPanel1", P::Fill, 0x00FFC246},
        {"TEditClientDemandForm", "XBPanel1", P::Fill, 0x00FFC246},
        // The lists of an order's visits and complaints.
        {"TSelectClientServerDemandForm", "DBGrid", P::GridRows, 0x00E0FC98},
        {"TSelectClientServerDemandForm", "DBGrid", P::EvenRows, 0x00E0FC98},
        {"TSelectClientServerDemandForm", "DBGrid", P::FixedCells, 0x00FFC246},
        {"TSelectClientServerDemandForm", "DBGrid", P::Footer, 0x0093FFFF},
        {"TSelectClientServerDemandForm", "Panel3", P::Fill, 0x00D2CD0B},
        {"TSelectClientServerDemandForm", "PanelShow", P::Fill, 0x00F1E16D},
        {"TSelectClientServerTruckForm", "DBGrid", P::GridRows, 0x00E0FC98},
        {"TSelectClientServerTruckForm", "DBGrid", P::EvenRows, 0x00E0FC98},
        {"TSelectClientServerTruckForm", "DBGrid", P::FixedCells, 0x00FFC246},
        {"TSelectClientServerTruckForm", "DBGrid", P::Footer, 0x0093FFFF},
        {"TSelectClientServerTruckForm", "Panel3", P::Fill, 0x00D2CD0B},
        {"TSelectClientServerTruckForm", "PanelShow", P::Fill, 0x00F1E16D},
        // The reminders of an order's client, one client's orders and visits.
        {"TSelectClientServerAwakeForm", "DBGrid", P::GridRows, 0x00F4F4FF},
        {"TSelectClientServerForm", "DBGrid", P::GridRows, 0x00E0FC98},
        {"TSelectClientDemandForm", "DBGrid", P::EvenRows, 0x00E0FC98},
        // One client's complaints and their drill-down.
        {"TSelectClientTruckForm", "DBGrid", P::GridRows, 0x00E0FC98},
        {"TSelectClientTruckForm", "DBGrid", P::EvenRows, 0x00FFD2FF},
        {"TSelectClientTruckForm", "DBGrid", P::FixedCells, 0x00FFC246},
        {"TSelectClientTruckForm", "DBGrid", P::Footer, 0x0093FFFF},
        {"TSelectClientTruckForm", "Panel3", P::Fill, 0x00D2CD0B},
        {"TSelectClientTruckForm", "PanelShow", P::Fill, 0x00F1E16D},
        {"TSelectShowClientTruckForm", "DBGrid", P::GridRows, 0x00E0FC98},
        {"TSelectShowClientTruckForm", "DBGrid", P::EvenRows, 0x00FFD2FF},
        {"TSelectShowClientTruckForm", "DBGrid", P::FixedCells, 0x00FFC246},
        {"TSelectShowClientTruckForm", "DBGrid", P::Footer, 0x0093FFFF},
        {"TSelectShowClientTruckForm", "Panel3", P::Fill, 0x00D2CD0B},
        {"TSelectShowClientTruckForm", "PanelShow", P::Fill, 0x00F1E16D},
        // The parts lines of an order and of a product.
        {"TSelectServerAdjunctForm", "DBGrid", P::Footer, kYellow},
        {"TSelectEndproductAdjunctForm", "DBGrid", P::Footer, kYellow},
        // The statistics over orders and parts.
        {"TSumClientServerForm", "DBGrid1", P::GridRows, 0x00FF97CB},
        {"TSumClientServerForm", "DBGrid1", P::FixedCells, 0x00FFC246},
        {"TSumClientServerForm", "DBGrid1", P::Footer, kYellow},
        {"TSumClientServerForm", "PanelLeft", P::Fill, 0x00E2FCF8},
        {"TSumClientServerForm", "XBTreeView", P::Fill, 0x00F7F797},
        {"TAdjunctServerQueryForm", "DBGrid1", P::GridRows, 0x00FF97CB},
        {"TAdjunctServerQueryForm", "DBGrid1", P::FixedCells, 0x00FFC246},
        {"TAdjunctServerQueryForm", "DBGrid1", P::Footer, kYellow},
        {"TAdjunctServerQueryForm", "PanelLeft", P::Fill, 0x00E2FCF8},
        {"TSumClientServerEmployeeForm", "DBGrid1", P::Footer, kYellow},
        // The template preview's ground around the page.
        {"TPreviewForm", "ScrollBox1", P::Fill, 0x00808040},
        // A drop-down list is drawn in its edit colour (the other one has the focus).
        {"TSetClientServerForm", "XBComboBox1", P::Fill, 0x00FDFDEE},
    };
    return looks;
}

const QList<TFontLook>& fontLooks() {
    // An empty widget name stands for the window itself, as in the colour table. A widget may have
    // a row in both tables, as PanelShow of TSelectClientTruckForm has.
    static const QList<TFontLook> looks = {
        {"TErrorMsgForm", "Memo1", "宋体", 13, false},
        {"TSelectForm", "", "宋体", 12, false},
        {"TXBFindForm", "", "宋体", 13, false},
        {"TXBFindSimpleForm", "", "宋体", 12, false},
        {"TDateForm", "", "宋体", 0, false},
        {"TSelectClientServerFieldForm", "", "宋体", 0, false},
        {"TSetClientServerFieldForm", "", "宋体", 0, false},
        {"TEditClientServerForm", "Label240", "楷体_GB2312", 16, false},
        {"TEditClientServerForm", "Label1", "宋体", 12, false},
        {"TEditClientDemandForm", "Label24", "楷体_GB2312", 16, false},
        {"TEditClientDemandForm", "Label1", "宋体", 12, false},
        {"TSelectClientTruckForm", "Label24", "楷体_GB2312", 16, false},
        {"TSelectClientTruckForm", "PanelShow", "隶书", 35, true},
        {"TSelectShowClientTruckForm", "Label24", "宋体", 12, false},
        {"TSelectShowClientTruckForm", "PanelShow", "隶书", 35, true},
        {"TEditClientPhoneForm", "Label1", "宋体", 12, false},
        {"TEditEmployeeForm", "XBDBEdit1", "宋体", 12, false},
        {"TREPmessform", "PageNumber", "楷体_GB2312", 16, false},
        {"TPreviewForm", "CloseBtn", "宋体", 0, true},
    };
    return looks;
}

// The installed face each named family is drawn in. No free clerical script face exists: the
// brush face stands for it.
QString faceOf(const QString& family) {
    // 宋体 has its own face, and every other family falls to the brush face, both 楷体_GB2312 and 隶书.
    // A family added to the font table gets that face too unless a branch is added here.
    if (family == QStringLiteral("宋体")) return QStringLiteral("AR PL UMing");
    return QStringLiteral("AR PL UKai");
}

// Colour values and fonts the windows' looks name that the table does not hold, and why; a
// reader checks the two lists together against the windows' looks with one search.
[[maybe_unused]] const QList<std::pair<const char*, const char*>> kLeftOut = {
    {"$00FFF7FF $00FDEFEE $00FAD9D6 $00FFECFF $00FFD2FF $00F4F4FF $00FFFAF0 (rows)",
     "row colours chosen by a record's status or date: the status's colour, not the window's"},
    {"$00FFF7FF $00FDEFEE $00F4F4FF $000000FF (status strips)",
     "the status strips of the record windows, coloured by the record's status"},
    {"$00FFF7FF $00FAD9D6 $00FFECFF (status table)", "seeded order status colours: data the operator edits"},
    {"$00E2FAF8 $00FFFFFF $00F1FAFE $00F8F7C7 $00FDFDEE $00B7FDBE",
     "browse, edit, focus and label colours of input controls by their state: the controls' own"},
    {"$00FFFF00", "the focus colour of the own edit boxes: the controls' own"},
    {"$00C08000 $00FFFFFF (tree)", "a code tree's selected node: the tree's own"},
    {"$00FF0000 $000000FF (find)", "value boxes of the find window coloured by the field's find type"},
    {"$00FF0000 (call layout)",
     "the product type caption of the call record layout, set by its dictionary row"},
    {"$0000FFFF $00FFFFFF (desktop)", "the desktop buttons' captions, coloured by the panel shown"},
    {"宋体 (font rule, base windows)", "the program-wide font: the application font every window takes"},
    {"宋体 (users window, templates)", "fonts of printed reports and of template cells: data, not a window"},
    {"yellow (pick dialog footer)",
     "the pick dialog opens with no columns here; its own test holds its footer colour"},
    {"宋体 (designer font list)", "the entry the designer's font list selects, not a font of the window"},
    {"宋体 (call editor strip, folder dialog, progress window)",
     "the program-wide 12-pixel face these take by default; no name the table can find them by"},
};

// A busy panel is shown over the whole of the panel it covers.
QStringList coverProblems(QWidget* window, const QString& widget) {
    // lookProblems calls this for each colour row of the window, so rows of other widgets return
    // here. A busy panel is checked for its place just in windows that have a colour row for it.
    if (widget != QLatin1String("PanelShow")) return {};
    auto* busy = window->findChild<QWidget*>(widget);
    // A widget's geometry is given in its parent's coordinates, so covering the parent means being
    // equal to the parent's rect. In a panel of 300 x 200 the busy panel has to be at 0,0 with 300
    // x 200.
    if (!busy || !busy->parentWidget() || busy->geometry() == busy->parentWidget()->rect()) return {};
    return {QStringLiteral("PanelShow (%1,%2 %3x%4) does not cover its %5x%6 panel")
                .arg(busy->x())
                .arg(busy->y())
                .arg(busy->width())
                .arg(busy->height())
                .arg(busy->parentWidget()->width())
                .arg(busy->parentWidget()->height())};
}

// The header band of a record window (XBPanel1) fills its strip and is drawn flat: its corners
// show the face colour, with no border line and no drop shadow.
QStringList headerBandProblems(QWidget* window) {
    // The search goes by type and name, so a widget called XBPanel1 that is not a TXBPanel is
    // passed over. This runs for every window given, with or without rows in the tables, and one
    // without such a band has no problems here.
    auto* face = window->findChild<TXBPanel*>(QStringLiteral("XBPanel1"));
    // A strip kept at no height (the call editor's) draws nothing.
    if (!face || !face->isVisibleTo(window) || !face->parentWidget() || face->parentWidget()->height() == 0)
        return {};
    QStringList out;
    // Position and size are both compared, so a band of the right size that is shifted by a pixel
    // is reported as well.
    if (face->geometry() != face->parentWidget()->rect())
        out << QStringLiteral("XBPanel1 (%1,%2 %3x%4) does not fill its %5x%6 strip")
                   .arg(face->x())
                   .arg(face->y())
                   .arg(face->width())
                   .arg(face->height())
                   .arg(face->parentWidget()->width())
                   .arg(face->parentWidget()->height());
    // The panel is drawn into an image and its pixels are read, because a border or a shadow shows
    // there and not in the panel's properties.
    const QImage drawn = face->grab().toImage();
    // These are the last column and row, not the sizes. For a band of 200 x 30 the points tested
    // are 0,0, then 199,0, then 0,29, then 199,29, and 198,28.
    const int w = drawn.width() - 1, h = drawn.height() - 1;
    // The fifth point lies one pixel inside the bottom right corner, so an edge line or shadow
    // drawn just within the border is found too. Each point that differs gives a line of its own.
    for (const QPoint& at : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h), QPoint(w - 1, h - 1)})
        if (drawn.pixelColor(at) != face->FaceColor())
            out << QStringLiteral("XBPanel1 draws %1 at (%2,%3), not its face %4")
                       .arg(drawn.pixelColor(at).name(), QString::number(at.x()), QString::number(at.y()),
                            face->FaceColor().name());
    return out;
}

QSet<QString>& checkedRows() {
    // The set is shared by all calls of lookProblems and is not emptied here, so it gathers the
    // rows over all windows checked in one run. Checking a window twice adds nothing, as equal
    // keys fall together.
    static QSet<QString> rows;
    return rows;
}

QString rowKey(const char* window, const char* widget, const char* what) {
    // The key is made in one place because the row is written by lookProblems and looked up by
    // uncheckedLooks, and both must get the same text. An empty widget name leaves two blanks in a
    // row, as in "TSelectForm  font".
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(window), QLatin1String(widget), QLatin1String(what));
}

} // namespace

QStringList lookProblems(QWidget* window) {
    // This is the window's own class, so a row for a base class does not apply to a window derived
    // from it.
    const QString cls = QString::fromLatin1(window->metaObject()->className());
    QStringList out = headerBandProblems(window);
    for (const TColourLook& l : colourLooks()) {
        if (cls != QLatin1String(l.window)) continue;
        // The check returns a list, and its lines are appended to the others. One wrong row does
        // not stop the rows after it.
        out << drawnColourProblems(window, QLatin1String(l.widget), l.part, colorFromTColor(l.colour));
        out << coverProblems(window, QLatin1String(l.widget));
        // The row is noted whether or not it showed a problem: the set tells what was looked at,
        // not what passed.
        checkedRows() << rowKey(l.window, l.widget, drawnPartName(l.part));
    }
    for (const TFontLook& l : fontLooks()) {
        if (cls != QLatin1String(l.window)) continue;
        // The family names are Chinese and need the UTF-8 reading, while the class and object
        // names are plain Latin letters.
        const QString family = QString::fromUtf8(l.family);
        out << fontProblems(window, QLatin1String(l.widget), family, faceOf(family), l.pixels, l.bold);
        // The word font takes the place of the part's name, so that the font row and the colour
        // row of the same widget have different keys.
        checkedRows() << rowKey(l.window, l.widget, "font");
    }
    return out;
}

// The caller names the windows it has shown, and rows of other windows are left out, so a run over
// a few windows does not report the rest of the tables. A row that is listed belongs to a named
// window but was not reached by lookProblems in this process.
QStringList uncheckedLooks(const QStringList& windows) {
    QStringList out;
    for (const TColourLook& l : colourLooks())
        if (windows.contains(QLatin1String(l.window)) &&
            !checkedRows().contains(rowKey(l.window, l.widget, drawnPartName(l.part))))
            out << rowKey(l.window, l.widget, drawnPartName(l.part));
    // The font rows are looked up with the same key lookProblems writes. If TSelectForm is named
    // but was not checked, "TSelectForm  font" is returned.
    for (const TFontLook& l : fontLooks())
        if (windows.contains(QLatin1String(l.window)) &&
            !checkedRows().contains(rowKey(l.window, l.widget, "font")))
            out << rowKey(l.window, l.widget, "font");
    return out;
}
