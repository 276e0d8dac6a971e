/*
 * Handles a call in two steps: a position request, then the answer to it. OnInit or
 * UpdateCallContent stores the notice and sends the request through TaskTeamTab; the answer
 * arrives as one of two messenger events, one for a captain in a copy and one for a captain
 * outside. Either handler stores the answer, fills the labels and, once the place is shown, sets
 * _isInitCallContentDone. ClickGo does nothing until that flag is set, then picks a destination
 * from both map types and passes it to Record.
 */
#include "social/team/WinCaptainCall.h"

#include <span>
#include <string>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "battle/dungeon/WinCopyBattle.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "home/WinHome.h"
#include "ui/windows/TemplateParts.h"
#include "world/WinMinMap.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "qz/Tools.h"
#include "social/team/TeamParts.h"
#include "tables/DungeonTables.h"
#include "tables/MapTables.h"
#include "tasks/TaskTeamTab.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapWorld.h"

namespace {

using templateparts::Child;
using templateparts::SetLabel;

engine::Vector3 PointOf(const Pb::GetOtherUserPos_Response& answer) {
  return {answer.pos().x(), answer.pos().y(), answer.pos().z()};
}

}  // namespace

void WinCaptainCall::Awake() {
  MainWin::Awake();
  Receive(kUpdateCallContent, &WinCaptainCall::UpdateCallContent);
}

void WinCaptainCall::OnInit(std::any param) {
  const auto* notice = engine::ParamCast<Pb::Team_BeClumped_Notify>(&param);
  // A parameter of another type leaves the window without a call: nothing is requested, so the go
  // button stays idle unless UpdateCallContent follows.
  if (!notice) return;
  _callData = *notice;
  InitCallContent();
}

void WinCaptainCall::UpdateCallContent(const Pb::Team_BeClumped_Notify& notice) {
  // The flag drops before the new request goes out, so go cannot act on the position that belonged
  // to the previous call.
  _isInitCallContentDone = false;
  _callData = notice;
  InitCallContent();
}

void WinCaptainCall::InitCallContent() {
  TaskTeamTab* tab = TaskTeamTab::Instance();
  if (!tab) return;
  tab->SetIsCaptainCall(true);
  tab->SendGetCaptainPos();
}

void WinCaptainCall::Start() {
  MainWin::Start();
  using Answer = Pb::GetOtherUserPos_Response;
  // Both events carry the same message type, so the event name alone tells whether the captain is
  // in a copy.
  _listener.AddListener<Answer>(
      TaskTeamTab::kCaptainCallEvent,
      MessengerListener::Callback<Answer>([this](Answer answer) { SetCaptainCallContent(answer); }));
  _listener.AddListener<Answer>(
      TaskTeamTab::kCaptainCallInCopyEvent,
      MessengerListener::Callback<Answer>([this](Answer answer) { SetCaptainCallContentInCopy(answer); }));
  engine::SceneObject* root = gameObject();
  AddEventCallBack(Child(root, "Bg/BT_Go"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback([this](auto&&...) { ClickGo(); }), UIType::CommonButton);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick, UIPointerCallback([this](auto&&...) { Close(); }),
                   UIType::CommonButton);
}

void WinCaptainCall::OnDestroy() {
  _listener.RemoveAllListener();
  MainWin::OnDestroy();
}

void WinCaptainCall::SetCaptainCallContent(const Pb::GetOtherUserPos_Response& answer) {
  _captainData = answer;
  if (TaskTeamTab* tab = TaskTeamTab::Instance()) tab->SetIsCaptainInCopy(false);
  engine::SceneObject* root = gameObject();
  SetLabel(Child(root, "Bg/Content"), Localization::StrFormat("-400657", teamparts::Escaped(_callData.username())));
  _captainPos = PointOf(answer);
  // Without the HUD's mini map no position line is written and go does not act.
  if (!WinMinMap::Instance) return;
  // The casts drop the fraction toward zero: 128.9 and -3.7 are shown as 128 and -3. Which table
  // names the place depends on the member's own map type, not the captain's; for a type other than
  // 1 or 2 the flag is not set here.
  const int x = static_cast<int>(_captainPos.x), z = static_cast<int>(_captainPos.z);
  const int32_t own = teamparts::MapType();
  if (own == 2) {
    const auto map = Config::MapData::GetMapItem(static_cast<int32_t>(answer.mapid()));
    SetLabel(Child(root, "Bg/CaptainPos"),
             Localization::StrFormat("-400660", map ? teamparts::TextOf(map->map_name) : std::string(), x, z));
    _isInitCallContentDone = true;
  } else if (own == 1) {
    MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
    const auto city = scene && scene->world ? scene->world->GetCityByPos(_captainPos) : nullptr;
    SetLabel(Child(root, "Bg/CaptainPos"),
             Localization::StrFormat("-400659", city ? teamparts::TextOf(city->city_name) : std::string(), x, z));
    _isInitCallContentDone = true;
  }
}

void WinCaptainCall::SetCaptainCallContentInCopy(const Pb::GetOtherUserPos_Response& answer) {
  _captainData = answer;
  if (TaskTeamTab* tab = TaskTeamTab::Instance()) tab->SetIsCaptainInCopy(true);
  engine::SceneObject* root = gameObject();
  SetLabel(Child(root, "Bg/Content"), Localization::StrFormat("-400657", teamparts::Escaped(_callData.username())));
  _captainPos = PointOf(answer);
  // Row ids lie one below the answer's map id: a mapid of 8 reads copy row 7. A missing row leaves
  // the name empty but still completes the content; ClickGo looks the row up again and refuses if
  // it needs the entry point.
  const auto copy = Config::CopyData::GetCopyData(static_cast<int32_t>(answer.mapid() - 1));
  SetLabel(Child(root, "Bg/CaptainPos"),
           Localization::StrFormat("-400661", copy ? teamparts::TextOf(copy->copy_name) : std::string(),
                                   static_cast<int>(_captainPos.x), static_cast<int>(_captainPos.z)));
  _isInitCallContentDone = true;
}

void WinCaptainCall::Record(engine::Vector3 destination, bool now) {
  Player* own = CharacterManager::Singleton().myCharacter.get();
  Model::TeamInfo* team = teamparts::Team();
  if (!team || !own) return;
  engine::SceneObject* body = own->mainBody ? own->mainBody.get() : own->gameObject();
  // The starting position has to be read before Teleport runs, since it comes from the body that
  // is about to move. With now false the destination is only recorded here.
  team->SetIsCaptainCallDown(destination, body->position());
  if (now) MapPath::Teleport(destination);
}

void WinCaptainCall::ClickGo() {
  if (!CharacterManager::Singleton().myCharacter || !_isInitCallContentDone) return;
  const int32_t captain = _captainData.maptype();
  const int32_t own = teamparts::MapType();
  if (captain >= 3 && captain <= 5) return templateparts::Tip("未开放！", 3);
  WinCopyBattle* copyHud = nullptr;
  if (WindowManager* windows = WindowManager::Instance().get())
    if (WinHome* home = windows->GetWindow<WinHome>()) copyHud = home->GetWinPlug<WinCopyBattle>();
  const auto entry = [&]() -> std::optional<engine::Vector3> {
    const auto copy = Config::CopyData::GetCopyData(static_cast<int32_t>(_captainData.mapid() - 1));
    if (!copy) return std::nullopt;
    return Qz::Tools::ArrayToVector3(std::span<const float>(copy->copy_point.data(), copy->copy_point.size()));
  };
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (captain == 2 && own == 2) {
    // Equal ids mean both stand in the same copy instance, so the captain's exact position is used
    // at once; a different id leads to the copy's entry after leaving. Without a scene the direct
    // branch is taken too.
    if (scene && scene->mapInstId != _captainData.maprefprotoid()) {
      // The entry is resolved before OnExit and Record, so a missing row refuses with the window
      // still open and nothing recorded.
      const auto point = entry();
      if (!point) return templateparts::Tip("未开放！", 3);
      if (copyHud) copyHud->OnExit();
      Record(*point, false);
    } else {
      Record(_captainPos, true);
    }
  } else if (captain == 2 && own == 1) {
    const auto point = entry();
    if (!point) return templateparts::Tip("未开放！", 3);
    Record(*point, true);
  } else if (captain == 1 && own == 2) {
    if (copyHud) copyHud->OnExit();
    Record(_captainPos, false);
  } else if (captain == 1 && own == 1) {
    Record(_captainPos, true);
  } else {
    return;  // outside the table: nobody moves
  }
  Close();
}
