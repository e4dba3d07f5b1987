#pragma once
// "报表设置": the template designer. The operator designs a report template on the canvas:
// tables, lines and cells, merges and splits, borders, diagonals, fonts, colours, alignment,
// number formats, pictures, the fields of the printing window ("{caption}" one value,
// "[caption]" a line per record) and the functions and variables ("<name>"). It saves where
// its template came from: the template store of the print choice (the title by PRINT_ID, the
// content in the folder or the content table), a file, or the page stream the preview gave
// (see Saved, InStore, FileBacked, StreamBacked); save-as files a template into the store under
// a new title or into a file anywhere. Shown modally and freed by its opener.
#include "core/QueryDescriptors.h"
#include "platform/ui/Form.h"
#include "reports/PrintFields.h"
#include "reports/PrintTemplateStore.h"

#include <memory>

class QAction;
class QButtonGroup;
class QComboBox;
class QIODevice;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class TDataSet;
class TReportControl;
class TReportRunTime;
class TUpdateSQL;
class TXBQuery;
struct TLogFont;

class TCreportForm : public ui::TForm, public TTemplateWindowSettings {
    Q_OBJECT
public:
    explicit TCreportForm(QWidget* owner = nullptr);
    ~TCreportForm() override;

    // Where the canvas's template belongs.
    bool FileBacked = false;
    bool StreamBacked = false;
    bool InStore = false;
    QString FileName;
    // The page stream of a stream-backed template (the opener's).
    QIODevice* SourceStream = nullptr;
    int ViewZoom = 100;
    // No change since the last load or save.
    bool Saved = true;

    // Set by the opener before showing the window (with the settings of its base).
    TPrintFieldsArray PrintFields;
    TDataSet* PrintDataSet = nullptr;
    QString TemplateTitle;
    QString TemplateId;
    QString MasterDataSetName;
    QString DetailDataSetName;
    QString ReportCompanyName;

    TReportControl* ReportControl1;
    QScrollArea* ScrollBox1;
    QListWidget* MasterListBox;
    QListWidget* DetailListBox;
    QComboBox* fontbox;
    QComboBox* fontsize;
    QComboBox* CellDispFormt;
    QComboBox* Lsum;
    QToolButton* bold;
    QToolButton* italic;
    QToolButton* underline;
    QToolButton* left1;
    QToolButton* center1;
    QToolButton* right1;
    QToolButton* top1;
    QToolButton* medium1;
    QToolButton* bottom1;
    QPushButton* MasterFieldButton;
    QPushButton* DetailFieldButton;
    // The designer's preview ("打印预览"); the run-time preview disables it.
    QToolButton* SpeedButton4;
    TXBQuery* Query;
    TReportRunTime* ReportRunTime1;
    // The pop-up menu of the canvas: the structure and format commands.
    QMenu* PopupMenu1;

    // The command of a menu item or tool button, by its object name ("FileOpen", "FileSave",
    // "FileSaveAs", "FileClose", "NewTable", "PageSettings", "InsertLine", "AddLine", "DeleteLine",
    // "InsertCell", "AddCell", "DeleteCell", "CombineCells", "SplitCell", "VSplitCell", "Borders",
    // "Diagonals", "CellFont", "CellColors", "LoadPicture", "ClearPicture", "PrintReport",
    // "PreviewReport", "FitWindow", "ZoomIn", "ZoomOut", "FileExit").
    QAction* Command(const QString& name) const;

    void OpenTemplateFile(const QString& fileName);
    void OpenTemplateStream(QIODevice* stream);
    // The stored template TemplateId into the canvas (the print choice's change).
    void LoadTemplateIntoDesigner();
    // "保存": true when the template was saved or there was nothing to save.
    bool SaveTemplate();

    // The commands.
    void FileOpenClick();
    void FileSaveAsClick();
    void FileCloseClick();
    void NewTableClick();
    void PageSettingsClick();
    void BordersClick();
    void DiagonalsClick();
    void CellFontClick();
    void CellColorsClick();
    void LoadPictureClick();
    void ClearPictureClick();
    // The font box, size box and style buttons on the selection.
    void ApplyFontSettings();
    void ApplyAlignment();
    void DisplayFormatChosen();
    void FunctionChosen();
    // The field buttons: "{caption}" from the master list, "[caption]" from the detail list.
    void AddFieldClick(bool detail);
    void PrintReport(bool preview);
    void FitToWindow();
    void ZoomBy(int step);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildCommands();
    void buildToolBars(QWidget* bar1, QWidget* bar2);
    void structureCommand(void (TReportControl::*operation)());
    void redisplay();
    void placeCanvas();
    bool hasLastCell(const QString& caption, const QString& message);
    TTemplateStore store() const { return {TemplatePath, TemplateTable}; }
    // Loads a template stream into the canvas; false when it was malformed (told already).
    bool loadStream(const QByteArray& stream);
    QByteArray canvasStream();
    void writeStoredContent();
    bool saveAsIntoStore();
    void saveAsElsewhere();
    TLogFont fontOfSettings() const;

    struct Private;
    std::unique_ptr<Private> d;
    TPrintTitleDescriptors titles;
    std::unique_ptr<TUpdateSQL> titleUpdate;
};
