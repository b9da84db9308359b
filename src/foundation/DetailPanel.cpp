#include "foundation/DetailPanel.h"

namespace tnr {

DetailPanel::Hold::Hold(DetailPanel& panel) : panel_(&panel) { ++panel.holds_; }

DetailPanel::Hold::~Hold() {
  if (panel_ && --panel_->holds_ == 0) panel_->DeleteIfFree();
}

void DetailPanel::DeleteWhenFree() {
  deleteWhenFree_ = true;
  DeleteIfFree();
}

void DetailPanel::DeleteIfFree() {
  if (!deleteWhenFree_ || deletePosted_ || holds_ > 0) return;
  // Posted from here, the deletion waits for the event loop below the calls now running.
  deletePosted_ = true;
  deleteLater();
}

void DetailPanel::Finish() {
  finished_ = true;
  const Hold hold(*this);
  emit Finished();
}

DetailPanel* PanelRegistry::Create(const std::string& name, QWidget* parent) const {
  auto it = factories_.find(name);
  if (it == factories_.end() || !it->second) return nullptr;
  return it->second(parent);
}

PanelHost::~PanelHost() {
  Remove(menuPanel_);
  Remove(initiatedPanel_);
}

DetailPanel* PanelHost::Add(Slot slot, const std::string& name) {
  QPointer<DetailPanel>& target = slot == Slot::Menu ? menuPanel_ : initiatedPanel_;
  if (target) return nullptr;
  DetailPanel* panel = registry_.Create(name, &area_);
  if (!panel) return nullptr;
  // Ended while it was being made (a click while its first view let events run): nothing to show.
  if (panel->HasFinished()) {
    panel->hide();
    panel->DeleteWhenFree();
    return nullptr;
  }
  panel->setObjectName(slot == Slot::Menu ? QStringLiteral("myctl") : QStringLiteral("syxInitiatedCtl"));
  panel->hide();
  target = panel;
  connect(panel, &DetailPanel::Finished, this, [this, panel] { OnFinished(panel); });
  return panel;
}

void PanelHost::AbortPanel() {
  if (menuPanel_) menuPanel_->Abort();
}

void PanelHost::AbortAll() {
  if (menuPanel_) menuPanel_->Abort();
  if (initiatedPanel_) initiatedPanel_->Abort();
  Remove(menuPanel_);
  Remove(initiatedPanel_);
}

void PanelHost::Remove(QPointer<DetailPanel>& slot) {
  if (!slot) return;
  DetailPanel* panel = slot;
  slot = nullptr;
  QObject::disconnect(panel, &DetailPanel::Finished, nullptr, nullptr);
  panel->hide();
  panel->DeleteWhenFree();
}

void PanelHost::OnFinished(DetailPanel* panel) {
  // A panel that finishes twice, or one already removed, changes nothing more.
  if (panel == menuPanel_) {
    Remove(menuPanel_);
    if (menuPanelFinished) menuPanelFinished();
  } else if (panel == initiatedPanel_) {
    Remove(initiatedPanel_);
    if (initiatedPanelFinished) initiatedPanelFinished();
  }
}

}  // namespace tnr
