#pragma once
// The users and rights window "用户管理" (system users only): the page "用户列表" keeps the users
// in a grid with an edit strip; the page "用户权限" shows and stores one user's rights for one
// program, each tick at once. Closing the window removes the rights and per-user rows of users
// that no longer exist.
#include "base/XBDForm.h"
#include "platform/report/ListReport.h"

class QCheckBox;
class QFrame;
class QToolButton;
class QWidget;
class TDataSource;
class TFindSimpleFormDialog;
class TQuery;
class TXBDBComboBox;
class TXBDBEdit;
class TXBDBLookupComboBox;
class TXBDBLookupListBox;
class TXBNDBGrid;
class TXBPageControl;

class TUserForm : public TXBDForm {
    Q_OBJECT
public:
    explicit TUserForm(QWidget* owner = nullptr);
    ~TUserForm() override;

    TXBPageControl* PageControl1;
    QWidget* SheetUser;
    QWidget* SheetUserRight;
    TXBDBEdit* XBDBEdit1;         // USE_ID, upper case
    TXBDBEdit* XBDBEdit2;         // USE_NAME
    TXBDBComboBox* XBDBComboBox1; // STOP_RIGHT, "有效" or "停用"
    TXBDBEdit* XBDBEdit3;         // NOTE
    TXBNDBGrid* DBGrid1;

    TXBDBLookupListBox* XBDBListBoxUser;
    TXBDBLookupComboBox* XBDBComboBoxCompose;
    TXBDBLookupListBox* XBDBListBoxProgram;
    QFrame* Panel6;
    QToolButton* SpeedButton3; // "全选"
    QToolButton* SpeedButton4; // "反选"
    // " 编辑" (add, edit and delete), " 浏览", " 打印", " 审核", " 管理", and the hidden " 资料".
    QCheckBox* CB1;
    QCheckBox* CB2;
    QCheckBox* CB3;
    QCheckBox* CB4;
    QCheckBox* CB5;
    QCheckBox* CB6;

    TQuery* SYS_COMPOSE_TABLEQuery;
    TQuery* SYS_PROGRAM_TABLEQuery;
    TDataSource* ComposeSource;
    TDataSource* ProgramSource;
    TFindSimpleFormDialog* FindSimpleFormDialog;
    // The printed user list.
    TListReport RepUser;

    QString UserSelectText;
    QString SelectedUserId;
    QString SelectedComposeId;
    QString SelectedProgramId;
    bool RightsShown = false;
    bool Updating = false;
    bool UserClicked = false;
    bool ProgramClicked = false;

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_deleteClick(QObject* Sender) override;
    void button_saveClick(QObject* Sender) override;
    void button_findClick(QObject* Sender);
    void button_printClick(QObject* Sender);

    // The password a new user receives: the setting NewUserPassword, "947" when it is not set.
    static QString NewUserPassword();
    // The tables whose rows of users that no longer exist are removed when the window closes.
    static const QStringList& PerUserTables();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void buildUserPage();
    void buildRightsPage();
    void buildDescriptors();
    void QueryBeforePost();
    void DSStateChange();
    void PageControl1Change(int index);
    void XBDBComboBoxComposeClick();
    void CheckSelect();
    void checked_enabled();
    void checked_cancel();
    void boxClicked(QCheckBox* box);
    void storeRight(QCheckBox* box);
    void SpeedButton3Click();
    void SpeedButton4Click();
    void RepUserPreview();
    void removeOrphanRows();
    QList<QCheckBox*> boxesInSelectOrder() const;
};
