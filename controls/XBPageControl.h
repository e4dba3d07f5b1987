#pragma once
// A page control whose guard (armed by XBPageControlHookChanging) refuses to change pages
// while a watched data source is editing, or to leave the first page while the master query
// holds no row. Only the operator's changes (tab clicks and keys) are guarded.
#include <QPointer>
#include <QTabWidget>
#include <array>
#include <functional>

class TDataSet;
class TDataSource;

// Raised before the operator changes the page; set AllowChange false to refuse.
using TTabChangingEvent = std::function<void(QObject* Sender, bool& AllowChange)>;

class TXBPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TXBPageControl(QWidget* parent = nullptr);

    // DataSource(1) to DataSource(7).
    TDataSource* DataSource(int n) const { return sources.at(n - 1); }
    void SetDataSource(int n, TDataSource* s) { sources.at(n - 1) = s; }
    TDataSet* QyMaster() const;
    void SetQyMaster(TDataSet* q);

    // Keeps the current OnChanging handler and installs the guard in front of it.
    void XBPageControlHookChanging();

    TTabChangingEvent OnChanging;

    // Asks whether the operator may change to page `index` (OnChanging); true when allowed.
    bool canChangeTo(int index);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    enum GuardAnswer { Refuse, Allow, AskKept };
    GuardAnswer guard();

    std::array<QPointer<TDataSource>, 7> sources;
    QPointer<TDataSet> master;
    TTabChangingEvent kept;
    bool hooked = false;
};
