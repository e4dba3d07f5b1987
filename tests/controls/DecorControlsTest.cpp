/*
 * Paints the decorative controls into images and sends them real mouse and key events, then checks
 * pixels, focus, opened addresses and page changes. The colour checks read single pixels, or use
 * boxOf to find where a drawn text lies when glyph shapes are unknown. Key tests first activate a
 * window and place the focus, because accelerators and button keys depend on both. The page tests
 * share PageFixture, which joins empty tables, a data source and three tabs, and they click real
 * tabs because changes made by code take another path.
 */
#include "controls/WebLabel.h"
#include "controls/XB3DLabel.h"
#include "controls/XBButton.h"
#include "controls/XBPageControl.h"
#include "controls/XBPanel.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The bounding box of the pixels of an image that are close to a colour.
QRect boxOf(const QImage& img, const QColor& c) {
    // Starts as a null rectangle, which contributes nothing to a union, so an image without a
    // matching pixel gives an empty box.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            // The three channel differences are summed, so blended glyph edges still count:
            // (240,15,15) is 45 away from red and matches, while (230,20,20) is 65 away and does
            // not.
            if (qAbs(p.red() - c.red()) + qAbs(p.green() - c.green()) + qAbs(p.blue() - c.blue()) < 60)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

TEST(Panel, ShadowWidthIsHeldBetweenZeroAndTenAndPaintsShadowFaceAndBorder) {
    TXBPanel panel;
    panel.SetShadowWidth(15);
    EXPECT_EQ(panel.ShadowWidth(), 10);
    panel.SetShadowWidth(-3);
    EXPECT_EQ(panel.ShadowWidth(), 0);

    panel.SetShadowWidth(4);
    panel.SetColor(Qt::white);
    panel.SetFaceColor(Qt::yellow);
    panel.SetShadowColor(Qt::black);
    const QImage img = panel.grab().toImage();
    // A shadow of 4 leaves a face of 181 by 37 in the default 185 by 41, so the face ends at pixel
    // (180, 36) and the shadow corner is (184, 40).
    EXPECT_EQ(img.size(), QSize(185, 41));
    EXPECT_EQ(img.pixelColor(184, 40), QColor(Qt::black)); // shadow
    EXPECT_EQ(img.pixelColor(184, 0), QColor(Qt::white));  // corner strip keeps Color
    EXPECT_EQ(img.pixelColor(90, 20), QColor(Qt::yellow)); // face
    EXPECT_EQ(img.pixelColor(0, 0), panel.Color_High());   // raised border: light top-left
    EXPECT_EQ(img.pixelColor(180, 36), panel.Color_Low()); // and dark bottom-right of the face
    EXPECT_EQ(img.pixelColor(0, 36), panel.Color_High());  // the corner where both lines meet
    EXPECT_EQ(img.pixelColor(1, 36), panel.Color_Low());
    // The contents stop before the shadow but still include the border lines: 185 - 4 = 181 and 41
    // - 4 = 37.
    EXPECT_EQ(panel.contentsRect(), QRect(0, 0, 181, 37));
}

TEST(Label3D, ShadowIndentRangeAndANegativeIndentMovesTheCaption) {
    TXB3DLabel label;
    label.SetShadowIndent(60);
    // An indent out of range does not end at the nearest limit, unlike the panel's shadow width;
    // 60 reads back as 2.
    EXPECT_EQ(label.ShadowIndent(), 2);

    label.SetCaption("标题");
    // Measured while the indent is 2. The width holds the size of the indent without its sign, so
    // -5 later replaces those 2 pixels with 5.
    const int plain = label.width();
    label.SetDrawType(dtShadow);
    label.SetShadowIndent(-5);
    EXPECT_EQ(label.ShadowIndent(), -5);
    EXPECT_EQ(label.width(), plain - 2 + 5);
    label.SetColor(Qt::white);
    label.SetDarkColor(Qt::red);
    label.SetFontColor(Qt::blue);
    QFont f = label.font();
    f.setPixelSize(20);
    label.setFont(f);
    const QImage img = label.grab().toImage();
    const QRect shadow = boxOf(img, Qt::red), caption = boxOf(img, Qt::blue);
    // An empty box would still report a corner, so the offset below means something only if both
    // colours were found.
    ASSERT_FALSE(shadow.isEmpty());
    ASSERT_FALSE(caption.isEmpty());
    // With a negative indent the caption moves right and down by 5 and the shadow stays behind at
    // the upper left, where the caption does not cover its corner.
    EXPECT_EQ(caption.topLeft() - shadow.topLeft(), QPoint(5, 5));
}

TEST(Label3D, AcceleratorFocusesItsControl) {
    QWidget window;
    auto* label = new TXB3DLabel(&window);
    auto* edit = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    edit->move(0, 30);
    other->move(0, 60);
    label->SetCaption("名称(&N)");
    label->SetFocusControl(edit);
    showActive(&window);
    // The focus starts on a third widget, so only the accelerator can explain it reaching edit.
    focusTo(other);
    QTest::keyClick(other, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(edit->hasFocus());
}

TEST(XBButtonTest, BevelShadesAndTheDisabledButtonIgnoresSpaceAndEnter) {
    // Each channel moves by 64 and is held within 0 to 255: 48 becomes 112 or 0, and 250 becomes
    // 255 while 10 becomes 74.
    EXPECT_EQ(lighterShade(QColor(48, 48, 48)), QColor(112, 112, 112));
    EXPECT_EQ(darkerShade(QColor(48, 48, 48)), QColor(0, 0, 0));
    EXPECT_EQ(lighterShade(QColor(250, 10, 100)), QColor(255, 74, 164));

    QWidget window;
    auto* button = new TXBButton(&window);
    button->SetColor(QColor(48, 48, 48));
    button->SetCaption("客户");
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
    showActive(&window);
    const QImage img = button->grab().toImage();
    EXPECT_EQ(img.size(), QSize(75, 25));
    EXPECT_EQ(img.pixelColor(0, 0), QColor(112, 112, 112));
    EXPECT_EQ(img.pixelColor(74, 24), QColor(0, 0, 0));

    focusTo(button);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 2);
    button->setEnabled(false);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::mouseClick(button, Qt::LeftButton);
    // The count runs on from the two clicks above, so none of the three events on the disabled
    // button added one.
    EXPECT_EQ(clicks, 2);
    // A pressed raised button shows the dark shade on top.
    button->setEnabled(true);
    button->setDown(true);
    EXPECT_EQ(button->grab().toImage().pixelColor(0, 0), QColor(0, 0, 0));
}

// QDesktopServices calls its handler by slot name, so open must be a slot taking a QUrl and the
// class needs Q_OBJECT, with the moc output included at the end.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& u) { opened << u; }
};

TEST(WebLabelTest, ClickOpensTheAddressAndAFailedOpenIsReported) {
    UrlCatcher catcher;
    // The registration holds for the whole process and diverts mailto addresses from the mail
    // program; it is undone at the end of the test.
    QDesktopServices::setUrlHandler("mailto", &catcher, "open");
    TWebLabel label;
    EXPECT_EQ(label.text(), TWebLabel::DefaultCaption());
    EXPECT_TRUE(label.text().startsWith("mailto:"));
    label.setText("联系我们");
    label.resize(80, 20);
    label.SetURLAdd("mailto:service@example.com");
    QStringList errors;
    label.OnErrorLoading = [&](QObject*, const QString& m) { errors << m; };
    // Press and release are sent apart because the red shows only between them.
    QTest::mousePress(&label, Qt::LeftButton);
    EXPECT_EQ(label.FontColor(), QColor(Qt::red));
    QTest::mouseRelease(&label, Qt::LeftButton);
    EXPECT_EQ(label.FontColor(), QColor(Qt::blue));
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl("mailto:service@example.com")});
    EXPECT_TRUE(errors.isEmpty());

    label.SetURLAdd("");
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(errors, QStringList{"Unable to load browser"});
    QDesktopServices::unsetUrlHandler("mailto");
}

namespace {

// Member order matters: the database is built before the queries that need it, and on destruction
// the window goes first and the database last.
struct PageFixture {
    TestDatabase data;
    TQuery detail;
    TQuery master;
    TDataSource source;
    QWidget window;
    TXBPageControl* pages;
    PageFixture() {
        // The table stays empty, so an opened master has no rows, while detail can still enter the
        // insert state through Append.
        data.exec("CREATE TABLE T (A VARCHAR(10))");
        detail.SetSQL("SELECT A FROM T");
        detail.Open();
        master.SetSQL("SELECT A FROM T");
        master.Open();
        source.SetDataSet(&detail);
        pages = new TXBPageControl(&window);
        pages->resize(300, 200);
        for (const char* name : {"基本资料", "权限", "其它"})
            pages->addTab(new QWidget, name);
        showActive(&window);
    }
    void clickTab(int i) {
        QTabBar* bar = pages->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    }
};

} // namespace

TEST(PageControl, RefusesWhileAWatchedSourceEditsAndKeepsTheFirstPageWithoutMasterRows) {
    PageFixture f;
    int keptCalls = 0;
    // Assigned before the hook is installed, so that the hook finds a handler to keep.
    f.pages->OnChanging = [&](QObject*, bool&) { ++keptCalls; };
    f.pages->SetDataSource(3, &f.source);
    f.pages->XBPageControlHookChanging();
    f.detail.Append();
    f.clickTab(1);
    EXPECT_EQ(f.pages->currentIndex(), 0);
    EXPECT_EQ(f.data.messages.last(), "必须先保存或取消新增的数据或修改后的数据");
    f.detail.Cancel();

    f.clickTab(1);
    EXPECT_EQ(f.pages->currentIndex(), 1);
    // One refused click and one allowed click give a single call, so a refusal does not reach the
    // kept handler.
    EXPECT_EQ(keptCalls, 1);

    f.pages->SetQyMaster(&f.master);
    f.pages->setCurrentIndex(0);
    f.data.messages.clear();
    f.clickTab(2);
    EXPECT_EQ(f.pages->currentIndex(), 0);
    EXPECT_EQ(f.data.messages.last(), "没有主档数据记录，不能改变页面");
    // Moves by code to the last page, so that the click on the first tab is a real change.
    f.pages->setCurrentIndex(2);
    f.clickTab(0);
    EXPECT_EQ(f.pages->currentIndex(), 0);
    EXPECT_EQ(keptCalls, 1); // allowed without asking the kept handler
    focusTo(f.pages->tabBar());
    QTest::keyClick(f.pages->tabBar(), Qt::Key_Right);
    EXPECT_EQ(f.pages->currentIndex(), 0);
    f.data.messages.expect({"没有主档数据记录，不能改变页面"});
}

TEST(PageControl, WithoutTheHookItIsAPlainPageControl) {
    PageFixture f;
    f.pages->SetDataSource(1, &f.source);
    // Same pending insert as in the test above, but setting a data source alone blocks nothing
    // until the hook is installed.
    f.detail.Append();
    f.clickTab(2);
    EXPECT_EQ(f.pages->currentIndex(), 2);
    EXPECT_TRUE(f.data.messages.shown().empty());
}

#include "DecorControlsTest.moc"
