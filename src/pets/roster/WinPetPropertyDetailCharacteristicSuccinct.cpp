/*
 * Shows a pet's characteristic with its candidates and plays a short random roll before revealing
 * a fresh set. A click on the refresh button sends a request; the answer enters through
 * RevPetRefreshCharistic, which has InitData reset the step counter, and Update then advances the
 * roll. A replace answer goes through InitData too, but draws the real state at once. Both kinds
 * of drawing end in RefreshCharacteristicInfo, whose flag tells random ids from real ones. The pet
 * is looked up by id on each use, so the code copes with it being absent.
 */
#include "pets/roster/WinPetPropertyDetailCharacteristicSuccinct.h"

#include <optional>

#include "engine/core/AnyParam.h"
#include "protocol/pet/NDCPet.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/system/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetPropertyDetail.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/PetIndiviTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using engine::SceneObject;
using Self = WinPetPropertyDetailCharacteristicSuccinct;

// One generator serves all windows of this type. It stays empty until SeedRandom fills it or the
// first random step creates it, so a seed given before that step decides the draws.
std::optional<engine::Random>& Generator() {
  static std::optional<engine::Random> random;
  return random;
}

std::string ColouredName(const Config::PetCharacteristic& row) {
  const auto constants = Config::GameConstant::GetItemDefault();
  std::string colour = "#ffffff";
  // Level 1 reads colour entry 0; a level outside the table keeps white.
  const int i = row.characteristic_lv - 1;
  if (constants && i >= 0 && static_cast<size_t>(i) < constants->pet_characteristiccolor.size() &&
      !constants->pet_characteristiccolor[static_cast<size_t>(i)].empty())
    colour = constants->pet_characteristiccolor[static_cast<size_t>(i)][0];
  return "<color=" + colour + ">" +
         Localization::GetString(row.characteristic_name).value_or(row.characteristic_name) + "</color>";
}

}  // namespace

void Self::Register() {
  engine::ComponentRegistry::Register<WinPetPropertyDetailCharacteristicSuccinct>(
      "WinPetPropertyDetailCharacteristicSuccinct");
}

void Self::SeedRandom(int32_t seed) { Generator().emplace(seed); }

Model::Pet* Self::Pet() const { return RosterShared::MyPet(pet); }

void Self::OnInit(std::any param) {
  if (const auto* p = engine::ParamCast<Model::Pet*>(&param); p && *p) pet = (*p)->Id;
}

// The handlers are registered here, while Start adds this object as a view of the controller for
// the same two messages.
void Self::Awake() {
  MainWin::Awake();
  Receive(NDCPet::kRevPetRefreshCharistic, &Self::RevPetRefreshCharistic);
  Receive(NDCPet::kRevPetReplaceCharistic, &Self::RevPetReplaceCharistic);
}

void Self::Start() {
  MainWin::Start();
  winPetParent = std::make_unique<WinPetParent>(this);
  // PetCostRows is built on the WinPetParent, so the parent has to exist first.
  rows_ = std::make_unique<PetCostRows>(*winPetParent);
  if (Model::Pet* p = Pet()) {
    std::vector<std::vector<Config::Ptr<Config::PetCharacteristic>>> groups;
    p->GetAppointCharacteristicList(groups);
    // Flattens the groups into one pool of ids for the roll. Groups do not weigh in the draw: a
    // group of 6 is met three times as often as a group of 2, and an id listed twice counts twice.
    for (const auto& group : groups)
      for (const auto& c : group)
        if (c) petCharacteristicList.push_back(c->characteristic_id);
  }
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  if (NDCPet* controller = modelPet.get()) {
    controller->AddView(NDCPet::kRevPetRefreshCharistic, gameObject());
    controller->AddView(NDCPet::kRevPetReplaceCharistic, gameObject());
  }
  SceneObject* root = gameObject();
  now_item = engine::Ref<SceneObject>(root->Find("bg/now"));
  for (int k = 0; k < kRows; ++k)
    list_items[static_cast<size_t>(k)] = engine::Ref<SceneObject>(root->Find("bg/list/item" + std::to_string(k)));
  gem_btn = engine::Ref<SceneObject>(root->Find("bg/btn_refresh/cost"));
  ShowCharisticReplaceBtn(true);
  // Passing true shows the real state without a roll. It comes after the rows, the cost object and
  // the pool are ready, as drawing uses them.
  InitData(true);
  engine::Ref<Self> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnCloseClick(); }));
  AddEventCallBack(root->Find("bg/btn_refresh"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ReplaceCharistic(); }));
}

void Self::OnDestroy() {
  // Set before the view is removed, so that both answer handlers return early from here on.
  IsOnDestroy = true;
  if (NDCPet* controller = modelPet.get()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void Self::ShowCharisticReplaceBtn(bool isshow) {
  for (const auto& row : list_items) templateparts::Show(row ? row->FindChild("btn_replace") : nullptr, isshow);
}

// Redraws the cost in either case, then takes one of two ways: true draws the pet's real
// candidates, false starts a roll if the pool has ids to draw.
void Self::InitData(bool IsReplaceCharistic) {
  Model::Pet* p = Pet();
  if (const auto constants = Config::GameConstant::GetItemDefault(); constants && rows_)
    WinPetPropertyDetail::DrawCost(*rows_, p, constants->pet_characteristic, gem_btn.get(), save_consume_items);
  // The real state at once; a roll already running goes on to its end.
  if (IsReplaceCharistic) {
    if (p) RefreshCharacteristicInfo(p->RefreshCharistics, false);
    return;
  }
  // Guard: an empty pool has nothing to draw the roll's steps from; the real
  // state shows at once, without a roll.
  if (petCharacteristicList.empty()) {
    if (p) RefreshCharacteristicInfo(p->RefreshCharistics, false);
    // Puts the counter at its end value, so Update has no roll to advance.
    refresh_characteristic_index = refresh_characteristic_num;
    return;
  }
  ShowCharisticReplaceBtn(false);
  rollSteps = 0;
  // Counter 0 makes Update start stepping, and taking the time now puts the first step a full
  // interval later rather than in the next frame.
  refresh_characteristic_index = 0;
  start_time = engine::Time::realtimeSinceStartup();
}

void Self::Update() {
  MainWin::Update();
  // The counter runs from 0 to 9 during a roll. Values 0 to 8 draw random rows, 9 draws the real
  // candidates, and 10 means idle, which is also the starting value.
  if (refresh_characteristic_index > refresh_characteristic_num - 1) return;
  const double now = engine::Time::realtimeSinceStartup();
  // At most one step happens per frame. After a frame of 0.5 seconds the roll moves on by one
  // step, not three, so slow frames lengthen it.
  if (now - start_time <= time_offset_value) return;
  start_time = now;
  Model::Pet* p = Pet();
  if (refresh_characteristic_index < refresh_characteristic_num - 1) {
    if (!Generator()) Generator().emplace();
    std::vector<int32_t> drawn;
    const auto n = static_cast<int32_t>(petCharacteristicList.size());
    // The rows are drawn independently, so the same characteristic can appear in more than one of
    // them. InitData starts no roll on an empty pool, which keeps n above 0 here.
    for (int k = 0; k < kRows; ++k) drawn.push_back(petCharacteristicList[static_cast<size_t>(Generator()->Next(n))]);
    RefreshCharacteristicInfo(drawn, true);
  } else if (p) {
    // If the pet is gone nothing is drawn, but the step still counts, so the roll ends.
    RefreshCharacteristicInfo(p->RefreshCharistics, false);
  }
  ++rollSteps;
  ++refresh_characteristic_index;
}

// Draws the current characteristic and the candidate rows. The rows read SaveRefreshCharistics
// rather than the list passed in, so what they show depends on the check just below.
void Self::RefreshCharacteristicInfo(const std::vector<int32_t>& list, bool is_random) {
  Model::Pet* p = Pet();
  // While the pet holds no candidates, the last shown ids stay.
  if (p && !p->RefreshCharistics.empty()) SaveRefreshCharistics = list;
  if (SceneObject* now = now_item.get()) {
    const auto current = p ? Config::PetCharacteristic::GetItem(p->Characteristic) : nullptr;
    templateparts::SetLabel(now->FindChild("name"), current ? ColouredName(*current) : std::string());
    templateparts::SetLabel(now->FindChild("p1"), current ? Localization::GetString(current->characteristic_explain).value_or("") : "");
    // Without a table row the name and text are emptied, while the icon keeps its last sprite.
    if (current)
      ChangeSpriteAsync(*GetBundlePathName(static_cast<int>(BundlePath::prop_quality)),
                        "tx_jb_" + std::to_string(current->characteristic_lv),
                        now->FindChild("icon") ? now->FindChild("icon")->GetComponent<engine::Image>() : nullptr, this,
                        false, false);
  }
  for (int k = 0; k < kRows; ++k) {
    SceneObject* row = list_items[static_cast<size_t>(k)].get();
    if (!row) continue;
    // With two candidates, rows 0 and 1 show and row 2 is hidden.
    if (static_cast<size_t>(k) >= SaveRefreshCharistics.size()) {
      row->SetActive(false);
      continue;
    }
    row->SetActive(true);
    SceneObject* button = row->FindChild("btn_replace");
    // Random rows offer no replace button, because their ids are not candidates the pet holds.
    templateparts::Show(button, !is_random);
    // A candidate without a row keeps the row's earlier look and handler.
    const auto c = Config::PetCharacteristic::GetItem(SaveRefreshCharistics[static_cast<size_t>(k)]);
    if (!c) continue;
    templateparts::SetLabel(row->FindChild("name"), ColouredName(*c));
    templateparts::SetLabel(row->FindChild("p1"), Localization::GetString(c->characteristic_explain).value_or(""));
    if (SceneObject* icon = row->FindChild("icon"))
      ChangeSpriteAsync(*GetBundlePathName(static_cast<int>(BundlePath::prop_quality)),
                        "tx_jb_" + std::to_string(c->characteristic_lv), icon->GetComponent<engine::Image>(), this, false,
                        false);
    if (!button) continue;
    // Rows are redrawn at every step of a roll, so the earlier handler is removed first; otherwise
    // one click would send several replace messages.
    RemoveAllEventCallBack(button, engine::EventTriggerType::PointerClick);
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(engine::Ref<Self>(this), [this, k](engine::PointerEventData&) {
                       Model::Pet* owner = Pet();
                       if (!owner) {
                         Qz::Logger::LogError("pet is null !!!");
                         return;
                       }
                       Pb::Pet_ReplaceCharistic msg;
                       msg.set_id(static_cast<int32_t>(owner->Id));
                       // The message names the candidate by its row, 0 to 2, not by its
                       // characteristic id, so the rows must keep the order of the pet's candidate
                       // list.
                       msg.set_index(k);
                       if (NDCPet* controller = modelPet.get()) controller->SendPetReplaceCharistic(msg);
                     }));
  }
}

// Asks for new candidates; replacing one is done by the row buttons. It passes on the cost records
// that DrawCost received in InitData. The callback captures the controller and the id instead of
// the window, so it does not touch the window's members.
void Self::ReplaceCharistic() {
  Model::Pet* p = Pet();
  const auto constants = Config::GameConstant::GetItemDefault();
  if (!p || !constants) return;
  engine::Ref<NDCPet> controller = modelPet;
  const int32_t id = static_cast<int32_t>(p->Id);
  WinPetPropertyDetail::ResetProperties(constants->pet_characteristic, save_consume_items, [controller, id] {
    Pb::Pet_RefreshCharistic msg;
    msg.set_id(id);
    if (NDCPet* c = controller.get()) c->SendPetRefreshCharistic(msg);
  });
}

void Self::RevPetRefreshCharistic(std::any) {
  if (IsOnDestroy) return;
  ShowCharisticReplaceBtn(true);
  InitData(false);
}

void Self::RevPetReplaceCharistic(std::any) {
  if (IsOnDestroy) return;
  // InitData draws the remaining rows with their buttons shown, so hiding the buttons has to come
  // second.
  InitData(true);
  ShowCharisticReplaceBtn(false);
}

// Closes at once when no candidates wait. Otherwise it asks, and only the OK answer closes;
// without a window manager the window stays open.
void Self::OnCloseClick() {
  Model::Pet* p = Pet();
  if (!p || p->RefreshCharistics.empty()) {
    Close();
    return;
  }
  auto manager = WindowManager::Instance();
  if (!manager) return;
  MessageBox* box = manager->ShowMessageBox(
      Localization::GetString("-300016").value_or(""),
      Localization::StrFormat("-1006062", Localization::GetString("-100468").value_or("-100468")),
      MessageBox::ButtonType::MB_OKCANCEL);
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<Self>(this), [this] { Close(); }));
}

void Self::Close() {
  // A repeated call returns here, so the hub's detail panel and the refresh are not triggered
  // again.
  if (closedOrClosing) return;
  if (WinPet* hub = WinPet::Find()) hub->SetPetRightDetailActive(true);
  MainWin::RefreshUIInfo();
  MainWin::Close();
}
