#pragma once
// A record window (over the caller's dataset) with a header strip above its field panel: the
// framed panel XBPanel1 in Panel4, holding the centred 3D label Label24 that the entity fills
// (the client's region path, the employee's department path). Each of the four record buttons
// runs RecordMoved after it moved the dataset, so the header can follow the current record.
#include "frame/base/XBBasePopEditShowForm.h"

class QFrame;
class TXB3DLabel;
class TXBPanel;

class TRecordHeaderForm : public TXBBasePopEditShowForm {
    Q_OBJECT
public:
    ~TRecordHeaderForm() override;

    QFrame* Panel4;
    TXBPanel* XBPanel1;
    TXB3DLabel* Label24;

    void button1_firstClick(QObject* Sender) override;
    void button1_priorClick(QObject* Sender) override;
    void button1_nextClick(QObject* Sender) override;
    void button1_lastClick(QObject* Sender) override;

    // Label24 := `text`, centred over `width` (the panel's width less 10 when 0).
    void ShowHeaderCaption(const QString& text, int width = 0);

protected:
    // A window `width` wide; the strip is 32 high.
    TRecordHeaderForm(QWidget* owner, int width);
    // After a record button moved EditDataSet.
    virtual void RecordMoved() = 0;
};
