/*
 * Checks the edit box with a button at its right end by sending key and mouse events to a shown
 * window. Each test but the glyph's first part works on a ComboWindow, whose counters tell whether
 * a key or click ended at the combo's button, the default button or the cancel button. The tests
 * change one property after another on the same box, so later expectations build on the earlier
 * steps.
 */
#include "controls/DialogKeys.h"
#include "controls/EditButton.h"
#include "controls/XBComboEdit.h"
#include "controls/XBEdit.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The controls are children of `window` and are deleted with it. The callbacks capture `this`, so
// the object has to stay where it was built.
struct ComboWindow {
    QWidget window;
    TXBComboEdit* combo;
    TXBEdit* other;
    QPushButton* ok;
    QPushButton* cancel;
    int clicks = 0, oks = 0, cancels = 0;
    explicit ComboWindow(int descriptionWidth = 0) {
        window.resize(300, 120);
        combo = new TXBComboEdit(&window);
        combo->setGeometry(10, 10, 150, 21);
        // 0 stands for "keep the width the button was created with"; a test that wants a width of
        // 0 sets it after construction.
        if (descriptionWidth) combo->SetButtonWidth(descriptionWidth);
        other = new TXBEdit(&window);
        other->setGeometry(10, 40, 150, 21);
        ok = new QPushButton("确定", &window);
        ok->setGeometry(10, 70, 60, 25);
        cancel = new QPushButton("关闭", &window);
        cancel->setGeometry(80, 70, 60, 25);
        // The window is a plain QWidget without a dialog's default button, so Enter and Escape are
        // tied to the buttons through TDialogKeys.
        TDialogKeys::of(&window)->setDefaultButton(ok);
        TDialogKeys::of(&window)->setCancelButton(cancel);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++oks; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancels; });
        combo->OnButtonClick = [this](QObject* sender) {
            EXPECT_EQ(sender, combo);
            ++clicks;
        };
        showActive(&window);
        // Needs the window active, so it follows showActive.
        focusTo(combo);
    }
    // The button sits in a parent widget of its own, and that is what gets hidden, widened and
    // placed.
    QWidget* holder() const { return combo->Button()->parentWidget(); }
};

} // namespace

TEST(ComboEdit, AltDownClicksTheButtonUnlessItsWidthIsZero) {
    ComboWindow w;
    QTest::keyClick(w.combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(w.clicks, 1);
    w.combo->SetButtonWidth(0);
    QTest::keyClick(w.combo, Qt::Key_Down, Qt::AltModifier);
    // Still 1: the second Alt+Down found a button of width 0 and clicked nothing.
    EXPECT_EQ(w.clicks, 1);
}

TEST(ComboEdit, WithoutDirectInputNothingCanBeTypedPastedOrCutButTheButtonWorks) {
    ComboWindow w;
    w.combo->setText("2005-01-01");
    w.combo->SetDirectInput(false);
    typeText(w.combo, "12");
    QApplication::clipboard()->setText("x");
    // With the whole text selected, a paste, cut or backspace that got through would replace or
    // empty it, so one comparison at the end covers them all.
    w.combo->selectAll();
    QTest::keyClick(w.combo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w.combo, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(w.combo, Qt::Key_Backspace);
    EXPECT_EQ(w.combo->text(), "2005-01-01");
    QTest::mouseClick(w.combo->Button(), Qt::LeftButton);
    EXPECT_EQ(w.clicks, 1);
    w.combo->SetDirectInput(true);
    // Drops the selection and puts the caret last; otherwise the 9 would replace the date instead
    // of following it.
    w.combo->end(false);
    typeText(w.combo, "9");
    EXPECT_EQ(w.combo->text(), "2005-01-019");
}

TEST(ComboEdit, EnablingTheButtonAgainGivesItsCreationWidth) {
    ComboWindow w(19);
    EXPECT_EQ(w.combo->ButtonWidth(), 19);
    w.combo->SetButtonEnabled(false);
    EXPECT_FALSE(w.combo->Button()->isVisible());
    EXPECT_EQ(w.combo->ButtonWidth(), 0);
    EXPECT_EQ(w.combo->textMargins().right(), 0); // the text takes the full width
    // The width comes back as 21, the button's creation width, and not as the 19 set before the
    // window was shown.
    w.combo->SetButtonEnabled(true);
    EXPECT_TRUE(w.combo->Button()->isVisible());
    EXPECT_EQ(w.combo->ButtonWidth(), 21);
    EXPECT_EQ(w.combo->Button()->width(), 21);

    ComboWindow shown;
    // Despite its name this doesn't hide the button: it makes disabling leave the button in sight,
    // greyed and deaf to clicks, instead of taking its width to 0.
    shown.combo->SetButtonVisible(false);
    shown.combo->SetButtonEnabled(false);
    EXPECT_TRUE(shown.combo->Button()->isVisible());
    EXPECT_FALSE(shown.combo->Button()->isEnabled());
    QTest::mouseClick(shown.combo->Button(), Qt::LeftButton);
    EXPECT_EQ(shown.clicks, 0);
    // A width given to it stays while the state enables and disables the button.
    shown.combo->SetButtonWidth(0);
    shown.combo->SetButtonEnabled(true);
    EXPECT_EQ(shown.combo->ButtonWidth(), 0);
    shown.combo->SetButtonEnabled(false);
    EXPECT_EQ(shown.combo->ButtonWidth(), 0);
}

TEST(ComboEdit, ButtonWidthOneHidesTheHolderAndTooWideIsIgnoredOnceShown) {
    ComboWindow w;
    w.combo->SetButtonWidth(1);
    EXPECT_FALSE(w.holder()->isVisible());
    w.combo->SetButtonWidth(30);
    EXPECT_TRUE(w.holder()->isVisible());
    EXPECT_EQ(w.holder()->width(), 30);
    // The 4 pixels leave room for the frame between the holder and the edge of the box.
    EXPECT_LE(w.combo->width() - 1 - w.holder()->geometry().right(), 4); // at the right edge
    // Not less than the client width (inside the frame): ignored.
    const int client =
        w.combo->width() - 2 * w.combo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w.combo);
    ASSERT_LT(client, 150);
    // With a frame of 2 pixels, for example, client is 150 - 4 = 146: 146 is ignored and the width
    // stays 30, while 145 is taken.
    w.combo->SetButtonWidth(client);
    EXPECT_EQ(w.combo->ButtonWidth(), 30);
    w.combo->SetButtonWidth(client - 1);
    EXPECT_EQ(w.combo->ButtonWidth(), client - 1);
}

TEST(ComboEdit, EnterPressesTheDefaultButtonAndInsertsNothingEscapeTheCancelButton) {
    ComboWindow w;
    QList<int> keys;
    // Records the codes the handler sees: 13 for Enter and 27 for Escape, so both keys pass it as
    // well as pressing their buttons.
    w.combo->OnKeyPress = [&](QObject*, QChar& k) { keys << k.unicode(); };
    w.combo->setText("ab");
    QTest::keyClick(w.combo, Qt::Key_Return);
    EXPECT_EQ(w.oks, 1);
    EXPECT_EQ(w.combo->text(), "ab");
    QTest::keyClick(w.combo, Qt::Key_Escape);
    EXPECT_EQ(w.cancels, 1);
    EXPECT_EQ(w.oks, 1);
    EXPECT_EQ(keys, (QList<int>{13, 27}));
}

TEST(ComboEdit, FiltersLikeTheEditsAndKeepsItsMinimumHeight) {
    ComboWindow w;
    w.combo->SetEditType(etDate);
    // The box had the focus before its type was set, so the focus leaves and comes back before the
    // limit and colour are checked.
    focusTo(w.other);
    focusTo(w.combo);
    EXPECT_EQ(w.combo->MaxLength(), 10);
    EXPECT_EQ(w.combo->Color(), QColor(0, 255, 255));
    // The x is dropped, then 2005-01-05 fills the 10 characters, so the blank and the 12 find no
    // room.
    typeText(w.combo, "2005x-01-05 12");
    EXPECT_EQ(w.combo->text(), "2005-01-05");
    w.combo->resize(150, 10);
    EXPECT_EQ(w.combo->height(), w.combo->fontMetrics().height() + 5);
    EXPECT_GT(w.combo->height(), 10);
    // A font larger than the system's: the system font's height counts.
    QFont large = w.combo->font();
    large.setPixelSize(30);
    w.combo->setFont(large);
    w.combo->resize(150, 10);
    EXPECT_EQ(w.combo->height(), QFontMetrics(QApplication::font()).height() + 5);
}

// The caret is 1 pixel wide, 2 in a bold font; a plain edit keeps the style's.
TEST(ComboEdit, TheCaretIsTwoPixelsWideInABoldFont) {
    ComboWindow w;
    // The box itself isn't passed to pixelMetric; the style learns about it, its font included,
    // from what initFrom puts into the option.
    const auto caret = [](QWidget* box) {
        QStyleOptionFrame opt;
        opt.initFrom(box);
        return box->style()->pixelMetric(QStyle::PM_TextCursorWidth, &opt);
    };
    EXPECT_EQ(caret(w.combo), 1);
    QFont bold = w.combo->font();
    bold.setBold(true);
    w.combo->setFont(bold);
    EXPECT_EQ(caret(w.combo), 2);
    w.other->setFont(bold);
    EXPECT_EQ(caret(w.other), QApplication::style()->pixelMetric(QStyle::PM_TextCursorWidth));
}

TEST(ComboEdit, EllipsisGlyphHasThreeDots) {
    const QImage g = ellipsisGlyph(21);
    EXPECT_EQ(g.size(), QSize(15, 4));
    // gap 3, first dot at (15 - 6) / 2 = 4, then every 5 pixels
    for (int x : {4, 5, 9, 10, 14})
        EXPECT_EQ(qAlpha(g.pixel(x, 1)), 255) << x;
    // Each dot is two pixels wide with three clear ones after it: 4-5, 9-10, then 14, the last
    // column of a picture 15 wide, which cuts the third dot short.
    for (int x : {3, 6, 8, 11, 13})
        EXPECT_EQ(qAlpha(g.pixel(x, 1)), 0) << x;
    EXPECT_EQ(qAlpha(g.pixel(4, 0)), 0);
    ComboWindow w;
    w.combo->SetGlyphKind(gkEllipsis);
    EXPECT_FALSE(w.combo->Button()->icon().isNull());
    EXPECT_EQ(w.combo->NumGlyphs(), 1);
}
