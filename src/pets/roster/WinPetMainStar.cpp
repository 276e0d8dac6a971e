/*
 * Draws the star page for the pet the hub currently shows and sends that pet's two upgrade
 * requests. OnInit keeps the hub, enters the page's object in the hub's menu table and resolves
 * the elements once; InitPetStarData then fills them from the current pet, and runs again on each
 * PetPages::kRedraw. A drawing leaves the cost records and the breach row behind, and OnStarClick
 * reads both to choose between a message and a tip, so a click is judged by what was last drawn.
 */
#include "pets/roster/WinPetMainStar.h"

#include <fmt/format.h>

#include <optional>

#include "engine/core/AnyParam.h"
#include "net/GlobalEvent.h"
#include "protocol/pet/NDCPet.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/PetPageRedraw.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "qz/Logger.h"
#include "tables/PetEvoTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

void OpenGetWay(std::vector<int32_t> ids) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
      ->SetParam(std::any(std::move(ids)))
      .SetShowCoverBack(true)
      .Open();
}

}  // namespace

void WinPetMainStar::Register() { engine::ComponentRegistry::Register<WinPetMainStar>("WinPetMainStar"); }

void WinPetMainStar::Awake() {
  WinPlug::Awake();
  Receive(PetPages::kRedraw, &WinPetMainStar::Redraw);
}

void WinPetMainStar::OnInit(std::any param) {
  // The param has to yield a MainWin* that is really a WinPet. With anything else the page keeps
  // no hub and its elements are not looked up.
  auto* const* host = engine::ParamCast<MainWin*>(&param);
  auto* hub = host ? dynamic_cast<WinPet*>(*host) : nullptr;
  if (!hub) return;
  winPet = engine::Ref<WinPet>(hub);
  hub->pet_menu_detail[static_cast<size_t>(WinPet::PET_MENU::btn_star)] = engine::Ref<SceneObject>(gameObject());
  InitPetStarlUI();
}

void WinPetMainStar::InitPetStarlUI() {
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  SceneObject* root = gameObject()->Find("bg");
  if (!root) return;
  auto find = [root](const std::string& path) { return engine::Ref<SceneObject>(root->Find(path)); };
  star_pet_item_old = find("menu0/menu0/item0");
  star_pet_item_new = find("menu0/menu0/item1");
  star_pet_item_jiantou = find("menu0/menu0/img");
  for (size_t i = 0; i < 6; ++i) {
    // Six values in two groups of three: i = 4 gives "menu1/1/item1/".
    const std::string at = fmt::format("menu1/{}/item{}/", i / 3, i % 3);
    star_property_infos[i] = find(at + "Text1");
    star_property_add_infos[i] = find(at + "Text2");
  }
  star_item_list = find("menu1/scroll/list");
  star_item_clone = find("menu1/scroll/list/item");
  // The template sits inside the list it is cloned for, so it is hidden to keep it from showing as
  // a row of its own.
  templateparts::Show(star_item_clone.get(), false);
  star_btns[0] = find("menu1/btn_star");
  star_btns[1] = find("menu1/btn_progress");
  star_starup_breach_info_text = find("menu1/info");
  _rule_star_btn = find("tittle_bg/Rule");
  // Red points of both buttons for the shown pet.
  engine::Ref<WinPet> hub = winPet;
  // The first number indexes star_btns, so each check must stay paired with its button: 0
  // break-through, 1 star-up.
  const std::pair<size_t, bool (Model::Pet::*)() const> points[] = {{0, &Model::Pet::RPPCheckUpgradeStar_SX},
                                                                    {1, &Model::Pet::RPPCheckUpgradeStar_SJ}};
  for (const auto& [i, check] : points) {
    SceneObject* button = star_btns[i].get();
    if (!button) continue;
    auto* rp = button->AddComponent<RPP::RPPListener>();
    rp->RegRPPEvents({GlobalEvent_Type::红点_宠物_升星或者升段, GlobalEvent_Type::红点_宠物_刷新宠物}, [hub, check = check] {
      const Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
      return pet && (pet->*check)();
    });
    // Events only report later changes; this call settles the point for the state in which the
    // page opens.
    rp->OnUpdateEvent();
  }
  std::vector<SceneObject*> tips;
  // A missing button stays in the list as null. ShowPropertyTip uses the position as the text's
  // index, so dropping an entry would shift the texts after it.
  for (size_t i = 0; i < 6; ++i) tips.push_back(root->Find(fmt::format("menu1/{}/item{}/btn", i / 3, i % 3)));
  if (WinPet* h = hub.get()) h->ShowPropertyTip(tips, WinPet::Property_Tip_Type::FAMILY);
  engine::Ref<WinPetMainStar> self(this);
  AddEventCallBack(_rule_star_btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OpenRuleStarDic(); }));
  InitPetStarData();
}

void WinPetMainStar::OpenRuleStarDic() {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  manager->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Large, "WinRuleDic")
      ->SetParam(
          std::any(std::vector<std::any>{std::any(1), std::any(Localization::GetString("-1004303").value_or(""))}))
      .SetShowCoverBack(false)
      .Open();
}

void WinPetMainStar::InitPetStarData() {
  // Runs before the pet check: without a pet the buttons end up with no handler, and with one the
  // redraw does not stack a second handler on the first.
  for (const auto& button : star_btns) RemoveAllEventCallBack(button.get(), engine::EventTriggerType::PointerClick);
  WinPet* hub = winPet.get();
  Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
  if (!pet) {
    Qz::Logger::LogError("InitPetStarData pet is null!!!");
    return;
  }
  const auto kind = Config::PetData::GetPetData(pet->ProtoId);
  const int64_t base = kind ? kind->pet_starup : 0;
  // Stage and star are packed into one key. With pet_starup 1000, stage 2 and star 7 this reads
  // row 1027, and the breach row below is 1002. At star 10 the sum runs into the next stage's
  // numbers (1030), but the star row is not used in that case.
  const auto star = Config::PetStarup::GetItem(base + pet->StageLv * 10 + pet->StarLv);
  breach = Config::StarupBreach::GetItem(base + pet->StageLv);
  WinPetParent& helper = *hub->winPetParent;
  helper.RefreshPetItemInfo(pet, star_pet_item_old.get());
  std::vector<int32_t> getWay{pet->ProtoId};
  // A plain pet of kind 501 asks for {501}; a heterochrome baby of that kind with aptitude index 3
  // asks for {501, 3, 1, 10000}.
  if (pet->isHeterochrome) getWay = {pet->ProtoId, pet->GetPetAptitudeIndex(), pet->isBaby ? 1 : 0, 10000};
  // The cells outlive a redraw, so the old click is removed first. The ids are captured by value,
  // which keeps the click independent of the pet pointer.
  auto wire = [this, getWay](SceneObject* cell) {
    RemoveAllEventCallBack(cell, engine::EventTriggerType::PointerClick);
    AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(engine::Ref<WinPetMainStar>(this),
                                       [getWay](engine::PointerEventData&) { OpenGetWay(getWay); }));
  };
  wire(star_pet_item_old.get());
  const bool breakThrough = pet->StarLv >= 10;
  if (breach) {
    templateparts::Show(star_pet_item_jiantou.get(), true);
    templateparts::Show(star_pet_item_new.get(), true);
    // The last two arguments are the change in stars and in stages: star 7 previews +1 and 0, star
    // 10 previews -10 and +1, that is star 0 of the next stage.
    helper.RefreshPetItemInfo(pet, star_pet_item_new.get(), pet->StarLv < 10 ? 1 : -pet->StarLv,
                              pet->StarLv > 9 ? 1 : 0);
    wire(star_pet_item_new.get());
    templateparts::SetLabel(star_starup_breach_info_text.get(),
             Localization::GetString(breach->breach_string).value_or(breach->breach_string));
  } else {
    templateparts::Show(star_pet_item_jiantou.get(), false);
    templateparts::Show(star_pet_item_new.get(), false);
    templateparts::SetLabel(star_starup_breach_info_text.get(), "");
  }
  std::array<SceneObject*, 6> now{}, add{};
  for (size_t i = 0; i < 6; ++i) {
    now[i] = star_property_infos[i].get();
    add[i] = star_property_add_infos[i].get();
  }
  WinPetParent::RefreshPropertyData(pet, now, WinPetParent::Pet_Property_Type::UPGRADE_STAR, hub->saveBattlePetInfo);
  std::vector<Config::Array<int32_t>> working;
  std::optional<int32_t> petRule;
  if (!breakThrough) {
    if (star)
      for (const auto& row : star->starup_consume) working.push_back(row);
    WinPetParent::RefreshPropertyData(pet, add, WinPetParent::Pet_Property_Type::UPGRADE_STAR_ADD,
                                      hub->saveBattlePetInfo);
    templateparts::Show(star_btns[0].get(), false);
    templateparts::Show(star_btns[1].get(), star && star->starup_consume.present());
    if (star) petRule = star->pet_consume;
  } else {
    if (breach)
      for (const auto& row : breach->breach_consume) working.push_back(row);
    WinPetParent::RefreshPropertyData(pet, add, WinPetParent::Pet_Property_Type::UPGRADE_STAR_BREACH_ADD,
                                      hub->saveBattlePetInfo);
    templateparts::Show(star_btns[0].get(), true);
    templateparts::Show(star_btns[1].get(), false);
    if (breach) petRule = breach->pet_consume;
  }
  const auto rule = petRule ? Config::PetConsume::GetItem(*petRule) : nullptr;
  // The leading 3 marks the row as a pet cost; OnStarClick looks for records of type 3 to collect
  // the chosen pets.
  if (rule && rule->consume_num >= 1) working.push_back(Config::Array<int32_t>{3, pet->ProtoId, *petRule});
  if (!rows_) rows_ = std::make_unique<PetCostRows>(helper);
  const Config::Array<Config::Array<int32_t>> list(std::move(working));
  // Emptied before the refill, or costs of the pet drawn before would still count in the buttons'
  // check and in the pets sent.
  records.clear();
  rows_->RefreshConsumeItemList(pet, &list, star_item_list.get(), star_item_clone.get(), &records,
                                PetCostRows::CONSUME_PETS, nullptr);
  engine::Ref<WinPetMainStar> self(this);
  // Attached last, when records and breach already describe this pet. Both buttons share one
  // handler, which tells them apart by the selected object.
  for (const auto& button : star_btns)
    AddEventCallBack(
        button.get(), engine::EventTriggerType::PointerClick,
        UIPointerCallback(self, [this](engine::PointerEventData& e) { OnStarClick(e.selectedObject.get()); }));
}

void WinPetMainStar::OnStarClick(SceneObject* clicked) {
  if (!clicked) return;
  WinPet* hub = winPet.get();
  Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
  NDCPet* controller = modelPet.get();
  if (!pet || !controller) return;
  // Generic because both messages have add_costpetids. Records of other types carry no pets to
  // send and are skipped.
  auto costPets = [this](auto& msg) {
    for (const auto& record : records)
      if (record && record->type == 3 && record->consume_items)
        for (int32_t id : *record->consume_items) msg.add_costpetids(id);
  };
  std::string text;
  if (clicked == star_btns[0].get()) {
    // An empty text means the condition is met. Without a breach row the limit asked for is -1. An
    // unmet condition is reported ahead of missing costs.
    text = pet->GetLimitCondits(breach ? breach->breach_limit : -1);
    if (text.empty() && PetCostRows::IsReachConsumeItem(&records)) {
      Pb::Pet_UpgradeStage msg;
      msg.set_id(pet->Id);
      costPets(msg);
      controller->SendPetUpgradeStage(msg);
      return;
    }
    if (text.empty()) text = "-300466";
  } else if (clicked == star_btns[1].get()) {
    // A star-up has no condition text; only the costs decide.
    if (PetCostRows::IsReachConsumeItem(&records)) {
      Pb::Pet_UpgradeStar msg;
      msg.set_id(pet->Id);
      costPets(msg);
      controller->SendPetUpgradeStar(msg);
      return;
    }
    text = "-300466";
  } else {
    return;
  }
  templateparts::Tip(text, 2);
}
