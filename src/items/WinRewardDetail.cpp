/*
 * Flattens a reward group into its leaf entries and shows a cell for each in a window. OnInit has
 * to store the group's row before Start runs, because Start finds the parts, wires the closing
 * clicks and then has InitPanel fill the text and cells from that row. Entries is static and needs
 * no window, so WinRewardItem builds its own cells from the same flattened list.
 */
#include "items/WinRewardDetail.h"

#include <set>
#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "items/RewardCells.h"
#include "qz/Logger.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// Walks depth first and appends leaves as it meets them, which keeps the table's order: entries a,
// B, c, where B is a group of b1 and b2, come out as a, b1, b2, c. An entry shorter than two
// values counts as a leaf.
void Expand(const Config::Game_Reward& group, std::set<int32_t>& road, std::vector<std::vector<int32_t>>& out) {
  for (const auto& entry : group.props_id) {
    if (entry.size() >= 2 && entry[0] == ItemCell::kGroupEntryKind) {
      const int32_t id = entry[1];
      // Guard: a group nested in itself would recurse without end.
      if (road.count(id)) {
        Qz::Logger::LogErrorFormat("{0} {1} 在 {2}", WinRewardDetail::kLoop, id, group.reward_id);
        continue;
      }
      const auto nested = Config::Game_Reward::GetGameReward(id);
      if (!nested) continue;
      // The road holds just the groups open above this point. Taking the id off afterwards lets
      // one group stand twice side by side; left on, the second would be reported as a loop.
      road.insert(id);
      Expand(*nested, road, out);
      road.erase(id);
      continue;
    }
    out.emplace_back(entry.begin(), entry.end());
  }
}

}  // namespace

std::vector<std::vector<int32_t>> WinRewardDetail::Entries(const Config::Game_Reward& group) {
  std::vector<std::vector<int32_t>> out;
  // Starting with the outer group's own id catches a nested entry that points straight back at it.
  std::set<int32_t> road{group.reward_id};
  Expand(group, road, out);
  return out;
}

void WinRewardDetail::OnInit(std::any param) {
  if (const auto* row = engine::ParamCast<std::shared_ptr<Config::Game_Reward>>(&param)) gameReward = *row;
  if (const auto* id = engine::ParamCast<int32_t>(&param)) gameReward = Config::Game_Reward::GetGameReward(*id);
}

void WinRewardDetail::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<SceneObject>(root->Find(path)); };
  WinName = find("Bg/Top/Text");
  Content = find("Bg/Center/ViewPort/Content");
  cellTemplate = engine::Ref<SceneObject>(Content ? Content->FindChild("BaoxiangItem") : nullptr);
  mLock = find("Bg/Lock");
  Deblocking = find("Bg/Deblocking");
  D_Describe = find("Bg/Deblocking/Describe");
  xunlu = find("Bg/Deblocking/Xunlu");
  timeTip = find("Bg/Deblocking/TimeTip");
  Back = find("Bg/Deblocking/Back");
  if (SceneObject* templ = cellTemplate.get()) templ->SetActive(false);
  for (SceneObject* part : {xunlu.get(), timeTip.get()})
    if (part) part->SetActive(false);
  if (SceneObject* back = Back.get()) back->SetActive(true);
  const engine::Ref<WinRewardDetail> self(this);
  for (SceneObject* button : {root->Find("Mask"), Back.get()})
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::Other);
  InitPanel();
  // Over an all-together window the hint follows that window's last box
  // click (outside the award period or not).
  if (WindowManager* manager = WindowManager::Instance().get())
    if (MainWin* together = manager->GetWindow(kAllTogetherClass)) {
      // Stays false, which hides the tip, when nothing fills it. It is read straight after Invoke,
      // so the receiver must write through the pointer during the call.
      bool noTime = false;
      together->Invoke(kIsNoTimeQuery, std::any(&noTime));
      if (SceneObject* tip = timeTip.get()) tip->SetActive(noTime);
    }
}

void WinRewardDetail::InitPanel() {
  templateparts::SetLabel(WinName.get(), Localization::GetString(kTitle).value_or(kTitle));
  if (SceneObject* lock = mLock.get()) lock->SetActive(false);
  if (SceneObject* open = Deblocking.get()) open->SetActive(true);
  // The title is already set here, so a window without a row still shows it, with no cells below.
  if (!gameReward) return;
  templateparts::SetLabel(D_Describe.get(), Localization::StrFormat(gameReward->reward_type == 1 ? kChestText : kOtherText));
  SceneObject* templ = cellTemplate.get();
  if (!templ) return;
  for (const auto& entry : Entries(*gameReward)) {
    SceneObject* cell = Clone(templ, false, true);
    if (auto* reward = cell->AddComponent<ChestRewardItem>()) reward->InitCell(entry);
  }
}
