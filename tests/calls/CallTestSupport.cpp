/*
 * Builds the surroundings of a call test, takes them down again, and holds two layout checks. The
 * constructor resets the program variables, logs the user on, installs the fake device and only
 * then makes the link; the destructor removes the link first. The helpers feed caller events to
 * the link or read and fill tables. cutButtons and cutButtonTexts return a text for each misfit
 * they find, so an empty list means none was found.
 */
#include "tests/calls/CallTestSupport.h"

#include "core/Dates.h"
#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

CallTest::CallTest() {
    ResetProgramVariables();
    UserId = QStringLiteral("U1");
    UserName = QStringLiteral("张三");
    LoadServerDateTime();
    t.exec(
        "INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, DElETE_RIGHT, "
        "BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES ('U1', 1, 6, '是', '是', '是', '是', '是', '是')");
    auto fake = std::make_unique<TFakePhoneDevice>();
    // Ownership moves into SetPhoneDevice on the next line; box is a plain pointer for looking at
    // the device and does not keep it alive.
    box = fake.get();
    SetPhoneDevice(std::move(fake));
    mainWindow.panels[2] = PhoneLinkClosedText;
    link = std::make_unique<TCallerDisplayLink>(mainWindow);
}

CallTest::~CallTest() {
    // Members are destroyed only after this body, so without the reset the link would still exist
    // while its device is taken away.
    link.reset();
    SetPhoneDevice(nullptr);
    EXPECT_EQ(ui::pendingModalScripts(), 0) << "a scripted window was never shown";
    ui::clearModalScripts();
    ResetProgramVariables();
}

void CallTest::ring(const QByteArray& text) {
    TCallerDisplayEvent e;
    e.EventType = CallerDisplayEventType::CallerNumber;
    e.EventText = text;
    // The event goes through its record form and back, and the link handles it before ring
    // returns, without the event loop.
    link->HandleCallerDisplayEvent(*TCallerDisplayEvent::FromRecord(e.ToRecord()));
}

void CallTest::openLink() {
    mainWindow.panels[2] = PhoneLinkOpenText;
}

QStringList CallTest::storedNumbers() {
    QStringList numbers;
    TStatement st(t.db(), QStringLiteral("SELECT PHONE_NUMBER FROM XB_CLIENT_PHONE_TABLE ORDER BY PHONE_ID"));
    while (st.Step())
        numbers << st.Column(0).toString();
    return numbers;
}

void CallTest::addClient(const QString& recordId, const QString& number, const QString& name,
                         const QString& phone) {
    t.db().Execute("INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_PHONE, "
                   "CLIENT_PHONE_NEW, CLIENT_ADD, STATUS) VALUES (?, ?, ?, ?, ?, '北京路1号', '已审核')",
                   {recordId, number, name, phone, " " + phone + " "});
}

// The visible buttons that their window or a panel between cuts, with where they are.
QStringList cutButtons(QWidget* window) {
    QStringList out;
    for (QWidget* b : window->findChildren<QWidget*>()) {
        if (!b->isVisibleTo(window) || !(qobject_cast<QAbstractButton*>(b) || qobject_cast<QLineEdit*>(b)))
            continue;
        QRect shown = b->rect();
        // Moves the rectangle up parent by parent and cuts it to each. A button 80 wide at x 50 in
        // a panel 100 wide keeps 50 and is reported.
        for (QWidget* w = b; w != window; w = w->parentWidget())
            shown = shown.translated(w->pos()).intersected(w->parentWidget()->rect());
        // Parked slots lie wholly outside their panel.
        if (!shown.isEmpty() && shown.size() != b->size())
            out << QStringLiteral("%1 %2x%3 shown %4x%5")
                       .arg(b->objectName())
                       .arg(b->width())
                       .arg(b->height())
                       .arg(shown.width())
                       .arg(shown.height());
    }
    return out;
}

QStringList cutButtonTexts(QWidget* window) {
    QStringList out;
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(window) || b->text().isEmpty()) continue;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        // The ampersand marks a shortcut and is not drawn, so "&Save" is measured as "Save".
        const int need = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&')));
        if (need > contents.width() || b->fontMetrics().height() > contents.height())
            out << QStringLiteral("%1 %2 > %3").arg(b->text()).arg(need).arg(contents.width());
        // Only siblings are compared, since geometry() is relative to the parent. Two captioned
        // buttons that overlap are listed twice, once from each side.
        for (QPushButton* other : b->parentWidget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            if (other != b && other->isVisibleTo(window) && other->geometry().intersects(b->geometry()))
                out << QStringLiteral("%1 overlaps %2").arg(b->text(), other->text());
    }
    return out;
}
