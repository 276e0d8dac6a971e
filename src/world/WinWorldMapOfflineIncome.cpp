/*
 * Builds a map picture with one marker per habitat of the owned pet species and answers whether an
 * area id was in the opening list. OnInit unpacks that list, Awake looks up the map's objects, and
 * Start creates the markers and wires the back button. Positions come from the current map scene,
 * while HandbookOnMap sets up each marker and, once all exist, switches them to offline-income
 * mode.
 */
#include "world/WinWorldMapOfflineIncome.h"

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/ui/RectTransform.h"
#include "model/Handbook.h"
#include "model/User.h"
#include "tables/HandbookTables.h"
#include "ui/windows/WindowManager.h"
#include "world/HandbookOnMap.h"
#include "world/MapSceneManager.h"
#include "world/WinMinMap.h"
#include "world/WinWorldMap.h"

namespace {

engine::Ref<engine::SceneObject> RefOf(engine::SceneObject* object) { return engine::Ref<engine::SceneObject>(object); }

// Returns false and leaves `out` untouched when the cast fails, so a caller can try another
// element type on the same value. An empty vector still counts as read.
template <class T>
bool ReadIds(const std::any& value, std::vector<int64_t>& out) {
  const auto* ids = engine::ParamCast<std::vector<T>>(&value);
  if (!ids) return false;
  for (T id : *ids) out.push_back(static_cast<int64_t>(id));
  return true;
}

}  // namespace

WinWorldMapOfflineIncome* WinWorldMapOfflineIncome::Open() {
  auto manager = WindowManager::Instance();
  return manager ? dynamic_cast<WinWorldMapOfflineIncome*>(manager->GetWindow("WinWorldMapOfflineIncome")) : nullptr;
}

void WinWorldMapOfflineIncome::OnInit(std::any param) {
  MainWin::OnInit(param);
  const auto* parts = engine::ParamCast<std::vector<std::any>>(&param);
  // A missing or short parameter leaves the lists empty, and CheackIsCanHangup then answers false
  // for every id.
  if (!parts || parts->size() < 2) return;
  if (const auto* last = engine::ParamCast<int32_t>(&(*parts)[0])) _recordLastClickPetIllstrationID = *last;
  std::vector<int64_t> ids;
  if (!ReadIds<int32_t>((*parts)[1], ids)) ReadIds<int64_t>((*parts)[1], ids);
  for (int64_t id : ids) {
    _battleList.push_back(id);
    // An id without a battle-field row is kept here but adds no pet, so the two lists must not be
    // indexed in parallel: ids {7, 8} with a row only for 8 give two areas and one pet.
    if (auto field = Config::BattleField::GetBattleField(id)) _petIDList.push_back(field->core_pet);
  }
}

bool WinWorldMapOfflineIncome::CheackIsCanHangup(int64_t id) const {
  return std::find(_battleList.begin(), _battleList.end(), id) != _battleList.end();
}

void WinWorldMapOfflineIncome::Awake() {
  MainWin::Awake();
  engine::SceneObject* root = gameObject();
  _back = RefOf(root->Find("BT_Back"));
  _legendBossBtn = RefOf(root->Find("RightDown/BT_LegendBoss"));
  _showNpcBtn = RefOf(root->Find("RightDown/BT_ShowNPC"));
  _map = RefOf(root->Find("Mask/Map"));
  if (engine::SceneObject* map = _map.get()) {
    _petAreaGroup = RefOf(map->Find("PetArea"));
    _petAreaMarker = RefOf(map->Find("PetAreaMarker"));
  }
}

void WinWorldMapOfflineIncome::Start() {
  MainWin::Start();
  InitPetIllustrationArea();
  if (engine::SceneObject* back = _back.get()) {
    engine::Ref<WinWorldMapOfflineIncome> self(this);
    AddEventCallBack(back, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [self](engine::PointerEventData&) {
                       if (WinWorldMapOfflineIncome* w = self.get()) w->ClickClose();
                     }));
  }
}

void WinWorldMapOfflineIncome::InitPetIllustrationArea() {
  // Hidden ahead of the checks below, so the buttons disappear even when no marker can be made.
  for (auto& button : {_legendBossBtn, _showNpcBtn})
    if (button) button->SetActive(false);
  auto& me = Model::User::Me;
  if (!WinMinMap::Instance.get() || !me || !me->m_PetIllustrationData ||
      me->m_PetIllustrationData->CurrentOwnPetIllustrationList.empty() || !_petAreaGroup || !_petAreaMarker)
    return;
  const auto& owned = me->m_PetIllustrationData->CurrentOwnPetIllustrationList;
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  // Without a scene or its config the id falls back to 0, and only fields whose map_id is 0 can
  // match.
  const int32_t mapId = scene && scene->mapConfig ? scene->mapConfig->map_id : 0;
  engine::RectTransform* picture = _map->GetComponent<engine::RectTransform>();
  for (const auto& [petId, fields] : Config::BattleField::BattleFields_2) {
    if (std::find(owned.begin(), owned.end(), petId) == owned.end()) continue;
    for (const auto& field : fields) {
      if (!field || field->map_id != mapId || field->Illustrations_Show == 1) continue;
      engine::SceneObject* marker = engine::Instantiate(_petAreaMarker.get(), _petAreaGroup.get());
      marker->SetName(std::to_string(petId));
      marker->SetActive(true);
      marker->SetLocalRotation(engine::Quaternion::identity());
      marker->SetLocalScale({1, 1, 1});
      // Without a loaded world the marker is still created and set up, but it gets no position
      // here.
      if (scene && scene->world)
        if (auto* rect = marker->GetComponent<engine::RectTransform>()) {
          const engine::Vector2Int pixel = scene->world->GetTexturePos(picture, field->Center());
          rect->SetAnchoredPosition({static_cast<float>(pixel.x), static_cast<float>(pixel.y)});
        }
      HandbookOnMap::InitHabitatMarker(marker, field, true);
    }
  }
  // Runs over the group's children rather than the markers just made, so children that were
  // already there are switched too.
  for (int i = 0; i < _petAreaGroup->childCount(); ++i) {
    engine::SceneObject* marker = _petAreaGroup->GetChild(i);
    HandbookOnMap::SetOfflineIncomeMode(marker);
  }
}
