#pragma once
// "客户选择和录入编辑窗口": the operator chooses one client and confirms with "确定[F3]" (or a
// double click); on the way clients can be found, added, edited, audited and deleted, and their
// documents and pictures opened. Callers set the fields of TClientPickForm; after OK they read
// the current row of Query. A kept window keeps its sort order and conditions between showings.
#include "clients/ClientPickForm.h"

class TSelectClientForm : public TClientPickForm {
    Q_OBJECT
public:
    explicit TSelectClientForm(QWidget* owner = nullptr);
    ~TSelectClientForm() override;

    // Lists the clients whose number equals `typed` or whose name holds it (matched literally),
    // with the find line "<number caption> 等于 t 或着 <name caption> 相似 t"; an empty text
    // clears both and leaves the list as it is. True when exactly one client was found.
    bool PresetTypedClient(const QString& typed);

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_findClick(QObject* Sender);
    void button_CheckClick(QObject* Sender);

protected:
    void FormShow() override;
    void ShowClients() override;

private:
    void openEditWindow(bool add);
};
