#include "world/WinSceneName.h"

#include <algorithm>

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "boot/main/Main.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Object.h"
#include "actors/ActorStandIns.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "model/User.h"
#include "tables/NpcTables.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

constexpr float kSpeakSeconds = 6;
constexpr float kNearDistance = 4;
constexpr int64_t kSortEveryFrames = 10;

// What the plate records read of a live actor; reads nothing once it is gone.
class CharacterView final : public NamePlates::PlateCharacter {
 public:
  explicit CharacterView(Character* actor) : actor_(actor) {}
  int64_t Id() const override { return actor_ ? actor_->id : 0; }
  std::string NickName() const override { return actor_ ? actor_->nickName : std::string(); }
  int32_t HonourId() const override { return actor_ ? actor_->honourID : 0; }
  int64_t TitleId() const override { return actor_ ? actor_->titleID : 0; }
  bool IsPlayer() const override { return player() != nullptr; }
  int32_t CampId() const override { return player() ? player()->CampID : 0; }
  bool InCampBattle() const override { return player() && player()->isInCampBattle; }
  bool InFamilyBattle() const override { return player() && player()->IsInFamilyBattle(); }
  int64_t FamilyBattleScore() const override { return player() ? player()->familyBattleScore() : 0; }
  int64_t FamilyId() const override { return player() ? player()->FamilyID : 0; }
  std::string FamilyName() const override { return player() ? player()->FamilyName : std::string(); }
  int32_t FamilyPosition() const override { return player() ? player()->FamilyPosition : 0; }
  int32_t Decoration(int32_t slot) const override {
    const Player* p = player();
    if (!p) return 0;
    auto it = p->DecorateDataDic.find(slot);
    return it == p->DecorateDataDic.end() ? 0 : it->second;
  }

 private:
  const Player* player() const {
    Character* actor = actor_.get();
    return actor && actor->type == Character::CharacterType::Player ? dynamic_cast<const Player*>(actor) : nullptr;
  }
  engine::Ref<Character> actor_;
};

class NpcView final : public NamePlates::PlateNpc {
 public:
  explicit NpcView(NPC* npc) : npc_(npc) {}
  Config::Ptr<Config::NPCData> Row() const override { return npc_ ? npc_->config : nullptr; }
  int32_t Level() const override { return 0; }

 private:
  engine::Ref<NPC> npc_;
};

// The model's first drawable part is seen by a camera.
bool ModelVisible(engine::SceneObject* model) {
  if (!model) return false;
  auto* part = model->GetComponentInChildren<engine::Renderer>();
  return part && part->isVisible();
}

engine::Vector3 HudOr(engine::SceneObject* model, engine::Vector3 fallback) {
  if (!model) return fallback;
  if (engine::SceneObject* hud = model->Find("HUD")) return hud->position();
  return model->position();
}

void ShowObject(engine::SceneObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

std::string TwoDigits(int64_t n) { return n >= 10 ? std::to_string(n) : "0" + std::to_string(n); }

}  // namespace

std::string WinSceneName::CountdownText(int64_t s) {
  int64_t hours = 0, minutes = 0, seconds = s;
  if (s > 3599) {
    hours = (s % 86400) / 3600;
    const int64_t rest = (s % 86400) % 3600;
    minutes = rest / 60;
    seconds = rest % 60;
  } else if (s > 59) {
    minutes = s / 60;
    seconds = s % 60;
  }
  const std::string sec = TwoDigits(seconds);
  if (hours == 0 && minutes == 0) return sec;
  if (hours == 0) return TwoDigits(minutes) + ":" + sec;
  if (minutes == 0) return std::to_string(hours) + ":00:" + sec;
  return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + sec;
}

void WinSceneName::Awake() {
  MainWin::Awake();
  Instance = engine::Ref<WinSceneName>(this);
  roleTemplate_ = gameObject()->Find("rolenames/templete");
  npcTemplate_ = gameObject()->Find("npcnames/templete");
  ShowObject(roleTemplate_, false);
  ShowObject(npcTemplate_, false);
  _listener.AddListener<Character*>("CharacterCreateComplate", {this, &WinSceneName::CreatePlayerName});
  _listener.AddListener<Character*>("FightCharacterRelive", {this, &WinSceneName::CreateRoleName});
  for (const char* changed : {"CharacterNameChanged", "CharacterTitleChanged", "CharacterHonourChanged"})
    _listener.AddListener<Player*>(changed, {this, &WinSceneName::PlayerNameChanged});
  _listener.AddListener<Character*>("CharacterDestory", {this, &WinSceneName::DestoryRoleName});
  _listener.AddListener<NPC*>("NpcModelCreateComplate", {this, &WinSceneName::CreateNpcName});
  _listener.AddListener<NPC*>("MapNpcSpeak", {this, &WinSceneName::ShowMapNpcSpeak});
  _listener.AddListener<NPC*>("NpcModelDestory", {this, &WinSceneName::DestoryNpcName});
}

void WinSceneName::OnDestroy() {
  _listener.RemoveAllListener();
  for (auto& plate : rolenamelist)
    if (engine::SceneObject* object = plate.data->uiObj.get()) engine::Destroy(object);
  for (auto& plate : npcnamelist)
    if (engine::SceneObject* object = plate.data->uiObj.get()) engine::Destroy(object);
  rolenamelist.clear();
  npcnamelist.clear();
  myRole = nullptr;
  allUIObjs.clear();
  if (Instance.get() == this) Instance = {};
  MainWin::OnDestroy();
}

engine::SceneObject* WinSceneName::ClonePlate(engine::SceneObject* templ, const char* group, bool roleScale) {
  if (!templ) return nullptr;
  engine::SceneObject* parent = gameObject()->Find(group);
  engine::SceneObject* plate = engine::Instantiate(templ, parent ? parent : templ->parent(), false);
  Main* main = Main::Existing();
  engine::Canvas* canvas = main ? main->WorldCanvas.get() : nullptr;
  if (canvas) plate->SetParent(canvas->gameObject(), true);
  if (roleScale && roleTemplate_) plate->SetLocalScale(roleTemplate_->localScale());
  return plate;
}

void WinSceneName::CreateRoleName(Character* actor) {
  if (!actor) return;
  for (auto& plate : rolenamelist)
    if (!plate.data->isUsing) {
      plate.actor = engine::Ref<Character>(actor);
      plate.data->SetName(std::make_shared<CharacterView>(actor));
      // Shown or hidden by the next placement pass, and hidden with its group.
      return;
    }
  engine::SceneObject* object = ClonePlate(roleTemplate_, "rolenames", true);
  if (!object) return;
  RolePlate plate{std::make_unique<NamePlates::RoleNameData>(std::make_shared<CharacterView>(actor), object),
                  engine::Ref<Character>(actor)};
  if (Model::User::Me && actor->id == Model::User::Me->ID) myRole = plate.data.get();
  plate.data->ChangeNameColor();
  rolenamelist.push_back(std::move(plate));
}

// Every actor's model announces itself; the plates here are the players'.
void WinSceneName::CreatePlayerName(Character* actor) {
  if (auto* player = dynamic_cast<Player*>(actor)) CreateRoleName(player);
}

void WinSceneName::PlayerNameChanged(Player* player) { RoleNameChanged(player); }

void WinSceneName::RoleNameChanged(Character* actor) {
  for (auto& plate : rolenamelist)
    if (plate.data->isUsing && plate.actor.get() == actor) {
      plate.data->SetName(std::make_shared<CharacterView>(actor));
      return;
    }
}

void WinSceneName::DestoryRoleName(Character* actor) {
  for (auto& plate : rolenamelist)
    if (plate.data->isUsing && (plate.actor.get() == actor || !plate.actor)) {
      plate.data->CleanName();
      plate.actor = {};
      return;
    }
}

void WinSceneName::CreateNpcName(NPC* npc) {
  if (!npc) return;
  for (auto& plate : npcnamelist)
    if (!plate.data->isUsing) {
      plate.npc = engine::Ref<NPC>(npc);
      plate.data->SetName(std::make_shared<NpcView>(npc));
      return;
    }
  engine::SceneObject* object = ClonePlate(npcTemplate_, "npcnames", false);
  if (!object) return;
  npcnamelist.push_back({std::make_unique<NamePlates::NpcNameData>(std::make_shared<NpcView>(npc), object),
                         engine::Ref<NPC>(npc)});
}

void WinSceneName::ShowMapNpcSpeak(NPC* npc) {
  for (auto& plate : npcnamelist)
    if (plate.data->isUsing && plate.npc.get() == npc) {
      plate.data->SetSpeak();
      return;
    }
}

void WinSceneName::DestoryNpcName(NPC* npc) {
  for (auto& plate : npcnamelist)
    if (plate.data->isUsing && (plate.npc.get() == npc || !plate.npc)) {
      plate.data->CleanName();
      plate.npc = {};
      return;
    }
}

void WinSceneName::ShowSceneNames(bool isShow) {
  for (const char* group : {"rolenames", "npcnames", "petnames"})
    ShowObject(gameObject()->Find(group), isShow);
  rolesShown_ = isShow;
  npcsShown_ = isShow;
  if (!isShow) {
    for (auto& plate : rolenamelist) ShowObject(plate.data->uiObj.get(), false);
    for (auto& plate : npcnamelist) ShowObject(plate.data->uiObj.get(), false);
  }
}

void WinSceneName::ShowNpcAndPetNames(bool isShow) {
  for (const char* group : {"npcnames", "petnames"}) ShowObject(gameObject()->Find(group), isShow);
  npcsShown_ = isShow;
  if (!isShow)
    for (auto& plate : npcnamelist) ShowObject(plate.data->uiObj.get(), false);
}

void WinSceneName::SetNameUIPos(WorldUIObject& nameData, engine::Vector3 pos) {
  engine::SceneObject* plate = nameData.uiObj.get();
  if (!plate) return;
  plate->SetPosition(pos);
  if (mainCameraForward.sqrMagnitude() > 0) plate->SetRotation(engine::Quaternion::LookRotation(mainCameraForward));
  float d = kNearDistance;
  if (ThirdCamera* camera = FirstControl::thirdCamera.get())
    d = engine::Vector3::Distance(camera->gameObject()->position(), pos);
  plate->SetLocalScale(d < kNearDistance ? nameData.initScale * (0.25f * d) : nameData.initScale);
  nameData.distance2Camera = -engine::Vector3::Distance(pos, mainCameraPos);
}

void WinSceneName::LateUpdate() {
  allUIObjs.clear();
  if (engine::Camera* camera = engine::Camera::main()) {
    mainCameraPos = camera->gameObject()->position();
    mainCameraForward = camera->gameObject()->rotation() * engine::Vector3::forward();
  }
  if (rolenamelist.empty() && npcnamelist.empty()) return;
  ThirdCamera* follow = FirstControl::thirdCamera.get();
  CharacterManager& characters = CharacterManager::Singleton();
  if (!follow || !follow->gameObject() || !characters.myCharacter) return;
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  const bool inBattle = scene && scene->IsInBattle();
  if (rolesShown_) PlaceRoles(inBattle, characters.showPlayer);
  if (npcsShown_) PlaceNpcs(!scene || inBattle);
  if (engine::Time::frameCount() % kSortEveryFrames != 0) return;
  std::stable_sort(allUIObjs.begin(), allUIObjs.end(),
                   [](const WorldUIObject* a, const WorldUIObject* b) { return a->distance2Camera < b->distance2Camera; });
  for (size_t i = 0; i < allUIObjs.size(); ++i)
    if (engine::SceneObject* plate = allUIObjs[i]->uiObj.get()) plate->SetSiblingIndex(static_cast<int>(i));
}

void WinSceneName::PlaceRoles(bool inBattle, bool showPlayer) {
  CharacterManager& characters = CharacterManager::Singleton();
  for (auto& plate : rolenamelist) {
    Character* actor = plate.actor.get();
    if (!plate.data->isUsing || !actor || !actor->gameObject()) continue;
    engine::SceneObject* model = actor->mainBody.get();
    auto* player = actor->type == Character::CharacterType::Player ? dynamic_cast<Player*>(actor) : nullptr;
    bool shown;
    if (player)
      shown = (player->IsHideFlag() || (model && model->activeSelf())) && !inBattle && showPlayer;
    else
      shown = model && ModelVisible(model) && model->activeSelf() && !inBattle;
    ShowObject(plate.data->uiObj.get(), shown);
    if (!shown) continue;
    allUIObjs.push_back(plate.data.get());
    engine::Vector3 anchor = model ? HudOr(model, model->position()) : actor->position() + engine::Vector3{0, 2, 0};
    if (player && player->IsRideMount()) {
      const int32_t seat = player->MountTeamPos;
      engine::SceneObject* mount = nullptr;
      if (player->MountTeamOwnerID != player->id) {
        Player* owner = characters.GetPlayer(player->MountTeamOwnerID);
        if (owner && owner->m_RideMount && seat > 0 && seat < 6) mount = owner->m_RideMount->MainObj.get();
      } else if (player->m_RideMount && seat >= 0 && seat < 6) {
        mount = player->m_RideMount->MainObj.get();
      }
      if (mount)
        if (engine::SceneObject* hud = mount->Find(MountTeamPosHUD[seat])) anchor = hud->position();
    }
    SetNameUIPos(*plate.data, anchor);
  }
}

void WinSceneName::PlaceNpcs(bool hidden) {
  const double now = engine::Time::time();
  const int64_t serverNow = static_cast<int64_t>(Main::ServerTime());
  for (auto& plate : npcnamelist) {
    NPC* npc = plate.npc.get();
    if (!plate.data->isUsing || !npc) continue;
    engine::SceneObject* model = npc->mainBody.get();
    const bool shown = !hidden && ModelVisible(model);
    ShowObject(plate.data->uiObj.get(), shown);
    if (!shown) continue;
    if (plate.data->isSpeaking && now - plate.data->speakTime > kSpeakSeconds) plate.data->CleanSpeak();
    allUIObjs.push_back(plate.data.get());
    SetNameUIPos(*plate.data, HudOr(model, npc->position()));
    if (npc->Npc_PyratsMineExdata) {
      const int64_t left = npc->Npc_PyratsMineExdata->removeTime - serverNow;
      if (left >= 1) plate.data->LateCleanNpcName(CountdownText(left));
    }
  }
}
