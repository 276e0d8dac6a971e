// WinPet: the shown-pet panel (power, follow, model turn, ranking line and
// cache), the bottom bar's toggles and modes with the cells' bond counts,
// and the window's red points.
#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/rank/NDCRank.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetPropertyTip.h"
#include "pets/roster/WinPetRestraint.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"

namespace {

using Model::Pet;
using Model::User;
using engine::SceneObject;

int Index(WinPet::PET_MENU m) { return static_cast<int>(m); }

}  // namespace

// --- Shown-pet panel ---

void WinPet::RefreshPetModel(Model::Pet* pet, int32_t pet_proto_id, bool is_load_model) {
  (void)is_load_model;  // every redraw loads the model
  // The pet is needed even when pet_proto_id names another kind, because the name, bind mark,
  // champion mark and stage stars are read from it.
  if (!pet) {
    Qz::Logger::Log("RefreshPetModel pet is null!!!");
    return;
  }
  SceneObject* root = gameObject();
  auto text = [root](const char* path, const std::string& value) {
    SceneObject* at = root->Find(path);
    if (auto* label = at ? at->GetComponent<engine::Text>() : nullptr) label->SetText(value);
  };
  // -1 stands for the pet's own kind. Any other value changes the role, the departments and the
  // model, while the remaining texts still describe the pet.
  const int32_t kindId = pet_proto_id == -1 ? pet->ProtoId : pet_proto_id;
  const auto kind = Config::PetData::GetPetData(kindId);
  // The badges are the pet's own kind's, also when another kind is shown.
  winPetParent->RefreshPetPropertyValue(pet->ProtoId, root->Find("bg/center/role/property/bg1/list/img0"),
                                        root->Find("bg/center/role/property/bg1/list/img1"));
  // Stays empty when the constants or the kind are missing or team_role is out of range. The empty
  // text is written all the same, so the role of the pet shown before does not linger.
  std::string role;
  if (const auto constants = Config::GameConstant::GetItemDefault(); constants && kind && kind->team_role >= 0 &&
                                                                      static_cast<size_t>(kind->team_role) <
                                                                          constants->team_role.size())
    role = Localization::GetString(constants->team_role[static_cast<size_t>(kind->team_role)]).value_or("");
  text("bg/center/role/property/bg2/Text", role);
  text("bg/center/role/property/bg0/Text", pet->GetPetNameAndAptitudeNameAndPetScore());
  templateparts::Show(root->Find("bg/center/bd_bg"), pet->IsBind);
  ShowPetChampionTip(root->Find("bg/center/role/property/bg0/gj"), pet->IsChampion, {0, 0, 0});
  ShowPetsuperpowers(pet);
  // Fills the ranking line from the cache, or asks the server when the kind is not cached; the
  // false keeps the ranking window closed.
  SeePetRankData(false, -1);
  // StageLv 3 lights the stars 0, 1 and 2.
  for (int j = 0; j < 5; ++j)
    templateparts::Show(root->Find("bg/center/role/property/list/item" + std::to_string(j) + "/star"), j < pet->StageLv);
  // Guard: a kind without its row has no departments to name.
  text("bg/center/role/property/value",
       kind ? Localization::StrFormat("{0}/{1}", Config::PetDepa::GetPetDepaName(kind->pet_depa_1),
                                      Config::PetDepa::GetPetDepaName(kind->pet_depa_2))
            : std::string());
  // The texts above are drawn by now. Without both table rows the follow element and the model are
  // left as they are.
  if (!kind || !Config::PropData::GetItem(kindId)) return;
  SceneObject* follow = root->Find("bg/center/role/property/follow_bg");
  // Following applies to the player's own pet, so the element is hidden while another kind is
  // previewed.
  templateparts::Show(follow, pet_proto_id == -1);
  if (pet_proto_id == -1) SetPetFollowState(pet);
  // The routine gets plain values instead of the pet pointer, because it resumes frames later,
  // when the pet may no longer exist.
  StartRoutine(LoadPetModel(kindId, pet->Id, pet->isHeterochrome));
}

engine::Routine WinPet::LoadPetModel(int32_t kind, int64_t petId, bool heterochrome) {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  // The rows and the camera are looked up after the two frames of waiting, so the checks below see
  // the state at the time the model is created.
  const auto petData = Config::PetData::GetPetData(kind);
  const auto item = Config::PropData::GetItem(kind);
  SceneObject* camera = pet_platform_camera.get();
  // Guard: a kind without a model asset shows none.
  if (petData && item && !item->prop_model.empty() && camera && winPetParent) {
    // Guard: a position list shorter than two numbers is a data error and
    // reads 0 for what it lacks.
    const auto& at = petData->pet_ui_position;
    const float x = at.size() > 0 ? static_cast<float>(at[0]) : 0.0f;
    const float y = at.size() > 1 ? static_cast<float>(at[1]) : 0.0f;
    winPetParent->CreatePetRoleModel(*petData, *item, heterochrome, camera, {x, y, 2.7f}, {0, 180, 0}, {1, 1, 1},
                                     "modelrole", petId, nullptr, 0);
  }
  co_await engine::NextFrame();
}

engine::Routine WinPet::PlayRoleModel() {
  // Idle actions 6 and 2 in turn, each a one-frame trigger held for the
  // last state's length plus 2 s, with an interrupt pulse and 2 s of rest.
  bool stand = false;
  // Only the first cycle uses this value; later ones use the length read from the animator. The
  // first wait is therefore 4 s.
  float hold = 2.0f;
  while (true) {
    if (SceneObject* platform = gameObject()->Find("bg/center/role/roleimg"); platform && !platform->activeSelf())
      platform->SetActive(true);
    // The flag is looked at once per cycle. Clearing it ends the routine at the start of the next
    // cycle, not in the middle of an action.
    if (!IsRunPlayRoleModel) {
      co_await engine::NextFrame();
      co_return;
    }
    // One animator for the whole cycle: a model replaced meanwhile waits for
    // the next cycle.
    SceneObject* camera = pet_platform_camera.get();
    // The name must match the one LoadPetModel gives the model it creates.
    SceneObject* model = camera ? camera->FindChild("modelrole") : nullptr;
    // Held through a Ref and fetched again after the waits, since the model can be replaced while
    // the routine sleeps.
    const engine::Ref<engine::Animator> animator(model ? model->GetComponent<engine::Animator>() : nullptr);
    if (engine::Animator* a = animator.get()) {
      a->SetBool("interrupt", false);
      a->SetInteger("actionType", stand ? 2 : 6);
      stand = !stand;
    }
    co_await engine::WaitForEndOfFrame();
    // Back to 0 after the end of the frame, so the action is triggered once and not again for as
    // long as the number stands.
    if (engine::Animator* a = animator.get()) a->SetInteger("actionType", 0);
    // A state of 3.5 s read in the last cycle gives a wait of 5.5 s here. The wait also runs
    // without an animator, so a missing model is looked for once per cycle, not every frame.
    co_await engine::WaitForSeconds(hold + 2.0f);
    engine::Animator* a = animator.get();
    if (!a) {
      co_await engine::NextFrame();
      continue;
    }
    a->SetBool("interrupt", true);
    // The length of the state on layer 0 at this moment; it sets the wait of the next cycle, not
    // of this one.
    hold = a->GetCurrentAnimatorStateInfo(0).length;
    co_await engine::WaitForSeconds(2.0f);
    co_await engine::NextFrame();
  }
}

// A null pet shows "0" instead of keeping the power of the pet shown before.
void WinPet::ShowPetsuperpowers(const Model::Pet* pet) {
  if (auto* power = gameObject()->Find("bg/center/role/property/bg1/Text"))
    if (auto* label = power->GetComponent<engine::Text>())
      label->SetText(pet ? std::to_string(GetPower(pet)) : std::string("0"));
}

void WinPet::ShowPetChampionTip(SceneObject* btn, bool isChampion, engine::Vector3 offet_vo) {
  if (!btn) {
    Qz::Logger::Log("ShowPetChampionTip btn is null");
    return;
  }
  btn->SetActive(isChampion);
  // Removed before the early return, so a mark reused for a pet that is no champion loses its tip,
  // and one reused for a champion does not open two.
  RemoveAllEventCallBack(btn, engine::EventTriggerType::PointerClick);
  if (!isChampion) return;
  engine::Ref<SceneObject> mark(btn);
  UIPointerCallback click(mark, [mark, offet_vo](engine::PointerEventData&) {
    if (!mark) return;
    // The position is read at the click, so the tip follows a mark that has moved since it was
    // drawn. offet_vo is added on top of the fixed 1.3 to the right.
    engine::Vector3 at = mark->position();
    at.x += 1.3f + offet_vo.x;
    at.y += offet_vo.y;
    at.z += offet_vo.z;
    if (auto manager = WindowManager::Instance())
      manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_property_tip, "WinPetPropertyTip")
          ->SetParam(std::vector<std::any>{Localization::GetString("-1005405").value_or("-1005405"), at})
          .SetShowCoverBack(false)
          .Open();
  });
  AddEventCallBack(btn, engine::EventTriggerType::PointerClick, click);
}

void WinPet::RefreshPracticeAddPropertyAttachData(Model::Pet* pet, const std::array<SceneObject*, 6>& texts) {
  if (!pet) return;
  // The texts do not follow the group numbers: the first three show groups 7, 9 and 11, the last
  // three 8, 10 and 12. The text at index 1 thus shows group 9.
  constexpr int32_t kGroups[6] = {7, 9, 11, 8, 10, 12};
  for (size_t i = 0; i < texts.size(); ++i)
    if (auto* label = texts[i] ? texts[i]->GetComponent<engine::Text>() : nullptr)
      label->SetText(pet->practiceData.GetPetPracticePopPropertyValue(kGroups[i]));
}

void WinPet::ShowDownBtnInfo() {
  const Pet* pet = GetCurrShowPet();
  if (!pet) {
    Qz::Logger::Log("ShowDownBtnInfo pet is null!!!");
    return;
  }
  winPetParent->showItemInfo(pet->EquipId, btnsarray[Index(PET_MENU::btn_equip)].get());
  std::vector<SceneObject*> icons;
  // A missing icon is passed on as null and keeps its position; without the crystal button the
  // list is empty.
  if (SceneObject* crystal = btnsarray[Index(PET_MENU::btn_shuijing)].get())
    for (int k = 0; k < 6; ++k) icons.push_back(crystal->FindChild("icon" + std::to_string(k)));
  winPetParent->ShowCrystalZIconInfo(pet, icons);
}

void WinPet::OnWildPetTip() {
  const Pet* pet = GetCurrShowPet();
  // Only a pet that is not a baby leads to the NPC. The page closes after the walk has been
  // requested; a refused click leaves it open.
  if (!pet || pet->isBaby) {
    Qz::Logger::Log("错误 非野生Mirvale");
    return;
  }
  MapPath::GoToDestinationNPC(kTamingNpcShopType);
  ClosePage();
}

void WinPet::SetPetFollowState(const Model::Pet* pet) {
  // PetFollowId 0 means that no pet follows, so it is ruled out before the ids are compared. A
  // null pet hides the mark.
  const bool following = pet && User::Me && User::Me->PetFollowId != 0 && User::Me->PetFollowId == pet->Id;
  templateparts::Show(gameObject()->Find("bg/center/role/property/follow_bg/un_follow/following"), following);
}

void WinPet::SetFollowPet() {
  NDCPet* controller = modelPet.get();
  if (!controller) return;
  SceneObject* mark = gameObject()->Find("bg/center/role/property/follow_bg/un_follow/following");
  Pb::Pet_Follow msg;
  // The mark doubles as the toggle's state: while it is visible the request carries id 0, which
  // ends the following, otherwise the shown pet's id. This relies on SetPetFollowState having been
  // run for the shown pet.
  if (mark && mark->activeSelf()) {
    msg.set_id(0);
  } else if (const Pet* pet = GetCurrShowPet()) {
    msg.set_id(pet->Id);
  } else {
    Qz::Logger::Log("SetFollowPet pet is null");
    return;
  }
  // The mark moves when the server's follow notice arrives.
  controller->SendPetUseAddExpItem(msg);
}

void WinPet::ModelPetRotate(float posx) {
  SceneObject* camera = pet_platform_camera.get();
  if (!camera || camera->childCount() == 0) return;
  SceneObject* model = camera->GetChild(0);
  engine::Vector3 angles = model->localEulerAngles();
  // Subtracted, so the model turns against the sign of posx: from the 180 degrees it is created
  // with, a posx of 15 leads to 165.
  angles.y -= posx;
  model->SetLocalEulerAngles(angles);
}

// Picks the text for the label at index i. FAMILY, GTZ and HIGH_FAMILY_1 read their list at i;
// GOTO_TEAM goes by the shown pet's team role and EXP takes the first entry, whatever i is. A
// negative index, missing constants or a position past the end of the list gives an empty text.
std::string WinPet::PropertyTipText(int i, Property_Tip_Type _TYPE) {
  const auto constants = Config::GameConstant::GetItemDefault();
  if (!constants || i < 0) return {};
  auto entry = [](const auto& list, size_t at) {
    return at < list.size() ? Localization::GetString(list[at]).value_or("") : std::string();
  };
  const size_t at = static_cast<size_t>(i);
  switch (_TYPE) {
    case Property_Tip_Type::GOTO_TEAM: {
      const Pet* pet = GetCurrShowPet();
      const auto kind = pet ? Config::PetData::GetPetData(pet->ProtoId) : nullptr;
      if (!kind) {
        Qz::Logger::Log("pet_config_id 不正确");
        return {};
      }
      return kind->team_role >= 0 ? entry(constants->team_role_desc, static_cast<size_t>(kind->team_role))
                                  : std::string();
    }
    case Property_Tip_Type::FAMILY:
      return entry(constants->pet_attr_desc2, at);
    case Property_Tip_Type::GTZ:
      return entry(constants->pet_attr_desc, at);
    case Property_Tip_Type::EXP:
      return entry(constants->pet_attr_desc3, 0);
    case Property_Tip_Type::HIGH_FAMILY_1:
      return entry(constants->pet_attr_desc4, at);
  }
  return {};
}

void WinPet::ShowPropertyTip(const std::vector<engine::SceneObject*>& tips, Property_Tip_Type _TYPE) {
  std::vector<engine::Ref<SceneObject>> labels;
  // The order of tips fixes the index handed to PropertyTipText. Null entries keep their place and
  // are passed over when a press is matched.
  for (SceneObject* tip : tips) labels.emplace_back(tip);
  RemoveAllEventCallBack(tips, engine::EventTriggerType::PointerClick);
  UIPointerCallback click(engine::Ref<WinPet>(this), [this, labels, _TYPE](engine::PointerEventData& eventData) {
    // The press may land on a child of the label.
    int i = -1;
    // Climbs from the pressed object through its parents and stops at the first one that is a
    // label. A press outside all labels leaves i at -1 and opens nothing.
    for (SceneObject* at = eventData.pointerPress.get(); at && i < 0; at = at->parent())
      for (size_t j = 0; j < labels.size(); ++j)
        if (labels[j] && labels[j].get() == at) {
          i = static_cast<int>(j);
          break;
        }
    if (i < 0) return;
    const bool gtz = _TYPE == Property_Tip_Type::GTZ;
    // The sixth label of this type opens the restraint view instead of a text tip.
    if (gtz && i == 5) {
      WinPetRestraint::ShowPetRestraint(GetCurrShowPet());
      return;
    }
    engine::Vector3 at = labels[static_cast<size_t>(i)]->position();
    if (gtz && i == 0) at.y -= 0.4f;
    std::any flip;
    // The first GTZ tip opens 0.4 lower and hands over ShowPetProperty to turn its frame. In the
    // other cases flip stays an empty any, so the param has three entries either way.
    if (gtz && i == 0) flip = WinPetPropertyTip::SetInfoData(&WinPet::ShowPetProperty);
    if (auto manager = WindowManager::Instance())
      manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_property_tip, "WinPetPropertyTip")
          ->SetParam(std::vector<std::any>{PropertyTipText(i, _TYPE), at, flip})
          .SetShowCoverBack(false)
          .Open();
  });
  AddEventCallBack(tips, engine::EventTriggerType::PointerClick, click, UIType::CommonButton);
}

void WinPet::ShowPetProperty(engine::SceneObject* tran) {
  SceneObject* list = tran ? tran->Find("bg/list") : nullptr;
  if (!list) return;
  // The list is turned over around x and its text turned back by the same angle, which flips the
  // frame but keeps the text upright. The centred pivot makes the text turn in place.
  list->SetLocalEulerAngles({180, 0, 0});
  if (SceneObject* text = list->FindChild("text")) {
    if (auto* rect = text->GetComponent<engine::RectTransform>()) rect->SetPivot({0.5f, 0.5f});
    text->SetLocalEulerAngles({-180, 0, 0});
  }
}

// Takes the values of the pet's saved copy from its current ones: 120 before and 150 now gives 30,
// and a drop gives a negative number. The result refers to a member that the next call overwrites,
// so copy it to keep it. The earlier values stay in pet_property_values_before.
const WinPetParent::Values& WinPet::UpgradeAddPetPropertyValues(const Model::Pet* pet) {
  // Without a saved copy every current value counts as gained.
  pet_property_values_before =
      WinPetParent::GetPetPropertyValues(pet ? pet->SavePetBefore() : nullptr, saveBattlePetInfo);
  const WinPetParent::Values now = WinPetParent::GetPetPropertyValues(pet, saveBattlePetInfo);
  for (size_t j = 0; j < now.size(); ++j) pet_property_values_add[j] = now[j] - pet_property_values_before[j];
  return pet_property_values_add;
}

std::string WinPet::RankLine(const Model::Pet* pet, const Pb::Rank_GetPetRank_Response& response) {
  // Stands in when there is no pet or user, or when no entry matches. Both the role id and the pet
  // id have to match, so another pet of the same player is not taken for this one.
  std::string place = Localization::GetString("-100145").value_or("");
  if (pet && User::Me)
    for (const auto& entry : response.ranks())
      if (entry.user().roleid() == User::Me->ID && entry.petid() == pet->Id) {
        place = std::to_string(entry.rank());
        break;
      }
  return Localization::StrFormat("-1005401", place);
}

// Shows the ranking of a kind: newProtoId when positive, otherwise that of the shown pet. A cached
// kind is served at once. For an uncached one the arguments are stored, a request goes out, and
// RevRankGetPetRankResponse repeats the call. With (true, 501) and an empty cache, 501 is
// requested; the answer leads to the same call, which now finds the entry and opens the window.
void WinPet::SeePetRankData(bool isPetRankSeeBtn, int32_t newProtoId) {
  Pet* pet = GetCurrShowPet();
  int32_t key = newProtoId;
  if (key <= 0) {
    if (!pet) {
      IsPetRankSeeBtn = false;
      NewProtoId = -1;
      Qz::Logger::Log("pet is null");
      return;
    }
    key = pet->ProtoId;
  }
  if (const auto it = PetRankDic.find(key); it != PetRankDic.end()) {
    // The line belongs to the shown pet, so a ranking asked for by kind leaves it alone.
    if (newProtoId < 1)
      if (auto* line = gameObject()->Find("bg/center/rank_bg/info"))
        if (auto* label = line->GetComponent<engine::Text>()) label->SetText(RankLine(pet, it->second));
    if (isPetRankSeeBtn)
      if (auto manager = WindowManager::Instance())
        manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_rank, "WinPetRank")
            ->SetParam(std::vector<std::any>{newProtoId > 0 ? static_cast<Pet*>(nullptr) : pet, it->second,
                                             &saveBattlePetInfo})
            .SetShowCoverBack(true)
            .Open();
    IsPetRankSeeBtn = false;
    NewProtoId = -1;
    return;
  }
  NDCRank* rank = _NDCRank.get();
  if (!rank) return;
  // Kept for the repeat when the answer arrives. There is one pair of fields, so a later request
  // replaces what an earlier one stored.
  NewProtoId = newProtoId;
  IsPetRankSeeBtn = isPetRankSeeBtn;
  Pb::Rank_GetPetRank request;
  request.set_protoid(key);
  rank->SendRankGetPetRank(request);
}

void WinPet::RevRankGetPetRankResponse(std::any arg) {
  const auto* result = engine::ParamCast<NDCRank::PetRankResult>(&arg);
  if (!result) return;
  // A refusal was the controller's tip; the next draw asks again.
  if (result->errcode != 0) return;
  const int32_t kind = result->response.protoid();
  // Stored before the repeated call; otherwise that call would miss the cache and send another
  // request.
  PetRankDic[kind] = result->response;
  SeePetRankData(IsPetRankSeeBtn, NewProtoId);
  IsPetRankSeeBtn = false;
  NewProtoId = -1;
}

// The notice's content is not read: the mark is set from User::Me->PetFollowId, which has to be
// updated before this runs.
void WinPet::RevPetFollowChangedNotify(std::any) { SetPetFollowState(GetCurrShowPet()); }

void WinPet::RevPetPowerChangedNotify(std::any arg) {
  if (const auto* notice = engine::ParamCast<Pb::Pet_PowerChanged_Notify>(&arg))
    for (const auto& power : notice->powers())
      if (const Pet* pet = RosterShared::MyPet(power.id())) PetRankDic.erase(pet->ProtoId);
}

// Has to run while the pets are still in the bag, because the cache is keyed by kind and MyPet is
// what leads from the id to the kind.
void WinPet::RevPetRemovedNotifyBefore(std::any arg) {
  if (const auto* notice = engine::ParamCast<Pb::Pet_Removed_Notify>(&arg))
    for (int32_t id : notice->petids())
      if (const Pet* pet = RosterShared::MyPet(id)) PetRankDic.erase(pet->ProtoId);
}

// --- Line-up toggles, team and training modes, bonds ---

void WinPet::SyncToggles() {
  // The attack toggle is also on when the defence line-up is empty, whatever type is stored, in
  // keeping with SwitchLineUp, which refuses an empty defence.
  const bool attack = saveBattlePetInfo.battlePetsType == WinPetParent::BattlePetsType::ATT ||
                      saveBattlePetInfo.defbattlePets.empty();
  const std::pair<const char*, bool> toggles[] = {{"bg/down/bg/myteam/att_btn", attack}, {"bg/down/bg/myteam/def_btn", !attack}};
  for (const auto& [path, on] : toggles)
    if (auto* toggle = gameObject()->Find(path) ? gameObject()->Find(path)->GetComponent<engine::Toggle>() : nullptr)
      toggle->SetIsOnWithoutNotify(on);
}

void WinPet::SwitchLineUp(WinPetParent::BattlePetsType type) {
  if (type == WinPetParent::BattlePetsType::DEF && saveBattlePetInfo.defbattlePets.empty()) {
    saveBattlePetInfo.battlePetsType = WinPetParent::BattlePetsType::ATT;
    // The type falls back to attack and the toggles are set again, since the press may already
    // have moved them to defence.
    SyncToggles();
    if (auto manager = WindowManager::Instance()) manager->ShowTip("-1000210", 5.0f);
    return;
  }
  // Stored before InitPetData, so that the pet to show is picked with the new line-up in force.
  saveBattlePetInfo.battlePetsType = type;
  SyncToggles();
  // The new line-up's first pet (or the jump pet it holds) is shown; a
  // line-up of open slots only keeps the pet shown so far.
  InitPetData(currPetMenu);
  // Sent last, when the red point checks already find the newly shown pet and the new type.
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_刷新宠物);
}

void WinPet::OpenMyTeam() {
  // Already in team mode: nothing is redrawn and the warehouse text stays.
  if (saveBattlePetInfo.IsBattlePets) return;
  WinPetSubsetBag* bag = BagPage();
  SetWarehouseText(bag && bag->gameObject()->activeSelf() ? "-1000221" : "-1000220");
  // Set before UpdateUIInfo, which is to draw the team mode.
  saveBattlePetInfo.IsBattlePets = true;
  UpdateUIInfo();
}

// Leaves team mode for training mode. An empty bag, a training pet that is also in the line-up and
// a training pet that is not identified each give a tip and return, with the mode and the bag page
// untouched. If training mode is already on, the call only closes the bag page.
void WinPet::OpenTrain() {
  if (!User::Me || User::Me->PetBagList().empty()) {
    templateparts::Tip("-300312", 2);
    return;
  }
  if (saveBattlePetInfo.IsBattlePets) {
    Pet* train = WinPetParent::GetCurrTrainPet(saveBattlePetInfo);
    if (train && User::IsHaveBattlePet(&saveBattlePetInfo.battlePets(), train->Id)) {
      templateparts::Tip("-300479", 2);
      return;
    }
    if (train && !train->isIndentify) {
      templateparts::Tip("-300307", 2);
      return;
    }
    // Without a training pet the view shows none: the pages and the menu
    // log it, and the bag button leads back to the line-up.
    saveBattlePetInfo.IsBattlePets = false;
    UpdateUIInfo();
  }
  if (WinPetSubsetBag* bag = BagPage()) bag->ClosePetBag();
}

// Writes "active/total" for the pet's bonds. A bond is active when each of its groups has at least
// one kind in the line-up: with groups {1, 2} and {3}, the kinds 2 and 3 complete it, while 1 and
// 2 do not. A bond without a table row still counts in the total.
void WinPet::GetPetFetter(Model::Pet* pet, SceneObject* tran) {
  if (!pet || !tran) return;
  const auto kind = Config::PetData::GetPetData(pet->ProtoId);
  if (!kind) return;
  std::vector<int32_t> kinds;
  // A slot without a pet yields null and adds no kind.
  for (const auto& held : GetShowPetList())
    if (const Pet* p = held.SavePet()) kinds.push_back(p->ProtoId);
  int active = 0;
  for (int32_t bondId : kind->pet_predestined) {
    const auto bond = Config::PetPredestined::GetItem(bondId);
    if (!bond) continue;
    bool all = true;
    for (const auto& group : bond->pet_id)
      all = all && std::any_of(group.begin(), group.end(), [&](int32_t k) {
              return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
            });
    active += all ? 1 : 0;
  }
  const int total = static_cast<int>(kind->pet_predestined.size());
  SceneObject* label = tran->Find("bg/frame/Fetter_num");
  auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
  if (active > 0) {
    if (text) text->SetText(Localization::StrFormat("<color=#58CD24>{0}</color>/{1}", active, total));
  } else {
    if (text) text->SetText(Localization::StrFormat("<color=#FF0000>{0}</color>/{1}", 0, total));
    // RPPCheckPetLove reads this flag, so it is cleared once no bond is left. An active bond does
    // not set it here; SetPetFetter does.
    pet->IsActiveLove = false;
  }
}

void WinPet::SetWarehouseText(const char* textId) {
  SceneObject* label = gameObject()->Find("bg/down/bg/warehouse/Text");
  // An id without a translation is shown as it stands.
  if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
    text->SetText(Localization::GetString(textId).value_or(textId));
}

void WinPet::OnTrainCellClick() {
  Pet* train = WinPetParent::GetCurrTrainPet(saveBattlePetInfo);
  if (!train) {
    Qz::Logger::Log("没有找到培养的宠物");
    return;
  }
  // The comparison window comes with the pet comparison pages.
  auto manager = WindowManager::Instance();
  if (!manager || !engine::ComponentRegistry::Find("WinPetContrast")) return;
  manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_contrast, "WinPetContrast")
      ->SetParam(std::vector<std::any>{std::vector<Pet*>{train, nullptr, nullptr}, &saveBattlePetInfo,
                                       static_cast<MainWin*>(this), true})
      .SetShowCoverBack(true)
      .Open();
}

// Plays the bond effect after a pet joins its line-up: each completed bond flashes the cells of
// its partners with that bond's name, and the pet's own cell then shows all the names together.
void WinPet::SetPetFetter(Model::Pet* pet) {
  if (!pet || WindowHooks::IsBanShuReview()) return;
  const auto kind = Config::PetData::GetPetData(pet->ProtoId);
  if (!kind) return;
  // A local list that must stay unchanged to the end, because collected holds pointers into it.
  const auto list = GetShowPetList();
  // The same number under which AddRedPoints registers RPPCheckPetLove. That check reads
  // IsActiveLove, so the flag is set before each broadcast.
  const auto bondEvent = static_cast<GlobalEvent_Type>(72);
  auto mark = [this](SceneObject* cell, const std::string& names) {
    if (!cell) return;
    // The flash's earlier fade runs on: only the names restart theirs.
    if (SceneObject* flash = cell->Find("bg/frame/FX_ui_bzk01")) {
      flash->SetActive(true);
      StartRoutine(FadeOut(engine::Ref<SceneObject>(flash)));
    }
    if (SceneObject* label = cell->Find("bg/frame/Fetter/Fetter_Name")) {
      if (auto* text = label->GetComponent<engine::Text>()) text->SetText(names);
      // An earlier fade may have left the label transparent and inactive, so alpha and activity
      // are both restored before the new fade starts.
      if (auto* group = label->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
      label->SetActive(true);
      Fade(label);
    }
  };
  std::vector<std::string> names;
  for (int32_t bondId : kind->pet_predestined) {
    const auto bond = Config::PetPredestined::GetItem(bondId);
    if (!bond) continue;
    // Per group, the first of its kinds that a line-up pet has, in the
    // group's order, and the first such entry of the list.
    std::vector<const WinPetParent::SavePetData*> collected;
    bool complete = true;
    for (const auto& group : bond->pet_id) {
      const WinPetParent::SavePetData* found = nullptr;
      for (int32_t k : group) {
        for (const auto& held : list) {
          const Pet* p = held.SavePet();
          if (p && p->ProtoId == k) {
            found = &held;
            break;
          }
        }
        if (found) break;
      }
      // One group without a match rules out the whole bond, so the remaining groups are not
      // searched.
      if (!found) {
        complete = false;
        break;
      }
      collected.push_back(found);
    }
    if (!complete) continue;
    const std::string name = Localization::GetString(bond->feel_name).value_or("");
    for (const auto* held : collected) {
      Pet* p = held->SavePet();
      // Entries of the pet's own kind are left out here, as they get the joined names further
      // down.
      if (!p || p->ProtoId == pet->ProtoId) continue;
      p->IsActiveLove = true;
      Messenger::Broadcast(bondEvent);
      mark(held->SaveTran.get(), Localization::StrFormat("-1005466", name));
    }
    names.push_back(name);
  }
  // Without a completed bond no cell, flag or red point is touched.
  if (names.empty()) return;
  std::string all;
  for (const auto& name : names) all += Localization::StrFormat("-1005466", name);
  for (const auto& held : list) {
    const Pet* p = held.SavePet();
    if (!p || p->ProtoId != pet->ProtoId) continue;
    pet->IsActiveLove = true;
    Messenger::Broadcast(bondEvent);
    mark(held.SaveTran.get(), all);
  }
}

void WinPet::Fade(SceneObject* element) {
  // A fade still running would hide the label too early, counting from the previous showing, so it
  // is stopped and its entry replaced.
  if (const auto running = fades_.find(element); running != fades_.end()) StopRoutine(running->second);
  fades_[element] = StartRoutine(FadeOut(engine::Ref<SceneObject>(element)));
}

// Holds the element for 2 s, then takes 0.3 off its alpha every 0.1 s: 1, 0.7, 0.4, 0.1 and below
// zero, so about 0.4 s of fading. Without a CanvasGroup it is simply hidden after the 2 s.
engine::Routine WinPet::FadeOut(engine::Ref<SceneObject> element) {
  co_await engine::WaitForSeconds(2.0f);
  SceneObject* at = element.get();
  if (!at) co_return;
  auto* group = at->GetComponent<engine::CanvasGroup>();
  while (group && group->alpha() > 0) {
    co_await engine::WaitForSeconds(0.1f);
    // Checked again after each wait, because group belongs to the element and is gone with it.
    if (!element) co_return;
    group->SetAlpha(group->alpha() - 0.3f);
  }
  // The last step overshoots to about -0.2; this brings alpha back to 0.
  if (group) group->SetAlpha(0);
  at->SetActive(false);
  // Leaves no finished routine behind for Fade to stop. For the flash, which is started without
  // Fade, there is no entry and this does nothing.
  fades_.erase(at);
}

// --- Red points ---

namespace {
GlobalEvent_Type Event(int value) { return static_cast<GlobalEvent_Type>(value); }
}  // namespace

// This check and the ones below ask for the shown pet at the time of the call, so they follow a
// change of pet without being registered again. Without a shown pet they give false.
bool WinPet::RPPCheckPetUpgrade() const {
  const Pet* p = GetCurrShowPet();
  return p && p->GetPetUpgradeLvRedPoint();
}
bool WinPet::RPPCheckPetSkill() const {
  const Pet* p = GetCurrShowPet();
  return p && p->RPPCheckSkill();
}
bool WinPet::RPPCheckPetUpgradeStar() const {
  const Pet* p = GetCurrShowPet();
  // The menu button lights for either step, while the star page gives each of these two checks its
  // own button.
  return p && (p->RPPCheckUpgradeStar_SJ() || p->RPPCheckUpgradeStar_SX());
}
bool WinPet::RPPCheckPetEvolvement() const {
  const Pet* p = GetCurrShowPet();
  return p && p->RPPCheckPetEvolvement();
}
bool WinPet::RPPCheckPetAwakePractice() const {
  Pet* p = GetCurrShowPet();
  return p && p->practiceData.RPPCheckPetAwakePractice();
}
bool WinPet::RPPCheckPetLove() const {
  const Pet* p = GetCurrShowPet();
  return p && p->IsActiveLove;
}
bool WinPet::RPPCheckPetEquip() const {
  const Pet* p = GetCurrShowPet();
  return p && p->RPPCheckPetEquip();
}
bool WinPet::RPPCheckPetCrystalZ() const {
  const Pet* p = GetCurrShowPet();
  return p && p->RPPCheckPetCrystalZ();
}
bool WinPet::RPPCheckPetBattlePos(int index) const {
  return User::Me && User::Me->RPPCheckPetBattlePos(index, saveBattlePetInfo.battlePetsType);
}

void WinPet::RefreshPetRedPointListeners() {
  if (!User::Me) return;
  const Pet* shown = GetCurrShowPet();
  for (const auto& [id, pet] : User::Me->PetBagDic()) {
    if (!pet) continue;
    // Both line-ups count, not just the selected one, since the attack and defence toggles each
    // show the red points of their own pets.
    const bool kept = User::IsHaveBattlePet(&saveBattlePetInfo.attbattlePets, pet->Id) ||
                      User::IsHaveBattlePet(&saveBattlePetInfo.defbattlePets, pet->Id) || pet.get() == shown;
    if (!kept) {
      pet->RemoveListener();
    } else if (!pet->listenerAdded) {
      pet->AddListener();
      // Changes made while the pet had no listener went unnoticed, so its points are worked out
      // afresh once.
      pet->RefreshPetAllRedPointInfo(true);
    }
  }
}

bool WinPet::GetPetsRedPoint(WinPetParent::BattlePetsType type) const {
  // Any type other than DEF is read as attack. Ids that lead to no pet in the bag count as having
  // no red point.
  const auto& list = type == WinPetParent::BattlePetsType::DEF ? saveBattlePetInfo.defbattlePets
                                                               : saveBattlePetInfo.attbattlePets;
  return std::any_of(list.begin(), list.end(), [](int64_t id) {
    const Pet* p = RosterShared::MyPet(id);
    return p && p->GetPetRedPoint();
  });
}

void WinPet::AddRedPoints() {
  const engine::Ref<WinPet> self(this);
  // Turns a member check into a callback that holds a Ref to the page and gives false once the
  // page is gone.
  auto check = [self](bool (WinPet::*fn)() const) -> RPP::RPPListener::CheckFun {
    return [self, fn] { return self && (self.get()->*fn)(); };
  };
  auto listen = [](SceneObject* element, std::vector<GlobalEvent_Type> events, RPP::RPPListener::CheckFun fun) {
    if (!element) return;
    auto* rp = element->AddComponent<RPP::RPPListener>();
    rp->RegRPPEvents(events, std::move(fun));
    rp->OnUpdateEvent();
  };
  // Part of every shown-pet listener below, because their answers depend on which pet is shown and
  // not only on that pet's own changes.
  const GlobalEvent_Type shown = Event(67);
  // The position is the index into btnsarray, so the order of these rows must follow the first six
  // menu buttons.
  const std::pair<std::vector<GlobalEvent_Type>, bool (WinPet::*)() const> menus[] = {
      {{Event(56), shown}, &WinPet::RPPCheckPetUpgrade},
      {{Event(59), Event(60), Event(61), shown}, &WinPet::RPPCheckPetSkill},
      {{Event(62), shown}, &WinPet::RPPCheckPetUpgradeStar},
      {{Event(63), shown}, &WinPet::RPPCheckPetEvolvement},
      {{Event(69), Event(70), shown}, &WinPet::RPPCheckPetAwakePractice},
      {{Event(72), shown}, &WinPet::RPPCheckPetLove},
  };
  for (int i = 0; i < 6; ++i)
    if (SceneObject* button = btnsarray[static_cast<size_t>(i)].get())
      for (const char* face : {"yes", "no"}) listen(button->FindChild(face), menus[i].first, check(menus[i].second));
  listen(btnsarray[Index(PET_MENU::btn_shuijing)].get(), {Event(65), shown}, check(&WinPet::RPPCheckPetCrystalZ));
  listen(btnsarray[Index(PET_MENU::btn_equip)].get(), {Event(66), shown}, check(&WinPet::RPPCheckPetEquip));
  const auto& all = GlobalEvent::PetAllRedPoint;
  listen(gameObject()->Find("bg/down/bg/myteam/att_btn"), all,
         [self] { return self && self->GetPetsRedPoint(WinPetParent::BattlePetsType::ATT); });
  listen(gameObject()->Find("bg/down/bg/myteam/def_btn"), all,
         [self] { return self && self->GetPetsRedPoint(WinPetParent::BattlePetsType::DEF); });
  // Bounded by the cell count and by the list, so a list shorter than kLineUpCells is not read
  // past its end.
  for (int i = 0; i < kLineUpCells && static_cast<size_t>(i) < saveBattlePetInfo.battle_pets.size(); ++i)
    listen(saveBattlePetInfo.battle_pets[static_cast<size_t>(i)].get(), {shown, Event(68)},
           [self, i] { return self && self->RPPCheckPetBattlePos(i); });
  listen(gameObject()->Find("bg/down/bg/train_item/bg/frame"), all, [self] {
    // The training pet is looked up on each check, so a change of training pet needs no new
    // listener.
    const Pet* train = self ? WinPetParent::GetCurrTrainPet(self->saveBattlePetInfo) : nullptr;
    return train && train->GetPetRedPoint();
  });
}
