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
class TXBCustomComboEdit;
class TXBQuery;

class TPhonePickers {
public:
    // `call`: the window's call dataset; `clientDictionary` and `regions`: queries opened when
    // first needed, handed to the client picker.
    TPhonePickers(TXBQuery* call, TDataSet* clientDictionary, TDataSet* regions);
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

    // The handlers of the layout's boxes: client number and name, value lists, dates, product type.
    void BindBoxes(TPhoneFieldLayout& fields);

private:
    TXBQuery* call;
    TDataSet* clientDictionary;
    TDataSet* regions;
    std::unique_ptr<TSelectClientForm> ownClientPicker;
    std::unique_ptr<TSelectClientRegionForm> ownRegionPicker;
    std::unique_ptr<TSelectEndproductTypeForm> ownTypePicker;
};
