#include "guides/scripts/StoryTaskGuides.h"

#include "engine/core/Routine.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "net/GlobalEvent.h"
#include "qz/Format.h"
#include "qz/Logger.h"

void FirstTaskGuide::Register() {
  GuideManager::RegisterGuide(FirstTaskGuide::kGuideId, [](const Row& row) { return std::make_shared<FirstTaskGuide>(row); });
  GuideManager::RegisterGuide(ElevenTaskGuide::kGuideId, [](const Row& row) { return std::make_shared<ElevenTaskGuide>(row); });
  GuideManager::RegisterGuide(TwelveTaskGuide::kGuideId, [](const Row& row) { return std::make_shared<TwelveTaskGuide>(row); });
}

// --- First ---

void FirstTaskGuide::GuideWinOpen() {
  if (!OpenWindow()) Qz::Logger::LogWarning(Qz::Format("引导{0}打不开引导窗口", Guide_id()));
  ShowRow();
}

void FirstTaskGuide::ShowRow() {
  if (closed()) return;
  engine::SceneObject* row = TaskRow(kTaskId);
  if (!row) {
    Qz::Logger::LogError(kRowMissing);
    Complete();
    Close();
    return;
  }
  MaskRow(row, [this](engine::PointerEventData& e) { ClickTaskGuideBtn(e); });
  Listen<int32_t>(Messenger::EventName(GlobalEvent_Type::剧情开始), "DramaOpen", [this](int32_t) { LiftMask(); });
  Listen<int32_t>(Messenger::EventName(GlobalEvent_Type::剧情结束), "DramaEnd", [this](int32_t) { ShowRow(); });
}

// --- Twelfth ---

void TwelveTaskGuide::ClickTaskGuideBtn(engine::PointerEventData& eventData) {
  TaskRowGuide::ClickTaskGuideBtn(eventData);
  Listen("WinDialogClose", "FristWinDialogClose", [this] { FristWinDialogClose(); });
}

void TwelveTaskGuide::FristWinDialogClose() {
  Restart("NextTaskStar", WaitRow("NextTaskStar", [this](engine::SceneObject* row) {
            MaskRow(row, [this](engine::PointerEventData& e) { TaskRowGuide::ClickTaskGuideBtn(e); });
          }));
}
