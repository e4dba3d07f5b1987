#include "platform/ui/Application.h"

#include "platform/ui/CommandWindow.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTranslator>
#include <algorithm>

namespace ui {
namespace {
// The installed faces that stand for the fonts the windows name, best first: the Song/Ming faces
// match the old fonts' metrics at their sizes (at 12 pixels a Latin letter is 6 wide and a line 12
// high); the Hei face comes last (its Latin letters and lines are wider and higher).
const QStringList kSongFaces{QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                             QStringLiteral("WenQuanYi Micro Hei")};
const QStringList kMingFaces{QStringLiteral("AR PL UMing TW"), QStringLiteral("AR PL UMing CN"),
                             QStringLiteral("WenQuanYi Micro Hei")};
// The Kai (brush) face; it also stands for the clerical script face, of which no free face exists.
const QStringList kKaiFaces{QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW"),
                            QStringLiteral("AR PL UMing CN")};

void installTranslations() {
    static QTranslator* qt = nullptr;
    if (qt) return;
    qt = new QTranslator(qApp);
    if (qt->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

// The rows of a combo box's drop-down list get room above and below their text, as a list box's
// items have: at the font's bare height the characters of one row touch the next row's. Password
// boxes show a "*" for each character. A drop-down list (a combo box without typing) is drawn as a
// box in its own colour, as a combo box one types into is, not as a shaded button. A check box or
// radio button takes a click anywhere on it, also beside its text, as a button control does.
class ProgramStyle : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if ((element == SE_CheckBoxClickRect || element == SE_RadioButtonClickRect) && option)
            return option->rect;
        return QProxyStyle::subElementRect(element, option, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control != CC_ComboBox || !combo || combo->editable) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionComboBox box = *combo;
        box.editable = true;
        QProxyStyle::drawComplexControl(control, &box, painter, widget);
        painter->fillRect(subControlRect(CC_ComboBox, &box, SC_ComboBoxEditField, widget),
                          box.palette.brush(QPalette::Base));
    }
    // A text box whose caret follows its font (ui::CaretFollowsBold) shows it 2 pixels wide in a
    // bold font, 1 otherwise.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth) {
            const QWidget* box =
                widget ? widget : qobject_cast<const QWidget*>(option ? option->styleObject : nullptr);
            if (box && box->property(CaretFollowsBold).toBool()) return box->font().bold() ? 2 : 1;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_ItemViewItem && option && isComboList(widget))
            s.setHeight(std::max(s.height(), option->fontMetrics.height() + 4));
        return s;
    }

private:
    static bool isComboList(const QWidget* w) {
        return w && w->parentWidget() && w->parentWidget()->inherits("QComboBoxPrivateContainer");
    }
};

void installStyle() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QApplication::setStyle(new ProgramStyle);
}

void mapFonts() {
    for (const char* name : {"宋体", "SimSun", "新宋体", "NSimSun"})
        QFont::insertSubstitutions(QString::fromUtf8(name), kSongFaces);
    for (const char* name : {"新細明體", "PMingLiU", "細明體", "MingLiU"})
        QFont::insertSubstitutions(QString::fromUtf8(name), kMingFaces);
    for (const char* name : {"楷体_GB2312", "楷体", "KaiTi_GB2312", "KaiTi", "隶书", "LiSu"})
        QFont::insertSubstitutions(QString::fromUtf8(name), kKaiFaces);
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
}
} // namespace

void PrepareApplication() {
    installTranslations();
    installStyle();
    mapFonts();
    TrackActiveWindows();
}

} // namespace ui
