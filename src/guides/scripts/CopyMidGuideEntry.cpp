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
  CopyMidGuide::StartIfNone();
  Restart("WaitRow", WaitRow());
}

engine::Routine CopyMidGuideEntry::WaitRow() {
  for (;;) {
    CopyMidGuide* mid = CopyMidGuide::Running();
    if (!mid) {
      Close();  // tapped, or its map scene ended
      co_return;
    }
    auto* win = dynamic_cast<WinGuide*>(mid->winGuide.get());
    if (engine::SceneObject* row = mid->currShowTran.get(); row && win) {
      // A soft hand: the row's own tap works as ever, and the guide hears it.
      win->HideMask();
      win->ShowTalk(kTalkPos, Localization::GetString(CopyMidGuide::kTalk).value_or(CopyMidGuide::kTalk), false);
      win->ShowHandGuide(
          row,
          [this](engine::PointerEventData&) {
            if (closed()) return;
            if (CopyMidGuide* running = CopyMidGuide::Running()) running->ClickGoChallenge();
            Close();
          },
          true, 0);
      co_return;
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
  if (CopyMidGuide* running = CopyMidGuide::Running()) running->Close();
}
