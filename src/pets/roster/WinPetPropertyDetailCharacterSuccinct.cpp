/*
 * Rerolls one pet's character and plays a run of random characters before settling on the real
 * one. The refresh button goes through the shared cost check and sends the refresh; its answer
 * triggers the replace request, and the replace answer calls InitData, which redraws the cost and
 * restarts the run that Update steps through. The window keeps the pet's id and looks the pet up
 * at each use, so callers of Pet have to expect null.
 */
#include "pets/roster/WinPetPropertyDetailCharacterSuccinct.h"

#include <optional>

#include "engine/core/AnyParam.h"
#include "protocol/pet/NDCPet.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/system/Random.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetPropertyDetail.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/PetIndiviTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using Character = Config::PetCharacter;
using Side = Config::PetCharacter::PetCharacterProperiyType;

// One generator shared by all instances of the window. It stays empty until SeedRandom or the
// first roll fills it.
std::optional<engine::Random>& Generator() {
  static std::optional<engine::Random> random;
  return random;
}

std::string ColourOf(const Character& row) {
  const auto constants = Config::GameConstant::GetItemDefault();
  const auto quality = Config::PetCharacterQuality::GetItem(row.quality);
  if (!constants || !quality || quality->color < 0 || static_cast<size_t>(quality->color) >= constants->pet_score2color.size())
    return "#ffffff";
  const auto& colours = constants->pet_score2color[static_cast<size_t>(quality->color)];
  return colours.empty() ? std::string("#ffffff") : colours[0];
}

std::string Coloured(const std::string& colour, const std::string& text) {
  return "<color=" + colour + ">" + text + "</color>";
}

}  // namespace

using Self = WinPetPropertyDetailCharacterSuccinct;

void Self::Register() {
  engine::ComponentRegistry::Register<WinPetPropertyDetailCharacterSuccinct>("WinPetPropertyDetailCharacterSuccinct");
}

// Replaces any generator in use, so the rolls after it repeat for the same seed.
void Self::SeedRandom(int32_t seed) { Generator().emplace(seed); }

Model::Pet* Self::Pet() const { return RosterShared::MyPet(pet); }

void Self::OnInit(std::any param) {
  if (const auto* p = engine::ParamCast<Model::Pet*>(&param); p && *p) pet = (*p)->Id;
}

void Self::Awake() {
  MainWin::Awake();
  Receive(NDCPet::kRevPetRefreshCharacter, &Self::RevPetRefreshCharacter);
  Receive(NDCPet::kRevPetReplaceCharacter, &Self::RevPetReplaceCharacter);
}

void Self::Start() {
  MainWin::Start();
  winPetParent = std::make_unique<WinPetParent>(this);
  rows_ = std::make_unique<PetCostRows>(*winPetParent);
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  if (NDCPet* controller = modelPet.get()) {
    controller->AddView(NDCPet::kRevPetRefreshCharacter, gameObject());
    controller->AddView(NDCPet::kRevPetReplaceCharacter, gameObject());
  }
  // Only logged: the window still finishes its setup, and a click can close it.
  if (!Pet()) Qz::Logger::LogError("pet is null !!!");
  SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<SceneObject>(root->Find(path)); };
  name_text = find("bg/name");
  p1_name = find("bg/p1/name");
  p1_value = find("bg/p1/value");
  p2_name = find("bg/p2/name");
  p2_value = find("bg/p2/value");
  gem_btn = find("bg/btn_refresh/cost");
  // Has to follow the lookups above, since it draws into gem_btn and may fill the labels at once.
  InitData();
  engine::Ref<Self> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnCloseClick(); }));
  AddEventCallBack(root->Find("bg/btn_refresh"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { RefreshCharacter(); }));
}

void Self::OnDestroy() {
  // Set before the view is removed, so a replace answer that arrives during teardown does not
  // start a new run.
  IsOnDestroy = true;
  if (NDCPet* controller = modelPet.get()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Starts a run over: candidates, cost, record of shown ids, then index and clock. It runs once
// from Start and again after each replace answer, which also renews the cost records the next
// refresh click is checked against.
void Self::InitData() {
  Model::Pet* p = Pet();
  if (!p) return;
  // A character without a row keeps the quality drawn from before.
  if (const auto row = Character::GetItem(p->Character)) {
    pet_character_keys.clear();
    if (const auto* group = Character::GetQualityGroup(row->quality))
      for (const auto& c : *group)
        if (c) pet_character_keys.push_back(c->character_id);
  }
  if (const auto constants = Config::GameConstant::GetItemDefault(); constants && rows_)
    WinPetPropertyDetail::DrawCost(*rows_, p, constants->pet_character, gem_btn.get(), save_consume_items);
  shown.clear();
  // Guard: with no character of the quality to draw from, a roll would pick
  // from an empty list; the pet's own character shows at once.
  if (pet_character_keys.empty()) {
    RefreshCharacterInfo(p->Character);
    shown.push_back(p->Character);
    // Puts the index past the last step, so Update has nothing left to play.
    refresh_character_index = refresh_character_num;
    return;
  }
  refresh_character_index = 0;
  start_time = engine::Time::realtimeSinceStartup();
}

void Self::Update() {
  MainWin::Update();
  // A run has refresh_character_num steps. If that were 10, indexes 0 to 8 would show random
  // candidates, index 9 the pet's real character, and at 10 Update would return here.
  if (refresh_character_index > refresh_character_num - 1) return;
  const double now = engine::Time::realtimeSinceStartup();
  // At most one step per frame, and only after more than time_offset_value has passed. InitData
  // sets the clock too, so the first step also waits. Real time is used, so a scaled or paused
  // game clock does not affect the run.
  if (now - start_time <= time_offset_value) return;
  start_time = now;
  Model::Pet* p = Pet();
  // The fallback for the last step, read at that moment so the run ends on the pet's current
  // character. A pet that is gone gives 0.
  int64_t key = p ? p->Character : 0;
  if (refresh_character_index < refresh_character_num - 1 && !pet_character_keys.empty()) {
    if (!Generator()) Generator().emplace();
    // Next excludes its upper bound, so the list size yields a valid index. Draws are independent,
    // so the same character can come up twice in a row.
    key = pet_character_keys[static_cast<size_t>(Generator()->Next(static_cast<int32_t>(pet_character_keys.size())))];
  }
  RefreshCharacterInfo(key);
  shown.push_back(key);
  ++refresh_character_index;
}

void Self::RefreshCharacterInfo(int64_t key) {
  const auto row = Character::GetItem(key);
  // An unknown id blanks all five labels, so the previous step's character does not stay on
  // screen.
  if (!row) {
    for (const auto& label : {name_text, p1_name, p1_value, p2_name, p2_value}) templateparts::SetLabel(label.get(), "");
    return;
  }
  const std::string colour = ColourOf(*row);
  templateparts::SetLabel(name_text.get(), Coloured(colour, Localization::GetString(row->character_name).value_or(row->character_name)));
  templateparts::SetLabel(p1_name.get(), Coloured(colour, Character::GetPetCharacterPropertyName(*row, Side::ONE)));
  templateparts::SetLabel(p1_value.get(), Character::GetPetCharacterPropertyInfo(*row, Side::ONE));
  templateparts::SetLabel(p2_name.get(), Coloured(colour, Character::GetPetCharacterPropertyName(*row, Side::TWO)));
  templateparts::SetLabel(p2_value.get(), Character::GetPetCharacterPropertyInfo(*row, Side::TWO));
}

void Self::RefreshCharacter() {
  Model::Pet* p = Pet();
  const auto constants = Config::GameConstant::GetItemDefault();
  if (!p || !constants) return;
  // As on the detail page, the send may wait for the price box, so it captures the controller and
  // the id and not this window.
  engine::Ref<NDCPet> controller = modelPet;
  const int32_t id = static_cast<int32_t>(p->Id);
  WinPetPropertyDetail::ResetProperties(constants->pet_character, save_consume_items, [controller, id] {
    Pb::Pet_RefreshCharacter msg;
    msg.set_id(id);
    if (NDCPet* c = controller.get()) c->SendPetRefreshCharacter(msg);
  });
}

void Self::SendPetReplaceCharacter() {
  const Model::Pet* p = Pet();
  if (!p) {
    Qz::Logger::LogError("pet is null !!!");
    return;
  }
  Pb::Pet_ReplaceCharacter msg;
  msg.set_id(static_cast<int32_t>(p->Id));
  msg.set_isreplace(true);
  if (NDCPet* controller = modelPet.get()) controller->SendPetReplaceCharacter(msg);
}

// The detail page leaves this answer alone while this window is open, so the replace request has
// to go out from here.
void Self::RevPetRefreshCharacter(std::any) { SendPetReplaceCharacter(); }

void Self::RevPetReplaceCharacter(std::any) {
  if (!IsOnDestroy) InitData();
}

void Self::OnCloseClick() {
  Model::Pet* p = Pet();
  // Closes without asking when the pet is gone or has no refreshed character pending. Otherwise a
  // box asks first and only its OK closes the window; if no box can be made, the window stays
  // open.
  if (!p || p->RefreshCharacter == Model::Pet::RefreshCharacterNullId) {
    Close();
    return;
  }
  auto manager = WindowManager::Instance();
  if (!manager) return;
  MessageBox* box = manager->ShowMessageBox(
      Localization::GetString("-300016").value_or(""),
      Localization::StrFormat("-1006062", Localization::GetString("-100467").value_or("-100467")),
      MessageBox::ButtonType::MB_OKCANCEL);
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<Self>(this), [this] { Close(); }));
}

void Self::Close() {
  // Both a plain click and the box's OK end up here, so a repeated call must not switch the hub's
  // detail or close the window again.
  if (closedOrClosing) return;
  if (WinPet* hub = WinPet::Find()) hub->SetPetRightDetailActive(true);
  MainWin::RefreshUIInfo();
  MainWin::Close();
}
