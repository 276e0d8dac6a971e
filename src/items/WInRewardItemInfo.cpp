/*
 * Fills a detail window from a pair of numbers, kind and id, and offers two ways onward from it.
 * OnInit stores the pair, Start finds the parts and passes it to InitCell, which picks the config
 * table by kind, writes the texts and loads the icon and frame; a pet goes on to ShowPet. ClickGet
 * and ClickGoToCatch later read the same stored pair, so both return early when it holds fewer
 * than two numbers. ClickGoToCatch gives each walk its own area, and ArriveAt runs at the walk's
 * end.
 */
#include "items/WInRewardItemInfo.h"

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/AppearanceTables.h"
#include "tables/HandbookTables.h"
#include "tables/ItemTables.h"
#include "tables/MapTables.h"
#include "tables/MountTables.h"
#include "tables/PetTables.h"
#include "tables/ZCrystalTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using engine::SceneObject;

// These are values of the pair's first number, matched in InitCell; kinds 1, 2 and 8 appear there
// as plain numbers.
constexpr int32_t kCrystalKind = 4;
constexpr int32_t kPetKind = 5;
constexpr int32_t kFashionKind = 6;
constexpr int32_t kMountKind = 7;

std::string TextOfId(const std::string& id) { return Localization::GetString(id).value_or(id); }

engine::Image* InfoImage(SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

// 0 stands for no scene or no map row; ClickGoToCatch then skips every area.
int32_t CurrentMapId() {
  const MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  const Config::MapData* map = scene ? scene->MapConfig() : nullptr;
  return map ? map->map_id : 0;
}

// The walk reached the area: its name as a tip, then the HUD's automatic
// encounters (when the HUD is there to start them).
void ArriveAt(const Config::BattleField& area) {
  if (auto manager = WindowManager::Instance())
    manager->ShowTip(Localization::StrFormat(WInRewardItemInfo::kArrivedTip, TextOfId(area.battle_name)), 3);
  if (MapPath::Hooks::clickAutoMeetMonster) MapPath::Hooks::clickAutoMeetMonster();
}

}  // namespace

void WInRewardItemInfo::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (const auto* ids = engine::ParamCast<std::vector<int32_t>>(&param)) _rewards = *ids;
}

void WInRewardItemInfo::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  _itemTran = root->Find("bg/item");
  _nameText = root->Find("bg/name");
  _typeText = root->Find("bg/type");
  _infoText = root->Find("bg/info");
  _petinfo = root->Find("bg/petinfo");
  _depa_1 = _petinfo ? _petinfo->Find("list/img0") : nullptr;
  _depa_2 = _petinfo ? _petinfo->Find("list/img1") : nullptr;
  _def = _nameText ? _nameText->Find("def") : nullptr;
  _tip = _petinfo ? _petinfo->Find("tip") : nullptr;
  _mGet = root->Find("bg/Get");
  _gotoCatch = root->Find("bg/BT_GotoCatch");
  _image = _itemTran ? _itemTran->Find("icon") : nullptr;
  _monsterImage = _itemTran ? _itemTran->Find("Monster") : nullptr;
  _zStarTran = _itemTran ? _itemTran->Find("list") : nullptr;
  // The stars start hidden because InitCell sets them only for a Z crystal; other kinds would
  // otherwise show the template's stars.
  if (SceneObject* stars = _zStarTran.get())
    for (int i = 0; i < stars->childCount(); ++i) stars->GetChild(i)->SetActive(false);
  const engine::Ref<WInRewardItemInfo> self(this);
  AddEventCallBack(_mGet.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, &WInRewardItemInfo::ClickGet), UIType::Other);
  AddEventCallBack(_gotoCatch.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, &WInRewardItemInfo::ClickGoToCatch), UIType::Other);
  // With a shorter list nothing is filled in, and a tap on the window's root is not bound to close
  // it.
  if (_rewards.size() >= 2) {
    InitCell(_rewards);
    AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::Other);
  }
}

// The text ids run downward from -300061 for type 1 to -300068 for type 8: type 4 gives -300060 -
// 4 = -300064. Outside 1 to 8 the label is empty.
std::string WInRewardItemInfo::GetPropType(int32_t type) {
  if (type < 1 || type > 8) return {};
  return TextOfId(std::to_string(-300060 - type));
}

void WInRewardItemInfo::InitCell(const std::vector<int32_t>& reward) {
  if (reward.size() < 2) return;
  const int32_t kind = reward[0];
  const int32_t id = reward[1];
  const auto item = Config::PropData::GetItem(id);
  std::string name, explain, icon;
  int32_t quality = 0;
  switch (kind) {
    // These kinds need the item row, and without it the window stays as it was. A pet takes its
    // name and icon from here too; its own table is read only in ShowPet. Dresses and mounts look
    // the id up in their own tables, so a missing item row does not stop them.
    case 1: case 2: case kCrystalKind: case kPetKind: case 8:
      if (!item) return;
      name = item->prop_name();
      explain = item->prop_explain();
      icon = item->prop_icon;
      quality = item->prop_quality;
      break;
    case kFashionKind: {
      const auto dress = Config::ClothesMainData::GetClothData(id);
      if (!dress) return;
      name = TextOfId(dress->Clothes_name);
      explain = TextOfId(dress->prop_explain);
      icon = dress->prop_icon;
      quality = dress->prop_quality;
      break;
    }
    case kMountKind: {
      const auto mount = Config::MountsMainData::GetMountData(id);
      if (!mount) return;
      name = TextOfId(mount->Mounts_name);
      explain = TextOfId(mount->prop_explain);
      icon = mount->prop_icon;
      quality = mount->prop_quality;
      break;
    }
    default:
      return;  // no row: the window keeps its template look
  }
  templateparts::SetLabel(_nameText.get(), name);
  templateparts::SetLabel(_typeText.get(), kind == kPetKind ? std::string() : GetPropType(kind));
  templateparts::SetLabel(_infoText.get(), explain);
  // With a star count of 3 and five children, children 0 to 2 light up and 3 and 4 go dark.
  if (kind == kCrystalKind) {
    const auto crystal = Config::ZCrystalMain::GetItem(id);
    if (SceneObject* stars = _zStarTran.get(); stars && crystal)
      for (int i = 0; i < stars->childCount(); ++i)
        stars->GetChild(i)->SetActive(i < crystal->zcrystal_star);
  }
  _imageName = icon;
  if (SceneObject* image = _image.get()) image->SetActive(true);
  if (SceneObject* monster = _monsterImage.get()) monster->SetActive(false);
  // The sprite may arrive after the window is gone, so the callback holds a weak reference to the
  // node.
  const engine::Ref<SceneObject> iconRef = _image;
  const bool pet = kind == kPetKind;
  ItemCell::LoadSprite(this, ItemCell::kIconBundle, icon, InfoImage(_image.get()), name, [iconRef, pet](bool found) {
    SceneObject* node = iconRef.get();
    if (!node || !found || !pet) return;
    // Only the height changes, to -1. SetNativeSize has to wait for the loaded sprite because it
    // takes the size from it.
    const engine::Vector3 at = node->localPosition();
    node->SetLocalPosition({at.x, -1, at.z});
    if (auto* image = node->GetComponent<engine::Image>()) image->SetNativeSize();
  });
  ItemCell::LoadSprite(this, ItemCell::kFrameBundle, ItemCell::FrameName(quality), InfoImage(_itemTran.get()), name);
  if (pet) ShowPet(id);
}

// The argument is the pair's second number, the same id InitCell used for the item row, not the
// kind.
void WInRewardItemInfo::ShowPet(int32_t kind) {
  const auto row = Config::PetData::GetPetData(kind);
  if (!row) {
    Qz::Logger::LogErrorFormat("WInRewardItemInfo: 宠物 {0} 不存在", kind);
    return;
  }
  const std::pair<SceneObject*, int32_t> badges[] = {{_depa_1.get(), row->pet_depa_1}, {_depa_2.get(), row->pet_depa_2}};
  for (auto [badge, depa] : badges) {
    if (!badge) continue;
    // A value of 0 means no badge: the node is hidden and no sprite is requested.
    badge->SetActive(depa != 0);
    if (depa != 0)
      ChangeSpriteAsync(Localization::GetLangBundle(), Qz::Format("S_P_{0}", depa), InfoImage(badge), true, true);
  }
  templateparts::SetLabel(_def.get(), "(" + Config::PetData::GetPetTeam_role(row->team_role) + ")");
  const Model::User* me = Model::User::Me.get();
  // A player at level 29 sees a recommended 30 in red, at level 30 in green; with no player
  // present it is green.
  const bool below = me && me->Lv() < row->proposal_Level;
  const std::string level = Qz::Format(below ? "<color=#FF0000FF>{0}</color>" : "<color=#00FF00FF>{0}</color>",
                                       row->proposal_Level);
  templateparts::SetLabel(_tip.get(), Localization::StrFormat(kLevelText, level));
  if (SceneObject* block = _petinfo.get()) block->SetActive(true);
}

// This window closes from the other's open callback, so it stays up until that callback runs. The
// weak reference covers the case that it has gone by then.
void WInRewardItemInfo::ClickGet(engine::PointerEventData&) {
  auto manager = WindowManager::Instance();
  if (!manager || _rewards.size() < 2) return;
  const engine::Ref<WInRewardItemInfo> self(this);
  manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
      ->SetParam(std::any(std::vector<int32_t>{_rewards[1]}))
      .SetShowCoverBack(true)
      .SetOpenWindowCallBack(Winopencallback([self](MainWin*) {
        if (WInRewardItemInfo* info = self.get()) info->Close();
      }))
      .Open();
}

void WInRewardItemInfo::ClickGoToCatch(engine::PointerEventData&) {
  if (_rewards.size() < 2) return;
  const int32_t id = _rewards[1];
  Config::Rows<Config::BattleField> areas;
  Config::BattleField::GetBattleField(id, areas);
  if (areas.empty()) {
    Qz::Logger::LogErrorFormat(kNoArea, id);
    return;
  }
  const int32_t mapId = CurrentMapId();
  for (const auto& area : areas) {
    // Areas on other maps are skipped without a tip.
    if (!area || mapId == 0 || area->map_id != mapId) continue;
    _battleField = area;
    // Center() is called only when the row has at least two centre numbers; otherwise no walk
    // starts for this area and a tip is shown instead.
    if (area->monster_center.size() >= 2) {
      // Every area on this map starts its walk in turn; the path service
      // follows the last one.
      std::shared_ptr<Config::BattleField> target = area;
      // The window is gone by the arrival: the area travels with the walk.
      auto path = MapPath::CreatePath(area->Center(), [target] { ArriveAt(*target); });
      if (path) path->Go();
      Close();
      if (auto manager = WindowManager::Instance())
        if (MainWin* worldMap = manager->GetWindow("WinWorldMap")) worldMap->Close();
    } else if (auto manager = WindowManager::Instance()) {
      manager->ShowTip(TextOfId(kNoCentreTip), 4);
    }
  }
}

// Announces the area last stored in _battleField, whereas a walk started by ClickGoToCatch
// announces the one it captured.
void WInRewardItemInfo::EnterCatchAreaTitle() {
  if (_battleField) ArriveAt(*_battleField);
}
