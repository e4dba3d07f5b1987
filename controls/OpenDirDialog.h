#pragma once
// The folder chooser component: owns its TDirOpenForm (made with it, freed with it).
#include "controls/Language.h"

#include <QObject>
#include <memory>

class TDirOpenForm;

enum class TDialogType : quint8 { Open, Save };

class TOpenDirDialog : public QObject {
    Q_OBJECT
public:
    explicit TOpenDirDialog(QObject* owner = nullptr);
    ~TOpenDirDialog() override;

    TLanguage Language() const { return language; }
    void SetLanguage(TLanguage l) { language = l; }
    TDialogType DialogType() const { return dialogType; }
    void SetDialogType(TDialogType t) { dialogType = t; }
    TDirOpenForm* Form() const { return form.get(); }

    // Shows the chooser modally; true when the operator chose a folder with OK.
    bool ExecuteDirDialog();
    // The chosen folder, ending with "/".
    void GetChosenDirectory(QString& folder) const;

private:
    std::unique_ptr<TDirOpenForm> form;
    TLanguage language = GB;
    TDialogType dialogType = TDialogType::Open;
};
