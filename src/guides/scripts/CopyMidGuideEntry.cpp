#include "guides/scripts/CopyMidGuideEntry.h"

#include "battle/dungeon/CopyMidGuide.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "ui/localization/Localization.h"

void CopyMidGuideEntry::Register() {
  GuideManager::RegisterGuide(kGuideId, [](const Row& row) { return std::make_shared<CopyMidGuideEntry>(row); });
}

void CopyMidGuideEntry::Start() {
  GuideBase::Start();
  if (closed()) return;
  // Started by the guides' own trigger rather than by the dungeon page.
  if (!CopyMidGuide::Running()) CopyMidGuide::Create();
  Restart("WaitRow", WaitRow());
}

engine::Routine CopyMidGuideEntry::WaitRow() {
  for (;;) {
    const std::vector<CopyMidGuide*> running = CopyMidGuide::AllRunning();
    if (running.empty()) {
      Close();  // each tapped, or their map scene ended
      co_return;
    }
    for (CopyMidGuide* mid : running) {
      const uint64_t serial = mid->serial();
      if (pointed_.count(serial)) continue;
      auto* win = dynamic_cast<WinGuide*>(mid->winGuide.get());
      engine::SceneObject* row = mid->currShowTran.get();
      if (!row || !win) continue;
      pointed_.insert(serial);
      // A soft hand: the row's own tap works as ever, and the guide hears it.
      win->HideMask();
      win->ShowTalk(kTalkPos, Localization::GetString(CopyMidGuide::kTalk).value_or(CopyMidGuide::kTalk), false);
      win->ShowHandGuide(
          row,
          [this, serial](engine::PointerEventData&) {
            if (closed()) return;
            if (CopyMidGuide* tapped = CopyMidGuide::Find(serial)) tapped->ClickGoChallenge();
            if (!CopyMidGuide::Running()) Close();
          },
          true, 0);
    }
    co_await engine::NextFrame{};
  }
}

void CopyMidGuideEntry::EndWaitsForMapChange() {
  GuideBase::EndWaitsForMapChange();
  Close();
}

// The dungeon's guide reports itself (its ClickGoChallenge).
void CopyMidGuideEntry::Complete() {
  if (CopyMidGuide* running = CopyMidGuide::Running()) running->Complete();
}

void CopyMidGuideEntry::Close() {
  if (closed()) return;
  GuideBase::Close();
  for (CopyMidGuide* running : CopyMidGuide::AllRunning()) running->Close();
}
