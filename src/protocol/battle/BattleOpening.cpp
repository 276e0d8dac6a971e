/*
 * Stages the start of a battle on the map: show copies of players and NPCs take their places,
 * balls fly or a versus screen runs, units come in, and the session is then told that loading is
 * done. Start puts a component on a host object, stores the connect answer in it and picks a path
 * by battle type; most paths lead to ThrowBallBattleStart. A battle already running is rebuilt by
 * BattleStart in one go instead. The routines span many frames, so they ask Alive after waits and
 * hold scene objects by Ref. Copies, pet balls and the pillar are kept in members that OnDestroy
 * clears.
 */
#include "protocol/battle/BattleOpening.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "battle/BattleUnits.h"
#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/system/LayerMask.h"
#include "model/User.h"
#include "net/NestedDecode.h"
#include "protocol/battle/Battle.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ArenaTables.h"
#include "tables/BattleTables.h"
#include "tables/FamilyTables.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/WindowHooks.h"
#include "world/MapScene.h"
#include "world/WinJoyStick.h"
#include "world/WinSceneName.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using Type = Battle::BattleType;

constexpr const char* kBundle = "battle";
constexpr const char* kBall = "diuqiu";
constexpr const char* kPetBall = "FX_qiu_dpqbk_1114";
constexpr const char* kBallEffect = "FX_qiu_fx";
constexpr const char* kThrowSound = "event:/UI/战斗丢球";
constexpr int kCaptureAction = 59;  // CharacterMotionManager's `capture`: the throw
constexpr int kSkill1Action = 11;
// Height of the ball above the copy's position at which it leaves the hand.
constexpr float kRiseToLeave = 1.8f;
// Seconds after which the throw goes on even if the ball never rose that high, for instance
// because there is no ball.
constexpr float kLongestHold = 1.5f;
constexpr float kFlightTime = 1;
constexpr float kFlightLength = 8;
// The height is added to the curve's control point, not to its peak, so the ball itself stays
// lower than this suggests.
constexpr float kArcHeight = 4;
constexpr float kArcAt = 0.4f;

// Gives 0 while no user is set, so callers compare against 0 instead of having to handle a null
// user.
int64_t MyId() { return Model::User::Me ? Model::User::Me->ID : 0; }
CharacterManager* Characters() { return CharacterManager::Exists() ? &CharacterManager::Singleton() : nullptr; }
Player* GetPlayer(int64_t id) { return Characters() ? Characters()->GetPlayer(id) : nullptr; }
ThirdCamera* Camera() { return FirstControl::thirdCamera.get(); }
double Now() { return engine::Time::realtimeSinceStartup(); }

Vector3 Ground(Vector3 p) {
  p.y = ActorWorld::Get().GetGroundPos(p, false);
  return p;
}
// An offset runs from the battle centre to a stand place, so its reverse looks back at the centre.
// An offset of (3, 0, 4) gives (-0.6, 0, -0.8). For a place on the centre itself there is no such
// direction, and +z is used.
Vector3 Facing(Vector3 offset) {
  const Vector3 d = offset * -1.0f;
  return d.sqrMagnitude() > 1e-12f ? d.normalized() : Vector3{0, 0, 1};
}
Vector3 ToVector(const Pb::Vector3& v) { return {v.x(), v.y(), v.z()}; }

// A zero vector has no direction to look along, so the object keeps the rotation it has.
void Turn(SceneObject* obj, Vector3 dir) {
  if (dir.sqrMagnitude() > 1e-12f) obj->SetRotation(engine::Quaternion::LookRotation(dir));
}
// The object's own animator wins over one further down; children are searched even when inactive.
engine::Animator* AnimatorOf(SceneObject* obj) {
  if (!obj) return nullptr;
  if (auto* a = obj->GetComponent<engine::Animator>()) return a;
  return obj->GetComponentInChildren<engine::Animator>(true);
}
// A layer belongs to a single object and is not inherited, so the whole tree has to be walked.
void SetLayerDeep(SceneObject* obj, int layer) {
  if (!obj) return;
  obj->SetLayer(layer);
  for (int i = 0; i < obj->childCount(); ++i) SetLayerDeep(obj->GetChild(i), layer);
}
// Searches depth first and does not test the object it starts from. A child's own subtree is
// searched before the next sibling, so the first match in that order is returned.
SceneObject* FindDeep(SceneObject* obj, const std::string& name) {
  if (!obj) return nullptr;
  for (int i = 0; i < obj->childCount(); ++i) {
    SceneObject* c = obj->GetChild(i);
    if (c->name() == name) return c;
    if (SceneObject* d = FindDeep(c, name)) return d;
  }
  return nullptr;
}
// Matches on a part of the name and does not look below a match. The caller destroys what is
// collected, and a match inside another match would already be gone with its parent. Collecting
// before destroying also keeps the child indexes steady during the walk.
void CollectNamed(SceneObject* obj, const std::string& part, std::vector<SceneObject*>& out) {
  for (int i = 0; obj && i < obj->childCount(); ++i) {
    SceneObject* c = obj->GetChild(i);
    if (c->name().find(part) != std::string::npos)
      out.push_back(c);
    else
      CollectNamed(c, part, out);
  }
}
// The id is cut to 32 bits for both lookups. The flag selects which kind of id it is.
NPC* FindNpc(bool byBoss, int64_t id) {
  CharacterManager* characters = Characters();
  if (!characters) return nullptr;
  const auto key = static_cast<int32_t>(id);
  return byBoss ? characters->GetNpcByBossId(key) : characters->GetNpcByProtoId(key);
}

// Destroys the object unless it is already on its way out.
void DestroyOnce(SceneObject* object) {
  if (object && !object->isBeingDestroyed()) engine::Destroy(object);
}

}  // namespace

// --- Start and life -------------------------------------------------------------------

BattleOpening* BattleOpening::Start(Battle& battle, const Pb::Battle_Connect_Response& answer) {
  SceneObject* host = SceneObject::Create("BattleOpening");
  auto* opening = host->AddComponent<BattleOpening>();
  // The weak reference lets the session end while its opening still stands. The stored generation
  // lets Alive tell this connect answer from a later one of the same session.
  opening->battle_ = battle.weak_from_this();
  opening->generation_ = battle.generation;
  // Must be set before the switch, as the start methods below read their place, sides and units
  // from it.
  opening->answer = answer;
  switch (battle.NowBattleType) {
    case Type::DramaBattle: opening->DramaBattleStart(false); break;
    case Type::GuideBattle: opening->DramaBattleStart(true); break;
    case Type::FBBattle: Main::RunOnMain(FBBattleStart(engine::Ref<BattleOpening>(opening))); break;
    case Type::ArenaBattle:
    case Type::RevengeBattle: opening->ArenaBattleStart(); break;
    case Type::ClubBossBattle:
    case Type::CompeteBattle:
    case Type::PKBattle:
    case Type::RobAirDropBattle:
    case Type::FamilyBattle:
    case Type::LightHouseBattle: opening->CompeteBattleStart(); break;
    case Type::NpcChallengeBattle: opening->NpcChallengeStart(); break;
    default: opening->StartRoutine(opening->ThrowBallBattleStart()); break;
  }
  return opening;
}

// Objects that vanished earlier leave empty Refs and are skipped. A pet ball may have been
// destroyed by its throw moments before, which is why the balls go through DestroyOnce.
void BattleOpening::OnDestroy() {
  for (auto& [id, copy] : FightShowPlayersDic)
    if (copy) engine::Destroy(copy.get());
  FightShowPlayersDic.clear();
  for (auto& copy : FightShowNpcs)
    if (copy) engine::Destroy(copy.get());
  FightShowNpcs.clear();
  for (auto& b : petBalls_) DestroyOnce(b.get());
  petBalls_.clear();
  DestoryGuangQiang();
}

// The lock ends with this call, so the pointer does not keep the session alive. It is fetched anew
// after a wait and not carried across one.
Battle* BattleOpening::Session() const {
  auto battle = battle_.lock();
  return battle.get();
}

bool BattleOpening::Alive() const {
  // Guard: a routine of an earlier connect answer that went on would send
  // its login into the new conversation beside the new opening's own: two
  // login answers, the second replacing the show manager the first made
  // without its clean-up, so that the effects it holds stay in the scene.
  Battle* battle = Session();
  return battle && !battle->closed && battle->generation == generation_;
}

MapScene* BattleOpening::Scene() const {
  Battle* battle = Session();
  return battle ? battle->Scene() : nullptr;
}

Vector3 BattleOpening::Centre() const {
  Vector3 centre;
  // Without a table row, or with fewer than three coordinates, the point stays at its default
  // before it is put on the ground.
  if (auto point = Config::BattleUnitPoint::GetBattlePoint(answer.poscfgid()); point && point->battle_point.size() >= 3)
    centre = {point->battle_point[0], point->battle_point[1], point->battle_point[2]};
  return Ground(centre);
}

// Tells the callers whether the map already shows a battlefield; if it does, they leave out the
// pillar.
bool BattleOpening::FightPlaceActive() const {
  MapScene* scene = Scene();
  if (!scene) return false;
  return std::any_of(scene->fightPlaces.begin(), scene->fightPlaces.end(),
                     [](const auto& place) { return place && place->activeSelf(); });
}

void BattleOpening::ActivateFightPlace(size_t index) {
  MapScene* scene = Scene();
  // An index the scene has no place for is ignored, so maps with fewer fight places need no
  // special case.
  if (scene && index < scene->fightPlaces.size() && scene->fightPlaces[index])
    scene->fightPlaces[index]->SetActive(true);
}

void BattleOpening::AddUnit(const Pb::Battle_UnitData& unit) {
  // A unit the server's frames made already is updated with the record.
  if (Alive()) BattleUnits::AddFightCharacter(unit);
}

void BattleOpening::SendLoaded() {
  // An opening that is no longer current sends nothing, so callers may use this right after a wait
  // without their own check.
  if (Battle* battle = Alive() ? Session() : nullptr) battle->SendBattleLoaded();
}

// Does two jobs: it returns copies of the units on other teams, and it writes the own team to the
// player's character. The team comes from the first unit whose role id is the user's.
std::vector<Pb::Battle_UnitData> BattleOpening::FindEnemies() {
  const int64_t me = MyId();
  Player* own = Characters() ? Characters()->myCharacter.get() : nullptr;
  std::optional<int32_t> team;
  for (const auto& unit : answer.units())
    if (unit.roleid() == me) {
      team = unit.team();
      break;
    }
  if (team && own) own->team = *team;
  // If the answer holds no unit of the user, the character's present team decides; without a
  // character either, team 0 does.
  const int32_t ownTeam = own ? own->team : team.value_or(0);
  std::vector<Pb::Battle_UnitData> enemies;
  for (const auto& unit : answer.units())
    if (unit.team() != ownTeam) enemies.push_back(unit);
  return enemies;
}

void BattleOpening::ShowJoyStick(bool show) {
  if (WinJoyStick* stick = WinJoyStick::Instance.get()) stick->ShowOrHideUI(show);
}

void BattleOpening::HideSceneNames() {
  if (WinSceneName* names = WinSceneName::Instance.get()) names->ShowSceneNames(false);
}

// --- Copies and the pillar ------------------------------------------------------------

void BattleOpening::ForEachSidePlayer(const std::function<void(bool, Player&, Vector3)>& visit) {
  // Visits the attackers first, then the defenders. A player who is not on the map is skipped but
  // keeps the place: if the second of three is absent, the third still gets offsets[2]. Beyond the
  // end of the offset list the offset is zero, which means the battle centre.
  auto point = Config::BattleUnitPoint::GetBattlePoint(answer.poscfgid());
  for (const bool attackSide : {true, false}) {
    const auto& side = attackSide ? answer.attuserids() : answer.defuserids();
    const int32_t standType = point ? (attackSide ? point->atk_player_stand_type : point->def_player_stand_type) : 0;
    const auto offsets = Config::BattlePosType::GetBattlePosArray(standType, side.size());
    for (int i = 0; i < side.size(); ++i)
      if (Player* player = GetPlayer(side[i]))
        visit(attackSide, *player, i < static_cast<int>(offsets.size()) ? offsets[i] : Vector3{});
  }
}

SceneObject* BattleOpening::PlaceCopy(SceneObject* copy, int64_t userId, Vector3 pos, Vector3 dir) {
  copy->SetActive(true);
  copy->SetPosition(pos);
  Turn(copy, dir);
  copy->SetName(Qz::Format("player{0}_Mirror", userId));
  if (auto* animator = AnimatorOf(copy)) animator->SetBool("interrupt", true);
  // One copy per user: a new one replaces the old. The comparison with `copy` keeps a repeated
  // call for the same object from destroying what was just placed.
  if (auto it = FightShowPlayersDic.find(userId); it != FightShowPlayersDic.end() && it->second &&
                                                  it->second.get() != copy)
    engine::Destroy(it->second.get());
  FightShowPlayersDic[userId] = engine::Ref<SceneObject>(copy);
  return copy;
}

// Works in two ways. A loaded body is cloned and registered before the call returns; otherwise a
// role model is requested, and the copy is registered when it arrives. Callers that need the copy
// at once must first make sure that mainBody is set.
void BattleOpening::CreateFightShowPlayer(Player& player, Vector3 pos, Vector3 dir, bool keepHud) {
  CharacterManager* characters = Characters();
  if (!characters) return;
  const int64_t userId = player.id;
  if (SceneObject* body = player.mainBody.get()) {
    SceneObject* copy = engine::Instantiate(body, characters->CharacterHolder());
    // Removed immediately rather than at the end of the frame, so the copy is never activated with
    // a second head-up display.
    if (!keepHud)
      if (SceneObject* hud = copy->FindChild("HUD")) engine::DestroyImmediate(hud);
    PlaceCopy(copy, userId, pos, dir);
    return;
  }
  // Not loaded yet: a role model from the player's looks.
  engine::Ref<BattleOpening> self(this);
  // Sex, dress and id are read now, because the player may have left the map by the time the model
  // arrives. For the same reason the callback captures no Player.
  const auto& dress = player.Dress();
  UICharacterModel::CreateRoleModel(player.PlayerSex, std::vector<int32_t>(dress.begin(), dress.end()),
                                    characters->CharacterHolder(), [self, userId, pos, dir](UICharacterModel* model) {
                                      // Guard: a model that could not be built leaves no copy.
                                      if (!model) return;
                                      BattleOpening* opening = self.get();
                                      // Arrived after its battle: it would stand on the map for good.
                                      if (!opening || !opening->Alive()) {
                                        engine::Destroy(model->gameObject());
                                        return;
                                      }
                                      opening->PlaceCopy(model->gameObject(), userId, pos, dir);
                                    });
}

void BattleOpening::CreateGuangQiang(Vector3 pos) {
  MapScene* scene = Scene();
  CharacterManager* characters = Characters();
  auto tpl = scene ? std::dynamic_pointer_cast<engine::SceneObjectTemplate>(scene->guangqiangTemplate) : nullptr;
  if (!tpl || !characters) return;
  // An earlier pillar, no longer held, would stay on the map for good.
  DestoryGuangQiang();
  SceneObject* pillar = engine::Instantiate(tpl, characters->CharacterHolder());
  if (!pillar) return;
  // The position is local to the character holder, which is the pillar's parent.
  pillar->SetLocalPosition(pos);
  GuangQiangObj = engine::Ref<SceneObject>(pillar);
}

void BattleOpening::DestoryGuangQiang() {
  // Does nothing without a pillar, so both CreateGuangQiang and OnDestroy can call it freely. The
  // Ref is cleared so that no later call sees the old object.
  if (GuangQiangObj) engine::DestroyImmediate(GuangQiangObj.get());
  GuangQiangObj = {};
}

// --- Throw-ball start -----------------------------------------------------------------

engine::Routine BattleOpening::ThrowBallBattleStart() {
  // A battle already under way gets no throw: BattleStart rebuilds it in this same step and the
  // routine ends.
  const auto process = Net::DecodeProcess(answer.statedata());
  if (process && process->isstarted()) {
    BattleStart(*process);
    co_return;
  }
  const Vector3 centre = Centre();
  if (MapScene* scene = Scene()) scene->CutTreesForBattle(centre);
  if (Battle* battle = Session()) battle->ChangeBattleUI(true);
  if (ThirdCamera* camera = Camera()) {
    // The shake runs on the camera, not on this opening. Polling its handle lets the wait end as
    // soon as the opening is no longer current.
    engine::RoutineHandle shake = camera->StartRoutine(camera->ShakeCamera(0.5f));
    while (shake.IsRunning() && Alive()) co_await engine::NextFrame{};
  }
  if (!Alive()) co_return;
  if (CharacterManager* characters = Characters()) characters->BattleStart();
  // Recorded after the shake and before a throw turns the camera to the capture view, so the data
  // describes the view from before the battle scene.
  if (ThirdCamera* camera = Camera()) camera->RecordCameraData();
  const std::vector<Pb::Battle_UnitData> enemies = FindEnemies();
  const int64_t me = MyId();
  const auto& attackers = answer.attuserids();
  // A user who is not among the attackers counts as a defender here. Players on both sides get a
  // copy, but only those on the user's side get a throw.
  const bool ownAttacks = std::find(attackers.begin(), attackers.end(), me) != attackers.end();
  ForEachSidePlayer([&](bool attackSide, Player& player, Vector3 offset) {
    const int64_t userId = player.id;
    CreateFightShowPlayer(player, Ground(centre + offset), Facing(offset));
    if (attackSide != ownAttacks) return;
    // Index rule for the whole throw: poses[0] is the battle centre and poses[i + 1] is the place
    // of team[i]. With three units there are four poses.
    std::vector<Vector3> poses{centre};
    std::vector<Pb::Battle_UnitData> team;
    for (const auto& unit : answer.units())
      if (unit.roleid() == userId) {
        poses.push_back(ToVector(unit.pos()));
        team.push_back(unit);
      }
    // The throws run side by side, one routine per player. Their lists are passed by value, since
    // the routines go on after this lambda's locals are gone.
    StartRoutine(ThrowBallAni(userId, poses, team, enemies));
  });
}

// One player's throw: load the balls, play the motion, fly the ball, show the pet balls, then
// bring in the units. Each throw adds its player's own units. Camera, pillar, enemies and login
// belong to the user's throw alone; otherwise they would be repeated for each teammate.
engine::Routine BattleOpening::ThrowBallAni(int64_t userId, std::vector<Vector3> poses,
                                            std::vector<Pb::Battle_UnitData> teamUnits,
                                            std::vector<Pb::Battle_UnitData> enemies) {
  const bool own = userId == MyId();
  if (!GetPlayer(userId) || !Alive()) co_return;
  // A throw that ends early (its copy gone) brings nothing in and sends no
  // login; the joystick's controls it hid come back all the same.
  if (SDKInterface::IsBanShuReview()) {
    BanShuBallMove(userId, poses, teamUnits, enemies);
    co_return;
  }
  auto cloneAt = FightShowPlayersDic.find(userId);
  // The Ref is copied out of the map, so a later change to the map does not affect this throw. It
  // turns empty once the copy is destroyed.
  engine::Ref<SceneObject> clone = cloneAt == FightShowPlayersDic.end() ? engine::Ref<SceneObject>() : cloneAt->second;
  MapScene* scene = Scene();
  if (!scene) co_return;
  // No copy yet, as happens while the model is still loading. There is nothing to animate, but the
  // user's own routine still has to send the login, or the battle would not go on.
  if (!clone) {
    if (own) {
      for (const auto& unit : enemies) AddUnit(unit);
      SendLoaded();
    }
    co_return;
  }
  if (scene->world) scene->world->PreloadTerrainMesh(clone->position(), 1);
  // Remembered so that the controls are shown again only if this throw hid them.
  const bool stickOpen = WinJoyStick::Instance.get() != nullptr;
  if (stickOpen) ShowJoyStick(false);
  auto endStick = [this, stickOpen] {
    if (stickOpen) ShowJoyStick(true);
  };

  // The ball in the right hand, and the pet balls. A missing asset arrives
  // as none: the throw goes on with nothing to show.
  auto ballAsset = std::make_shared<std::optional<std::shared_ptr<engine::Asset>>>();
  // Two levels of emptiness: the optional without a value means still loading, while a null
  // pointer inside it means that loading ended without an asset. The holder is shared, so the
  // callback can write to it even after this routine has ended.
  auto storeBall = [ballAsset](std::shared_ptr<engine::Asset> asset) { *ballAsset = std::move(asset); };
  StartRoutine(BundleLoader::LoadAssetAsync(kBundle, kBall, storeBall, engine::AssetKind::SceneObjectTemplate));
  while (!ballAsset->has_value() && Alive()) co_await engine::NextFrame{};
  if (!Alive()) co_return;
  // Guard: without the ball asset there is no ball; every use below checks it.
  engine::Ref<SceneObject> ball;
  // The copy is checked again because it may have been destroyed while the asset loaded.
  if (auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(**ballAsset); tpl && clone) {
    SceneObject* hand = FindDeep(clone.get(), "root_Hand_R");
    // Guard: a model without its right hand holds the ball at its root.
    SceneObject* copy = engine::Instantiate(tpl, hand ? hand : clone.get());
    copy->SetLocalPosition({});
    copy->SetLocalRotation(engine::Quaternion::identity());
    copy->SetActive(false);
    ball = engine::Ref<SceneObject>(copy);
  }
  // The first pose is the centre, so one less than the poses gives one pet ball per unit.
  const int count = static_cast<int>(poses.size()) - 1;
  auto petBallAsset = std::make_shared<std::optional<std::shared_ptr<engine::Asset>>>();
  auto storePetBall = [petBallAsset](std::shared_ptr<engine::Asset> asset) { *petBallAsset = std::move(asset); };
  StartRoutine(BundleLoader::LoadAssetAsync(kBundle, kPetBall, storePetBall, engine::AssetKind::SceneObjectTemplate));
  while (!petBallAsset->has_value() && Alive()) co_await engine::NextFrame{};
  if (!Alive()) co_return;
  std::vector<engine::Ref<SceneObject>> petBalls;
  auto dropBalls = [&ball, &petBalls] {
    DestroyOnce(ball.get());
    for (auto& b : petBalls) DestroyOnce(b.get());
  };
  // Every way out of the throw takes its pet balls along: the ends below, a
  // session closed or answered anew meanwhile, and the routine stopped with
  // the opening (the opening's end sweeps them too). The hand's ball goes
  // with the copy that holds it.
  struct OnExit {
    // Held by reference, so balls added after this point are swept too. `sweep` is declared after
    // `petBalls` and therefore destroyed before it, while the list still exists.
    std::vector<engine::Ref<SceneObject>>& balls;
    ~OnExit() {
      for (auto& b : balls) DestroyOnce(b.get());
    }
  } sweep{petBalls};
  if (auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(**petBallAsset); tpl && Characters()) {
    for (int i = 0; i < count; ++i) {
      SceneObject* copy = engine::Instantiate(tpl, Characters()->CharacterHolder());
      copy->SetActive(false);
      // Kept in two lists: the local one ends with this throw, the member covers the balls of all
      // throws when the opening itself is destroyed.
      petBalls.emplace_back(copy);
      petBalls_.emplace_back(copy);
    }
  }

  if (own && clone)
    if (ThirdCamera* camera = Camera()) camera->ChangeViewToCapture(clone.get(), Ground(poses[0]), 3.5f);
  co_await engine::WaitForSeconds(0.3f);
  if (!Alive()) co_return;
  if (!clone) {
    dropBalls();
    endStick();
    co_return;
  }
  // Starts the throw motion. The number is put back to 0 in the loop below, after the frame has
  // passed, so the motion is not requested a second time.
  if (auto* animator = AnimatorOf(clone.get())) {
    animator->SetInteger("actionType", kCaptureAction);
    animator->SetBool("interrupt", false);
  }
  if (ball) ball->SetActive(true);
  float throwTime = 0;
  co_await engine::WaitForEndOfFrame{};
  // Held until the ball rises above the hand height or the hold ends.
  while (true) {
    if (!Alive()) co_return;
    if (!clone) {
      dropBalls();
        endStick();
      co_return;
    }
    if (auto* animator = AnimatorOf(clone.get())) animator->SetInteger("actionType", 0);
    throwTime += engine::Time::deltaTime();
    // Without a ball the rise stays 0, and the hold ends by time alone after 1.5 seconds.
    const float rise = ball ? ball->position().y - clone->position().y : 0;
    if (rise > kRiseToLeave || throwTime > kLongestHold) break;
    co_await engine::WaitForEndOfFrame{};
  }
  WindowHooks::PlayUISound(kThrowSound);
  Vector3 p0 = clone->position();
  if (ball) {
    // Moves the ball out of the hand but keeps its place in the world. From here the flight below
    // sets its position, undisturbed by the hand's motion.
    ball->SetParent(clone.get(), true);
    if (SceneObject* effect = ball->FindChild(kBallEffect)) effect->SetActive(true);
    p0 = ball->position();
  }
  // The ball lands eight units ahead of the copy, at ground height.
  const Vector3 p2 = Ground(p0 + (clone->rotation() * Vector3::forward()).normalized() * kFlightLength);
  // Control point of the curve: 40 percent of the way along the straight line, then four units up.
  // From p0 (0, 2, 0) to p2 (0, 0, 8) it is (0, 5.2, 3.2), and halfway through the flight the ball
  // is at (0, 3.1, 3.6).
  const Vector3 p1 = p0 + (p2 - p0) * kArcAt + Vector3{0, kArcHeight, 0};
  float elapsed = 0;
  while (true) {
    // Capped at the flight time, so the last step has u = 1 and puts the ball exactly on p2, even
    // after a long frame. The position is set before the loop tests for the end, or that last step
    // would be lost.
    elapsed = std::min(kFlightTime, elapsed + engine::Time::deltaTime());
    const float u = elapsed / kFlightTime;
    // Quadratic Bezier curve: the three weights add up to 1, so the path starts at p0, ends at p2
    // and is only pulled towards p1.
    if (ball) ball->SetPosition(p0 * ((1 - u) * (1 - u)) + p1 * (2 * u * (1 - u)) + p2 * (u * u));
    if (elapsed >= kFlightTime) break;
    co_await engine::WaitForEndOfFrame{};
    if (!Alive()) co_return;
  }
  if (own) {
    if (!FightPlaceActive()) CreateGuangQiang(poses[0]);
    if (MapScene* s = Scene()) s->SetFightCenter(poses[0]);
    HideSceneNames();
  }
  co_await engine::WaitForSeconds(0.5f);
  if (!Alive()) co_return;
  if (ball) ball->SetActive(false);
  // Ball i goes to poses[i + 1], because index 0 is the centre.
  for (int i = 0; i < static_cast<int>(petBalls.size()); ++i)
    if (SceneObject* b = petBalls[i].get()) {
      b->SetPosition(Ground(poses[i + 1]));
      b->SetActive(true);
    }
  co_await engine::WaitForSeconds(0.5f);
  if (!Alive()) co_return;
  // Units appear half a second after their balls, at the places the balls mark.
  for (int i = 0; i < count && i < static_cast<int>(teamUnits.size()); ++i) AddUnit(teamUnits[i]);
  if (own)
    for (const auto& unit : enemies) AddUnit(unit);
  co_await engine::WaitForSeconds(0.5f);
  if (!Alive()) co_return;
  // The pet balls go half a second after the units came in and do not wait for the end of the
  // routine. The sweep at exit then finds nothing left to destroy.
  dropBalls();
  co_await engine::WaitForSeconds(1.0f);
  if (!Alive()) co_return;
  // The login comes last, 2.5 seconds after the landing, when the units of this throw and the
  // enemies have been added.
  if (own) SendLoaded();
  endStick();
}

// Brings about the same result as a throw, but in a single call with no balls, motion or waits.
// Since no frame passes in between, it needs no Alive checks of its own; AddUnit and SendLoaded
// still make theirs.
void BattleOpening::BanShuBallMove(int64_t userId, const std::vector<Vector3>& poses,
                                   const std::vector<Pb::Battle_UnitData>& teamUnits,
                                   const std::vector<Pb::Battle_UnitData>& enemies) {
  const bool own = userId == MyId();
  const bool stickOpen = WinJoyStick::Instance.get() != nullptr;
  if (stickOpen) ShowJoyStick(false);
  // The copy may not be there yet if its model is loading. The camera then stays where it is and
  // the rest goes on.
  if (own)
    if (auto it = FightShowPlayersDic.find(userId); it != FightShowPlayersDic.end() && it->second)
      if (ThirdCamera* camera = Camera()) camera->ChangeViewToCapture(it->second.get(), Ground(poses[0]), 2.5f);
  WindowHooks::PlayUISound(kThrowSound);
  if (own) {
    if (!FightPlaceActive()) CreateGuangQiang(poses[0]);
    if (MapScene* scene = Scene()) scene->SetFightCenter(poses[0]);
    HideSceneNames();
  }
  for (const auto& unit : teamUnits) AddUnit(unit);
  if (own) {
    for (const auto& unit : enemies) AddUnit(unit);
    SendLoaded();
  }
  if (stickOpen) ShowJoyStick(true);
}

// --- Fight places, arena and versus ---------------------------------------------------

void BattleOpening::CompeteBattleStart() {
  auto point = Config::BattleUnitPoint::GetBattlePoint(answer.poscfgid());
  const int32_t fieldType = point ? point->field_type : 0;
  // Field type 1 opens place 2 and field type 2 opens place 1. Other types, and an answer without
  // a point, open place 0.
  ActivateFightPlace(fieldType == 1 ? 2 : fieldType == 2 ? 1 : 0);
  StartRoutine(ThrowBallBattleStart());
}

void BattleOpening::ArenaBattleStart() {
  // Without the arena's constants nothing starts, and no login follows.
  if (!Config::ArenaConstant::GetArenaConstant()) return;
  ActivateFightPlace(1);
  StartRoutine(CompeteVSBattleStart());
}

// Start with the versus screen. Attackers are copied first, defenders get holders that are filled
// with models, then the screen runs while the units come in one by one, and the login follows once
// it is hidden. Battles already running are handed to BattleStart, as in the throw-ball start.
engine::Routine BattleOpening::CompeteVSBattleStart() {
  const auto process = Net::DecodeProcess(answer.statedata());
  if (process && process->isstarted()) {
    BattleStart(*process);
    co_return;
  }
  const Vector3 centre = Centre();
  if (MapScene* scene = Scene()) {
    scene->CutTreesForBattle(centre);
    scene->SetFightCenter(centre);
  }
  if (Battle* battle = Session()) battle->ChangeBattleUI(true);
  if (ThirdCamera* camera = Camera()) camera->RecordCameraData();
  std::optional<Pb::Battle_DefUnits_Info> defenders;
  // Looks of defenders who may not be on the map. If the data does not parse, `defenders` stays
  // empty, and a defender who is absent keeps an empty holder.
  if (!answer.extradata().empty()) {
    Pb::Battle_DefUnits_Info info;
    if (info.ParseFromString(answer.extradata())) defenders = std::move(info);
  }
  while (!BattleWindowView::Current() && Alive()) co_await engine::WaitForSeconds(0.1f);
  if (!Alive()) co_return;
  // Alive was true on the line before and no wait lies between, so the session pointer cannot be
  // null here.
  Session()->StoreBattleUI();
  if (CharacterManager* characters = Characters()) characters->BattleStart();
  // Called only for its side effect: it sets the own character's team, which the split into own
  // and enemy units below depends on.
  FindEnemies();
  Player* own = Characters() ? Characters()->myCharacter.get() : nullptr;
  const int32_t ownTeam = own ? own->team : 0;
  // These are pointers into the answer, so the answer must stay unchanged until ShowVSAnimation
  // has received them.
  std::vector<const Pb::Battle_UnitData*> ownUnits, enemyUnits;
  for (const auto& unit : answer.units()) (unit.team() == ownTeam ? ownUnits : enemyUnits).push_back(&unit);
  auto point = Config::BattleUnitPoint::GetBattlePoint(answer.poscfgid());
  const int layer = engine::LayerMask::NameToLayer("UICharacterModel");
  const int64_t me = MyId();
  const auto attackOffsets =
      Config::BattlePosType::GetBattlePosArray(point ? point->atk_player_stand_type : 0, answer.attuserids_size());
  for (int i = 0; i < answer.attuserids_size(); ++i) {
    const int64_t userId = answer.attuserids(i);
    // The player is looked up by id on each pass of the wait below, because a pointer kept across
    // frames could outlive a player who leaves.
    if (!GetPlayer(userId)) continue;
    while (Alive() && GetPlayer(userId) && !GetPlayer(userId)->mainBody) co_await engine::NextFrame{};
    if (!Alive()) co_return;
    // A player who left the map while its model loaded gets no copy.
    Player* player = GetPlayer(userId);
    if (!player) continue;
    const Vector3 offset = i < static_cast<int>(attackOffsets.size()) ? attackOffsets[i] : Vector3{};
    CreateFightShowPlayer(*player, Ground(centre + offset), Facing(offset));
    // The body is loaded at this point, so CreateFightShowPlayer has registered the copy already
    // and the lookup finds it.
    if (userId == me) SetLayerDeep(FightShowPlayersDic[userId].get(), layer);
  }
  co_await engine::NextFrame{};
  if (!Alive()) co_return;
  engine::Ref<SceneObject> ownCopy;
  // Looked up before the defenders are placed, so a copy is found only if the user is on the
  // attacking side. Otherwise the screen gets a null object and the camera is not turned below.
  if (auto it = FightShowPlayersDic.find(me); it != FightShowPlayersDic.end()) ownCopy = it->second;
  if (BattleWindowView* ui = BattleWindowView::Current())
    ui->AddRoleImageShow(1, ownCopy.get(), Model::User::Me ? Model::User::Me->Nick : std::string());
  pendingRoleModels_ = 0;
  const auto defendOffsets =
      Config::BattlePosType::GetBattlePosArray(point ? point->def_player_stand_type : 0, answer.defuserids_size());
  CharacterManager* characters = Characters();
  for (int i = 0; i < answer.defuserids_size() && characters; ++i) {
    const int64_t userId = answer.defuserids(i);
    const Vector3 offset = i < static_cast<int>(defendOffsets.size()) ? defendOffsets[i] : Vector3{};
    // The holder is placed and registered before any model exists. Position and direction are then
    // settled, and a model that arrives late only has to be attached.
    SceneObject* holder = SceneObject::Create(Qz::Format("player{0}_Mirror", userId), characters->CharacterHolder());
    holder->SetPosition(Ground(centre + offset));
    Turn(holder, Facing(offset));
    engine::Ref<SceneObject> holderRef(holder);
    if (auto it = FightShowPlayersDic.find(userId); it != FightShowPlayersDic.end() && it->second)
      engine::Destroy(it->second.get());
    FightShowPlayersDic[userId] = holderRef;
    // A defender on the map is shown by a copy of the real body. The looks sent with the answer
    // serve only for those who are absent.
    if (GetPlayer(userId)) {
      while (Alive() && GetPlayer(userId) && !GetPlayer(userId)->mainBody) co_await engine::NextFrame{};
      if (!Alive()) co_return;
      Player* player = GetPlayer(userId);
      // Both may have gone during the wait: the player by leaving, the holder by being destroyed.
      if (player && player->mainBody && holderRef) {
        SceneObject* copy = engine::Instantiate(player->mainBody.get(), holderRef.get());
        copy->SetLocalPosition({});
        copy->SetLocalRotation(engine::Quaternion::identity());
        copy->SetActive(true);
        if (auto* animator = AnimatorOf(copy)) animator->SetBool("interrupt", true);
      }
    } else if (defenders) {
      for (const auto& info : defenders->userinfo()) {
        if (info.roleid() != userId) continue;
        if (info.equipfashiondresses().empty()) {
          Qz::Logger::LogError("对手时装错误!");
          continue;
        }
        // Counted before the request is made. If the callback ran within the call, a later
        // increment would leave the count at 1 and the wait below would run to its limit.
        ++pendingRoleModels_;
        engine::Ref<BattleOpening> self(this);
        UICharacterModel::CreateRoleModel(info.sex(),
                                          std::vector<int32_t>(info.equipfashiondresses().begin(),
                                                               info.equipfashiondresses().end()),
                                          holder, [self](UICharacterModel*) {
                                            // The lower bound of 0 covers models that arrive after
                                            // the limit below has already reset the count.
                                            if (BattleOpening* opening = self.get())
                                              opening->pendingRoleModels_ = std::max(0, opening->pendingRoleModels_ - 1);
                                          });
      }
    }
  }
  co_await engine::NextFrame{};
  // Guard: a role model that is never built (a sex without a body row)
  // would hold the versus screen, and with it the login, for good; past the
  // limit the screen goes on without the models still missing.
  const double modelsDue = Now() + kWaitLimit;
  while (pendingRoleModels_ > 0 && Alive() && Now() < modelsDue) co_await engine::NextFrame{};
  if (!Alive()) co_return;
  if (pendingRoleModels_ > 0) {
    Qz::Logger::LogWarningFormat(
        "BattleOpening: {0} role models did not arrive in time; the versus goes on without them", pendingRoleModels_);
    pendingRoleModels_ = 0;
  }
  if (answer.defuserids_size() > 0) {
    SceneObject* first = nullptr;
    if (auto it = FightShowPlayersDic.find(answer.defuserids(0)); it != FightShowPlayersDic.end()) first = it->second.get();
    SetLayerDeep(first, layer);
    std::string nick;
    if (defenders && defenders->userinfo_size() > 0) nick = defenders->userinfo(0).nick();
    if (BattleWindowView* ui = BattleWindowView::Current()) ui->AddRoleImageShow(2, first, nick);
  }
  if (BattleWindowView* ui = BattleWindowView::Current()) ui->ShowVSAnimation(ownUnits, enemyUnits);
  // Only a user with a copy gets the capture view, since the camera needs an object to follow.
  if (ownCopy)
    if (ThirdCamera* camera = Camera()) camera->ChangeViewToCapture(ownCopy.get(), centre, 2.5f);
  co_await engine::WaitForSeconds(1.5f);
  // One unit per frame spreads the cost of creating them. With a wait in the loop, the opening has
  // to be checked again for each unit.
  for (const auto& unit : answer.units()) {
    if (!Alive()) co_return;
    AddUnit(unit);
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds(1.0f);
  if (!Alive()) co_return;
  if (BattleWindowView* ui = BattleWindowView::Current()) ui->HideVSAnimation();
  co_await engine::WaitForSeconds(0.1f);
  SendLoaded();
}

// --- Dungeon, drama, guide and NPC challenge ------------------------------------------

engine::Routine BattleOpening::FBBattleStart(engine::Ref<BattleOpening> opening) {
  // Runs on Main, not on the opening: a battle that ends (or is rebuilt)
  // before the throws and the ten seconds are over still lets its boss move
  // again; what needs the opening checks that it still stands.
  engine::Ref<NPC> boss(FindNpc(true, opening->answer.configid()));
  // The boss is held by Ref because this routine outlives the opening and the NPC may be removed
  // during any of the waits. Without a boss the throw still starts, after the same second.
  if (NPC* npc = boss.get()) {
    npc->StopMove();
    if (Player* me = Characters() ? Characters()->myCharacter.get() : nullptr) {
      Turn(npc->gameObject(), me->position() - npc->position());
    }
    // The action is set for one frame and then put back to 0, so it is requested only once.
    npc->PlayAnimation(kSkill1Action);
    co_await engine::NextFrame{};
    if (NPC* still = boss.get()) still->PlayAnimation(0);
  }
  co_await engine::WaitForSeconds(1.0f);
  if (BattleOpening* show = opening.get(); show && show->Alive()) {
    // ThrowBallBattleStart ends once it has launched the throws, not when they are finished. The
    // ten seconds below therefore run alongside the throws.
    engine::RoutineHandle start = show->StartRoutine(show->ThrowBallBattleStart());
    while (start.IsRunning()) co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds(10.0f);
  // Lets the boss move again, whether or not the battle is still on.
  if (NPC* npc = boss.get()) npc->IsStopMove = false;
}

void BattleOpening::CreateFightShowNpc(NPC& npc, Vector3 pos, Vector3 offset) {
  CharacterManager* characters = Characters();
  // Without a loaded body there is nothing to copy.
  if (!characters || !npc.mainBody) return;
  SceneObject* copy = engine::Instantiate(npc.mainBody.get(), characters->CharacterHolder());
  std::vector<SceneObject*> markers;
  // The copy inherits the effects attached to the NPC. Those whose name contains this text are
  // taken off before the copy is shown.
  CollectNamed(copy, "FX_renwutishi", markers);
  for (SceneObject* marker : markers) engine::DestroyImmediate(marker);
  copy->SetActive(true);
  copy->SetPosition(ActorWorld::Get().GetRightGroundPos(pos, 1));
  Turn(copy, Facing(offset));
  // The list owns the copy from here on, until OnDestroy clears it.
  FightShowNpcs.emplace_back(copy);
}

// Drama and guide battles differ only in their table. Both rows supply the field, the show type
// and the NPC ids, and the rest is shared. Without a row nothing starts: no throw, no copies and
// no login.
void BattleOpening::DramaBattleStart(bool guide) {
  const int32_t configId = answer.configid();
  // Stored before the table lookup, so the session has the id even if the row is missing.
  if (Battle* battle = Session()) battle->BattleConfigId = configId;
  int32_t fieldId = 0, showType = 0;
  std::vector<int32_t> npcs;
  if (guide) {
    auto row = Config::GuideBattle::GetGuideBattle(configId);
    if (!row) return;
    fieldId = row->field_id;
    showType = row->ShowType;
    npcs.assign(row->tesk_id.begin(), row->tesk_id.end());
  } else {
    auto row = Config::DramaBattle::GetDramaBattle(configId);
    if (!row) return;
    fieldId = row->field_id;
    showType = row->ShowType;
    npcs.assign(row->tesk_id.begin(), row->tesk_id.end());
  }
  auto point = Config::BattleUnitPoint::GetBattlePoint(fieldId);
  if (point && point->field_type > 0) ActivateFightPlace(0);
  // Started before the NPC copies are considered, because the throw has to run for show types
  // without copies as well.
  StartRoutine(ThrowBallBattleStart());
  // Guard: without the row's point there is no place for the copies.
  if (showType != 1 || !point) return;
  const auto offsets = Config::BattlePosType::GetBattlePosArray(point->def_player_stand_type, npcs.size());
  Vector3 at;
  if (point->battle_point.size() >= 3) at = {point->battle_point[0], point->battle_point[1], point->battle_point[2]};
  // An NPC that is missing or has no body is logged and skipped. The others keep the places that
  // belong to their index.
  for (size_t i = 0; i < npcs.size(); ++i) {
    NPC* npc = FindNpc(false, npcs[i]);
    const Vector3 offset = i < offsets.size() ? offsets[i] : Vector3{};
    if (npc && npc->mainBody) {
      // The place is passed without a ground height, since CreateFightShowNpc finds the ground
      // itself.
      CreateFightShowNpc(*npc, at + offset, offset);
    } else {
      Qz::Logger::LogError((guide ? "引导战斗npc不存在：" : "剧情战斗npc不存在：") + std::to_string(npcs[i]));
    }
  }
}

void BattleOpening::NpcChallengeStart() {
  // Similar to a drama battle with a single NPC, except that the point comes from the answer
  // itself and the answer's config id is the NPC's id.
  auto point = Config::BattleUnitPoint::GetBattlePoint(answer.poscfgid());
  if (point && point->field_type > 0) ActivateFightPlace(0);
  StartRoutine(ThrowBallBattleStart());
  // Guard: without the answer's point there is no place for the copy.
  if (!point) return;
  const auto offsets = Config::BattlePosType::GetBattlePosArray(point->def_player_stand_type, 1);
  // Without an offset the copy stands at the point itself and faces +z.
  const Vector3 offset = offsets.empty() ? Vector3{} : offsets[0];
  NPC* npc = FindNpc(false, answer.configid());
  if (!npc || !npc->mainBody) {
    Qz::Logger::LogError("npc挑战战斗npc不存在：" + std::to_string(answer.configid()));
    return;
  }
  Vector3 at;
  if (point->battle_point.size() >= 3) at = {point->battle_point[0], point->battle_point[1], point->battle_point[2]};
  CreateFightShowNpc(*npc, at + offset, offset);
}

// --- Rejoin -----------------------------------------------------------------------------

void BattleOpening::BattleStart(const Pb::BattleGroundStateData_Process& process) {
  // Runs through without a wait, so one check at the start is enough and the pointer stays usable
  // to the end. No SendLoaded follows here; RebuildRunning takes over with the process data.
  Battle* battle = Alive() ? Session() : nullptr;
  if (!battle) return;
  const Vector3 centre = Centre();
  if (MapScene* scene = Scene()) scene->CutTreesForBattle(centre);
  battle->ChangeBattleUI(true);
  if (CharacterManager* characters = Characters()) characters->BattleStart();
  if (ThirdCamera* camera = Camera()) camera->RecordCameraData();
  // Only players whose body is loaded get a copy, so no role model is requested on this path.
  ForEachSidePlayer([&](bool attackSide, Player& player, Vector3 offset) {
    // Defenders keep their head-up display.
    if (player.mainBody) CreateFightShowPlayer(player, Ground(centre + offset), Facing(offset), !attackSide);
  });
  // Units held from before the drop survive the reconnect: the answer's
  // records refresh them (HP, place, death and revival) as a unit refresh
  // does in a running battle; the others are made.
  for (const auto& unit : answer.units()) BattleUnits::AddFightCharacter(unit);
  // As in the throw, the pillar marks the centre only on maps without an active fight place.
  if (!FightPlaceActive()) CreateGuangQiang(centre);
  if (MapScene* scene = Scene()) scene->SetFightCenter(centre);
  HideSceneNames();
  battle->RebuildRunning(process);
  if (WinJoyStick::Instance.get()) ShowJoyStick(true);
  // Runs on Main with a weak reference to the session, so this wait depends neither on the opening
  // staying alive nor keeps the session from ending.
  Main::RunOnMain(Battle::WaitWinBattleCreate(battle->weak_from_this(), process.fightskills()));
}
