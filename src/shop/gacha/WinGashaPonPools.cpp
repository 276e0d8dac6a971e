/*
 * Draws the candidate pools from the shared mystery state and turns taps into requests, each sent
 * after an OK box. The cell's object name carries the pool id: UpdatePool writes it, OnLookDetail
 * reads it directly, and OnConfirm copies it to _name for SelectJiangchi to send. Sending changes
 * nothing on screen; the answers come back through the controller's views, which Start adds and
 * OnDestroy takes away again.
 */
#include "shop/gacha/WinGashaPonPools.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "boot/sdk/SDKHooks.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "model/Gashapon.h"
#include "model/User.h"
#include "protocol/activity/NDCGashapon.h"
#include "protocol/activity/gashapon.pb.h"
#include "qz/Format.h"
#include "shop/gacha/GachaParts.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

using namespace gachaparts;

// Static because it has to outlive the window, which closes on the same answer that makes
// WinGashapon read the id. ResetChoices puts it back to 0.
int32_t WinGashaPonPools::_id = 0;

namespace {

// One list serves both Start and OnDestroy, so a view added here is also removed. A new answer to
// handle needs its entry here and its Receive in Start.
constexpr std::string_view kPoolViews[] = {NDCGashapon::kRecOnRefreshMysteryPoolResponse.name,
                                           NDCGashapon::kRecOnSelectMysteryPoolResponse.name,
                                           NDCGashapon::kRecOnGetMysteryInfo.name};

// What the player holds of the re-roll cost: kind 2 a stack item, kind 1 a
// currency, anything else nothing.
int64_t PoolsCostHeld(int32_t kind, int32_t id) {
  const Model::User* me = Model::User::Me.get();
  // Without a player nothing is held, so a positive cost leads to the get-way window and not to a
  // request.
  if (!me) return 0;
  if (kind == 2) return me->GetPileItemsCount(id);
  if (kind == 1) return Config::SkillInfoItem::GetCurrencyNum(id);
  return 0;
}

const Config::Array<int32_t>& PoolsRefreshCost() {
  // Static because the function returns a reference: a plain local would be gone before the caller
  // reads it. The array reads as kind, id, amount, so {2, 501, 10} means ten of stack item 501.
  static const Config::Array<int32_t> none;
  const auto& constant = Config::GashaponConstant::gashaponConstant;
  return constant ? constant->refresh_cost : none;
}

}  // namespace

void WinGashaPonPools::Register() { RegisterOnce<WinGashaPonPools>(kClassName); }

void WinGashaPonPools::ResetChoices() { _id = 0; }

void WinGashaPonPools::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  exit_ = NodeRef(root, "Bg/TopTitle/Exit");
  content_ = NodeRef(root, "Bg/Panel/ViewPort/Content");
  cellTemplate_ = NodeRef(content_.get(), "ItemCell");
  abandon_ = NodeRef(root, "Bg/Abandon");
  refresh_ = NodeRef(root, "Bg/Refresh");
  spend_ = NodeRef(root, "Bg/Spend");
  count_ = NodeRef(root, "Bg/Count");
  Show(cellTemplate_.get(), false);
  OnPlainTap(this, exit_.get(), [this] { OnExit(); });
  OnPlainTap(this, abandon_.get(), [this] { OnAdandon(); });
  OnPlainTap(this, refresh_.get(), [this] { OnRefresh(); });
  UpdatePanel();
  if (NDCGashapon* controller = NDCGashapon::Instance())
    for (std::string_view view : kPoolViews) controller->AddView(std::string(view), root);
  Receive(NDCGashapon::kRecOnRefreshMysteryPoolResponse, &WinGashaPonPools::RecOnRefreshMysteryPoolResponse);
  Receive(NDCGashapon::kRecOnSelectMysteryPoolResponse, &WinGashaPonPools::RecOnSelectMysteryPoolResponse);
  Receive(NDCGashapon::kRecOnGetMysteryInfo, &WinGashaPonPools::RecOnGetMysteryInfo);
  // Comes last because it needs the template, the count label and the re-roll button found above.
  UpdatePool();
}

void WinGashaPonPools::OnDestroy() {
  if (NDCGashapon* controller = NDCGashapon::Instance())
    for (std::string_view view : kPoolViews) controller->RemoveView(std::string(view), gameObject());
  MainWin::OnDestroy();
}

void WinGashaPonPools::UpdatePanel() {
  // Guard: a cost of fewer than three numbers reads its missing ones as 0.
  const auto& cost = PoolsRefreshCost();
  SetLabel(Child(spend_.get(), "Text"), Qz::Format("{0}", cost.size() >= 3 ? cost[2] : 0));
  if (cost.size() < 2) return;
  if (const auto prop = Config::PropData::GetItem(cost[1]))
    if (auto* image = spend_ ? spend_->GetComponent<engine::Image>() : nullptr)
      ChangeSpriteAsync("prop_icon", prop->prop_icon, image);
}

void WinGashaPonPools::UpdatePool() {
  const Model::MysteryGashaponInfo* mystery = Mystery();
  const int32_t remain = mystery ? mystery->remainCount : 0;
  // OnRefresh tests the same limit itself, so the tap does nothing at zero whatever this cover
  // does.
  Show(Child(refresh_.get(), "NoClick"), remain < 1);
  const std::vector<int32_t> none;
  const auto& candidates = mystery ? mystery->unSelectPools : none;
  // Hides the cells beyond the candidates: with three cells and two candidates, the one at index
  // 2. With fewer cells than candidates the loop does not run.
  for (size_t i = candidates.size(); i < pools.size(); ++i) Show(pools[i].get(), false);
  for (size_t j = 0; j < candidates.size(); ++j) {
    // Also true for a cell whose object is gone. Its replacement takes the same index, which keeps
    // cell j matched to candidate j.
    if (j >= pools.size() || !pools[j]) {
      // A new cell stays hidden until its pool's row fills it.
      engine::SceneObject* cell = cellTemplate_ ? Clone(cellTemplate_.get(), false, false) : nullptr;
      if (!cell) return;
      // The taps hold the cell and not a pool id, because a re-roll reuses the cell for another
      // pool. The id is read from the cell's name at the moment of the tap.
      const engine::Ref<engine::SceneObject> handle(cell);
      OnPlainTap(this, Child(cell, "LookDetail"), [this, handle] { OnLookDetail(handle.get()); });
      OnPlainTap(this, Child(cell, "Confirm"), [this, handle] { OnConfirm(handle.get()); });
      if (j < pools.size()) pools[j] = handle;
      else pools.push_back(handle);
    }
    engine::SceneObject* cell = pools[j].get();
    SetLabel(count_.get(), Localization::StrFormat("-1001240", remain));
    const int32_t poolId = candidates[j];
    const auto row = Config::GashaponItem::GetItem(poolId);
    if (!row) continue;
    Show(cell, true);
    // OnConfirm and OnLookDetail read the pool id back from this name, so it must stay a plain
    // number.
    cell->SetName(std::to_string(poolId));
    SetLabel(Child(cell, "GashaponName"), TextOf("-1001239"));
    const auto pet = Config::PetData::GetPetData(row->core_pet);
    // A missing pet writes an empty name, since a reused cell would otherwise keep the name of its
    // former pool's pet.
    SetLabel(Child(cell, "PetName"), pet ? TextOf(pet->pet_name) : std::string());
    // The pet icon loads on Main, the frame on the window.
    if (auto* icon = Child(cell, "ItemNomal/Image")) {
      engine::Component* main = SDKHooks::Main();
      WinBase::ChangeSpriteAsync("prop_icon", std::to_string(row->core_pet) + "_s", icon->GetComponent<engine::Image>(),
                                 main ? main : static_cast<engine::Component*>(this), false, false);
    }
    const char* frame = row->mystery_tier == 2 ? "p_5_s" : row->mystery_tier == 1 ? "p_4_s" : "p_3_s";
    if (auto* border = Child(cell, "ItemNomal")) ChangeSpriteAsync("prop_quality", frame, border->GetComponent<engine::Image>());
  }
}

void WinGashaPonPools::OnRefresh() {
  const Model::MysteryGashaponInfo* mystery = Mystery();
  if (!mystery || mystery->remainCount < 1) return;
  const auto& cost = PoolsRefreshCost();
  AskOkCancel(this, "-300627", Localization::StrFormat("-300629", cost.size() >= 3 ? cost[2] : 0),
              [this] { RealRefresh(); });
}

void WinGashaPonPools::RealRefresh() {
  const auto& cost = PoolsRefreshCost();
  const int32_t kind = cost.size() >= 1 ? cost[0] : 0, id = cost.size() >= 2 ? cost[1] : 0;
  const int32_t amount = cost.size() >= 3 ? cost[2] : 0;
  // The stock is read after OK, so it reflects what is held at that moment. With a cost of {2,
  // 501, 10} and 7 held, 7 < 10 opens the get-way window for 501 and no request goes out.
  if (PoolsCostHeld(kind, id) < amount) {
    if (WindowManager* windows = Windows())
      windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
          ->SetShowCoverBack(true)
          .SetParam(std::any(std::vector<int32_t>{id}))
          .Open();
    return;
  }
  if (NDCGashapon* controller = NDCGashapon::Instance()) controller->OnRefreshMysteryPool(Pb::RefreshMysteryPool_Req());
}

void WinGashaPonPools::OnConfirm(engine::SceneObject* cell) {
  if (!cell) return;
  // Copied at the tap, because a re-roll answer may rename the cell while the box is still open.
  _name = cell->name();
  AskOkCancel(this, "-300627", TextOf("-300628"), [this] { SelectJiangchi(); });
}

void WinGashaPonPools::SelectJiangchi() {
  _id = std::atoi(_name.c_str());
  NDCGashapon* controller = NDCGashapon::Instance();
  if (!controller) return;
  Pb::SelectMysteryPool_Req request;
  request.set_poolid(_id);
  controller->OnSelectMysteryPool(request);
}

void WinGashaPonPools::OnAdandon() {
  AskOkCancel(this, "-300627", TextOf("-300630"), [this] { RealOnAdandon(); });
}

void WinGashaPonPools::RealOnAdandon() {
  Pb::AbandonMysteryPool message;
  // The false marks an offer given up as a whole, so no slot or pool id is set. WinGashapon sends
  // the same message with true, a slot and a pool id to drop an open pool.
  message.set_isselect(false);
  NDCGashapon::SendAbandonMysteryPool(message);
}

void WinGashaPonPools::OnLookDetail(engine::SceneObject* cell) {
  WindowManager* windows = Windows();
  if (!windows || !cell) return;
  windows->CreateWindow(BundlePath::gashapon_ui, MainWinFile::RewardPool, "WinRewardPool")
      ->SetShowCoverBack(true)
      .SetParam(std::any(std::vector<std::any>{Config::GashaponItem::GetItem(std::atoi(cell->name().c_str())), std::any()}))
      .Open();
}

void WinGashaPonPools::RecOnRefreshMysteryPoolResponse(std::shared_ptr<const Pb::RefreshMysteryPool_Resp>) { UpdatePool(); }

void WinGashaPonPools::RecOnSelectMysteryPoolResponse(std::shared_ptr<const Pb::SelectMysteryPool_Resp>) { Close(); }

void WinGashaPonPools::RecOnGetMysteryInfo() { Close(); }
