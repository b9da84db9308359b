#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

namespace tnr {

// A panel of the main window's detail area: it does one job (a setting, a transfer, the update
// check, the information page) and then says it has finished.
//
// A panel may let pending events run inside its own calls (its progress bar does, as it moves), so
// a click may end it, and the main window remove it, while its code is still running. A removed
// panel is therefore deleted only once no such call is under way.
class DetailPanel : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  // Keeps a removed panel from being deleted while it lasts: taken around a panel's code that may
  // let events run.
  class Hold {
   public:
    explicit Hold(DetailPanel& panel);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    QPointer<DetailPanel> panel_;
  };

  // Ends the panel as its own Cancel or Done would, so that it emits Finished.
  virtual void Abort() = 0;
  // The bulk-receive panel lists the bank windows again when one opens or closes.
  virtual void MakeFileList() {}
  // Holds what ending it would lose: data under way from or to the unit.
  virtual bool Busy() const { return false; }

  // Has emitted Finished (also while it was being made).
  bool HasFinished() const { return finished_; }
  // Has the panel deleted by the event loop once no Hold keeps it.
  void DeleteWhenFree();

 signals:
  // The panel is done; the main window removes it.
  void Finished();

 protected:
  // Emits Finished, the panel kept until its receivers are through.
  void Finish();

 private:
  void DeleteIfFree();

  int holds_ = 0;
  bool finished_ = false;
  bool deleteWhenFree_ = false;
  bool deletePosted_ = false;
};

// The panels the main window can show, made by name ("Tonarium.InfoControl", ...). The panels of
// other parts of the program register here when the program starts.
class PanelRegistry {
 public:
  using Factory = std::function<DetailPanel*(QWidget* parent)>;

  void Register(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
  bool Has(const std::string& name) const { return factories_.count(name) > 0; }
  // A new panel, or nullptr when no panel of that name is registered or it could not be made.
  DetailPanel* Create(const std::string& name, QWidget* parent) const;

 private:
  std::map<std::string, Factory> factories_;
};

// The two panel slots of the detail area: the panel started from the menus, and the one a bank
// window started (loading one patch, sending a bank), which is laid over whatever was shown.
class PanelHost : public QObject {
  Q_OBJECT

 public:
  enum class Slot { Menu, Initiated };

  PanelHost(const PanelRegistry& registry, QWidget& area) : registry_(registry), area_(area) {}
  ~PanelHost() override;

  DetailPanel* MenuPanel() const { return menuPanel_; }          // myctl
  DetailPanel* InitiatedPanel() const { return initiatedPanel_; }  // syxInitiatedCtl

  // Adds a panel by name into a slot, hidden; nullptr when none was made or the slot is taken.
  DetailPanel* Add(Slot slot, const std::string& name);
  // Asks the menu panel to stop; it comes back through Finished.
  void AbortPanel();
  // Stops both panels at shut-down and removes what did not go by itself.
  void AbortAll();

  // After a panel has been removed: the menu panel's finish closes the detail area, the other's
  // brings back what it covered.
  std::function<void()> menuPanelFinished;
  std::function<void()> initiatedPanelFinished;

 private:
  void OnFinished(DetailPanel* panel);
  static void Remove(QPointer<DetailPanel>& slot);

  const PanelRegistry& registry_;
  QWidget& area_;
  QPointer<DetailPanel> menuPanel_;
  QPointer<DetailPanel> initiatedPanel_;
};

}  // namespace tnr
