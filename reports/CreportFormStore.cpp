// The designer's template store and files: opening, saving, save as and closing a template.
#include "controls/SharedDialogs.h"
#include "controls/XBEdit.h"
#include "core/FileDialogs.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "reports/CreportForm.h"
#include "reports/ReportControl.h"
#include "reports/SavePrintTableEditForm.h"
#include "reports/SavePrintTableForm.h"

#include <QBuffer>
#include <QFileInfo>

namespace {
const QString kChoiceCaption = QStringLiteral("操作选择窗口");
const QString kNoReport = QStringLiteral("[无报表]");
const QString kFilter = QStringLiteral("报表模板 (*.Rep);;所有文件 (*)");
} // namespace

// Turns the template into a file-backed one. The two backing flags exclude each other, and
// SaveTemplate later follows them and FileName to write back. InStore is left alone here, although
// SaveTemplate looks at it first: FileOpenClick clears it after this call and
// LoadTemplateIntoDesigner sets it.
void TCreportForm::OpenTemplateFile(const QString& fileName) {
    StreamBacked = false;
    FileBacked = true;
    FileName = fileName;
    ReportControl1->LoadFromFile(fileName);
    Saved = true;
    setWindowTitle(fileName);
}

// Keeps the pointer and not the content, because SaveTemplate writes to this same stream later.
// The stream therefore has to outlive its use as the template's source. With a null stream nothing
// is loaded.
void TCreportForm::OpenTemplateStream(QIODevice* stream) {
    FileBacked = false;
    StreamBacked = true;
    SourceStream = stream;
    if (stream) ReportControl1->LoadFromStream(*stream, 0);
    Saved = true;
}

// LoadFromStream wants a device, so the bytes are wrapped in a read-only buffer. QBuffer works on
// the array it is given, hence the local copy that lives as long as the buffer. The result of the
// load is passed on, and the backing flags stay as they were.
bool TCreportForm::loadStream(const QByteArray& stream) {
    QByteArray bytes = stream;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReportControl1->LoadFromStream(buffer, 0);
}

QByteArray TCreportForm::canvasStream() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ReportControl1->SaveToStream(buffer, 0);
    return bytes;
}

// Loads the template named by TemplateId, which must be set before the call. A read that fails
// returns before the zoom, the display and InStore are touched.
void TCreportForm::LoadTemplateIntoDesigner() {
    const TTemplateStore where = store();
    if (where.InFolder()) {
        // Only the success of this read counts. OpenTemplateFile then loads the file by its path,
        // so that FileName and the window title follow it.
        if (!ReadTemplateContent(where, TemplateId)) return;
        OpenTemplateFile(where.FileOf(TemplateId));
    } else {
        const std::optional<QByteArray> content = ReadTemplateContent(where, TemplateId);
        if (!content || !loadStream(*content)) return;
        // In the folder case OpenTemplateFile has already set this flag; here nothing else does.
        Saved = true;
    }
    ViewZoom = 100;
    redisplay();
    InStore = true;
}

void TCreportForm::FileOpenClick() {
    const int choice = ChooseOf2WithClose(QStringLiteral("打开保存在数据库里的报表模板"),
                                          QStringLiteral("打开保存在其它地方的报表模板"), kChoiceCaption);
    if (choice == 1) {
        if (!store().IsSet()) {
            ShowInfoMessage(QStringLiteral("没有保存模板的文件或数据表,不能打开报表模板文件"));
            return;
        }
        TSavePrintTableEditForm records(this);
        // The cast limits the assignment to the shared settings base, so the picker works with
        // this window's settings and takes over nothing else. It has to happen before the picker
        // is shown.
        static_cast<TTemplateWindowSettings&>(records) = *this;
        if (records.showModal() != ui::mrOk) return;
        // The row the picker's query stands on is the choice. It is read while the picker still
        // exists, and TemplateId must be in place before LoadTemplateIntoDesigner uses it.
        TemplateId = records.Query->FieldByName(QStringLiteral("PRINT_ID"))->AsString();
        TemplateTitle = records.Query->FieldByName(QStringLiteral("PRINT_NAME"))->AsString();
        LoadTemplateIntoDesigner();
    } else if (choice == 2) {
        const QString file = askOpenFileName(this, QStringLiteral("打开报表模板"), kFilter);
        if (file.isEmpty()) return;
        // Only the last suffix is cut off: "a.b.Rep" gives the title "a.b".
        TemplateTitle = QFileInfo(file).completeBaseName();
        OpenTemplateFile(file);
        ViewZoom = 100;
        redisplay();
        InStore = false;
    }
}

// Writes the canvas under TemplateId. A database error is reported and thrown on, so Saved and
// InStore keep their old values and neither caller goes on to return true.
void TCreportForm::writeStoredContent() {
    try {
        WriteTemplateContent(store(), TemplateId, canvasStream());
    } catch (const EDatabaseError&) {
        ShowInfoMessage(QStringLiteral("报表模板保存过程发生错误"));
        throw;
    }
    Saved = true;
    InStore = true;
}

// The store comes first, then the file, then the stream. InStore wins even when FileBacked is set
// as well, which is the state after loading from a folder store.
bool TCreportForm::SaveTemplate() {
    if (InStore) {
        if (TemplateId.isEmpty()) {
            ShowInfoMessage(QStringLiteral("没有报表模板记录编号,报表模板不能保存"));
            return false;
        }
        if (!store().IsSet()) {
            ShowInfoMessage(QStringLiteral("没有保存模板文件的路经或数据表,不能保存报表模板文件"));
            return false;
        }
        writeStoredContent();
        return true;
    }
    if (FileBacked) {
        // FileCloseClick leaves a file-backed template without a name, so saving then turns into a
        // save-as.
        if (FileName.isEmpty()) {
            FileSaveAsClick();
            // A save-as left without saving keeps the template unsaved.
            return Saved;
        }
        ReportControl1->SaveToFile(FileName);
        Saved = true;
    } else if (StreamBacked && SourceStream) {
        ReportControl1->SaveToStream(*SourceStream, 0);
    }
    return true;
}

void TCreportForm::FileSaveAsClick() {
    const int choice = ChooseOf2WithClose(QStringLiteral("将报表模板保存到数据库里"),
                                          QStringLiteral("将报表模板保存到其它地方"), kChoiceCaption);
    if (choice == 1)
        saveAsIntoStore();
    else if (choice == 2)
        saveAsElsewhere();
}

// Works in two steps: the title row is saved through Query, then the content is written under that
// row's id. A failure in the first step returns before any content is written.
bool TCreportForm::saveAsIntoStore() {
    if (!store().IsSet()) {
        ShowInfoMessage(QStringLiteral("没有保存模板文件的路经或数据表,不能保存报表模板文件"));
        return false;
    }
    TSavePrintTableForm prompt(this);
    if (prompt.showModal() != ui::mrOk) {
        ShowInfoMessage(QStringLiteral("报表模板没有保存到数据库里"));
        return false;
    }
    try {
        // Query is opened once and then stays open, which is how a second save-as finds the row of
        // the first.
        if (!Query->Active()) {
            Query->ParamByName(QStringLiteral("PRINT_ID"))->SetAsString(QString());
            Query->XBQueryOpen();
        }
        // A second save-as in this window renames the title of the first.
        if (Query->IsEmpty())
            Query->XBQueryAppend();
        else
            Query->XBQueryEdit();
        Query->FieldByName(QStringLiteral("PRINT_NAME"))->SetAsString(prompt.XBEdit1->text());
        Query->XBQuerySave();
    } catch (const std::exception&) {
        // The error may come before the row entered editing, so the state is checked first.
        // Cancelling drops the half-made change.
        if (XBIsEditing(Query)) Query->Cancel();
        ShowInfoMessage(QStringLiteral("报表模板标题保存过程发生错误"));
        return false;
    }
    // Both values are read back from the saved row; writeStoredContent needs this id.
    TemplateTitle = Query->FieldByName(QStringLiteral("PRINT_NAME"))->AsString();
    TemplateId = Query->FieldByName(QStringLiteral("PRINT_ID"))->AsString();
    writeStoredContent();
    return true;
}

// After writing, the new file is opened again, so FileName, the title and the backing flags all
// point to it.
void TCreportForm::saveAsElsewhere() {
    // A template of a file proposes that file.
    QString file =
        askSaveFileName(this, QStringLiteral("保存报表模板"), kFilter, FileBacked ? FileName : QString());
    if (file.isEmpty()) return;
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".ept");
    ReportControl1->SaveToFile(file);
    Saved = true;
    OpenTemplateFile(file);
    ViewZoom = 100;
    redisplay();
}

void TCreportForm::FileCloseClick() {
    if (ui::showMessage(this, {QStringLiteral("提示信息"), QStringLiteral("确实要关闭报表吗？"),
                               ui::MsgIcon::Question, ui::MsgButtons::OkCancel}) != ui::MsgResult::Ok)
        return;
    StreamBacked = false;
    FileBacked = true;
    FileName.clear();
    // The selection and the inline edit are ended before the cells are cleared, so that neither is
    // left on a cell that is gone.
    ReportControl1->ForgetLastSelectedCell();
    ReportControl1->EndInlineEdit();
    ReportControl1->ClearAll();
    ReportControl1->Template().SavedPageWidth = 0;
    ReportControl1->SetPageSize(0, 0);
    setWindowTitle(kNoReport);
    InStore = false;
    FitToWindow();
}
