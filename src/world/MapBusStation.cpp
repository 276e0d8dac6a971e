/*
 * Opens the station window when the own player walks into a station's volume, fills it with the
 * stations of other cities and turns a click on one into a walk there. The window keeps a
 * reference to the station that opened it: closing the window clears the station's _isTrigger,
 * which lets the volume open it again, and a click on a row goes through _isCreateBus so that the
 * bus NPC is not made twice. The ride show is a routine on the station that hides the HUD, waits,
 * runs the caller's callback, waits again and then puts the view back.
 */
#include "world/MapBusStation.h"

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/HomeWindow.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Team.h"
#include "model/User.h"
#include "qz/Tools.h"
#include "tables/NpcTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"
#include "world/MapSceneManager.h"
#include "world/WinJoyStick.h"
#include "world/WinMinMap.h"

namespace {

// An array with fewer than three numbers gives the zero vector as a whole: [4, 7] becomes (0, 0,
// 0), not (4, 7, 0). Numbers after the third are ignored.
engine::Vector3 Vec(const Config::Array<float>& a) {
  return a.size() >= 3 ? engine::Vector3{a[0], a[1], a[2]} : engine::Vector3{};
}

Player* Me() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }

// An id without a text is shown as it is, so a label never stays blank for lack of a translation.
std::string Text(const std::string& id) { return Localization::GetString(id).value_or(id); }

// The own record in the team model follows its captain (state 2).
bool FollowsCaptain() {
  // The user, the team and the own record may each be missing; any gap counts as not following.
  const Model::User* user = Model::User::Me.get();
  const Model::TeamInfo* team = user ? user->m_TeamInfoData.get() : nullptr;
  const auto own = team ? team->GetTeammateInfor(user->ID) : nullptr;
  return own && own->TeammateFollowState == 2;
}

}  // namespace

void BusStationTrigger::Register() {
  engine::ComponentRegistry::Register<BusStationTrigger>("BusStationTrigger");
  engine::ComponentRegistry::Register<WinBusStation>("WinBusStation");
  engine::ComponentRegistry::Register<WinBusStationSingle>("WinBusStationSingle");
}

void BusStationTrigger::Awake() {
  Qz::Tools::ChangeLayers(gameObject(), "RoleModel");
  // The two handlers are plain methods, not overrides, so physics messages reach them through
  // these subscriptions.
  Receive(engine::Physics::kOnTriggerEnter, &BusStationTrigger::OnTriggerEnter);
  Receive(engine::Physics::kOnTriggerExit, &BusStationTrigger::OnTriggerExit);
}

void BusStationTrigger::Init(std::shared_ptr<Config::TeleportData> _teleportData) {
  data = std::move(_teleportData);
  // Without a row the object keeps its place and gets no collider; the bus methods test data again
  // for the same reason.
  if (!data) return;
  gameObject()->SetPosition(Vec(data->Bus_Position));
  gameObject()->SetEulerAngles(Vec(data->Bus_Rotation));
  auto* box = gameObject()->AddComponent<engine::BoxCollider>();
  box->SetSize(Vec(data->Bus_Size));
  box->SetIsTrigger(false);
}

void BusStationTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player") || _isTrigger) return;
  Player* me = Me();
  // Guard: without an own player there is no movement controller to read.
  if (!me) return;
  if (!me->m_ftControl || me->m_ftControl->NowMoveType != FirstControl::MoveType::JoyStickMove) return;
  // The role check answers true when the player's state refuses.
  if (MapPath::CheckRoleState("", nullptr) || FollowsCaptain()) return;
  // Both flags are set before the window opens. _isTrigger blocks another entry until
  // WinBusStation::Close clears it, while _isExit stays false until the volume is left. A player
  // who closes the window but stays inside thus has both flags false, the one state in which
  // SpecialCreateBusStation opens it again.
  _isTrigger = true;
  _isExit = false;
  OpenWindow();
}

void BusStationTrigger::OpenWindow() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  auto info = manager->CreateWindow<WinBusStation>(BundlePath::teleport_ui, MainWinFile::BusStation);
  // The parameter has to be exactly an engine::Ref<BusStationTrigger>, since WinBusStation::OnInit
  // casts to that type and ignores others. Callback and parameter are set before Open so that they
  // are in place when the window starts.
  info->SetOpenWindowCallBack(WindowManager::Winopencallback(&BusStationTrigger::ChangeLayer))
      .SetParam(engine::Ref<BusStationTrigger>(this))
      .SetShowCoverBack(false);
  info->Open();
}

void BusStationTrigger::OnTriggerExit(engine::Collider*) {
  // Closing through the window also clears _isTrigger, so the next entry can open it again.
  if (WindowManager* manager = WindowManager::Instance().get())
    if (auto* win = manager->GetWindow<WinBusStation>()) win->Close();
  _isExit = true;
}

void BusStationTrigger::ChangeLayer(MainWin* win) {
  WindowManager* manager = WindowManager::Instance().get();
  MainWin* home = manager ? manager->GetWindow("WinHome") : nullptr;
  if (!win || !home || !home->gameObject()->parent()) return;
  engine::SceneObject* parent = home->gameObject()->parent();
  int index = 1;
  // The window goes directly behind the child named "home" in sibling order. With the children
  // [map, home, chat, window], home is at 1, the index becomes 2 and the order ends as [map, home,
  // window, chat]. Without such a child the index stays 1.
  for (int i = 0; i < parent->childCount(); ++i)
    if (parent->GetChild(i)->name() == "home") index = i + 1;
  // The index was counted among the HUD's siblings and means nothing under another parent, so such
  // a window keeps its order.
  if (win->gameObject()->parent() == parent) win->gameObject()->SetSiblingIndex(index);
}

void BusStationTrigger::SpecialCreateBusStation() {
  if (_isTrigger || _isExit) return;
  OpenWindow();
}

void BusStationTrigger::CreateBus() {
  if (!data || !CharacterManager::Exists()) return;
  if (auto npc = Config::NPCData::GetNPCData(data->npc_id)) CharacterManager::Singleton().CreateLocalNpc(*npc);
}

void BusStationTrigger::CleanBus() {
  // Removes by the same npc_id that CreateBus used, so the two calls must see the same row.
  if (data && CharacterManager::Exists()) CharacterManager::Singleton().ClearNpc(data->npc_id);
}

void BusStationTrigger::CreateBusAnimation(BusAnimationComplateCall callBack) {
  _isCreateBus = true;
  CreateBus();
  StartRoutine(ChangeViewToBusStation(std::move(callBack)));
}

void BusStationTrigger::TurnToBus() {
  Player* me = Me();
  if (!me || !data) return;
  me->gameObject()->SetLocalEulerAngles(Vec(data->RoleRotation));
  // The move target becomes the spot the player stands on and the move time zero, leaving no
  // distance to walk during the show.
  me->SetnextPos(me->position());
  me->moveTime = 0;
}

// The callback is taken by value because the routine outlives its caller: a reference would dangle
// after the first wait. Without an own player the routine ends at once and the callback does not
// run.
engine::Routine BusStationTrigger::ChangeViewToBusStation(BusAnimationComplateCall callBack) {
  if (!Me()) co_return;
  _isCreateBus = false;
  if (ThirdCamera* camera = ThirdCamera::Instance.get()) camera->ChangeViewToBusStation(true, data.get());
  HomeWindow::ControlHomeActive(false);
  if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(false);
  TurnToBus();
  static const engine::WaitForSeconds kShow{kBusShowSeconds};
  co_await kShow;
  if (callBack) callBack();
  static const engine::WaitForSeconds kLeave{kBusLeaveSeconds};
  co_await kLeave;
  // Without the HUD, its joystick, its mini map or the camera the bus and the
  // station view stay until the next ride.
  WindowManager* manager = WindowManager::Instance().get();
  // The windows and the camera can disappear during the waits, so they are looked up afresh here
  // instead of being kept from the start of the routine.
  if (!manager || !manager->GetWindow(HomeWindow::kClass) || !WinJoyStick::Instance || !ThirdCamera::Instance ||
      !WinMinMap::Instance)
    co_return;
  CleanBus();
  HomeWindow::ControlHomeActive(true);
  if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(true);
  if (ThirdCamera* camera = ThirdCamera::Instance.get()) camera->ChangeViewToBusStation(false, nullptr);
}

// --- WinBusStation ----------------------------------------------------------------

void WinBusStation::Awake() {
  engine::SceneObject* root = gameObject();
  if (engine::SceneObject* border = root->Find("Border"))
    for (int i = 0; i < border->childCount(); ++i)
      if (border->GetChild(i)->name() == "Template") _template = engine::Ref<engine::SceneObject>(border->GetChild(i));
  _busStationGroup = engine::Ref<engine::SceneObject>(root->Find("Border/Mask/Group"));
  if (engine::SceneObject* title = root->Find("Border/TitleText"))
    _currentBusStationName = engine::Ref<engine::Text>(title->GetComponent<engine::Text>());
  // The handler holds a Ref and tests it on each click, so a click that arrives after the window
  // is gone does nothing.
  engine::Ref<WinBusStation> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [self](engine::PointerEventData&) {
                     if (WinBusStation* w = self.get()) w->Close();
                   }),
                   UIType::UICloseButton);
}

void WinBusStation::OnInit(std::any _param) {
  if (auto* station = engine::ParamCast<engine::Ref<BusStationTrigger>>(&_param)) {
    _busStationTrigger = *station;
    InitData();
  }
}

// Rows are added without removing earlier ones, so a second call on the same window would list the
// stations twice.
void WinBusStation::InitData() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  const int32_t city = scene ? scene->nowCityId : 0;
  for (const auto& [id, row] : Config::TeleportData::TeleportDataConfigDic) {
    if (!row || row->type != Config::TeleportData::车站) continue;
    // The current city's station only supplies the title; the others become rows. In city 3, with
    // stations belonging to 3, 5 and 7, the title names the first and the list shows two. Without
    // a scene the city counts as 0.
    if (row->belong == city) {
      if (_currentBusStationName) _currentBusStationName->SetText(Text(row->name));
      continue;
    }
    // Skips only this row, not the loop, because the title's station may still follow.
    if (!_template || !_busStationGroup) continue;
    engine::SceneObject* copy = engine::Instantiate(_template.get(), _busStationGroup.get());
    copy->SetName(row->name);
    // The copy takes over the template's state, so it is switched on explicitly, and its local
    // transform is reset to fit the group.
    copy->SetActive(true);
    copy->SetLocalPosition({});
    copy->SetLocalRotation(engine::Quaternion::identity());
    copy->SetLocalScale(engine::Vector3::one());
    copy->AddComponent<WinBusStationSingle>()->InitData(row);
  }
}

void WinBusStation::ClickBusStationToOtherCity(const Config::TeleportData& _teleportData) {
  // The path gets an empty arrival callback, and the window closes whether or not a path could be
  // made.
  auto city = Config::CityData::GetCityData(_teleportData.belong);
  if (auto path = MapPath::CreatePath(city ? Vec(city->City_point) : Vec(_teleportData.bus_point), {})) path->Go();
  Close();
}

void WinBusStation::Close() {
  // Background click, choice of a city and leaving the volume all close through here. The station
  // is released before the base class closes the window, while the reference is still certain to
  // be usable.
  if (BusStationTrigger* station = _busStationTrigger.get()) station->_isTrigger = false;
  MainWin::Close();
}

// The row must not be null, as its name is read without a test; WinBusStation::InitData skips
// empty rows before it gets here.
void WinBusStationSingle::InitData(std::shared_ptr<Config::TeleportData> _teleportData) {
  _teleportData_Config = std::move(_teleportData);
  engine::SceneObject* root = gameObject();
  if (engine::SceneObject* text = root->Find("Text"))
    if (auto* label = text->GetComponent<engine::Text>()) label->SetText(Text(_teleportData_Config->name));
  // An empty baseplate leaves the image that the template brought along.
  if (engine::SceneObject* border = root->Find("Border"))
    if (auto* image = border->GetComponent<engine::Image>(); image && !_teleportData_Config->baseplate.empty())
      ChangeSpriteAsync("teleport_ui", _teleportData_Config->baseplate, image);
  engine::Ref<WinBusStationSingle> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self,
                                     [self](engine::PointerEventData&) {
                                       if (WinBusStationSingle* s = self.get()) s->ClickBusStation();
                                     }),
                   UIType::CommonButton);
}

void WinBusStationSingle::ClickBusStation() {
  WindowManager* manager = WindowManager::Instance().get();
  WinBusStation* win = manager ? manager->GetWindow<WinBusStation>() : nullptr;
  if (win && win->_busStationTrigger && !win->_busStationTrigger->_isCreateBus) {
    // The flag is set before the bus is made, so further clicks add no second bus until a ride
    // show clears it.
    win->_busStationTrigger->_isCreateBus = true;
    win->_busStationTrigger->CreateBus();
  }
  // This copy of the shared pointer keeps the row alive through the call below, which closes the
  // window and may take this component with it.
  auto row = _teleportData_Config;
  if (win && row) win->ClickBusStationToOtherCity(*row);
}
