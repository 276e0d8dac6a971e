/*
 * Draws the air-drop recipes as rows and turns taps into requests on NDCAirDrop or walks across
 * the map. WinAirDrop fills its table once, at start; WinAirDropExchange fills its own again after
 * each exchange answer. Each window keeps its own row map, which lets a refill update rows in
 * place. WinAirDrop leads to the exchange window through a walk to the NPC, whose path carries the
 * callback that opens it. Both windows add themselves as controller views in Start, remove
 * themselves in OnDestroy, and close when the drop closes.
 */
#include "activity/explore/WinAirDrop.h"

#include <string>
#include <vector>

#include "activity/explore/ExploreParts.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "home/WinHome.h"
#include "items/RewardCells.h"
#include "protocol/activity/ExploreControllers.h"
#include "protocol/activity/airdrop.pb.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/ActivityTables.h"
#include "tables/ItemTables.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapPath.h"

using namespace exploreparts;

namespace {
// A light red and green: both stay readable on the rows' dark backing.
constexpr engine::Color kShort(1, 0.42f, 0.42f);
constexpr engine::Color kEnough(0.3f, 0.9f, 0.35f);

void ShowHud() {
  if (WindowManager* manager = Windows())
    if (auto* home = manager->GetWindow<WinHome>()) home->ControlHomeActive(true, false);
}

void OpenExchange() {
  if (WindowManager* manager = Windows())
    manager->CreateWindow(BundlePath::airdrop_ui, MainWinFile::AirDrop_Exchange, WinAirDropExchange::kClassName)
        ->SetShowCoverBack(true)
        .Open();
}

// Builds one recipe's row: its reward cells, once.
engine::SceneObject* MakeRow(MainWin* owner, engine::SceneObject* itemTemplate, const Config::AirDropReward& recipe) {
  engine::SceneObject* row = engine::Instantiate(itemTemplate, itemTemplate->parent());
  row->SetName(std::to_string(recipe.id));
  // FillTable has already hidden the template, so the clone is switched on explicitly.
  row->SetActive(true);
  engine::SceneObject* goods = Child(row, "rewards/goods");
  const auto reward = Config::Game_Reward::GetGameReward(recipe.reward_id);
  if (goods && reward) {
    for (const auto& entry : reward->props_id) {
      // The second value names the cell and the whole entry goes to InitPropData, so an entry with
      // fewer than two values is passed over.
      if (entry.size() < 2) continue;
      engine::SceneObject* cell = engine::Instantiate(goods, goods->parent());
      cell->SetName(std::to_string(entry[1]));
      cell->SetActive(true);
      auto* prop = cell->GetComponent<PropRewardData>();
      if (!prop) prop = cell->AddComponent<PropRewardData>();
      prop->InitPropData(std::vector<int32_t>(entry.begin(), entry.end()), owner);
    }
  }
  // The goods node is only a pattern for the cells. It is hidden even when the recipe has no
  // reward data, so no placeholder is left in the row.
  Show(goods, false);
  return row;
}
}  // namespace

namespace airdropparts {

// Builds a row the first time its recipe is seen and afterwards only rewrites its slots and
// counts, so it can be called repeatedly with the same map. `exchange` is used only when
// exchangeWindow is true; WinAirDrop passes an empty function, and no button is wired. Without the
// "item" child or the controller, nothing is drawn.
void FillTable(MainWin* owner, engine::SceneObject* content, std::map<int32_t, engine::Ref<engine::SceneObject>>& rows,
               bool exchangeWindow, const std::function<void(int32_t)>& exchange) {
  engine::SceneObject* itemTemplate = Child(content, "item");
  NDCAirDrop* airDrop = NDCAirDrop::Instance();
  if (!itemTemplate || !airDrop) return;
  Show(itemTemplate, false);
  for (const auto& [id, recipe] : Config::AirDropReward::AirDropRewardDic) {
    if (!recipe) continue;
    // Indexing adds an empty reference for an id not seen before, so null here means the row has
    // yet to be built.
    engine::SceneObject* row = rows[recipe->id].get();
    if (!row) {
      row = MakeRow(owner, itemTemplate, *recipe);
      rows[recipe->id] = engine::Ref<engine::SceneObject>(row);
      if (exchangeWindow)
        if (engine::SceneObject* button = Child(row, "exchange/exchange_Btn")) {
          // After this rename the path "exchange/exchange_Btn" no longer finds the button. Lookup
          // and tap therefore belong to the row's creation, which also keeps a refill from wiring
          // a second tap.
          button->SetName(std::to_string(recipe->id));
          const int32_t rewardId = recipe->id;
          // The function and the id are captured by copy, because the parameter is a reference to
          // the caller's temporary and is gone by the time the player taps.
          OnTap(
              owner, button, [exchange, rewardId] { exchange(rewardId); }, UIType::Other);
        }
    }
    // One slot per goods kind: those the recipe needs are shown with
    // carried/needed, the joining sign hidden after the last.
    engine::SceneObject* info = Child(row, "airDropInfo");
    // A reused row still shows the slots of the previous fill, so all are hidden before the needed
    // ones return.
    for (int i = 0; info && i < info->childCount(); ++i) Show(info->GetChild(i), false);
    for (size_t i = 0; i < recipe->cost.size(); ++i) {
      const auto& cost = recipe->cost[i];
      if (cost.size() < 2) continue;
      engine::SceneObject* slot = Child(info, "goods" + std::to_string(cost[0]));
      if (!slot) continue;
      Show(slot, true);
      // With two costs, the first slot shows its sign (1 < 2) and the second hides it (2 < 2
      // fails).
      Show(Child(slot, "add_img"), i + 1 < recipe->cost.size());
      const int32_t carried = airDrop->GetAirGoodCount(cost[0]);
      engine::SceneObject* num = Child(slot, "goodsNum");
      SetLabel(num, Qz::Format("{0}/{1}", carried, cost[1]));
      // Carrying 3 of 5 gives "3/5" in kShort; 5 of 5 is already kEnough, as the comparison is
      // strict.
      if (auto* text = num ? num->GetComponent<engine::Text>() : nullptr)
        text->SetColor(carried < cost[1] ? kShort : kEnough);
    }
    // With 2 exchanges left and a recipe time of 5, the exchange window writes the looked-up text
    // followed by ":2/5", while the other window writes just "2".
    const int32_t left = airDrop->GetExchangeCount(recipe->id);
    SetLabel(Child(row, "exchange/count_text"),
             exchangeWindow ? Qz::Format("{2}:{0}/{1}", left, recipe->time, TextOf("-400418")) : std::to_string(left));
  }
}

void AskGiveUp(MainWin* owner) {
  WindowManager* manager = Windows();
  if (!manager) return;
  MessageBox* box = manager->ShowMessageBox(TextOf("-400416"), TextOf("-400417"), MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) return;
  // The box may be answered after the window has gone, so the callback holds a Ref and tests it
  // before closing. The give-up request does not depend on the window and is sent either way.
  const engine::Ref<MainWin> self(owner);
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([self] {
                          if (NDCAirDrop* airDrop = NDCAirDrop::Instance()) airDrop->SendAirDropGiveUp();
                          if (self) self->Close();
                        }));
}

void OpenRules() {
  if (WindowManager* manager = Windows())
    manager->CreateWindow(BundlePath::airdrop_ui, MainWinFile::AirDrop_regulation, WinAirDropRegulation::kClassName)
        ->SetShowCoverBack(true)
        .Open();
}

}  // namespace airdropparts

// --- WinAirDrop ---------------------------------------------------------------

void WinAirDrop::Register() { RegisterOnce<WinAirDrop>(kClassName); }

void WinAirDrop::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  Top = NodeRef(root, "bg/top");
  bottom = NodeRef(root, "bg/bottom");
  center = NodeRef(root, "bg/center");
  Exit = NodeRef(Top.get(), "close");
  giveup = NodeRef(bottom.get(), "Giveup_Btn");
  goPos = NodeRef(bottom.get(), "Giveup_Btn/GoPos_Btn");
  regulation = NodeRef(bottom.get(), "regulation/regulation_img");
  exchange = NodeRef(bottom.get(), "Exchange_Btn");
  start = NodeRef(root, "bg/start");
  rewardTemplate = NodeRef(center.get(), "Scroll/Viewport/Content/item");
  NDCAirDrop* airDrop = NDCAirDrop::Instance();
  if (airDrop) airDrop->AddView(NDCAirDrop::kClosedView, root);
  Receive(NDCAirDrop::kClosedView, &WinAirDrop::AirDropClosed);
  // The walk button shows while nothing is carried, and also when there is no controller to ask.
  // This is decided once, when the window starts.
  Show(goPos.get(), !airDrop || !airDrop->IsCarrying());
  airdropparts::FillTable(this, Child(center.get(), "Scroll/Viewport/Content"), rows, false, {});
  OnTap(
      this, Exit.get(), [this] { Close(); }, UIType::Other);
  OnTap(
      this, goPos.get(), [this] { OnGoPos(); }, UIType::Other);
  OnTap(
      this, regulation.get(), [] { airdropparts::OpenRules(); }, UIType::Other);
  OnTap(
      this, exchange.get(), [this] { OnExchange(); }, UIType::Other);
  OnTap(
      this, giveup.get(), [this] { airdropparts::AskGiveUp(this); }, UIType::Other);
  OnTap(
      this, start.get(), [this] { OnStart(); }, UIType::Other);
}

void WinAirDrop::OnDestroy() {
  if (NDCAirDrop* airDrop = NDCAirDrop::Instance()) airDrop->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Walks to a random point of the area tied to the drop's NPC. Points with fewer than three
// coordinates are left out before the draw, so they cannot be picked. This handler does not close
// the window itself.
void WinAirDrop::OnGoPos() {
  NDCAirDrop* airDrop = NDCAirDrop::Instance();
  const auto area = airDrop ? Config::AirDropTransform::GetItemByNPCId(airDrop->npcId) : nullptr;
  std::vector<engine::Vector3> points;
  if (area)
    for (const auto& pos : area->POS)
      if (pos.size() >= 3) points.emplace_back(pos[0], pos[1], pos[2]);
  // An area without points starts no walk.
  if (points.empty()) return;
  // The draw relies on the upper bound being exclusive: three points must give 0, 1 or 2. The
  // return above keeps the range from being empty.
  const auto index = static_cast<size_t>(Qz::Tools::CRandom().Next(0, static_cast<int32_t>(points.size())));
  if (auto path = MapPath::CreatePath(points[index], nullptr)) path->Go();
}

// The window closes right after the walk starts, so the path's callback captures nothing from it
// and opens the exchange window through a free function. With no NPC data there is no walk, but
// the HUD still returns and the window still closes.
void WinAirDrop::OnExchange() {
  NDCAirDrop* airDrop = NDCAirDrop::Instance();
  const auto npc = airDrop ? Config::NPCData::GetNPCData(airDrop->npcId) : nullptr;
  if (npc)
    if (auto path = MapPath::CreatePath(npc->Position(), [] { OpenExchange(); })) path->Go();
  ShowHud();
  Close();
}

// Closes at once without waiting for the controller's answer.
void WinAirDrop::OnStart() {
  if (NDCAirDrop* airDrop = NDCAirDrop::Instance()) airDrop->SendRefreshAirDrop();
  Close();
}

void WinAirDrop::AirDropClosed() { Close(); }

// --- WinAirDropExchange ---------------------------------------------------------------

void WinAirDropExchange::Register() { RegisterOnce<WinAirDropExchange>(kClassName); }

void WinAirDropExchange::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  Top = NodeRef(root, "bg/top");
  bottom = NodeRef(root, "bg/bottom");
  center = NodeRef(root, "bg/center");
  Exit = NodeRef(Top.get(), "close");
  regulation = NodeRef(bottom.get(), "regulation/regulation_img");
  giveup = NodeRef(root, "bg/Button");
  rewardTemplate = NodeRef(center.get(), "Scroll/Viewport/Content/item");
  if (NDCAirDrop* airDrop = NDCAirDrop::Instance()) {
    airDrop->AddView(NDCAirDrop::kExchangeView, root);
    airDrop->AddView(NDCAirDrop::kClosedView, root);
  }
  Receive(NDCAirDrop::kExchangeView, &WinAirDropExchange::RecAirDropExchange);
  Receive(NDCAirDrop::kClosedView, &WinAirDropExchange::AirDropClosed);
  // The first fill needs `center`, so it comes after the node lookups.
  Refresh();
  OnTap(
      this, Exit.get(), [this] { OnClose(); }, UIType::Other);
  OnTap(
      this, regulation.get(), [] { airdropparts::OpenRules(); }, UIType::Other);
  OnTap(
      this, giveup.get(), [this] { airdropparts::AskGiveUp(this); }, UIType::Other);
}

void WinAirDropExchange::OnDestroy() {
  if (NDCAirDrop* airDrop = NDCAirDrop::Instance()) airDrop->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinAirDropExchange::Refresh() {
  airdropparts::FillTable(this, Child(center.get(), "Scroll/Viewport/Content"), rewardDic, true,
                          [this](int32_t id) { OnExchange(id); });
}

// Only sends the request. The rows keep their figures until RecAirDropExchange refills them.
void WinAirDropExchange::OnExchange(int32_t rewardId) {
  if (NDCAirDrop* airDrop = NDCAirDrop::Instance()) airDrop->SendAirDropExchange(rewardId);
}

// The general tip and the refill happen even when the response is null; only the item tips need
// its contents. Bonuses whose id has no item entry get no tip, because the name comes from that
// entry.
void WinAirDropExchange::RecAirDropExchange(const std::shared_ptr<Pb::AirDrop_Exchange_Response>& response) {
  WindowManager* manager = Windows();
  if (manager) manager->ShowTip(TextOf("-300449"), 3, false, false);
  if (response && manager)
    for (const auto& [id, count] : response->bonuses()) {
      const auto item = Config::PropData::GetItem(id);
      if (!item) continue;
      manager->ShowTip_GetNewReward(-1, item->prop_name(), id, count, 2, "", true);
    }
  // Reads the carried goods and remaining exchanges from the controller again, reusing the rows
  // and their taps.
  Refresh();
}

void WinAirDropExchange::AirDropClosed() { Close(); }

// The exit button comes through here to bring the HUD back before closing; AirDropClosed closes
// without that step.
void WinAirDropExchange::OnClose() {
  ShowHud();
  Close();
}

// --- WinAirDropRegulation ---------------------------------------------------------------

void WinAirDropRegulation::Register() { RegisterOnce<WinAirDropRegulation>(kClassName); }

// The background node itself is the close button, and the window asks nothing of the controller.
void WinAirDropRegulation::Start() {
  MainWin::Start();
  bgBtn = NodeRef(gameObject(), "bgBtn");
  OnTap(
      this, bgBtn.get(), [this] { Close(); }, UIType::Other);
}
