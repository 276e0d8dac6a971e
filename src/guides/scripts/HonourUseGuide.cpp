#include "guides/scripts/HonourUseGuide.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "guides/scripts/FeatureGuideKit.h"
#include "home/WinHome.h"
#include "look/WinHonor.h"
#include "qz/Logger.h"
#include "ui/windows/WindowManager.h"

void HonourUseGuide::Register() {
  GuideManager::RegisterGuide(kGuideId, [](const Row& row) { return std::make_shared<HonourUseGuide>(row); });
}

bool HonourUseGuide::HomeShown() const { return FeatureGuideKit::HudOnTop(winHome.get()) != nullptr; }

void HonourUseGuide::Start() {
  GuideBase::Start();
  if (closed()) return;
  winHome = engine::Ref<WinHome>(WinHome::OpenedHome.get());
  if (HomeShown()) {
    if (!OpenWindow()) {
      Close();
      return;
    }
    GuideWinOpen();
    return;
  }
  // Away from the HUD: wait for it to come back rather than give the
  // guide up.
  Listen(WindowManager::kFocusChangedEvent, "WaitWindowOpen", [this] { WaitWindowOpen(); });
}

void HonourUseGuide::WaitWindowOpen() {
  winHome = engine::Ref<WinHome>(WinHome::OpenedHome.get());
  Unlisten("WaitWindowOpen");
  Restart("WaiteForHome", WaiteForHome());
}

engine::Routine HonourUseGuide::WaiteForHome() {
  while (!FeatureGuideKit::Focused(winHome.get())) {
    co_await engine::NextFrame{};
  }
  for (;;) {
    engine::SceneObject* title = FeatureGuideKit::Under(winHome.get(), kTitleBtn);
    if (title && title->activeInHierarchy()) break;
    co_await engine::NextFrame{};
  }
  // The title button showed while another window took the focus: the
  // guide stays, idle, without a pointer.
  if (!HomeShown() || !OpenWindow()) co_return;
  GuideWinOpen();
}

void HonourUseGuide::GuideWinOpen() {
  engine::SceneObject* title = FeatureGuideKit::Under(winHome.get(), kTitleBtn);
  if (!title) {
    CloseAndReport();
    return;
  }
  PointAt(title, "-1004568", {-153, 79}, [this](engine::PointerEventData& e) { ClickHonourBtn(e); }, Mark::Hand);
}

void HonourUseGuide::ClickHonourBtn(engine::PointerEventData&) {
  Restart("DelayShowHonor", DelayShowHonor());
}

engine::Routine HonourUseGuide::DelayShowHonor() {
  WinHonor* honour = nullptr;
  while (!(honour = dynamic_cast<WinHonor*>(FeatureGuideKit::Opened(WinHonor::kClassName)))) {
    co_await engine::NextFrame{};
  }
  winHonor = engine::Ref<WinHonor>(honour);
  Listen(WindowManager::kFocusChangedEvent, "FocusWinChange", [this] { FocusWinChange(); });
  engine::SceneObject* content = FeatureGuideKit::Under(honour, kListContent);
  if (!content) {
    Qz::Logger::LogError("Content_tran为null");
    CloseAndReport();
    co_return;
  }
  Content_tran = engine::Ref<engine::SceneObject>(content);
  Restart("FindFifrstFinishHonorTask", FindFifrstFinishHonorTask());
}

engine::Routine HonourUseGuide::FindFifrstFinishHonorTask() {
  // Until the first page is drawn (the first unlock still on its way) the
  // guide waits, and the HUD's return ends it.
  while (!winHonor || !winHonor->IsInitialize) {
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds(static_cast<float>(kRowDelaySeconds));
  engine::SceneObject* content = Content_tran.get();
  engine::SceneObject* row =
      content && content->childCount() > kRowIndex ? content->GetChild(kRowIndex) : nullptr;
  // The honour list keeps hidden slots for rows a page may grow to: a hidden
  // child is a slot no row fills, so a page without that row has none.
  engine::SceneObject* button = row && row->activeInHierarchy() ? row->FindChild(kRowButton) : nullptr;
  if (!button) {
    Done();
    co_return;
  }
  PointAt(button, "-1004569", {448.9f, -196.6f}, [this](engine::PointerEventData& e) { FinishClose(e); },
          Mark::Hand);
}

void HonourUseGuide::FinishClose(engine::PointerEventData&) { Done(); }

void HonourUseGuide::FocusWinChange() {
  if (winHome && FeatureGuideKit::Focused(winHome.get())) Done();
}

void HonourUseGuide::Done() {
  Complete();
  Close();
}

void HonourUseGuide::CloseAndReport() {
  Close();
  Complete();
}
