/*
 * Refreshes the handbook cells named by a notice of new entries and, in the battle form, also
 * queues the entries and broadcasts that some wait. The queue sits in one instance made on first
 * use. Nothing here takes single entries out of it; Reset drops it whole.
 */
#include "protocol/pet/ControlGetNewIllustrationData.h"

#include <memory>

#include "net/Messenger.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"

namespace {

std::unique_ptr<ControlGetNewIllustrationData>& Slot() {
  static std::unique_ptr<ControlGetNewIllustrationData> instance;
  return instance;
}

// The notice's entries' cells in an open handbook window.
void RefreshHandbookCells(const Pb::PetIll_GetNew_Notify& notice) {
  WindowManager* manager = WindowManager::Instance().get();
  MainWin* handbook = manager ? manager->GetWindow(ControlGetNewIllustrationData::kHandbookWindow) : nullptr;
  if (!handbook) return;
  // The named call runs the window's own code, which may destroy the window, so the reference is
  // tested again before each entry.
  const engine::Ref<MainWin> open(handbook);
  for (const auto& state : notice.illstates()) {
    if (!open) return;
    open->Invoke(ControlGetNewIllustrationData::kUpdateCell, state.id());
  }
}

}  // namespace

ControlGetNewIllustrationData& ControlGetNewIllustrationData::Instance() {
  if (!Slot()) Slot() = std::make_unique<ControlGetNewIllustrationData>();
  return *Slot();
}

// References obtained from Instance() end here; the next Instance() call makes an empty queue.
void ControlGetNewIllustrationData::Reset() { Slot().reset(); }

bool ControlGetNewIllustrationData::AtDefault() { return !Slot(); }

void ControlGetNewIllustrationData::SetData(const Pb::PetIll_GetNew_Notify& notice) { RefreshHandbookCells(notice); }

void ControlGetNewIllustrationData::SetData_Battle(const Pb::PetIll_GetNew_Notify& notice) {
  // Queued before the refresh and the broadcast, so whoever reacts to either already finds the new
  // entries. A repeated entry is queued again.
  for (const auto& state : notice.illstates()) IllustrationQueue.push_back(state);
  RefreshHandbookCells(notice);
  ShowIllustration();
}

void ControlGetNewIllustrationData::ShowIllustration() {
  // Also called when the new-pet reveals are over, which announces entries still queued from
  // earlier notices.
  if (!IllustrationQueue.empty()) Messenger::Broadcast(kShowEvent);
}
