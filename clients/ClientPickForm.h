#pragma once
// What the two client pick windows share: a grid of clients laid out from the client field
// dictionary, limited by a find condition and the clients of a telephone call, with the buttons
// to a client's documents and pictures. Shown modally by windows of other subsystems; closing
// hides it and leaves Query on the chosen client. TSelectClientForm adds finding, adding,
// editing, auditing and deleting; TSelecShowClientForm only shows.
#include "base/XBAppPopForm.h"
#include "controls/FindCondition.h"

#include <QStringList>
#include <memory>

class QPushButton;
class TDataSet;
class TFindFormDialog;
class TQuery;
class TSelectClientRegionForm;
class TXB3DLabel;
struct TClientLinkedRequest;

class TClientPickForm : public TXBAppPopForm {
    Q_OBJECT
public:
    ~TClientPickForm() override;

    // Set by the caller before showing.
    TSelectClientRegionForm* RegionPicker = nullptr;
    // The client field dictionary, open ("SELECT  *  FROM  SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER").
    TDataSet* FieldQuery = nullptr;
    // The regions (CLIENT_REGION_ID, CLIENT_REGION_NAME) the region names are looked up in.
    TDataSet* RegionLookup = nullptr;
    // Conditions over client columns, their values bound; a condition may name the columns as
    // "A." (written for the dispatch order list).
    TFindCondition FindCondition;
    QString FindText;
    // The clients of one telephone call.
    TFindCondition PhoneCondition;
    QString PhoneNumber;

    TXB3DLabel* Label24;
    TFindFormDialog* FindFormDialog;
    TQuery* QyEndProductType;
    QPushButton* button_Picture;
    QPushButton* button_File;
    QPushButton* button_Server;
    QPushButton* button_Check;
    QStringList SortCaptions;
    QStringList SortColumns;

    void button_FileClick();
    void button_PictureClick();
    // The dispatch orders of the current client.
    void button_ServerClick();
    void DBGridDblClick();
    // Builds the statement from the conditions and opens the list.
    void OpenClientQuery();

protected:
    enum class Kind { Select, Show };
    TClientPickForm(Kind kind, QWidget* owner);

    bool event(QEvent* e) override;
    // Runs at every showing, after the base window's first-showing steps.
    virtual void ShowClients();
    // The statement after "SELECT * FROM XB_CLIENT_TABLE ".
    virtual TFindCondition ClientCondition() const;
    virtual QString ConditionLine() const;
    // What "售后资料" asks beyond the current client's orders; nothing by default.
    virtual void OrdersRequest(TClientLinkedRequest&) const {}
    // The find dialog; false when cancelled.
    bool runFind(QString& display);
    // Without either condition the find dialog asks for one; cancelled, the list shows no client
    // and the line reads `cancelledText`. True when the dialog was shown.
    bool findWhenUnlimited(const QString& cancelledText);
    void resetColumns();
    Kind kind() const { return pickKind; }

private:
    void openAttachments(bool pictures);

    Kind pickKind;
    struct Private;
    std::unique_ptr<Private> d;
};
