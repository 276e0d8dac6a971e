/*
 * Lists the pets a draw pool can give. OnInit takes the pool row and an optional limited-time
 * activity from the opening parameter, and Start does the rest in a fixed order: both reward
 * groups are walked into one shared id list, that list is turned into pet rows and ranked, and a
 * cell is cloned for each row. Since ranking waits for both walks, a pet found in both groups
 * still gets a single cell in the right place.
 */
#include "shop/gacha/WinRewardPool.h"

#include <algorithm>

#include "activity/recharge/RechargeActivities.h"
#include "boot/sdk/SDKHooks.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "shop/gacha/GachaParts.h"
#include "tables/ItemTables.h"

using namespace gachaparts;

void WinRewardPool::Register() { RegisterOnce<WinRewardPool>(kClassName); }

void WinRewardPool::OnInit(std::any param) {
  if (const auto* values = engine::ParamCast<std::vector<std::any>>(&param); values && !values->empty()) {
    if (const auto* row = engine::ParamCast<Config::Ptr<Config::GashaponItem>>(&(*values)[0])) gashaponItem = *row;
    if (values->size() > 1)
      if (const auto* activity = engine::ParamCast<std::shared_ptr<LimitTimeGashaponActivity>>(&(*values)[1]))
        _limitTimeGashapon = *activity;
  }
  // The pointers read above point into param, so it may be moved on to the base only after the row
  // and activity are copied out.
  MainWin::OnInit(std::move(param));
}

void WinRewardPool::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  Back = NodeRef(root, "bkBtn");
  GashaponName = NodeRef(root, "bg/GashaponName/Text");
  Desc = NodeRef(root, "bg/Desc");
  Content = NodeRef(root, "bg/mid/ViewPort/Content");
  cell = NodeRef(Content.get(), "Item");
  Show(cell.get(), false);
  if (!gashaponItem) return;
  RewardId = gashaponItem->gashapon_reward1;
  ShowAllReward(gashaponItem->gashapon_reward1);
  ShowAllReward(gashaponItem->gashapon_reward2);
  for (const auto& pet : RankByPetStage(RewardElement)) CreateCell(pet->pet_id);
  SetLabel(GashaponName.get(), TextOf(gashaponItem->gashapon_name));
  SetLabel(Desc.get(), TextOf(gashaponItem->Jackpot_Des));
  OnTap(this, Back.get(), [this] { Close(); }, UIPointerEventTrigger::UIType::CommonButton);
}

void WinRewardPool::ShowAllReward(int32_t rewardId) {
  const auto group = _limitTimeGashapon ? _limitTimeGashapon->GetRewardById(rewardId)
                                        : Config::Game_Reward::GetGameReward(rewardId);
  if (group) {
    // The path restarts with the top group for each call, while RewardElement carries over and
    // drops ids already gathered by the earlier walk.
    visited_ = {rewardId};
    GetRewardElement(*group);
  }
}

void WinRewardPool::GetRewardElement(const Config::Game_Reward& group) {
  for (const auto& entry : group.props_id) {
    if (entry.size() < 2) continue;  // Guard: an entry without its element 1
    // An entry {3, 501} walks group 501 in place, so its ids land between those of the
    // neighbouring entries. With another kind, {1, 1002} adds 1002 itself.
    if (entry[0] == 3) {
      const auto nested = Config::Game_Reward::GetGameReward(entry[1]);
      if (!nested) return;
      // A group that names one of the groups it lies in would never end.
      if (visited_.count(entry[1])) {
        if (!loopLogged_)
          Qz::Logger::LogErrorFormat("WinRewardPool: reward group {0} nests in itself; not walked", entry[1]);
        loopLogged_ = true;
        continue;
      }
      visited_.insert(entry[1]);
      GetRewardElement(*nested);
      // Only groups on the current path count as loops. With A naming B and C, and C naming B,
      // group B is walked twice; with B naming A, that entry is skipped.
      visited_.erase(entry[1]);
      continue;
    }
    if (std::find(RewardElement.begin(), RewardElement.end(), entry[1]) == RewardElement.end())
      RewardElement.push_back(entry[1]);
  }
}

std::vector<Config::Ptr<Config::PetData>> WinRewardPool::RankByPetStage(const std::vector<int32_t>& ids) {
  std::vector<Config::Ptr<Config::PetData>> rows;
  for (int32_t id : ids) {
    if (auto pet = Config::PetData::GetPetData(id)) rows.push_back(std::move(pet));
    else Qz::Logger::Log("配置出错！");
  }
  // Stages 1, 1, 2 for A, B, C become C, B, A: C changes places with A, which puts A behind its
  // equal B.
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = i + 1; j < rows.size(); ++j)
      if (rows[j]->pet_stage > rows[i]->pet_stage) std::swap(rows[i], rows[j]);
  return rows;
}

void WinRewardPool::CreateCell(int64_t petId) {
  engine::SceneObject* copy = cell ? Clone(cell.get(), false, true) : nullptr;
  if (!copy) return;
  const auto item = Config::PropData::GetItem(static_cast<int32_t>(petId));
  if (!item) return;
  SetLabel(Child(copy, "Name"), item->prop_name());
  // The icon loads on Main, the frame on the window.
  if (auto* pic = Child(copy, "bord/pic")) {
    engine::Component* main = SDKHooks::Main();
    WinBase::ChangeSpriteAsync("prop_icon", item->prop_icon + "_s", pic->GetComponent<engine::Image>(),
                               main ? main : static_cast<engine::Component*>(this), false, false);
  }
  // The frame sprite's name carries the item's quality: 4 gives "p_4_s".
  if (auto* bord = Child(copy, "bord"))
    ChangeSpriteAsync("prop_quality", Qz::Format("p_{0}_s", item->prop_quality), bord->GetComponent<engine::Image>());
}
