/*
 * Draws the detail page for the pet the hub currently shows and turns its buttons into windows or
 * reset requests. InitData fills the labels and records what each reset costs; a reset click later
 * judges those records, so drawing has to come before clicking. Answers from the pet controller
 * arrive through the Rev handlers registered in Awake, which send the follow-up request or open a
 * reroll window. The pet is not stored here: save_pet asks the hub again at each use, so the page
 * follows the hub's selection.
 */
#include "pets/roster/WinPetPropertyDetail.h"

#include "protocol/pet/NDCPet.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "tables/ShopTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using engine::SceneObject;

// An id without a localized string is shown as the id itself, so a missing text stays visible
// instead of blank.
std::string Text(const std::string& id) { return Localization::GetString(id).value_or(id); }

// The param is stored as exactly a Model::Pet*, the type the opened windows cast it back to in
// OnInit. A null pet is passed on too; the receiver has to test the pointer as well as the cast.
void OpenFor(MainWinFile file, const char* type, Model::Pet* pet) {
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::pet_ui, file, type)->SetParam(std::any(pet)).SetShowCoverBack(true).Open();
}

// Without a window manager this answers false, the same as for a window that is not open.
bool Open(const char* type) {
  auto manager = WindowManager::Instance();
  return manager && manager->GetWindow(type) != nullptr;
}

}  // namespace

void WinPetPropertyDetail::Register() {
  engine::ComponentRegistry::Register<WinPetPropertyDetail>("WinPetPropertyDetail");
}

// Null when there is no hub or the hub shows no pet; callers that read the pet have to test for
// it.
Model::Pet* WinPetPropertyDetail::save_pet() const {
  WinPet* hub = WinPet::Find();
  return hub ? hub->GetCurrShowPet() : nullptr;
}

void WinPetPropertyDetail::Awake() {
  WinPlug::Awake();
  Receive(NDCPet::kRevPetRefreshCharacter, &WinPetPropertyDetail::RevPetRefreshCharacter);
  Receive(NDCPet::kRevPetReplaceCharacter, &WinPetPropertyDetail::RevPetReplaceCharacter);
  Receive(NDCPet::kRevPetRefreshCharistic, &WinPetPropertyDetail::RevPetRefreshCharistic);
  Receive("InitData", &WinPetPropertyDetail::InitDataNamed);
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  if (NDCPet* pet = modelPet.get()) {
    pet->AddView(NDCPet::kRevPetRefreshCharacter, gameObject());
    pet->AddView(NDCPet::kRevPetReplaceCharacter, gameObject());
    pet->AddView(NDCPet::kRevPetRefreshCharistic, gameObject());
  }
  SceneObject* root = gameObject();
  character_gem_btn = engine::Ref<SceneObject>(root->Find("btn_reset_xg/cost"));
  charistic_gem_btn = engine::Ref<SceneObject>(root->Find("btn_reset_tx/cost"));
  selfvalue = engine::Ref<SceneObject>(root->FindChild("selfvalue"));
  selfvaluebg = engine::Ref<SceneObject>(root->Find("selfvalue/bg"));
  templateparts::Show(selfvalue.get(), false);
  // One click callback for every button; the pressed button picks its
  // handler.
  std::unordered_map<SceneObject*, std::function<void()>> handlers = {
      {root->FindChild("btn_see_xg"), [this] { OpenSeeCharacter(); }},
      {root->FindChild("btn_see_tx"), [this] { OpenSeeCharacteristic(); }},
      {root->FindChild("btn_info"), [this] { OpenSeeSelfValue(); }},
      {root->FindChild("btn_sx"), [this] { OpenPropertiesRestraintTable(); }},
      {root->FindChild("btn_reset_xg"), [this] { OpenResetCharacter(); }},
      {root->FindChild("btn_reset_tx"), [this] { OpenResetCharacteristics(); }},
      {selfvaluebg.get(), [this] { CloseSeeSelfValue(); }},
  };
  // Buttons absent from the template all share the null key, so they collapse into one map entry,
  // which the loop skips.
  for (auto& [button, handler] : handlers) {
    if (!button) continue;
    // The map dies when Awake returns, so the callback needs its own copy of the handler.
    auto run = handler;
    const engine::Ref<SceneObject> self(button);
    AddEventCallBack(
        button, engine::EventTriggerType::PointerClick,
        UIPointerCallback(engine::Ref<WinPetPropertyDetail>(this), [run, self](engine::PointerEventData& e) {
          // Only the button itself (or a child of it) runs it.
          for (SceneObject* at = e.pointerPress.get(); at; at = at->parent())
            if (at == self.get()) return run();
        }));
  }
}

void WinPetPropertyDetail::InitDataNamed(std::any) { InitData(); }

// Takes back the registrations made in Awake, so the controller does not keep a destroyed page as
// a view.
void WinPetPropertyDetail::OnDestroy() {
  if (NDCPet* pet = modelPet.get()) pet->RemoveView(gameObject());
  WinPlug::OnDestroy();
}

// Runs again whenever the page is told to redraw. The two helpers are built once, on the first
// call, and rows_ is built from *winPetParent, so the parent has to come first.
void WinPetPropertyDetail::InitData() {
  if (!winPetParent) winPetParent = std::make_unique<WinPetParent>(WinPet::Find());
  if (!rows_) rows_ = std::make_unique<PetCostRows>(*winPetParent);
  Model::Pet* pet = save_pet();
  if (!pet) return;
  SceneObject* root = gameObject();
  // The lock marks show on the same condition under which ResettablePet refuses a reset; change
  // both together.
  templateparts::Show(root->Find("btn_reset_xg/fs_lock"), !pet->isBaby);
  templateparts::Show(root->Find("btn_reset_tx/fs_lock"), !pet->isBaby);
  // A pet without a table row leaves the story text and the type images as they were drawn before.
  if (const auto kind = Config::PetData::GetPetData(pet->ProtoId)) {
    templateparts::SetLabel(root->Find("rows/tj/text"), kind->pet_StoryId);
    winPetParent->RefreshPetPropertyValue(pet->ProtoId, root->Find("sx/img0"), root->Find("sx/img1"));
  }
  templateparts::SetLabel(root->FindChild("title"), pet->GetPetNameAndAptitudeName());
  templateparts::SetLabel(root->Find("rows/xg/Text0"), pet->GetPetCharacterPropertyQualityNameByColor());
  templateparts::SetLabel(root->Find("rows/xg/text"), pet->GetPetCharacterNameByColor());
  templateparts::SetLabel(root->Find("rows/tx/Text0"), pet->GetCharacteristicQualityNameByColor());
  templateparts::SetLabel(root->Find("rows/tx/text"), pet->GetPetCharacteristicNameByColor());
  templateparts::SetLabel(root->Find("rows/gtz/text"), pet->GetIndiviRatioStr());
  templateparts::SetLabel(root->Find("rows/sg/text"), pet->GetLightStr());
  // Unlike the story text above, a missing character or characteristic row clears its explanation,
  // so no text of an earlier pet remains.
  const auto character = Config::PetCharacter::GetItem(pet->Character);
  templateparts::SetLabel(root->FindChild("xg_explain"), character ? Text(character->character_explain) : std::string());
  const auto characteristic = Config::PetCharacteristic::GetItem(pet->Characteristic);
  templateparts::SetLabel(root->FindChild("tx_explain"), characteristic ? Text(characteristic->characteristic_explain) : std::string());
  // Without the constants the cost rows and their saved records keep the state of the previous
  // draw.
  const auto constants = Config::GameConstant::GetItemDefault();
  if (!constants) return;
  DrawCost(*rows_, pet, constants->pet_character, character_gem_btn.get(), save_consume_items_character);
  DrawCost(*rows_, pet, constants->pet_characteristic, charistic_gem_btn.get(), save_consume_items_charistic);
}

void WinPetPropertyDetail::DrawCost(PetCostRows& rows, Model::Pet* pet, const Config::Array<int32_t>& cost,
                                    SceneObject* tran, PetCostRows::Records& save) {
  // ResetProperties decides from these records and prices the first one, so rows of an earlier pet
  // or draw must not stay in the list.
  save.clear();
  rows.RefreshConsumeItem(pet, cost, tran, &save, PetCostRows::CONSUME_PETS);
}

// Closes in two stages: while the help overlay is up, the first call only hides it, and the next
// call closes the page and brings the hub's right-hand detail back.
void WinPetPropertyDetail::Close() {
  if (SceneObject* overlay = selfvalue.get(); overlay && overlay->activeSelf()) {
    overlay->SetActive(false);
    return;
  }
  if (WinPet* hub = WinPet::Find()) hub->SetPetRightDetailActive(true);
  WinPlug::Close();
}

void WinPetPropertyDetail::OpenSeeCharacter() {
  OpenFor(MainWinFile::pet_property_detail_character, "WinPetPropertyDetailCharacter", save_pet());
}

void WinPetPropertyDetail::OpenSeeCharacteristic() {
  OpenFor(MainWinFile::pet_property_detail_characteristic, "WinPetPropertyDetailCharacteristic", save_pet());
}

// The overlay appears even when the prompt row is missing; its label then keeps the text it had.
void WinPetPropertyDetail::OpenSeeSelfValue() {
  templateparts::Show(selfvalue.get(), true);
  if (const auto prompt = Config::GamePrompt::GetItem(Config::GamePrompt::SelfvaluePromptId))
    templateparts::SetLabel(selfvalue ? selfvalue->FindChild("text") : nullptr, Text(prompt->prompt_china));
}

void WinPetPropertyDetail::CloseSeeSelfValue() { templateparts::Show(selfvalue.get(), false); }

void WinPetPropertyDetail::OpenPropertiesRestraintTable() {
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_property_restraint_table, "WinPetPropertyRestraintTable")
        ->SetShowCoverBack(true)
        .Open();
}

// With no pet shown the answer is null without a tip; the tip is for a pet whose isBaby is false.
Model::Pet* WinPetPropertyDetail::ResettablePet() const {
  Model::Pet* pet = save_pet();
  if (pet && !pet->isBaby) {
    if (auto manager = WindowManager::Instance())
      manager->ShowTip(Localization::StrFormat("-1004112", Text("-1004113")), 2, false, false);
    return nullptr;
  }
  return pet;
}

void WinPetPropertyDetail::OpenResetCharacter() {
  const auto constants = Config::GameConstant::GetItemDefault();
  if (!constants) return;
  Model::Pet* pet = ResettablePet();
  if (!pet) return;
  // The send may run much later, from the OK button of the price box. It therefore captures a
  // reference to the controller and the pet's id by value, not this page or the pet pointer, and
  // targets the pet shown at the click even if the hub has moved on.
  engine::Ref<NDCPet> controller = modelPet;
  const int32_t id = static_cast<int32_t>(pet->Id);
  ResetProperties(constants->pet_character, save_consume_items_character, [controller, id] {
    Pb::Pet_RefreshCharacter msg;
    msg.set_id(id);
    if (NDCPet* c = controller.get()) c->SendPetRefreshCharacter(msg);
  });
}

// Same path as OpenResetCharacter, with the characteristic's own cost and records. The records
// must match the cost passed along, because one gives the missing count and the other the item to
// price.
void WinPetPropertyDetail::OpenResetCharacteristics() {
  const auto constants = Config::GameConstant::GetItemDefault();
  if (!constants) return;
  Model::Pet* pet = ResettablePet();
  if (!pet) return;
  engine::Ref<NDCPet> controller = modelPet;
  const int32_t id = static_cast<int32_t>(pet->Id);
  ResetProperties(constants->pet_characteristic, save_consume_items_charistic, [controller, id] {
    Pb::Pet_RefreshCharistic msg;
    msg.set_id(id);
    if (NDCPet* c = controller.get()) c->SendPetRefreshCharistic(msg);
  });
}

void WinPetPropertyDetail::ResetProperties(const Config::Array<int32_t>& array, const PetCostRows::Records& saveConsumeItems,
                                           SendResetPropertiesDelegate sendObj) {
  // A row fails only when IsContrast is set and max, the owned amount, is below num, the needed
  // one. Null records and rows without IsContrast do not count, and an empty list passes as held.
  bool held = true;
  for (const auto& record : saveConsumeItems)
    if (record && record->IsContrast && record->max < record->num) held = false;
  if (held) {
    if (sendObj) sendObj();
    return;
  }
  auto manager = WindowManager::Instance();
  if (!manager) return;
  // The missing count of the first cost row, at the shop's price of the
  // cost's item.
  const auto offer = array.size() > 1 ? Config::ShopContentItem::GetItem(array[1]) : nullptr;
  // An offer needs two sale entries, the currency item and the unit price. Without them no price
  // can be named, so the reset stops with a tip and nothing is sent.
  if (!offer || offer->sale.size() < 2) {
    manager->ShowTip("-300261", 2);
    return;
  }
  const int32_t currency = offer->sale[0];
  // Widened to 64 bits before multiplying, so a high price times a large count does not overflow.
  // For num 5, max 2 and a unit price of 10 the total is 10 * (5 - 2) = 30.
  int64_t total = 0;
  if (!saveConsumeItems.empty() && saveConsumeItems.front())
    total = static_cast<int64_t>(offer->sale[1]) * (saveConsumeItems.front()->num - saveConsumeItems.front()->max);
  const auto item = array.size() > 1 ? Config::PropData::GetItem(array[1]) : nullptr;
  const auto money = Config::PropData::GetItem(currency);
  const std::string itemName = item ? item->prop_name() : std::string();
  const std::string moneyName = money ? money->prop_name() : std::string();
  const int64_t owned = Config::SkillInfoItem::GetCurrencyNum(static_cast<Config::SkillInfoItem::PROP_ID>(currency));
  MessageBox* box = manager->ShowMessageBox(Text("-1004103"), Localization::StrFormat("-1004114", itemName, total, moneyName),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  // The callback holds only values, so it does not depend on the window that asked. With a total
  // of 30 and 20 owned, OK leads to the recharge prompt and sends nothing; with 30 or more it
  // sends the same request as the held path, with no separate purchase message.
  if (box)
    box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([owned, total, sendObj] {
                            if (owned < total) {
                              if (auto m = WindowManager::Instance()) m->DiamondShortageJumpRecharge();
                              return;
                            }
                            if (sendObj) sendObj();
                          }));
}

void WinPetPropertyDetail::RevPetRefreshCharacter(std::any arg) {
  (void)arg;
  Model::Pet* shown = save_pet();
  // The reroll window receives the same answer and sends the replace itself; sending from here as
  // well would ask for it twice. This branch also covers a missing pet, so the log line can appear
  // while a pet is shown.
  if (!shown || Open("WinPetPropertyDetailCharacterSuccinct")) {
    Qz::Logger::LogError("saveBattlePet is null !!!");
    return;
  }
  // The page's pet takes the refreshed character.
  Pb::Pet_ReplaceCharacter msg;
  msg.set_id(static_cast<int32_t>(shown->Id));
  msg.set_isreplace(true);
  if (NDCPet* pet = modelPet.get()) pet->SendPetReplaceCharacter(msg);
}

// An open reroll window redraws itself on this answer, so a second one is not created over it.
void WinPetPropertyDetail::RevPetReplaceCharacter(std::any) {
  if (!Open("WinPetPropertyDetailCharacterSuccinct"))
    OpenFor(MainWinFile::pet_property_detail_character_succinct, "WinPetPropertyDetailCharacterSuccinct", save_pet());
}

// The characteristic has no replace step here: the refresh answer opens its window directly.
void WinPetPropertyDetail::RevPetRefreshCharistic(std::any) {
  if (!Open("WinPetPropertyDetailCharacteristicSuccinct"))
    OpenFor(MainWinFile::pet_property_detail_characteristic_succinct, "WinPetPropertyDetailCharacteristicSuccinct",
            save_pet());
}
