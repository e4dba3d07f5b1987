/*
 * Sets up a client test and drives its modal windows. The fixture resets the program variables,
 * fixes the user, date and folders, and answers file dialogs from a queue through a hook. The
 * helpers whose names end in Next push a script that acts on a window opened later, so a test
 * calls them before the action that opens it. The remaining functions read what a preview or a
 * grid shows.
 */
#include "tests/support/ScriptTest.h"

#include "controls/RadioGroup.h"
#include "controls/SelectClientPhoneForm.h"
#include "controls/SelectItemForm.h"
#include "controls/SelectItemQueryForm.h"
#include "controls/XBComboEdit.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "platform/ui/Form.h"
#include "reports/PreviewForm.h"
#include "reports/ReportControl.h"
#include "tests/support/GridDriving.h"
#include "tests/support/WidgetEvents.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

ClientScriptTest::ClientScriptTest() {
    ResetProgramVariables();
    BaseDirectory = t.home.path();
    DatabaseDirectory = t.home.path() + QStringLiteral("/Data");
    UserId = QStringLiteral("U1");
    UserName = QStringLiteral("张三");
    Today = QStringLiteral("2025-03-01");
    // The request is recorded first and the callback runs before the queue is read, so a callback
    // can still add the answer for the very dialog that called it.
    setFileDialogHook([this](const FileDialogRequest& r) {
        fileRequests.push_back(r);
        if (beforeFileDialog) beforeFileDialog();
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    });
}

ClientScriptTest::~ClientScriptTest() {
    setFileDialogHook({});
    // A script left over means that a window the test counted on did not open. The rest are
    // cleared after the report so that they do not act on windows of the next test.
    EXPECT_EQ(ui::pendingModalScripts(), 0) << "a scripted window was never shown";
    ui::clearModalScripts();
    ResetProgramVariables();
}

void ClientScriptTest::grant(const QString& program, const QString& rights) {
    QStringList values;
    // Each character becomes one quoted SQL value: "是否" gives '是', '否'. Any character other than
    // U+662F counts as 否, and the insert below names seven right columns, so `rights` must have
    // seven characters.
    for (QChar c : rights)
        values << QStringLiteral("'%1'").arg(c == QChar(0x662F) ? QStringLiteral("是")
                                                                : QStringLiteral("否"));
    // Old rows for the same user and program go first, so a second grant replaces the first
    // instead of adding to it. A program is identified by two columns, joined here with "/" to
    // compare them as one value.
    t.exec(QStringLiteral(
               "DELETE FROM SYS_RIGHT_TABLE WHERE USE_ID = '%1' AND PROGRAM_ID || '/' || COMPOSE_ID IN "
               "(SELECT PROGRAM_ID || '/' || COMPOSE_ID FROM SYS_PROGRAM_TABLE WHERE PROGRAM_NAME = '%2')")
               .arg(UserId, program));
    t.exec(
        QStringLiteral("INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, "
                       "DElETE_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT, CURRENCY_RIGHT) SELECT '%1', "
                       "COMPOSE_ID, PROGRAM_ID, %3 FROM SYS_PROGRAM_TABLE WHERE PROGRAM_NAME = '%2'")
            .arg(UserId, program, values.join(QStringLiteral(", "))));
}

QString ClientScriptTest::makeFile(const QString& name, const QByteArray& bytes) {
    const QString path = t.home.path() + QStringLiteral("/") + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is closed when `f` leaves scope, so the bytes are on disk by the time the caller
    // has the path.
    f.write(bytes);
    return path;
}

QByteArray ClientScriptTest::readFile(const QString& path) const {
    QFile f(path);
    // A file that cannot be opened reads as empty, the same as one without content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void enterPhoneNext(const QString& number) {
    pushScript([number](ui::TForm* phone) {
        auto* entry = dynamic_cast<TSelectClientPhoneForm*>(phone);
        EXPECT_NE(entry, nullptr) << "no telephone entry";
        // The expectation above only records the failure, so the null case still has to leave
        // before `entry` is used.
        if (!entry) return int(ui::mrCancel);
        focusTo(entry->PhoneEdit());
        typeText(entry->PhoneEdit(), number);
        clickButton(entry->Button_ok());
        return -1;
    });
}

void chooseNext(int index) {
    pushScript([index](ui::TForm* f) {
        auto* choice = dynamic_cast<TSelectItemForm*>(f);
        EXPECT_NE(choice, nullptr) << "no choice window";
        if (!choice) return int(ui::mrCancel);
        // The query form is closed through its own button, any other choice window through
        // close().
        if (index < 0) {
            if (auto* q = dynamic_cast<TSelectItemQueryForm*>(choice))
                clickButton(q->Button_Close());
            else
                choice->close();
            return -1;
        }
        choice->RadioGroup()->SetItemIndex(index);
        clickButton(choice->Button_ok());
        return -1;
    });
}

QStringList PreviewedLines(const TPreviewForm& preview) {
    QStringList lines;
    for (const auto& line : preview.ReportControl()->Template().Lines) {
        QStringList texts;
        // Empty cells keep their place: the texts "A", "" and "B" give "A||B".
        for (const auto& cell : line->Cells)
            texts << cell->Text;
        lines << texts.join(QLatin1Char('|'));
    }
    return lines;
}

void findEqualNext(const QString& field, const QString& value) {
    pushScript([field, value](ui::TForm* f) {
        if (auto* lines = f->findChild<QListWidget*>("ListBox1"); lines && lines->count() > 0) {
            lines->setCurrentRow(0);
            clickNamed(f, "ClearButton");
        }
        chooseComboItem(f->findChild<QComboBox*>("ComboBox1"), field);
        chooseComboItem(f->findChild<QComboBox*>("ComboBox2"), "等于");
        // A typed field takes the text edit, a listed one the value box.
        auto* text = f->findChild<TXBEdit*>("TextEdit");
        if (text->isVisible())
            typeText(text, value);
        else
            typeText(f->findChild<TXBComboEdit*>("DateEdit"), value);
        clickNamed(f, "DownButton");
        clickNamed(f, "SureButton");
        return -1;
    });
}

void expectColumnsNamed(const TDBGridEh& grid, QWidget* window, const QStringList& captions) {
    // Matches only capitals and digits with at least one underscore: "USE_ID" is reported, while a
    // caption such as "A4" passes.
    static const QRegularExpression column(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"));
    const auto check = [&](const char* where, const QStringList& texts) {
        for (const QString& c : captions)
            EXPECT_TRUE(texts.contains(c)) << where << " lack " << c.toStdString();
        for (const QString& t : texts)
            EXPECT_FALSE(t.trimmed().isEmpty() || column.match(t.trimmed()).hasMatch())
                << where << " show \"" << t.toStdString() << "\"";
    };
    check("grid titles", titlesAsShown(grid));
    QStringList fields;
    // Pushed before F10, because the key press opens the dialog. The script fills `fields` by
    // reference, so it must have run before the check at the end.
    pushScript([&fields](ui::TForm* f) {
        const auto* box = f->findChild<QComboBox*>("ComboBox1");
        for (int i = 0; box && i < box->count(); ++i)
            fields << box->itemText(i);
        clickNamed(f, "CloseButton");
        return -1;
    });
    pressKey(window, Qt::Key_F10);
    check("find fields", fields);
}
