#pragma once
// The pickers behind the pick boxes of the two call record windows: the caller's client (a
// number or name that matches exactly one client is taken at once, the box's button always asks
// the client picker), the value lists, the dates and the product type. Each writes into the call
// being edited or inserted and does nothing otherwise. The client and product-type pickers are
// the caller's when it lends them, else made at the first use and kept; the region picker is
// kept. Main thread only.
#include <QString>
#include <functional>
#include <memory>

class TDataSet;
class TPhoneFieldLayout;
class TSelectClientForm;
class TSelectClientRegionForm;
class TSelectEndproductTypeForm;
class QWidget;
class TXBChild;
class TXBCustomComboEdit;
class TXBQuery;

class TPhonePickers {
public:
    // `call`: the window's call dataset; `clientDictionary` and `regions`: queries opened when
    // first needed, handed to the client picker.
    TPhonePickers(TXBQuery* call, TXBQuery* clientDictionary, TDataSet* regions);
    ~TPhonePickers();

    // Lent by the caller; null: the pickers' own.
    TSelectClientForm* LentClientPicker = nullptr;
    TSelectEndproductTypeForm* LentProductTypePicker = nullptr;
    // After a client was copied into the call.
    std::function<void()> AfterClientPick;

    // The pickers, made when missing, the client picker given its dictionary, regions and region
    // picker.
    TSelectClientForm* ClientPicker();
    TSelectClientRegionForm* RegionPicker();
    TSelectEndproductTypeForm* ProductTypePicker();

    // True when a client was copied into the call.
    bool PickPhoneClient(const QString& typed, bool forced);
    // True when the pick was cancelled.
    bool PickPhoneValue(const QString& column);
    bool PickPhoneDate(TXBCustomComboEdit* box, const QString& column, bool onlyWhenEmpty);
    void PickPhoneProductType();

    // "来电客户资料": the clients of the current call (its client, those whose telephone holds
    // the number), on a call neither edited nor new; the client dictionary is seeded first with
    // `clientIdCaption` for the client number.
    void ShowCallerClients(const QString& clientIdCaption);
    // "售后派工单资料": the dispatch orders of those clients, with the rights of "售后服务派工管理"
    // read through `child`; `button` is disabled while the list is open.
    void ShowCallerOrders(const QString& clientIdCaption, TXBChild* child, QWidget* button);

    // The handlers of the layout's boxes: client number and name, value lists, dates, product type.
    void BindBoxes(TPhoneFieldLayout& fields);

private:
    TXBQuery* call;
    TXBQuery* clientDictionary;
    TDataSet* regions;
    std::unique_ptr<TSelectClientForm> ownClientPicker;
    std::unique_ptr<TSelectClientRegionForm> ownRegionPicker;
    std::unique_ptr<TSelectEndproductTypeForm> ownTypePicker;
};
