#pragma once
// The picture viewer: a maximised window showing one BMP or JPEG picture centred on a white
// panel; the picture can be dragged with the mouse.
#include "platform/ui/Form.h"

#include <QPoint>

class QFrame;
class QLabel;

class TShowPictureForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TShowPictureForm(QWidget* owner = nullptr);
    ~TShowPictureForm() override;

    // Loads the file at `path` as the type the extension of `name` says (the stored copy has no
    // extension): ".BMP" a bitmap, ".JPG" or ".JPEG" a JPEG. Another extension loads nothing and
    // counts as loaded. A file that does not load shows "图形文件装载过程发生错误"; false then.
    bool LoadPictureFile(const QString& path, const QString& name);

    QFrame* Panel() const;
    QLabel* Image1() const;
    QWidget* Label1() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centreImage();
    struct Controls;
    Controls* c;
    bool dragging = false;
    bool dragged = false;
    QPoint dragStart;
    QPoint imageStart;
};
