/*
 * Keeps floating name plates, speech bubbles and team logos over actors in the world scene. Events
 * registered in Awake create, rebind or release plates; LateUpdate then decides per frame which
 * are visible and where they sit. Each subject type has its own list of records, and a record
 * whose isUsing is false is taken again before a new plate is cloned. A record pairs its plate
 * data with a weak Ref to the subject, so code must cope with subjects that vanish without an
 * event. Visible plates are gathered in allUIObjs, which orders them by distance to the camera.
 */
#include "net/BattleKeys.h"
#include "world/WinSceneName.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "actors/CampTrans.h"
#include "actors/CharacterManager.h"
#include "boot/loader/BundleLoader.h"
#include "engine/core/Routine.h"
#include "model/Team.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/AppearanceTables.h"
#include "ui/windows/TemplateParts.h"
#include "world/Collection.h"
#include "world/MapGround.h"
#include "actors/FirstControl.h"
#include "actors/FollowSummon.h"
#include "actors/MapPet.h"
#include "actors/MapPlayerShow.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "boot/main/Main.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/windows/WinBase.h"
#include "engine/ui/Canvas.h"
#include "model/User.h"
#include "tables/HandbookTables.h"
#include "tables/NpcTables.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

// Lifetime shared by NPC speech and pet bubbles. The test is strictly greater, so text set at time
// 10 is still up at 16 and goes on the first pass after that.
constexpr float kSpeakSeconds = 6;
// Below this distance SetNameUIPos shrinks plates. Its factor 0.25 is the inverse of this 4, so
// the two must change together or the scale jumps at the boundary.
constexpr float kNearDistance = 4;
// Sorting and reindexing run on frames 0, 10, 20 and so on; positions are still updated on the
// frames between.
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
  // A slot that is absent from the dictionary reads as 0, the same result as for an actor that is
  // gone or is not a player.
  int32_t Decoration(int32_t slot) const override {
    const Player* p = player();
    if (!p) return 0;
    auto it = p->DecorateDataDic.find(slot);
    return it == p->DecorateDataDic.end() ? 0 : it->second;
  }

 private:
  // Returns null for a missing actor and for actors that are not players, which is why the camp,
  // family and decoration getters fall back to 0, false or an empty string. The type tag is tested
  // first, so the dynamic_cast runs for players only.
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
  // NPC plates have no level of their own to read, so a constant 0 satisfies the interface.
  int32_t Level() const override { return 0; }

 private:
  engine::Ref<NPC> npc_;
};

class CollectionView final : public NamePlates::PlateCollection {
 public:
  explicit CollectionView(Collection* point) : point_(point) {}
  Config::Ptr<Config::CollectionData> Row() const override { return point_ ? point_->collection : nullptr; }

 private:
  engine::Ref<Collection> point_;
};

class FollowerView final : public NamePlates::PlateFollower {
 public:
  explicit FollowerView(FollowSummon* summon) : summon_(summon) {}
  std::string NickName() const override { return summon_ ? summon_->nickName : std::string(); }

 private:
  engine::Ref<FollowSummon> summon_;
};

class FigureView final : public NamePlates::PlateFigure {
 public:
  explicit FigureView(MapPlayerShow* show) : show_(show) {}
  std::string NickName() const override { return show_ ? show_->nickName : std::string(); }
  std::string FamilyName() const override { return show_ ? show_->familyName : std::string(); }

 private:
  engine::Ref<MapPlayerShow> show_;
};

class WildPetView final : public NamePlates::PlateWildPet {
 public:
  explicit WildPetView(MapPet* pet) : pet_(pet) {}
  // Yields 0 both when the pet is gone and when it has no battle field, so callers cannot tell
  // these two cases apart.
  int32_t FieldId() const override { return pet_ && pet_->battleField ? pet_->battleField->field_id : 0; }

 private:
  engine::Ref<MapPet> pet_;
};

bool ActiveInScene(const engine::SceneObject* object) { return object && object->activeInHierarchy(); }

// Tolerates a missing plate, child or component at each step and returns null, so callers need one
// check only.
engine::RectTransform* RectAt(engine::SceneObject* plate, const char* path) {
  engine::SceneObject* at = plate ? plate->Find(path) : nullptr;
  return at ? at->GetComponent<engine::RectTransform>() : nullptr;
}

// A plate without a "name" child measures 0. The camp image and the battle marker are both offset
// from this width.
float NameWidth(engine::SceneObject* plate) {
  engine::RectTransform* name = RectAt(plate, "name");
  return name ? name->rect().width : 0;
}

// The model's first drawable part is seen by a camera.
bool ModelVisible(engine::SceneObject* model) {
  if (!model) return false;
  auto* part = model->GetComponentInChildren<engine::Renderer>();
  return part && part->isVisible();
}

// The model's "HUD" anchor, or `fallback` (the subject's own position) when
// there is no model or the model has no such child.
engine::Vector3 HudOr(engine::SceneObject* model, engine::Vector3 fallback) {
  if (engine::SceneObject* hud = model ? model->Find("HUD") : nullptr) return hud->position();
  return fallback;
}

// Pads to two characters: 7 gives "07", 12 gives "12". Expects a non-negative number.
std::string TwoDigits(int64_t n) { return n >= 10 ? std::to_string(n) : "0" + std::to_string(n); }

}  // namespace

// Formats seconds, leaving out leading units that are zero: 5 gives "05", 65 gives "01:05", and
// 3725 gives 1 hour with a rest of 125, so "1:02:05". Hours are not padded. PlaceNpcs passes
// values of 1 or more.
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

// Templates are looked up before the listeners are added, because the create handlers clone from
// them. A template that is not found makes ClonePlate return null, and that kind of plate is then
// not created.
void WinSceneName::Awake() {
  MainWin::Awake();
  Instance = engine::Ref<WinSceneName>(this);
  roleTemplate_ = gameObject()->Find("rolenames/templete");
  npcTemplate_ = gameObject()->Find("npcnames/templete");
  collectionTemplate_ = gameObject()->Find("collectionnames/templete");
  summonTemplate_ = gameObject()->Find("petfollownames/templete");
  showTemplate_ = gameObject()->Find("mapplayershownames/templete");
  speakTemplate_ = gameObject()->Find("mappettalks/templete");
  goodTemplate_ = gameObject()->Find("ridenames/templete");
  // The templates exist to be cloned, so they are hidden and only their copies are meant to
  // appear.
  for (engine::SceneObject* templ : {roleTemplate_, npcTemplate_, collectionTemplate_, summonTemplate_, showTemplate_, speakTemplate_, goodTemplate_})
    templateparts::Show(templ, false);
  _listener.AddListener<Character*>(Character::kCreatedEvent, {this, &WinSceneName::CreateRoleName});
  _listener.AddListener(battlekeys::kFightCharacterRelive, {this, &WinSceneName::CreateRoleName});
  // These four changes share one handler that rebuilds the whole name. Score and battle state have
  // lighter handlers below, which refresh just the score or the colour.
  for (const auto& changed :
       {Player::kNameChangedEvent, Player::kTitleChangedEvent, Player::kHonourChangedEvent, Player::kFamilyChangedEvent})
    _listener.AddListener<Player*>(changed, {this, &WinSceneName::PlayerNameChanged});
  _listener.AddListener<Player*>(Player::kFamilyBattleScoreEvent, {this, &WinSceneName::RoleScoreChange});
  for (const auto& changed : {Player::kCampBattleStateEvent, Player::kFamilyBattleStateEvent})
    _listener.AddListener<Player*>(changed, {this, &WinSceneName::RoleNameColorChanged});
  _listener.AddListener<Character*>(Character::kDestroyedEvent, {this, &WinSceneName::DestoryRoleName});
  _listener.AddListener<Collection*>(Collection::kCreatedEvent, {this, &WinSceneName::CreatCollectionName});
  _listener.AddListener<Collection*>(Collection::kDestroyedEvent, {this, &WinSceneName::DestoryCollectionName});
  for (auto [key, handler] : {std::pair{Player::kCreateTeamLogoEvent, &WinSceneName::CreateTeamLogo},
                              std::pair{Player::kChangeTeamLogoEvent, &WinSceneName::ChangeTeamLogo},
                              std::pair{Player::kClearTeamLogoEvent, &WinSceneName::ClearTeamLogo}})
    _listener.AddListener<int64_t>(key, {this, handler});
  _listener.AddListener<NPC*>(NPC::kModelCreatedEvent, {this, &WinSceneName::CreateNpcName});
  _listener.AddListener<NPC*>(NPC::kSpeakEvent, {this, &WinSceneName::ShowMapNpcSpeak});
  _listener.AddListener<NPC*>(NPC::kModelDestroyedEvent, {this, &WinSceneName::DestoryNpcName});
  _listener.AddListener<FollowSummon*>(FollowSummon::kCreatedEvent, {this, &WinSceneName::FollowSummonCreate});
  _listener.AddListener<FollowSummon*>(FollowSummon::kDestroyedEvent, {this, &WinSceneName::FollowSummonDestory});
  _listener.AddListener<MapPlayerShow*>(MapPlayerShow::kCreatedEvent, {this, &WinSceneName::CreatePlayerShowName});
  _listener.AddListener<MapPlayerShow*>(MapPlayerShow::kDestroyedEvent, {this, &WinSceneName::PlayerShowDestory});
  // Bubbles and ride goods have a create event but no destroy event here; PlaceOthers releases
  // them by checking their state each pass.
  _listener.AddListener<MapPet*>(MapPet::kSpeakEvent, {this, &WinSceneName::CreateMapUnitSpeaking});
  _listener.AddListener<Player*, engine::SceneObject*>(CampTrans::kBoxReadyEvent, {this, &WinSceneName::CreateRideGoodName});
  _listener.AddListener<Player*, float>(Player::kBloodEvent, {this, &WinSceneName::RoleNameBloodChanged});
  _listener.AddListener<Player*, int32_t>(Player::kBloodGainEvent, {this, &WinSceneName::RoleNameBloodValueChanged});
  _listener.AddListener<>(GlobalEvent_Type::地图_进入刷怪区域, {this, &WinSceneName::EnterMonsterArea});
  _listener.AddListener<>(GlobalEvent_Type::地图_离开刷怪区域, {this, &WinSceneName::LeaveMonsterArea});
  engine::Ref<WinSceneName> self(this);
  // The hook outlives a single call and may be invoked at any time, so it captures a Ref instead
  // of a raw this. If the window is gone, it answers false.
  MapPetHooks::isBattleFieldSpeaking = [self](int32_t fieldId) {
    WinSceneName* window = self.get();
    return window && window->IsBattleFieldSpeaking(fieldId);
  };
}

// Listeners go first so that no event can bind a plate during teardown. Plates are destroyed one
// by one because ClonePlate may have moved them to the world canvas, outside this window's own
// hierarchy.
void WinSceneName::OnDestroy() {
  _listener.RemoveAllListener();
  for (auto& plate : rolenamelist)
    if (engine::SceneObject* object = plate.data->uiObj.get()) engine::Destroy(object);
  for (auto& plate : npcnamelist)
    if (engine::SceneObject* object = plate.data->uiObj.get()) engine::Destroy(object);
  auto destroyAll = [](auto& list) {
    for (auto& plate : list)
      if (engine::SceneObject* object = plate.data->uiObj.get()) engine::Destroy(object);
    list.clear();
  };
  destroyAll(CollectionNamelist);
  destroyAll(playerFollowlist);
  destroyAll(mapPlayerShowlist);
  destroyAll(mapMonsterSpeaklist);
  destroyAll(rideGoodNamelist);
  rolenamelist.clear();
  npcnamelist.clear();
  MapPetHooks::isBattleFieldSpeaking = nullptr;
  // myRole and allUIObjs hold raw pointers into the plate data just freed by clearing the lists,
  // so they must not survive this method.
  myRole = nullptr;
  allUIObjs.clear();
  // Another window may have registered itself in the meantime; Instance is reset only if it still
  // refers to this one.
  if (Instance.get() == this) Instance = {};
  MainWin::OnDestroy();
}

// Clones a template under its group, or beside the template when the group is not found, then
// moves the copy to the world canvas if there is one. Returns null without a template, and callers
// then add no record. Because the copy can leave its group, switching the group off does not hide
// it; see ShowSceneNames.
engine::SceneObject* WinSceneName::ClonePlate(engine::SceneObject* templ, const char* group, bool roleScale) {
  if (!templ) return nullptr;
  engine::SceneObject* parent = gameObject()->Find(group);
  engine::SceneObject* plate = engine::Instantiate(templ, parent ? parent : templ->parent(), false);
  Main* main = Main::Existing();
  engine::Canvas* canvas = main ? main->WorldCanvas.get() : nullptr;
  if (canvas) plate->SetParent(canvas->gameObject(), true);
  // Applied after the parent change so that the final local scale is the role template's. Follower
  // and show plates ask for this as well, which keeps them the same size as role plates.
  if (roleScale && roleTemplate_) plate->SetLocalScale(roleTemplate_->localScale());
  return plate;
}

// Binds an actor to the first free record, or clones a plate and appends a record. The view passed
// to the plate data holds its own Ref, so data and record can each notice that the actor is gone.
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
  // Points at the object owned by the unique_ptr, not at the record. Moving the record into the
  // list, or growing the list later, therefore leaves this pointer valid.
  if (Model::User::Me && actor->id == Model::User::Me->ID) myRole = plate.data.get();
  plate.data->ChangeNameColor();
  // A new plate takes its health bar from the player's current state, since no blood event may
  // follow soon. The rule matches RoleNameBloodChanged: in a camp or family battle, 0.4 shows the
  // bar filled to 0.4, while full health hides it.
  if (auto* player = actor->type == Character::CharacterType::Player ? dynamic_cast<Player*>(actor) : nullptr)
    if (engine::SceneObject* image = object->Find("Up/blood/Image"))
      if (player->isInCampBattle || player->IsInFamilyBattle()) {
        const float per = player->totalHpPer();
        templateparts::Show(image->parent(), per < 1);
        if (per < 1)
          if (auto* fill = image->GetComponent<engine::Image>()) fill->SetFillAmount(per);
      }
  rolenamelist.push_back(std::move(plate));
}

void WinSceneName::PlayerNameChanged(Player* player) { RoleNameChanged(player); }

// The null test on player matters: a record whose actor has vanished also yields null from get(),
// so a null argument would otherwise match that stale record. RoleNameColorChanged guards in the
// same way.
void WinSceneName::RoleScoreChange(Player* player) {
  for (auto& plate : rolenamelist)
    if (plate.data->isUsing && player && plate.actor.get() == player) {
      plate.data->UpdateScore();
      return;
    }
}

void WinSceneName::RoleNameColorChanged(Player* player) {
  for (auto& plate : rolenamelist)
    if (plate.data->isUsing && player && plate.actor.get() == player) {
      plate.data->ChangeNameColor();
      return;
    }
}

// Rebinds the plate to a fresh view of the same actor, so the plate data reads name, title, honour
// and family again instead of being patched field by field.
void WinSceneName::RoleNameChanged(Character* actor) {
  for (auto& plate : rolenamelist)
    if (plate.data->isUsing && plate.actor.get() == actor) {
      plate.data->SetName(std::make_shared<CharacterView>(actor));
      return;
    }
}

// Cleans one record and stops. A record whose actor no longer exists also matches, since it can't
// be found by pointer any more. The record stays in the list so that CreateRoleName can use it
// again.
void WinSceneName::DestoryRoleName(Character* actor) {
  for (auto& plate : rolenamelist)
    if (plate.data->isUsing && (plate.actor.get() == actor || !plate.actor)) {
      plate.data->CleanName();
      plate.actor = {};
      return;
    }
}

// Works like CreateRoleName, but the plate keeps the scale of its own template.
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

// Starts the speech on the NPC's existing name plate; an NPC without a plate in use shows nothing.
// PlaceNpcs ends it after kSpeakSeconds.
void WinSceneName::ShowMapNpcSpeak(NPC* npc) {
  for (auto& plate : npcnamelist)
    if (plate.data->isUsing && plate.npc.get() == npc) {
      plate.data->SetSpeak();
      return;
    }
}

// Follows DestoryRoleName: the first record bound to this NPC, or to one already gone, is cleaned
// and kept for reuse.
void WinSceneName::DestoryNpcName(NPC* npc) {
  for (auto& plate : npcnamelist)
    if (plate.data->isUsing && (plate.npc.get() == npc || !plate.npc)) {
      plate.data->CleanName();
      plate.npc = {};
      return;
    }
}

// Switching off needs three things: the groups, the flags that stop LateUpdate from showing plates
// again, and the plates themselves, which may live on the world canvas. Switching on only sets
// groups and flags; the next placement pass decides which plates appear.
void WinSceneName::ShowSceneNames(bool isShow) {
  for (const char* group : {"rolenames", "npcnames", "petnames"})
    templateparts::Show(gameObject()->Find(group), isShow);
  rolesShown_ = isShow;
  npcsShown_ = isShow;
  if (!isShow) {
    for (auto& plate : rolenamelist) templateparts::Show(plate.data->uiObj.get(), false);
    for (auto& plate : npcnamelist) templateparts::Show(plate.data->uiObj.get(), false);
    // Collections, followers, shows, bubbles and goods have no flag of their own. They follow
    // rolesShown_ in LateUpdate, so they must be hidden together with the roles.
    HideOthers();
  }
}

// Leaves rolesShown_ alone, so role plates and the kinds tied to that flag stay as they are.
void WinSceneName::ShowNpcAndPetNames(bool isShow) {
  for (const char* group : {"npcnames", "petnames"}) templateparts::Show(gameObject()->Find(group), isShow);
  npcsShown_ = isShow;
  if (!isShow)
    for (auto& plate : npcnamelist) templateparts::Show(plate.data->uiObj.get(), false);
}

// Places, turns and scales one plate and records its sort key. It reads mainCameraPos and
// mainCameraForward, so LateUpdate has to refresh them first.
void WinSceneName::SetNameUIPos(WorldUIObject& nameData, engine::Vector3 pos) {
  engine::SceneObject* plate = nameData.uiObj.get();
  if (!plate) return;
  plate->SetPosition(pos);
  // The forward vector can still be zero if no main camera has been seen yet, and a zero vector
  // gives no direction to look in. Plates share the camera's direction instead of each turning
  // towards its position.
  if (mainCameraForward.sqrMagnitude() > 0) plate->SetRotation(engine::Quaternion::LookRotation(mainCameraForward));
  // Starting at the near distance means full scale when there is no third camera.
  float d = kNearDistance;
  if (ThirdCamera* camera = FirstControl::thirdCamera.get())
    d = engine::Vector3::Distance(camera->gameObject()->position(), pos);
  // Shrinks plates close to the camera in proportion to distance: at 2 the factor is 0.25 * 2 =
  // 0.5, and at 4 it reaches 1, so there is no jump. Starting from initScale each time keeps the
  // factor from building up over frames.
  plate->SetLocalScale(d < kNearDistance ? nameData.initScale * (0.25f * d) : nameData.initScale);
  // Negated so that an ascending sort puts the farthest plate first. It is measured from the main
  // camera, whereas the scale above uses the third camera's object.
  nameData.distance2Camera = -engine::Vector3::Distance(pos, mainCameraPos);
}

// Order matters: the list is emptied before any early return so that no old pointers stay in it,
// the camera values are read next, and the placement passes then fill the list that the sort uses.
void WinSceneName::LateUpdate() {
  allUIObjs.clear();
  // Without a main camera the values from the last frame that had one are kept.
  if (engine::Camera* camera = engine::Camera::main()) {
    mainCameraPos = camera->gameObject()->position();
    mainCameraForward = camera->gameObject()->rotation() * engine::Vector3::forward();
  }
  if (rolenamelist.empty() && npcnamelist.empty() && CollectionNamelist.empty()) return;
  ThirdCamera* follow = FirstControl::thirdCamera.get();
  CharacterManager& characters = CharacterManager::Singleton();
  if (!follow || !follow->gameObject() || !characters.myCharacter) return;
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  const bool inBattle = scene && scene->IsInBattle();
  if (rolesShown_) PlaceRoles(inBattle, characters.showPlayer);
  // With no current scene NPC plates are hidden, whereas the other passes treat that case as not
  // being in battle.
  if (npcsShown_) PlaceNpcs(!scene || inBattle);
  if (rolesShown_) {
    PlaceCollections(inBattle);
    PlaceOthers(inBattle);
  }
  // Between sorts the plates keep the sibling order they were last given.
  if (engine::Time::frameCount() % kSortEveryFrames != 0) return;
  // Plates 3 and 10 units away have keys -3 and -10, so the one at 10 comes first with the lower
  // sibling index and the nearer one follows it.
  std::sort(allUIObjs.begin(), allUIObjs.end(),
                   [](const WorldUIObject* a, const WorldUIObject* b) { return a->distance2Camera < b->distance2Camera; });
  for (size_t i = 0; i < allUIObjs.size(); ++i)
    if (engine::SceneObject* plate = allUIObjs[i]->uiObj.get()) plate->SetSiblingIndex(static_cast<int>(i));
}

// Runs three steps per role: decide visibility, find the anchor, place the plate. Records that are
// free or whose actor has no scene object are skipped without touching their plate.
void WinSceneName::PlaceRoles(bool inBattle, bool showPlayer) {
  CharacterManager& characters = CharacterManager::Singleton();
  for (auto& plate : rolenamelist) {
    Character* actor = plate.actor.get();
    if (!plate.data->isUsing || !actor || !actor->gameObject()) continue;
    engine::SceneObject* model = actor->mainBody.get();
    auto* player = actor->type == Character::CharacterType::Player ? dynamic_cast<Player*>(actor) : nullptr;
    bool shown;
    // A player's plate does not require the model to be on camera, and the hide flag keeps the
    // plate up even when the model is off or missing. Other characters need an active model that a
    // camera sees. Battle hides both kinds, and showPlayer concerns players only.
    if (player)
      shown = (player->IsHideFlag() || (model && model->activeSelf())) && !inBattle && showPlayer;
    else
      shown = model && ModelVisible(model) && model->activeSelf() && !inBattle;
    templateparts::Show(plate.data->uiObj.get(), shown);
    if (!shown) continue;
    allUIObjs.push_back(plate.data.get());
    // A player with the hide flag can get here without a model; the plate then floats 2 units
    // above the actor's position.
    engine::Vector3 anchor = model ? HudOr(model, model->position()) : actor->position() + engine::Vector3{0, 2, 0};
    // A mounted player's plate moves to the anchor for the seat. Passengers look on the owner's
    // mount and must sit in seats 1 to 5; the owner may use 0 to 5. These bounds also guard the
    // index into MountTeamPosHUD. If owner, mount or anchor is missing, the position found above
    // stays.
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
    // Checked after the mount, so a transport's "HUD_1" wins if both apply.
    if (player && player->IsCampTrans() && player->m_CampTransData)
      if (engine::SceneObject* transport = player->m_CampTransData->mainObj.get())
        if (engine::SceneObject* hud = transport->Find("HUD_1")) anchor = hud->position();
    if (player) PlaceAirDropAndCamp(*plate.data, *player);
    SetNameUIPos(*plate.data, anchor);
  }
}

// Places NPC plates, ends old speech and updates mine countdowns. Speech runs on the engine clock,
// while removal times are compared with server time, so the two must not be mixed.
void WinSceneName::PlaceNpcs(bool hidden) {
  const double now = engine::Time::time();
  const int64_t serverNow = static_cast<int64_t>(Main::ServerTime());
  for (auto& plate : npcnamelist) {
    NPC* npc = plate.npc.get();
    if (!plate.data->isUsing || !npc) continue;
    engine::SceneObject* model = npc->mainBody.get();
    const bool shown = !hidden && ModelVisible(model);
    templateparts::Show(plate.data->uiObj.get(), shown);
    if (!shown) continue;
    // Reached only for visible plates: speech on a hidden plate is not cleared until the NPC is
    // seen again, and then it goes at once if its time has passed.
    if (plate.data->isSpeaking && now - plate.data->speakTime > kSpeakSeconds) plate.data->CleanSpeak();
    allUIObjs.push_back(plate.data.get());
    SetNameUIPos(*plate.data, HudOr(model, npc->position()));
    if (npc->Npc_PyratsMineExdata) {
      // The remaining time is in seconds, as CountdownText expects: 125 left shows "02:05". Below
      // 1 the text is not updated any more.
      const int64_t left = npc->Npc_PyratsMineExdata->removeTime - serverNow;
      if (left >= 1) plate.data->LateCleanNpcName(CountdownText(left));
    }
  }
}

// --- Followers, shows, speech bubbles and goods ---

namespace {

// The first free record of the list gets the subject; else a new plate.
template <class List, class Bind, class Make>
void Acquire(List& list, Bind bind, Make make) {
  // Appending happens only in make, after the loop has ended, so the list never grows while a
  // record reference from it is in use. Both callbacks run before this returns, which lets callers
  // capture locals by reference.
  for (auto& plate : list)
    if (!plate.data->isUsing) {
      bind(plate);
      return;
    }
  make();
}

}  // namespace

// The same pair of Refs is set on both paths, one in the view and one in the record. Setting only
// one on reuse would leave the record tied to the previous summon.
void WinSceneName::FollowSummonCreate(FollowSummon* summon) {
  if (!summon) return;
  Acquire(
      playerFollowlist,
      [&](SummonPlate& plate) {
        plate.summon = engine::Ref<FollowSummon>(summon);
        plate.data->SetName(std::make_shared<FollowerView>(summon));
      },
      [&] {
        if (engine::SceneObject* object = ClonePlate(summonTemplate_, "petfollownames", true))
          playerFollowlist.push_back(
              {std::make_unique<NamePlates::FollowSummonNameData>(std::make_shared<FollowerView>(summon), object),
               engine::Ref<FollowSummon>(summon)});
      });
}

// Also accepts a record whose summon has vanished, and handles one record per event.
void WinSceneName::FollowSummonDestory(FollowSummon* summon) {
  for (auto& plate : playerFollowlist)
    if (plate.data->isUsing && (plate.summon.get() == summon || !plate.summon)) {
      plate.data->CleanName();
      plate.summon = {};
      return;
    }
}

void WinSceneName::CreatePlayerShowName(MapPlayerShow* show) {
  if (!show) return;
  Acquire(
      mapPlayerShowlist,
      [&](ShowPlate& plate) {
        plate.show = engine::Ref<MapPlayerShow>(show);
        plate.data->SetName(std::make_shared<FigureView>(show));
      },
      [&] {
        if (engine::SceneObject* object = ClonePlate(showTemplate_, "mapplayershownames", true))
          mapPlayerShowlist.push_back(
              {std::make_unique<NamePlates::MapPlayerShowNameData>(std::make_shared<FigureView>(show), object),
               engine::Ref<MapPlayerShow>(show)});
      });
}

// Uses the same matching rule as FollowSummonDestory, for show figures.
void WinSceneName::PlayerShowDestory(MapPlayerShow* show) {
  for (auto& plate : mapPlayerShowlist)
    if (plate.data->isUsing && (plate.show.get() == show || !plate.show)) {
      plate.data->CleanName();
      plate.show = {};
      return;
    }
}

// Gives the pet a bubble of its own; pets have no name plate in this window to carry the text,
// unlike NPCs. PlaceOthers takes the bubble away after kSpeakSeconds or once the model is gone.
void WinSceneName::CreateMapUnitSpeaking(MapPet* pet) {
  if (!pet) return;
  Acquire(
      mapMonsterSpeaklist,
      [&](SpeakPlate& plate) {
        plate.pet = engine::Ref<MapPet>(pet);
        plate.data->SetSpeak(std::make_shared<WildPetView>(pet));
      },
      [&] {
        // Bubbles are cloned beside their template.
        const char* group = speakTemplate_ && speakTemplate_->parent() ? "mappettalks" : "";
        if (engine::SceneObject* object = ClonePlate(speakTemplate_, group, false))
          mapMonsterSpeaklist.push_back(
              {std::make_unique<NamePlates::MapUnitSpeakData>(std::make_shared<WildPetView>(pet), object),
               engine::Ref<MapPet>(pet)});
      });
}

// Ties the plate to two subjects, the player for the name and the object for the position.
// PlaceOthers releases the record as soon as either is gone.
void WinSceneName::CreateRideGoodName(Player* player, engine::SceneObject* good) {
  if (!player || !good) return;
  Acquire(
      rideGoodNamelist,
      [&](GoodPlate& plate) {
        plate.player = engine::Ref<Player>(player);
        plate.good = engine::Ref<engine::SceneObject>(good);
        plate.data->SetName(std::make_shared<CharacterView>(player), good);
      },
      [&] {
        if (engine::SceneObject* object = ClonePlate(goodTemplate_, "ridenames", false))
          rideGoodNamelist.push_back(
              {std::make_unique<NamePlates::RideGoodNameData>(std::make_shared<CharacterView>(player), object, good),
               engine::Ref<Player>(player), engine::Ref<engine::SceneObject>(good)});
      });
}

// True while a bubble in use belongs to a living pet of that field. Answers the MapPetHooks query
// installed in Awake.
bool WinSceneName::IsBattleFieldSpeaking(int32_t fieldId) const {
  for (const auto& plate : mapMonsterSpeaklist) {
    const MapPet* pet = plate.pet.get();
    if (plate.data->isUsing && pet && pet->battleField && pet->battleField->field_id == fieldId) return true;
  }
  return false;
}

// Hides plates without releasing their records, so they come back on the next placement pass after
// names are switched on.
void WinSceneName::HideOthers() {
  for (auto& plate : CollectionNamelist) templateparts::Show(plate.data->uiObj.get(), false);
  for (auto& plate : playerFollowlist) templateparts::Show(plate.data->uiObj.get(), false);
  for (auto& plate : mapPlayerShowlist) templateparts::Show(plate.data->uiObj.get(), false);
  for (auto& plate : mapMonsterSpeaklist) templateparts::Show(plate.data->uiObj.get(), false);
  for (auto& plate : rideGoodNamelist) templateparts::Show(plate.data->uiObj.get(), false);
}

// Handles four lists with the same pattern: skip free records, switch visibility, then queue and
// place what is shown. Goods and bubbles are also released here, because no event does it.
void WinSceneName::PlaceOthers(bool inBattle) {
  for (auto& plate : playerFollowlist) {
    FollowSummon* summon = plate.summon.get();
    if (!plate.data->isUsing || !summon) continue;
    engine::SceneObject* model = summon->mainBody.get();
    // Looks for a skinned mesh specifically, so a follower whose model has only other kinds of
    // renderer gets no visible plate.
    auto* part = model ? model->GetComponentInChildren<engine::SkinnedMeshRenderer>() : nullptr;
    const bool shown = part && part->isVisible() && !inBattle;
    templateparts::Show(plate.data->uiObj.get(), shown);
    if (!shown) continue;
    allUIObjs.push_back(plate.data.get());
    SetNameUIPos(*plate.data, HudOr(model, summon->gameObject()->position()));
  }
  for (auto& plate : mapPlayerShowlist) {
    MapPlayerShow* show = plate.show.get();
    if (!plate.data->isUsing || !show) continue;
    engine::SceneObject* model = show->mainBody.get();
    const bool shown = ModelVisible(model) && !inBattle;
    templateparts::Show(plate.data->uiObj.get(), shown);
    if (!shown) continue;
    allUIObjs.push_back(plate.data.get());
    SetNameUIPos(*plate.data, HudOr(model, show->gameObject()->position()));
  }
  for (auto& plate : rideGoodNamelist) {
    if (!plate.data->isUsing) continue;
    Player* player = plate.player.get();
    engine::SceneObject* good = plate.good.get();
    // Must come before the visibility test, so that goods whose player or object has gone are
    // released during battle too.
    if (!good || !player || !player->gameObject()) {
      plate.data->CleanName();
      continue;
    }
    const bool shown = ActiveInScene(good) && !inBattle;
    templateparts::Show(plate.data->uiObj.get(), shown);
    if (!shown) continue;
    allUIObjs.push_back(plate.data.get());
    SetNameUIPos(*plate.data, good->position());
  }
  const double now = engine::Time::time();
  for (auto& plate : mapMonsterSpeaklist) {
    if (!plate.data->isUsing) continue;
    MapPet* pet = plate.pet.get();
    engine::SceneObject* model = pet ? pet->mainBody.get() : nullptr;
    // Tested before visibility, so a bubble hidden by battle still runs out in time, unlike NPC
    // speech, which waits until the NPC is seen.
    if (!model || now - plate.data->speakTime > kSpeakSeconds) {
      plate.data->CleanName();
      plate.pet = {};
      continue;
    }
    const bool shown = ActiveInScene(model) && !inBattle;
    templateparts::Show(plate.data->uiObj.get(), shown);
    if (!shown) continue;
    allUIObjs.push_back(plate.data.get());
    SetNameUIPos(*plate.data, HudOr(model, pet->position()));
  }
}

// --- Collection points ---

void WinSceneName::CreatCollectionName(Collection* point) {
  if (!point) return;
  Acquire(
      CollectionNamelist,
      [&](CollectionPlate& plate) {
        plate.point = engine::Ref<Collection>(point);
        plate.data->SetName(std::make_shared<CollectionView>(point));
      },
      [&] {
        if (engine::SceneObject* object = ClonePlate(collectionTemplate_, "collectionnames", false))
          CollectionNamelist.push_back(
              {std::make_unique<NamePlates::CollectionNameData>(std::make_shared<CollectionView>(point), object),
               engine::Ref<Collection>(point)});
      });
}

// Matches by id and position instead of by pointer, so points that share an id but stand in
// different places are kept apart. Both positions must be equal exactly. Records whose point is
// gone are passed over.
void WinSceneName::DestoryCollectionName(Collection* point) {
  if (!point) return;
  for (auto& plate : CollectionNamelist) {
    const Collection* bound = plate.point.get();
    if (!plate.data->isUsing || !bound || bound->collection_id != point->collection_id ||
        !(bound->collection_pos == point->collection_pos))
      continue;
    plate.data->CleanName();
    plate.point = {};
    return;
  }
}

void WinSceneName::PlaceCollections(bool inBattle) {
  for (auto& plate : CollectionNamelist) {
    Collection* point = plate.point.get();
    engine::SceneObject* object = plate.data->uiObj.get();
    if (!plate.data->isUsing || !point || !point->gameObject() || !object) continue;
    // Visibility follows the point's normal effect object: if that is missing or off camera, the
    // plate is hidden.
    const bool shown = ModelVisible(point->CollectionFxNormal.get()) && !inBattle;
    templateparts::Show(object, shown);
    if (!shown) continue;
    allUIObjs.push_back(plate.data.get());
    engine::Vector3 anchor = point->Name_HUD_POS;
    // A Name_HUD_POS of all zeros counts as not set. The anchor is then built from the point's x
    // and z with the height the plate has now.
    if (anchor == engine::Vector3{0, 0, 0}) {
      // The ground is asked once; the plate keeps that height afterwards.
      anchor = {point->collection_pos.x, object->position().y, point->collection_pos.z};
      // A height of exactly 0 stands for not yet known and triggers the ground lookup.
      // SetNameUIPos then stores the result in the plate's position, where the next pass reads it
      // back.
      if (anchor.y == 0) anchor.y = MapGround::GetGroundPos(anchor, true);
    }
    SetNameUIPos(*plate.data, anchor);
  }
}

// --- Team logos ---

WinSceneName::RolePlate* WinSceneName::CaptainPlate(int64_t captainId, bool inUseOnly) {
  for (auto& plate : rolenamelist) {
    const Character* actor = plate.actor.get();
    if (actor && actor->userid == captainId && (!inUseOnly || plate.data->isUsing)) return &plate;
  }
  return nullptr;
}

// Does nothing for an id without a table row, so callers can pass on the 0 that stands for an
// empty slot.
void WinSceneName::LoadTeamLogo(engine::SceneObject* holder, int32_t decorationId) {
  auto row = Config::DecorateItem::GetItem(decorationId);
  if (!holder || !row) return;
  // The asset arrives later, and the plate may have been destroyed by then. The callback therefore
  // keeps a Ref, not the raw holder pointer.
  engine::Ref<engine::SceneObject> target(holder);
  StartRoutine(BundleLoader::LoadAssetAsync(
      "teamlogo", "FX_" + row->prop_icon,
      [target](std::shared_ptr<engine::Asset> asset) { NamePlates::AttachTeamLogo(target, asset); },
      engine::AssetKind::SceneObjectTemplate));
}

namespace {

engine::SceneObject* LogoHolder(WinSceneName::RolePlate* plate) {
  engine::SceneObject* object = plate ? plate->data->uiObj.get() : nullptr;
  return object ? object->Find("Up/TeamLogo") : nullptr;
}

// The loop ends only because each call lowers childCount at once; a removal deferred to a later
// moment would keep it spinning. It also leaves the holder empty before ChangeTeamLogo starts a
// new load.
void ClearHolder(engine::SceneObject* holder) {
  while (holder && holder->childCount() > 0) engine::DestroyImmediate(holder->GetChild(0));
}

// The logo decoration is read from slot 4. A dictionary without that slot gives 0.
int32_t LogoSlot(const std::map<int32_t, int32_t>& decorations) {
  auto it = decorations.find(4);
  return it == decorations.end() ? 0 : it->second;
}

}  // namespace

// A holder that already has a child is left alone, so a repeated event does not add a second logo
// once one is attached. The decoration comes from the captain's live Player, so nothing loads if
// that player is not present.
void WinSceneName::CreateTeamLogo(int64_t captainId) {
  if (rolenamelist.empty()) return;
  engine::SceneObject* holder = LogoHolder(CaptainPlate(captainId, false));
  if (!holder || holder->childCount() != 0) return;
  Player* captain = CharacterManager::Singleton().GetPlayer(captainId);
  if (captain) LoadTeamLogo(holder, LogoSlot(captain->DecorateDataDic));
}

// Replaces the logo using the decorations stored in the local user's team data, so it does not
// need the captain's Player. The old logo goes first; if there is no team or no such member, the
// holder stays empty.
void WinSceneName::ChangeTeamLogo(int64_t captainId) {
  engine::SceneObject* holder = LogoHolder(CaptainPlate(captainId, false));
  if (!holder) return;
  ClearHolder(holder);
  auto& me = Model::User::Me;
  auto member = me && me->m_TeamInfoData ? me->m_TeamInfoData->GetTeammateInfor(captainId) : nullptr;
  if (member) LoadTeamLogo(holder, LogoSlot(member->TeammateDecorateDic));
}

// Restricted to plates in use, unlike the create and change handlers.
void WinSceneName::ClearTeamLogo(int64_t captainId) { ClearHolder(LogoHolder(CaptainPlate(captainId, true))); }

// --- Role plate details ---

void WinSceneName::PlaceAirDropAndCamp(NamePlates::RoleNameData& data, Player& player) {
  engine::SceneObject* plate = data.uiObj.get();
  if (!plate) return;
  if (engine::SceneObject* airDrop = plate->Find("Up/AirDrop")) {
    const bool carries = !player.MapAirDropItemDic.empty();
    templateparts::Show(airDrop, carries);
    // Item kinds 1..4 show on "Image0".."Image3" with their counts; each
    // image is switched only when its state changes, so a steady frame
    // neither toggles nor allocates.
    static const char* const kImages[4] = {"Image0", "Image1", "Image2", "Image3"};
    for (int kind = 1; carries && kind <= 4; ++kind) {
      auto it = player.MapAirDropItemDic.find(kind);
      const bool counted = it != player.MapAirDropItemDic.end() && it->second > 0;
      // Kinds start at 1 and the images at 0: a count of 12 for kind 2 appears as "12" on
      // "Image1".
      engine::SceneObject* image = airDrop->Find(kImages[kind - 1]);
      templateparts::Show(image, counted);
      if (!counted) continue;
      if (engine::SceneObject* text = image ? image->Find("Text") : nullptr)
        if (auto* label = text->GetComponent<engine::Text>()) {
          char digits[16];
          auto [end, ec] = std::to_chars(digits, digits + sizeof digits, it->second);
          // to_chars writes no terminating zero, so the length has to come from the end pointer it
          // returns.
          const std::string_view count(digits, static_cast<size_t>(end - digits));
          if (label->text() != count) label->SetText(std::string(count));
        }
    }
  }
  if (player.CampID < 1) return;
  const float width = NameWidth(plate);
  // The stored width serves as the change marker: sprite and offset are set again only when the
  // name's width differs. It is stored before "Camp" is looked up, so a plate without that child
  // is not searched again until the width changes.
  if (width == data.nametextLength) return;
  data.nametextLength = width;
  engine::SceneObject* camp = plate->Find("Camp");
  if (!camp) return;
  templateparts::Show(camp, true);
  if (auto* image = camp->GetComponent<engine::Image>())
    WinBase::ChangeSpriteAsync("localization_chinesesimplified", "role_" + std::to_string(player.CampID), image, this,
                               false, false);
  // Half the width plus a gap of 10: a name 120 wide puts the image at x = 70.
  if (auto* rect = camp->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({width * 0.5f + 10, 0});
}

// Acts only on the local user's own plate. myRole is null until that plate has been created, and
// the event then has no effect.
void WinSceneName::EnterMonsterArea() {
  if (!myRole) return;
  engine::SceneObject* plate = myRole->uiObj.get();
  engine::SceneObject* marker = plate ? plate->Find("battle") : nullptr;
  if (!marker) return;
  templateparts::Show(marker, true);
  // Mirrors the camp image on the other side with a gap of 20: a name 120 wide gives x = -80. The
  // width is measured on entry and not followed afterwards.
  marker->SetLocalPosition({-0.5f * NameWidth(plate) - 20, 0, 0});
}

// Only hides the marker; its position can stay, as EnterMonsterArea sets it anew.
void WinSceneName::LeaveMonsterArea() {
  engine::SceneObject* plate = myRole ? myRole->uiObj.get() : nullptr;
  templateparts::Show(plate ? plate->Find("battle") : nullptr, false);
}

// The bar appears only in a camp or family battle and below full health: 0.35 shows it filled to
// 0.35, while 1 hides it. An event outside such a battle hides a bar left over from one. Plates
// are matched by actor id, not by pointer as in the name handlers.
void WinSceneName::RoleNameBloodChanged(Player* player, float value) {
  if (!player) return;
  const bool battle = player->isInCampBattle || player->IsInFamilyBattle();
  for (auto& plate : rolenamelist) {
    if (!plate.data->isUsing || !plate.actor || plate.actor->id != player->id) continue;
    engine::SceneObject* object = plate.data->uiObj.get();
    engine::SceneObject* image = object ? object->Find("Up/blood/Image") : nullptr;
    if (!image) return;
    const bool shown = battle && value < 1;
    templateparts::Show(image->parent(), shown);
    if (shown)
      if (auto* fill = image->GetComponent<engine::Image>()) fill->SetFillAmount(value);
  }
}

void WinSceneName::RoleNameBloodValueChanged(Player* player, int32_t value) {
  if (!player) return;
  for (auto& plate : rolenamelist) {
    if (!plate.data->isUsing || !plate.actor || plate.actor->id != player->id) continue;
    engine::SceneObject* object = plate.data->uiObj.get();
    engine::SceneObject* number = object ? object->Find("Up/blood/addnum") : nullptr;
    auto* rect = number ? number->GetComponent<engine::RectTransform>() : nullptr;
    auto* text = number ? number->GetComponent<engine::Text>() : nullptr;
    if (!rect || !text) continue;
    text->SetText("+" + std::to_string(value));
    engine::DOTween::Kill(rect, true);
    // The tween lasts a second and the plate can be destroyed meanwhile, so the completion
    // callback holds Refs and checks each one before use.
    engine::Ref<engine::RectTransform> box(rect);
    engine::Ref<engine::Text> label(text);
    // The number rises to y = 40, then returns to the origin and is emptied, so the next gain
    // starts from the same place and no old text remains.
    engine::DOAnchorPos(rect, {0, 40}, 1).OnComplete([box, label] {
      if (engine::RectTransform* r = box.get()) r->SetAnchoredPosition({0, 0});
      if (engine::Text* t = label.get()) t->SetText("");
    });
  }
}
