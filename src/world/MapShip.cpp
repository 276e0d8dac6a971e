/*
 * Runs two ferry windows: one lists the quays of other cities and sends the player along a path to
 * the one clicked, the other counts down to a ship and boards it. Both take the city from the
 * current map scene. The waiting window subscribes to the ship times in Awake, requests them in
 * Start and counts down in Update once a reply has come and its quay has a time. The times
 * themselves are read from the scene's mapShipTimes, not from the reply.
 */
#include "world/MapShip.h"

#include <cmath>

#include "actors/CharacterManager.h"
#include "actors/HomeWindow.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "boot/main/Main.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/Messenger.h"
#include "protocol/ids/MapIds.h"
#include "tables/NpcTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapDramas.h"
#include "world/MapTransferBusShip.h"
#include "world/WinJoyStick.h"
#include "world/WinMinMap.h"

namespace {

engine::Vector3 Vec(const Config::Array<float>& a) {
  // A table array with fewer than three numbers gives the zero vector, and numbers past the third
  // are ignored.
  return a.size() >= 3 ? engine::Vector3{a[0], a[1], a[2]} : engine::Vector3{};
}

// Singleton() is asked only when the manager exists; callers must accept null, also while there is
// no own character.
Player* Me() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }
MapScene* Scene() { return MapSceneManager::Sington().nowMapScene.get(); }
// An id without a translation is shown as it stands, so a missing text appears as its id on
// screen.
std::string Text(const std::string& id) { return Localization::GetString(id).value_or(id); }

engine::Text* TextAt(engine::SceneObject* root, const char* path) {
  engine::SceneObject* object = root->Find(path);
  return object ? object->GetComponent<engine::Text>() : nullptr;
}

engine::SceneObject* BorderTemplate(engine::SceneObject* root) {
  if (engine::SceneObject* border = root->Find("Border"))
    for (int i = 0; i < border->childCount(); ++i)
      if (border->GetChild(i)->name() == "Template") return border->GetChild(i);
  return nullptr;
}

engine::SceneObject* CopyRow(engine::SceneObject* tmpl, engine::SceneObject* group, const std::string& name) {
  engine::SceneObject* copy = engine::Instantiate(tmpl, group);
  copy->SetName(name);
  // The copy is switched on and its transform reset, so a row does not depend on whether the
  // template is hidden or where it stands.
  copy->SetActive(true);
  copy->SetLocalPosition({});
  copy->SetLocalRotation(engine::Quaternion::identity());
  copy->SetLocalScale(engine::Vector3::one());
  return copy;
}

}  // namespace

void WinSailingFerries::Register() {
  engine::ComponentRegistry::Register<WinShip>("WinShip");
  engine::ComponentRegistry::Register<WinShipSingle>("WinShipSingle");
  engine::ComponentRegistry::Register<WinSailingFerries>("WinSailingFerries");
}

// --- WinShip ------------------------------------------------------------------------

void WinShip::OnInit(std::any _param) {
  // The pointer form of the cast gives null for another parameter type, which leaves _quayNPC
  // empty. OnInit has to run before Start, because InitData reads the NPC's position.
  if (auto* npc = engine::ParamCast<engine::Ref<NPC>>(&_param)) _quayNPC = *npc;
}

void WinShip::Awake() {
  engine::SceneObject* root = gameObject();
  _template = engine::Ref<engine::SceneObject>(BorderTemplate(root));
  _shipGroup = engine::Ref<engine::SceneObject>(root->Find("Border/Mask/Group"));
  _currentShipName = engine::Ref<engine::Text>(TextAt(root, "Border/TitleText"));
}

void WinShip::Start() {
  InitData();
  // The click handler holds a Ref and checks it, so a click delivered after the window is
  // destroyed does nothing.
  engine::Ref<WinShip> self(this);
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [self](engine::PointerEventData&) {
                     if (WinShip* w = self.get()) w->Close();
                   }),
                   UIType::UICloseButton);
}

void WinShip::InitData() {
  MapScene* scene = Scene();
  const int32_t city = scene ? scene->nowCityId : 0;
  for (const auto& [id, row] : Config::TeleportData::TeleportDataConfigDic) {
    if (!row) continue;
    // A row of the current city, of whatever type, supplies the title and is never offered as a
    // destination. Without a map scene the city is 0.
    if (row->belong == city) {
      if (_currentShipName) _currentShipName->SetText(Text(row->name));
      continue;
    }
    if (row->type != Config::TeleportData::码头 || !_template || !_shipGroup) continue;
    CopyRow(_template.get(), _shipGroup.get(), row->name)->AddComponent<WinShipSingle>()->InitData(row);
  }
  // The position comes from the NPC's table row, so the walk-away test in Update does not depend
  // on the NPC object staying alive.
  if (NPC* npc = _quayNPC.get(); npc && npc->config) _currentPos = Vec(npc->config->npc_position);
}

void WinShip::Update() {
  Player* me = Me();
  // Nothing is measured until the character's body exists, and a window already closing is not
  // closed again.
  if (closedOrClosing || !me || !me->mainBody) return;
  if (engine::Vector3::Distance(me->mainBody->position(), _currentPos) > kWalkAway) Close();
}

void WinShipSingle::InitData(std::shared_ptr<Config::TeleportData> _teleportData) {
  _teleportData_Config = std::move(_teleportData);
  // The parameter was moved from and is now empty, so everything below reads the member.
  if (engine::Text* text = TextAt(gameObject(), "Text")) text->SetText(Text(_teleportData_Config->name));
  if (engine::SceneObject* border = gameObject()->Find("Border"))
    if (auto* image = border->GetComponent<engine::Image>(); image && !_teleportData_Config->baseplate.empty())
      ChangeSpriteAsync("teleport_ui", _teleportData_Config->baseplate, image);
  engine::Ref<WinShipSingle> self(this);
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self,
                                     [self](engine::PointerEventData&) {
                                       if (WinShipSingle* s = self.get()) s->Click();
                                     }),
                   UIType::CommonButton);
}

void WinShipSingle::Click() {
  if (!_teleportData_Config) return;
  // A null path means there is no way to go; the window closes all the same.
  if (auto path = MapPath::CreatePath(Vec(_teleportData_Config->bus_point), {})) path->Go();
  if (WindowManager* manager = WindowManager::Instance().get())
    if (auto* win = manager->GetWindow<WinShip>()) win->Close();
}

// --- WinSailingFerries --------------------------------------------------------------

void WinSailingFerries::Awake() {
  engine::SceneObject* root = gameObject();
  _quit_Btn = engine::Ref<engine::SceneObject>(root->Find("Border/BT_Quit"));
  _timeText = engine::Ref<engine::Text>(TextAt(root, "Border/TimeText"));
  MapScene* scene = Scene();
  _currentCityID = scene ? scene->nowCityId : 0;
  // Subscribing here, before Start sends the request, means the reply cannot arrive unheard.
  listener.AddListener<Pb::Map_GetShipInfos_Response>(MapScene::kShipInfosEvent, {this, &WinSailingFerries::OnGetShipInfos});
}

void WinSailingFerries::Start() {
  MapScene* scene = Scene();
  if (!scene) {
    engine::Destroy(gameObject());
    return;
  }
  scene->SendGetShipInfo();
  // Picks a quay at once from the times the scene already holds; OnGetShipInfos picks again when
  // the reply comes.
  ChooseQuay();
  if (_quit_Btn) {
    engine::Ref<WinSailingFerries> self(this);
    AddEventCallBack(_quit_Btn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self,
                                       [self](engine::PointerEventData&) {
                                         if (WinSailingFerries* w = self.get()) w->ClickQuit();
                                       }),
                     UIType::CommonButton);
  }
}

void WinSailingFerries::ChooseQuay() {
  Player* me = Me();
  if (!me) return;
  MapScene* scene = Scene();
  const auto& quays = Config::TeleportData::GetTeleportData_CityID(_currentCityID, Config::TeleportData::码头);
  float best = 0;
  std::shared_ptr<Config::TeleportData> chosen;
  for (const auto& quay : quays) {
    if (!quay) continue;
    const float d = engine::Vector3::Distance(me->position(), Vec(quay->bus_point));
    // The first quay is taken whatever its distance, and a tie keeps the earlier one: distances
    // 40, 25, 25 choose the second.
    if (!chosen || d < best) {
      chosen = quay;
      best = d;
    }
  }
  if (!chosen) return;
  quayChosen_ = true;
  quayPos = Vec(chosen->bus_point);
  // Reset before the lookup, so a time found for an earlier choice cannot be counted down for a
  // quay that has none.
  hasShipTime = false;
  if (scene)
    if (auto it = scene->mapShipTimes.find(chosen->id); it != scene->mapShipTimes.end()) {
      shipArriveTime = it->second;
      hasShipTime = true;
    }
}

// The message body is not used: the scene must have stored the new times in mapShipTimes before it
// broadcasts the event.
void WinSailingFerries::OnGetShipInfos(Pb::Map_GetShipInfos_Response) {
  newinfogeted = true;
  if (!Me()) return;
  ChooseQuay();
}

void WinSailingFerries::Update() {
  if (_isCancelShip || closedOrClosing) return;
  Player* me = Me();
  if (newinfogeted && hasShipTime) {
    // The arrival is in milliseconds and the server time in seconds: 125000 against 120.4 leaves
    // 4.6, cut to 4. Boarding starts when less than one second is left, and also when the arrival
    // has already passed.
    const double remaining = std::trunc(static_cast<double>(shipArriveTime) / 1000.0 - Main::ServerTime());
    if (remaining < 1) {
      if (_timeText) _timeText->SetText(Text("-1005846"));
      // The flag is set for boarding as well as for cancelling; it stops further updates and makes
      // ClickQuit do nothing.
      _isCancelShip = true;
      BoardShip();
      return;
    }
    if (_timeText) _timeText->SetText(Localization::StrFormat("-400707", static_cast<int64_t>(remaining)));
    // Walking away ends a countdown; a wait without one lasts until quit.
    if (quayChosen_ && me && engine::Vector3::Distance(me->position(), quayPos) > kWalkAway) {
      _isCancelShip = true;
      templateparts::Tip("-300452");
      Messenger::Broadcast(kCancelTransferEvent);
      Close();
    }
  }
}

// Hides the minimap entrance, home window, joystick and characters before the ship starts to move
// and the drama plays. The minimap and joystick may be absent and are then skipped.
void WinSailingFerries::BoardShip() {
  if (WinMinMap* miniMap = WinMinMap::Instance.get()) miniMap->ShowOrHideNPCEnterTrance(false);
  HomeWindow::ControlHomeActive(false);
  if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(false);
  if (CharacterManager::Exists()) CharacterManager::Singleton().ShowOrHidePlayerAndNpc(false, false);
  gameObject()->SetActive(false);
  MapTransferBusShip::Singleton().StartShipMove();
  MapDramas::PlayMyDrama(MapPath::shipDramaId);
  Close();
}

void WinSailingFerries::ClickQuit() {
  if (_isCancelShip) return;
  templateparts::Tip("-300453");
  MapTransferBusShip::Singleton().PlayerCancelShip();
  Close();
}

void WinSailingFerries::OnDestroy() {
  // The listener was registered with a plain pointer to this window, so it must be removed before
  // the object goes, or a later reply would call into freed memory.
  listener.RemoveAllListener();
  MainWin::OnDestroy();
}
