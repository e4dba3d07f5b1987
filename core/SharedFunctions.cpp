#include "core/SharedFunctions.h"

#include "controls/DateForm.h"
#include "controls/RadioGroup.h"
#include "controls/SelectItemQueryForm.h"
#include "controls/ShowPictureForm.h"
#include "controls/XBComboBox.h"
#include "controls/XBCustomEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Dates.h"
#include "core/Messages.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Gbk.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <functional>

void GetAliasDirectory(const QString& aliasName, QString& folder) {
    folder = db::AliasPath(aliasName);
}

void GetTempDirectory(QString& folder) {
    folder = QDir::tempPath();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
}

bool IsDirectory(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool CopyFolder(const QString& source, const QString& destination) {
    const QDir from(source);
    if (!from.exists() || !QDir().mkpath(destination)) return false;
    bool ok = true;
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = destination + QLatin1Char('/') + from.relativeFilePath(path);
        if (info.isDir() && !info.isSymLink()) {
            ok = QDir().mkpath(target) && ok;
            continue;
        }
        if (QFile::exists(target)) QFile::remove(target);
        ok = QFile::copy(path, target) && ok;
    }
    return ok;
}

namespace {

// A database file of the program ends in ".db" too; it is never a left-over table.
bool isSqliteDatabase(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

} // namespace

void DeleteTempTables(const QString& folder) {
    if (folder.trimmed().isEmpty()) return;
    const QDir dir(folder);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString name = f.fileName().toUpper();
        const QString ext = QLatin1Char('.') + f.suffix().toUpper();
        if (ext != QLatin1String(".DB") && ext != QLatin1String(".MB")) continue;
        if (name == QLatin1String("SYS_BACK_TABLE.DB") || isSqliteDatabase(f.absoluteFilePath())) continue;
        QFile::remove(f.absoluteFilePath());
    }
}

void GetDelimitedToken(const QString& text, const QString& delimiter, int n, QString& token) {
    token.clear();
    if (n == -1) {
        const int at = delimiter.isEmpty() ? -1 : text.lastIndexOf(delimiter);
        token = at < 0 ? text : text.mid(at + delimiter.size());
        return;
    }
    if (n < 1 || delimiter.isEmpty()) return;
    const QStringList parts = text.split(delimiter);
    if (n < parts.size()) token = parts[n];
}

namespace {

// Whether the byte at `index` is the first or the second byte of a double-byte character.
enum class ByteKind { Single, Lead, Trail };
ByteKind byteKind(const QByteArray& b, int index) {
    int j = 0;
    while (j < index) {
        j += quint8(b[j]) >= 0x81 && j + 1 < b.size() ? 2 : 1;
    }
    if (j > index) return ByteKind::Trail;
    return quint8(b[index]) >= 0x81 && index + 1 < b.size() ? ByteKind::Lead : ByteKind::Single;
}

} // namespace

void WrapTextByBytes(const QString& text, int n, QString& result) {
    result = text;
    if (n < 2) // shorter periods would only ever add breaks
        return;
    QByteArray b = db::toGbk(text);
    for (int i = 1; i <= b.size(); ++i) {
        if (i % (n + 1) != 0) continue;
        // Break before byte i when it starts a double-byte character or follows one; before
        // byte i - 1 otherwise (the old rule), so no character is ever split. A break that would
        // leave an empty line is left out.
        const bool before =
            byteKind(b, i - 1) == ByteKind::Lead || (i >= 2 && byteKind(b, i - 2) == ByteKind::Trail);
        const int at = before ? i - 1 : i - 2;
        if (at <= 0 || (at >= 2 && b.mid(at - 2, 2) == "\r\n")) continue;
        b.insert(at, "\r\n");
    }
    result = db::fromGbk(b);
}

void PadWithZeros(const QString& text, int n, QString& result) {
    result = (QStringLiteral("000000000") + text).right(qMax(0, n));
}

void FillComboItemsFromField(QComboBox* combo, TDataSet* dataSet, const QString& fieldName) {
    QStringList items;
    TField* field = dataSet->FieldByName(fieldName);
    dataSet->First();
    while (!dataSet->Eof()) {
        items << field->AsString();
        dataSet->Next();
    }
    combo->clear();
    combo->addItems(items);
}

void PickDate(const QString& dateText, const QString& defaultText, QString& result) {
    result.clear();
    QString text = dateText;
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0) text = text.left(qMax(0, colon - 2)).trimmed();
    TDateForm form;
    const QDate date = textToDate(text.isEmpty() ? defaultText.trimmed() : text.trimmed());
    if (date.isValid()) form.SetCalendarDate(date);
    ForceFocus(&form);
    if (form.showModal() == ui::mrOk) result = dateToText(form.CalendarDate());
}

bool CheckDateText(const QString& dateText, const QString& caption) {
    if (dateText.isEmpty()) return false;
    if (!textToDate(dateText.trimmed()).isValid() || dateText.trimmed().size() != 10) {
        ShowInfoMessage(QStringLiteral("错误的") + caption + QStringLiteral(",正确的") + caption +
                        QStringLiteral("格式是:\"2000-09-18\" "));
        return false;
    }
    return true;
}

namespace {

// Visits the objects a window owns: its controls and components, not other windows inside it.
void forEachOwned(QObject* parent, const std::function<void(QObject*)>& visit) {
    for (QObject* o : parent->children()) {
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) continue;
        visit(o);
        forEachOwned(o, visit);
    }
}

bool inheritsAny(const QObject* o, std::initializer_list<const char*> classes) {
    for (const char* c : classes)
        if (o->inherits(c)) return true;
    return false;
}

// The input kind of an own edit or combo box; etString for others.
TEditTypes editTypeOf(QObject* o) {
    if (auto* e = qobject_cast<TXBCustomEdit*>(o)) return e->EditType();
    if (auto* c = qobject_cast<TXBComboBox*>(o)) return c->EditType();
    return etString;
}

} // namespace

void SetFormImeName(QWidget* form, const QString& imeName) {
    forEachOwned(form, [&](QObject* o) {
        if (o->inherits("TXBNDBGrid")) return;
        if (inheritsAny(o, {"TXBDBGrid", "TXBEdit", "TXBComboBox", "TXBDBComboEdit", "TXBComboEdit",
                            "TXBDBEdit", "TXBDBComboBox", "TXBDBLookupListBox", "TXBDBLookupComboBox"}))
            o->setProperty("ImeName", imeName);
    });
}

void SetFormImeNameByEditType(QWidget* form, const QString& imeName) {
    forEachOwned(form, [&](QObject* o) {
        if (o->isWidgetType() && ControlTag(o) == 100) return;
        if (o->inherits("TXBNDBGrid")) return;
        if (inheritsAny(o, {"TXBEdit", "TXBComboBox", "TXBDBComboEdit", "TXBComboEdit", "TXBDBEdit",
                            "TXBDBComboBox"}))
            o->setProperty("ImeName", editTypeOf(o) == etString ? imeName : QString(""));
        else if (inheritsAny(o, {"TXBDBGrid", "TXBDBLookupListBox", "TXBDBLookupComboBox", "TFindFormDialog",
                                 "TFindSimpleFormDialog"}))
            o->setProperty("ImeName", imeName);
    });
}

namespace {

void enableItemsByTag(QToolBar* toolBar, QMenuBar* mainMenu, bool enable, int& counter, int tagA, int tagB) {
    if (!mainMenu) return;
    if (enable) --counter;
    if (counter == 0) {
        const auto tagged = [&](const QAction* a) {
            const int t = ControlTag(a);
            return t == tagA || t == tagB || t == 300;
        };
        for (QAction* top : mainMenu->actions())
            if (QMenu* menu = top->menu())
                for (QAction* item : menu->actions())
                    if (tagged(item)) item->setEnabled(enable);
        if (toolBar)
            for (QAction* a : toolBar->actions())
                if (tagged(a)) a->setEnabled(enable);
    }
    if (!enable) ++counter;
}

} // namespace

void EnableItemsByTag100(QToolBar* toolBar, QMenuBar* mainMenu, bool enable, int& first, int& second,
                         bool mode) {
    enableItemsByTag(toolBar, mainMenu, enable, mode ? second : first, mode ? 200 : 100, 300);
}

void EnableItemsByTag10(QToolBar* toolBar, QMenuBar* mainMenu, bool enable, int& first, int& second,
                        bool mode) {
    enableItemsByTag(toolBar, mainMenu, enable, mode ? second : first, mode ? 20 : 10, 300);
}

namespace {

// Shows a choice window with the items, the option `preselect` (0-based, -1 none) chosen.
int choose(TSelectItemForm& form, const QStringList& items, int preselect, const QString& caption) {
    form.RadioGroup()->SetItems(items);
    if (preselect >= 0 && preselect < items.size()) form.RadioGroup()->SetItemIndex(preselect);
    form.setWindowTitle(caption);
    ForceFocus(&form);
    form.showModal();
    return form.ChosenIndex;
}

int chooseOf(int defaultIndex, const QStringList& items, const QString& caption) {
    TSelectItemForm form;
    return choose(form, items, defaultIndex - 1, caption);
}

int chooseWithClose(int itemIndex, const QStringList& items, const QString& caption) {
    TSelectItemQueryForm form;
    return choose(form, items, itemIndex, caption);
}

} // namespace

int ChooseOf2(int defaultIndex, const QString& item1, const QString& item2, const QString& caption) {
    return chooseOf(defaultIndex, {item1, item2}, caption);
}

int ChooseOf3(int defaultIndex, const QString& item1, const QString& item2, const QString& item3,
              const QString& caption) {
    return chooseOf(defaultIndex, {item1, item2, item3}, caption);
}

int ChooseOf5(int defaultIndex, const QString& item1, const QString& item2, const QString& item3,
              const QString& item4, const QString& item5, const QString& caption) {
    return chooseOf(defaultIndex, {item1, item2, item3, item4, item5}, caption);
}

int ChooseOf2WithClose(const QString& item1, const QString& item2, const QString& caption) {
    return chooseWithClose(-1, {item1, item2}, caption);
}

int ChooseOf2WithCloseAt(int itemIndex, const QString& item1, const QString& item2, const QString& caption) {
    return chooseWithClose(itemIndex, {item1, item2}, caption);
}

int ChooseOf4WithClose(const QString& item1, const QString& item2, const QString& item3, const QString& item4,
                       const QString& caption) {
    return chooseWithClose(-1, {item1, item2, item3, item4}, caption);
}

void SortOrderText(const QStringList& captions, const QStringList& fieldNames, const QString& alias,
                   QString& orderClause, const QString& caption) {
    orderClause.clear();
    QStringList items;
    for (int i = 0; i < captions.size() && i < 8; ++i)
        items << QStringLiteral("按") + captions[i] + QStringLiteral("排序");
    TSelectItemForm form;
    const int chosen = choose(form, items, -1, caption);
    if (chosen < 1 || chosen > fieldNames.size()) return;
    orderClause = QStringLiteral(" ORDER BY ");
    if (!alias.isEmpty()) orderClause += alias + QLatin1Char('.');
    orderClause += fieldNames[chosen - 1];
}

void ShowPictureFile(const QString& caption, const QString& filePath, const QString& fileName) {
    TShowPictureForm viewer;
    viewer.setWindowTitle(caption);
    if (!viewer.LoadPictureFile(filePath, fileName)) {
        ShowInfoMessage(QStringLiteral("图片文件打开错误"));
        return;
    }
    ForceFocus(&viewer);
    viewer.showModal();
}

void GetFooterSumText(const TXBNDBGrid* grid, const QString& fieldName, QString& text) {
    text.clear();
    if (grid && grid->ColumnCount() >= 2) text = grid->FooterText(fieldName);
}
