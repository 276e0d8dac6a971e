/*
 * Runs the pick-n-of-many choice for a chest item. OnInit stores the chest id and count, Awake
 * finds the nodes, and Start loads the chest's list into item_IDs and builds one row per usable
 * group. Taps go through Toggle, which keeps choose_Tran in pick order and has ShowCount refresh
 * the counter and isCanChoose. Confirm turns the picked rows back into positions in item_IDs and
 * sends them. Slot 0 of item_IDs holds the number of picks, so the groups start at slot 1.
 */
#include "items/WinRewardChoice.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/item.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

engine::Image* ChoiceImage(SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

void ShowTick(SceneObject* row, bool shown) {
  if (SceneObject* tick = row ? row->Find("Button/Image") : nullptr) tick->SetActive(shown);
}

}  // namespace

void WinRewardChoice::OnInit(std::any param) {
  // param is passed as a copy, so it can still be read below.
  MainWin::OnInit(param);
  if (const auto* slots = engine::ParamCast<std::vector<std::any>>(&param); slots && slots->size() >= 2) {
    if (const auto* id = engine::ParamCast<int32_t>(&(*slots)[0])) ID = *id;
    if (const auto* num = engine::ParamCast<int32_t>(&(*slots)[1])) Num = *num;
  }
}

void WinRewardChoice::Awake() {
  MainWin::Awake();
  SceneObject* root = gameObject();
  bg = root->Find("mid/bg");
  if (SceneObject* panel = bg.get()) {
    top_text = panel->Find("top_text");
    down_text = panel->Find("down_text");
    Content = panel->Find("mid/Scroll View/Viewport/Content");
    nextBtn = panel->Find("nextBtn");
    enterBtn = panel->Find("enterBtn");
  }
  iten_clone = Content ? Content->Find("clone") : nullptr;
  // The template row stays hidden; InitShow copies it for each group.
  if (SceneObject* row = iten_clone.get()) row->SetActive(false);
  Receive(kWinClose, &WinRewardChoice::WinClose);
}

void WinRewardChoice::Start() {
  MainWin::Start();
  _NDCBag = NetDataControllerManager::Singleton().GetModel<NDCBag>();
  const auto chest = Config::PropData::GetItem(ID);
  // A chest id without a table row leaves item_IDs empty, which is handled like an empty list: an
  // error is logged and no rows are built.
  if (chest) item_IDs.assign(chest->prop_use.begin(), chest->prop_use.end());
  if (item_IDs.empty())
    Qz::Logger::LogError("没有奖励可以选择");
  else
    InitShow();
  // The buttons are wired even when there is nothing to choose, so nextBtn can still close the
  // window. Confirm then only shows the tip, since isCanChoose stays false.
  const engine::Ref<WinRewardChoice> self(this);
  AddEventCallBack(nextBtn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::Other);
  AddEventCallBack(enterBtn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Confirm(); }), UIType::Other);
}

// Reads item_IDs[0] without a check, so item_IDs must not be empty; Start calls it only in that
// case. Both lists are cleared first because their entries belong to the rows of one build.
void WinRewardChoice::InitShow() {
  clone_list.clear();
  choose_Tran.clear();
  templateparts::SetLabel(top_text.get(), Localization::StrFormat(kCountText, item_IDs[0], kShortColour));
  templateparts::SetLabel(down_text.get(), Localization::StrFormat(kCountText, 0, item_IDs[0], kShortColour));
  if (!iten_clone) return;
  const engine::Ref<WinRewardChoice> self(this);
  for (size_t i = 1; i < item_IDs.size(); ++i) {
    const auto group = Config::Game_Reward::GetGameReward(item_IDs[i]);
    // The entry needs at least three values because slot 1 is read as the item id and slot 2 as
    // the amount. A group that fails is logged and skipped. This does not shift the positions sent
    // later, as Confirm searches item_IDs rather than counting rows.
    if (!group || group->props_id.size() == 0 || group->props_id[0].size() < 3) {
      Qz::Logger::LogError("Game_Reward表没有找到此道具id" + std::to_string(item_IDs[i]));
      continue;
    }
    const auto& entry = group->props_id[0];
    const auto row = Config::PropData::GetItem(entry[1]);
    if (!row) {
      Qz::Logger::LogError("PropData表没有找到此道具id" + std::to_string(entry[1]));
      continue;
    }
    SceneObject* clone = WinBase::Clone(iten_clone.get(), false, true);
    // The node name carries the group id, and Confirm parses it back from there. Renaming the row
    // would break the link between a pick and its position.
    clone->SetName(std::to_string(item_IDs[i]));
    WinBase::ChangeSpriteSync(ItemCell::kFrameBundle, Qz::Format("p_{0}", row->prop_quality),
                              ChoiceImage(clone->Find("item/qulity")));
    WinBase::ChangeSpriteSync(ItemCell::kIconBundle, row->prop_icon, ChoiceImage(clone->Find("item/icon")));
    templateparts::SetLabel(clone->Find("item/Text"), Qz::Format("{0}", row->prop_name()));
    templateparts::SetLabel(clone->Find("item/num"), Qz::Format("{0}", entry[2]));
    ShowTick(clone, false);
    const engine::Ref<SceneObject> rowRef(clone);
    AddEventCallBack(clone->Find("Button"), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, rowRef](engine::PointerEventData&) { Toggle(rowRef.get()); }),
                     UIType::Other);
    clone_list.emplace_back(clone);
  }
}

// Tapping a picked row drops it; tapping another adds it at the end. When the picks are already
// full, the last one is removed first. With n = 2 and A, B picked, tapping C unticks B and leaves
// A, C.
void WinRewardChoice::Toggle(SceneObject* row) {
  if (!row || item_IDs.empty()) return;
  auto picked = std::find_if(choose_Tran.begin(), choose_Tran.end(), [row](const auto& r) { return r.get() == row; });
  if (picked != choose_Tran.end()) {
    ShowTick(row, false);
    choose_Tran.erase(picked);
  } else {
    // Guard: a chest that asks for no pick has no earlier pick to give way.
    if (static_cast<int32_t>(choose_Tran.size()) >= item_IDs[0] && !choose_Tran.empty()) {
      ShowTick(choose_Tran.back().get(), false);
      choose_Tran.pop_back();
    }
    choose_Tran.emplace_back(row);
    ShowTick(row, true);
  }
  ShowCount();
}

// Sets isCanChoose, the flag Confirm relies on. It runs only from Toggle, so confirming is refused
// until a row has been tapped. Toggle has already checked that item_IDs is not empty before slot 0
// is read here.
void WinRewardChoice::ShowCount() {
  const int32_t picks = static_cast<int32_t>(choose_Tran.size());
  const int32_t asked = item_IDs[0];
  const bool enough = picks >= asked;
  // The overlay on the confirm button is shown while picks are short and hidden once there are
  // enough. The button itself still takes clicks, which is why Confirm checks the flag again.
  if (SceneObject* grey = enterBtn ? enterBtn->Find("Image (1)") : nullptr) grey->SetActive(!enough);
  isCanChoose = enough;
  templateparts::SetLabel(down_text.get(), Localization::StrFormat(kCountText, picks, asked, enough ? kDoneColour : kShortColour));
}

// Sends the request but leaves the window open; closing happens through the WinClose message.
void WinRewardChoice::Confirm() {
  if (!isCanChoose) {
    if (auto manager = WindowManager::Instance())
      manager->ShowTip(Localization::GetString(kTooFewTip).value_or(kTooFewTip), 3);
    return;
  }
  Pb::UseSelectChest_Req request;
  request.set_id(ID);
  request.set_num(Num);
  std::vector<int32_t> positions;
  for (const auto& row : choose_Tran) {
    SceneObject* node = row.get();
    if (!node) continue;
    // For a chest list of [2, 501, 502, 503] with 503 and then 501 picked, the names lead to
    // positions 3 and 1, sent in that pick order.
    const int32_t group = std::atoi(node->name().c_str());
    for (size_t i = 0; i < item_IDs.size(); ++i) {
      if (item_IDs[i] != group) continue;
      const int32_t position = static_cast<int32_t>(i);
      // Rows that share a group id match the same slots, so a position is added only if it is not
      // in the list yet.
      if (std::find(positions.begin(), positions.end(), position) == positions.end()) positions.push_back(position);
    }
  }
  for (int32_t position : positions) request.add_selectindex(position);
  if (NDCBag* bag = _NDCBag.get()) bag->SendUseSelectChest(request);
}
