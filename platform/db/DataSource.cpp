/*
 * Passes the signals of one dataset on to the controls attached to it, so they can stay connected
 * while the dataset is exchanged.
 */
#include "platform/db/DataSource.h"

#include "platform/db/DataSet.h"

TDataSource::TDataSource(QObject* owner) : QObject(owner) {}

TDataSource::~TDataSource() = default;

TDataSetState TDataSource::State() const {
    return ds ? ds->State() : TDataSetState::dsInactive;
}

// The signal goes out when disabling too, so controls can refresh in both cases.
void TDataSource::SetEnabled(bool on) {
    enabled = on;
    emit dataChanged(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == ds) return;
    // The old dataset's links are cut first, or its signals would still reach the controls.
    for (const auto& c : links)
        disconnect(c);
    links.clear();
    ds = dataSet;
    if (ds) {
        auto whole = [this] {
            if (!enabled) return;
            if (OnDataChange) OnDataChange(this, nullptr);
            emit dataChanged(nullptr);
        };
        // State changes pass even while the source is disabled; only data changes are held back.
        links << connect(ds, &TDataSet::stateChanged, this, [this] {
            if (OnStateChange) OnStateChange(this);
            emit stateChanged();
        });
        links << connect(ds, &TDataSet::dataSetChanged, this, whole);
        links << connect(ds, &TDataSet::scrolled, this, whole);
        links << connect(ds, &TDataSet::rowsRemoved, this, whole);
        links << connect(ds, &TDataSet::rowsInserted, this, whole);
        links << connect(ds, &TDataSet::recordChanged, this, [this](TField* f) {
            if (!enabled) return;
            if (OnDataChange) OnDataChange(this, f);
            emit dataChanged(f);
        });
        links << connect(ds, &TDataSet::updateRecordRequested, this, [this] { emit updateData(); });
        // After the dataset is destroyed, State() reports dsInactive.
        links << connect(ds, &QObject::destroyed, this, [this] {
            ds = nullptr;
            links.clear();
        });
    }
    emit stateChanged();
    emit dataChanged(nullptr);
}
