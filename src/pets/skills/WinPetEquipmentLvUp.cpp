#include "pets/skills/WinPetEquipmentLvUp.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "items/RewardCells.h"
#include "model/ItemBase.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPet.h"
#include "pets/skills/PetEquipParts.h"
#include "pets/skills/SkillPageParts.h"
#include "pets/skills/WinPetEquipmentSingleDetails.h"
#include "protocol/common/NDCBag.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/pet.pb.h"
#include "tables/EquipTables.h"
#include "tables/ItemTables.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowHooks.h"

namespace {

using engine::SceneObject;

// The property triples (type -> [group, value]) of the last job_property
// pair of `job` in `row`.
std::map<int32_t, std::pair<int32_t, int32_t>> Triples(const Config::EquipLevelData* row, int32_t job) {
  std::map<int32_t, std::pair<int32_t, int32_t>> out;
  if (!row) return out;
  int32_t propertyId = 0;
  for (const auto& pair : row->job_property)
    if (pair.size() >= 2 && pair[0] == job) propertyId = pair[1];
  if (const auto property = Config::EquipPropertyData::GetEquipPropertyDataByPropertyID(propertyId))
    for (const auto& t : property->prop_add)
      if (t.size() >= 3) out[t[1]] = {t[0], t[2]};
  return out;
}

}  // namespace

void WinPetEquipmentLvUp::Register() {
  engine::ComponentRegistry::Register<WinPetEquipmentLvUp>("WinPetEquipmentLvUp");
}

void WinPetEquipmentLvUp::OnInit(std::any param) {
  if (const auto* item = engine::ParamCast<std::shared_ptr<Model::ItemBase>>(&param)) EquipmentData = *item;
}

void WinPetEquipmentLvUp::Awake() {
  WinPlug::Awake();
  Receive(NDCPet::kPetEquipLvUpResponse, &WinPetEquipmentLvUp::PetEquipLvUpResponse);
  Receive(NDCBag::kRecBagItemChangeNotify, &WinPetEquipmentLvUp::RecBagItemChangeNotify);
}

void WinPetEquipmentLvUp::Start() {
  if (WinPet* hub = PetEquipParts::Hub())
    if (auto* details = hub->GetWinPlug<WinPetEquipmentSingleDetails>()) details->openingLvUp = false;
  SetStrengthenBtn();
  SetText();
  CreateProp();
  if (EquipmentData) {
    SceneObject* border = gameObject()->Find("BG/Top/Equipment/Border");
    // The quality frame stretches as a sliced image.
    if (auto* image = border ? border->GetComponent<engine::Image>() : nullptr)
      image->SetType(engine::Image::Type::Sliced);
    PetEquipParts::ItemImages(this, *EquipmentData, border, gameObject()->Find("BG/Top/Equipment/Icon"));
  }
  templateparts::OnTap(this, gameObject()->Find("BG/BT_LvUp"), [this] { ClickLvUp(); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, gameObject()->Find("BG/Title/BT_Close"), [this] { ClickClose(); },
      UIPointerEventTrigger::UIType::UICloseButton, templateparts::EarlierTaps::Replace);
  if (auto* pet = NetDataControllerManager::Singleton().GetModel<NDCPet>()) pet->AddView(NDCPet::kPetEquipLvUpResponse, gameObject());
  if (auto* bag = NetDataControllerManager::Singleton().GetModel<NDCBag>()) bag->AddView(NDCBag::kRecBagItemChangeNotify, gameObject());
}

void WinPetEquipmentLvUp::OnDestroy() {
  if (auto* pet = NetDataControllerManager::Singleton().GetModel<NDCPet>()) pet->RemoveView(gameObject());
  if (auto* bag = NetDataControllerManager::Singleton().GetModel<NDCBag>()) bag->RemoveView(gameObject());
  Close();
  WinPlug::OnDestroy();
}

void WinPetEquipmentLvUp::Close() { WinPlug::Close(); }

void WinPetEquipmentLvUp::ClickClose() { Close(); }

int32_t WinPetEquipmentLvUp::GetNeedConsumePropNum(int32_t id) const {
  for (const auto& [item, count] : _needConsumePropDic)
    if (item == id) return count;
  return 0;
}

void WinPetEquipmentLvUp::SetStrengthenBtn() {
  const bool more = EquipmentData && Config::EquipLevelData::GetNextEquipLevelDataByQuility(
                                         PetEquipParts::QualityOf(*EquipmentData),
                                         EquipmentData->PetEquipmentData.CurrentLv) != 0;
  templateparts::Show(gameObject()->Find("BG/BT_LvUp"), more);
}

void WinPetEquipmentLvUp::SetText() {
  if (!EquipmentData) return;
  const auto& piece = *EquipmentData;
  const int32_t quality = PetEquipParts::QualityOf(piece);
  const int32_t lv = piece.PetEquipmentData.CurrentLv;
  const int32_t job = PetEquipParts::JobOf(piece);
  const auto now = Triples(Config::EquipLevelData::GetEquipLevelDataByLvAndQuility(lv, quality).get(), job);
  const auto nextRow = Config::EquipLevelData::GetEquipLevelDataByLvAndQuility(lv + 1, quality);
  const auto next = Triples(nextRow.get(), job);
  if (SceneObject* rows = gameObject()->Find("BG/Middle/BG/Mask/Group")) {
    const auto& order = WinPetEquipmentSingleDetails::proOrder;
    for (size_t i = 0; i < order.size(); ++i) {
      SceneObject* row = rows->GetChild(static_cast<int>(i));
      if (!row) break;
      const auto cur = now.find(order[i]);
      const int32_t value = cur == now.end() ? 0 : cur->second.second;
      if (!nextRow) {
        templateparts::SetLabel(row->FindChild("PropertyText"), fmt::format("  {0}", value));
        continue;
      }
      const auto up = next.find(order[i]);
      // A next triple of another group leaves the row as it was.
      if (up != next.end() && cur != now.end() && up->second.first == cur->second.first)
        templateparts::SetLabel(row->FindChild("PropertyText"),
                 fmt::format("  {0} + <color=#22AD16FF>{1}</color>", value, up->second.second - value));
    }
  }
  templateparts::SetLabel(gameObject()->Find("BG/Top/Equipment/Num"), PetEquipParts::OccupationLabel(piece));
  templateparts::SetLabel(gameObject()->Find("BG/Top/Equipment/Lv"), "LV." + std::to_string(lv));
  templateparts::SetLabel(gameObject()->Find("BG/Top/Lv/CurrentLvText"), fmt::format("LV.{0}", lv));
  const int32_t nextLv = Config::EquipLevelData::GetNextEquipLevelDataByQuility(quality, lv);
  templateparts::SetLabel(gameObject()->Find("BG/Top/Lv/NextLvText"),
           fmt::format("<color=#22AD16FF>LV.{0}</color>", nextLv == 0 ? std::string() : std::to_string(nextLv)));
}

// The material cells, rebuilt to the exact count of the next level's list,
// also after an answer: refilling the earlier cells in order would drop the
// extra materials of a longer list from the grid and from the checks, so a
// level-up could be sent with a material missing.
void WinPetEquipmentLvUp::CreateProp() {
  SceneObject* grid = gameObject()->Find("BG/Bottom/BG/Mask/PropGroup");
  SceneObject* prefab = gameObject()->Find("BG/Bottom/BG/PropPrefab");
  if (grid)
    while (grid->childCount() > 0) engine::DestroyImmediate(grid->GetChild(0));
  _needConsumePropDic.clear();
  if (!EquipmentData) return;
  const auto next = Config::EquipLevelData::GetEquipLevelDataByLvAndQuility(
      EquipmentData->PetEquipmentData.CurrentLv + 1, PetEquipParts::QualityOf(*EquipmentData));
  templateparts::Show(gameObject()->Find("BG/Bottom/BG/MaxText"), !next);
  if (!next || !grid || !prefab) return;
  for (const auto& entry : next->consume) {
    // Guard: an entry of fewer than 3 values would be read out of range.
    if (entry.size() < 3) continue;
    SceneObject* cell = engine::Instantiate(prefab, grid);
    if (!cell) continue;
    cell->SetName(std::to_string(entry[1]));
    cell->SetActive(true);
    cell->SetLocalPosition({0, 0, 0});
    cell->SetLocalRotation(engine::Quaternion::identity());
    cell->SetLocalScale({1, 1, 1});
    // An item cell: frame, icon, the count with the player's own stock, and
    // its tap to the item's details.
    auto* item = cell->GetComponent<PropRewardData>();
    if (!item) item = cell->AddComponent<PropRewardData>();
    item->InitPropData(entry[1], entry[2], true);
    // Keyed by item id: a repeated id keeps its first place and takes the
    // later count.
    const auto known = std::find_if(_needConsumePropDic.begin(), _needConsumePropDic.end(),
                                    [&](const auto& need) { return need.first == entry[1]; });
    if (known != _needConsumePropDic.end())
      known->second = entry[2];
    else
      _needConsumePropDic.emplace_back(entry[1], entry[2]);
  }
}

void WinPetEquipmentLvUp::ClickLvUp() {
  // A refusal reaches no window: the wait lasts until the window is opened
  // anew.
  if (isWaitingLvUpResponse) return;
  if (!EquipmentData) return;
  if (!Config::EquipLevelData::GetEquipLevelDataByLvAndQuility(EquipmentData->PetEquipmentData.CurrentLv + 1,
                                                               PetEquipParts::QualityOf(*EquipmentData))) {
    templateparts::Tip("-300406");
    return;
  }
  auto* me = Model::User::Me.get();
  if (!me) return;
  for (const auto& [item, count] : _needConsumePropDic) {
    const auto prop = Config::PropData::GetItem(item);
    if (!prop) continue;
    if (prop->prop_type == 1 && me->GetUseCurrency(item) < count) {
      templateparts::Tip("-300117");
      return;
    }
    if (prop->prop_type == 2) {
      const auto stack = me->GetPileItemByConfig(item);
      if (!stack || stack->Num < count) {
        templateparts::Tip("-1006059");
        return;
      }
    }
  }
  auto* controller = NetDataControllerManager::Singleton().GetModel<NDCPet>();
  if (!controller) return;
  Pb::EquipUpGrade_Req req;
  req.set_equipinstid(EquipmentData->InstanceID);
  req.set_ismax(false);
  controller->SendPetEquipLvUp(req);
  isWaitingLvUpResponse = true;
}

void WinPetEquipmentLvUp::PetEquipLvUpResponse(std::any arg) {
  isWaitingLvUpResponse = false;
  WindowHooks::PlayUISound("event:/UI/0725/Battleup");
  const auto* r = engine::ParamCast<Pb::EquipUpGrade_Resp>(&arg);
  // Guard: only the answer for this piece is written into it. A late answer
  // for another piece (sent, closed, opened anew on this one) would stamp
  // that piece's ids and levels into this piece's object, the one the bag
  // model holds.
  if (r && EquipmentData && r->equip().instid() == EquipmentData->InstanceID) {
    auto& info = EquipmentData->PetEquipmentData;
    info.ConfigID = r->equip().configid();
    info.InstanceID = r->equip().instid();
    info.CurrentLv = r->equip().upgradelv();
    info.CurrentStrengLv = r->equip().strenglv();
  }
  SetStrengthenBtn();
  SetText();
  CreateProp();
  if (WinPet* hub = PetEquipParts::Hub()) hub->ShowDownBtnInfo();
}

void WinPetEquipmentLvUp::RecBagItemChangeNotify(std::any) { CreateProp(); }
