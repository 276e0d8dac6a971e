/*
 * Builds player actors from the server's role data and keeps them current until they are removed.
 * CreatePlayer sets up the scene object and hands over to Init, which applies the whole record
 * through OnDataUpdate; later notices use the same method with a mask of the groups to read. The
 * body model arrives separately through LoadBody, after which UpdataAfterMainBody applies what
 * hangs on it, so other code must allow for an empty mainBody. Update decides, with the
 * CharacterManager registry, which bodies and action prompts show. The own player, told by IsMe,
 * takes its own branches in several of these steps.
 */
#include "actors/Player.h"
#include "engine/core/AnyParam.h"
#include "model/Family.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/CharacterMotionManager.h"
#include "actors/WinPlayerEnter.h"
#include "boot/loader/BundleLoader.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/Saturate.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/system/LayerMask.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/map/map.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ActivityTables.h"
#include "tables/BattleTables.h"
#include "tables/NpcTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "engine/assets/Material.h"
#include "ui/localization/Localization.h"
#include "ui/models/ModelServices.h"

namespace {
engine::Vector3 ToVector(const Pb::Vector3& v) { return {v.x(), v.y(), v.z()}; }
int64_t MyId() { return Model::User::Me ? Model::User::Me->ID : 0; }
bool IsMe(int64_t id) { return Model::User::Me && Model::User::Me->ID == id; }
}  // namespace

std::shared_ptr<engine::Shader>& Player::UiShader = ModelPlayer::UiShader;

// An asset of another type, or none, leaves that shader null. UiShader is a reference to
// ModelPlayer's, so the assignment here changes it for both classes.
void Player::TakeShaders(const std::shared_ptr<engine::Asset>& xray, const std::shared_ptr<engine::Asset>& ui) {
  XRayShader = std::dynamic_pointer_cast<engine::Shader>(xray);
  UiShader = std::dynamic_pointer_cast<engine::Shader>(ui);
}

Player::Player() = default;
Player::~Player() = default;

// --- Properties -----------------------------------------------------------------

void Player::SetDress(const std::array<int32_t, 9>& dress) {
  _dress = dress;
  UpdateFashion();
}

void Player::SetPet(int32_t pet) {
  _pet = pet;
  UpdateFollowPet();
}

// A passenger answers with the mount owner's Horse, its own being of no account while it rides
// along. An owner the registry does not find gives 0, the same answer as not riding.
int32_t Player::RidingHorseID() const {
  if (!IsRideMount()) return 0;
  if (MountTeamOwnerID == id) return Horse;
  Player* owner = CharacterManager::Singleton().GetPlayer(MountTeamOwnerID);
  return owner ? owner->Horse : 0;
}

// Like RidingHorseID, but a configured base mount takes precedence: with Horse 12 and base_Mounts
// 3 the answer is 3, with base_Mounts 0 it is 12. An owner without a RideMount or a mount config
// also falls back to Horse.
int32_t Player::RideBaseHorseID() const {
  if (!IsRideMount()) return 0;
  const Player* rider = MountTeamOwnerID == id ? this : CharacterManager::Singleton().GetPlayer(MountTeamOwnerID);
  if (!rider) return 0;
  if (rider->m_RideMount && rider->m_RideMount->MountConfig && rider->m_RideMount->MountConfig->base_Mounts > 0)
    return rider->m_RideMount->MountConfig->base_Mounts;
  return rider->Horse;
}

bool Player::IsCampTrans() const { return m_CampTransData && m_CampTransData->IsInCampTrans; }

void Player::SetIsAutoMeetMonster(bool on) {
  isAutoMeetMonster_ = on;
  Messenger::Broadcast(kAutoMeetChangedEvent, on);
}

// Broadcasts on a change only, so repeated notices with the same state stay silent, unlike
// SetIsAutoMeetMonster, which broadcasts on each call.
void Player::SetIsInFamilyBattle(bool on) {
  if (on == isInFamilyBattle_) return;
  isInFamilyBattle_ = on;
  Messenger::Broadcast(kFamilyBattleStateEvent, this);
}

int32_t Player::familyBattleScore() const {
  if (!ActorWorld::Get().HasMapScene()) return 0;
  auto it = CityScoresDic.find(ActorWorld::Get().NowCityId());
  // The server's number cut to a whole one: NaN shows 0, a score past the
  // range its bound.
  return it == CityScoresDic.end() ? 0 : engine::SaturateCast<int32_t>(it->second);
}

int32_t Player::Kill() const {
  if (!ActorWorld::Get().HasMapScene()) return 0;
  auto it = BattleWinTime.find(ActorWorld::Get().NowCityId());
  return it == BattleWinTime.end() ? 0 : engine::SaturateCast<int32_t>(it->second);
}

// The early return makes each +1 pair with the next -1. Writing hideFlag_ directly, or counting on
// a repeated call, would leave playerNamesCount off for good.
void Player::SetIsHideFlag(bool on) {
  if (on == hideFlag_) return;
  hideFlag_ = on;
  playerNamesCount += on ? 1 : -1;
}

// The blood event goes out on each call, the gain event only for a rise of at least one whole
// point. With _totalHp 1000, going from 0.5 to 0.75 reports a gain of 250; going back down reports
// no gain.
void Player::SettotalHpPer(float per) {
  const float old = totalHpPer_;
  totalHpPer_ = per;
  Messenger::Broadcast(kBloodEvent, this, per);
  // The share is the server's number: a NaN gains nothing, a gain past the
  // range is held at its bound.
  const auto gain = engine::SaturateCast<int32_t>((per - old) * static_cast<float>(_totalHp));
  if (gain >= 1) Messenger::Broadcast(kBloodGainEvent, this, gain);
}

// --- Creation -------------------------------------------------------------------

Player* Player::CreatePlayer(const Pb::WorldMap_RoleData& msg) {
  auto* object = engine::SceneObject::Create(Qz::Format("Player-{0}", msg.id()));
  object->SetParent(CharacterManager::Singleton().CharacterHolder(), false);
  // The place is set before Init runs, because Init puts the own player's follow object at
  // position().
  object->SetLocalPosition(msg.has_pos() ? ToVector(msg.pos()) : engine::Vector3::zero());
  if (msg.has_dir()) {
    const engine::Vector3 dir = ToVector(msg.dir());
    // A facing whose parts sum to 0 is not taken (that test also drops the
    // zero vector).
    if (dir.x + dir.y + dir.z != 0) object->SetRotation(engine::Quaternion::LookRotation(dir));
  }
  object->SetLayer(engine::LayerMask::NameToLayer("RoleModel"));
  auto* player = object->AddComponent<Player>();
  if (!player) return nullptr;
  if (IsMe(msg.id())) {
    object->SetTag("Player");
    auto* control = object->AddComponent<FirstControl>();
    player->m_ftControl = engine::Ref<FirstControl>(control);
    if (control) control->_ch = engine::Ref<Player>(player);
    player->shadowPos = object->position();
    engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::Normal);
    player->RoomID = msg.roomid();
    auto& world = ActorWorld::Get();
    // A room id that the world does not know is kept in RoomID but not entered. The weather is
    // switched only when it is not already the room's.
    if (player->RoomID != 0 && world.HasRoom(player->RoomID)) {
      world.EnterRoom(player->RoomID, true);
      if (world.CurrentWeatherName() != std::optional<std::string>(kRoomWeather)) world.ChangeWeatherNow(kRoomWeather);
    }
    for (auto& sound : player->sound_footsteps) sound = engine::AudioSystem::CreateInstance("event:/player/footsteps");
    player->hasFootstepSounds = true;
  }
  player->Init(msg);
  return player;
}

bool Player::WantsAgent() const { return IsMe(id); }

void Player::Awake() {
  Character::Awake();
  m_RideMount = std::make_unique<RideMount>(this);
  _listener.AddListener<>(GlobalEvent_Type::地图_建筑加载完成, {this, &Player::MapBuildingLoadComplate});
}

// Only the first six of the nine dress slots count as body dress: a value in slot 6, 7 or 8 alone
// still lets the reviewcharacters bundle be chosen, while one in slots 0 to 5 does not.
std::string Player::BodyBundle() const {
  const bool noBodyDress = std::all_of(_dress.begin(), _dress.begin() + 6, [](int32_t d) { return d == 0; });
  return SDKInterface::IsBanShuReview() && noBodyDress ? "reviewcharacters" : "characters";
}

void Player::Init(const Pb::WorldMap_RoleData& msg) {
  InitCh(msg);
  moveType = static_cast<MoveType>(msg.movetype());
  // The sex is the key of the unit row. Without a row the player still enters the world and takes
  // its role data, but it gets no body and no agent, and its capsule keeps the radius and height
  // it had.
  auto unit = Config::UnitItem::GetItem(msg.sex());
  PlayerSex = msg.sex();
  if (IsMe(id)) {
    engine::SceneObject* holder = gameObject()->parent();
    const std::string followName = gameObject()->name() + "_followobj";
    engine::SceneObject* follow = holder ? holder->FindChild(followName) : nullptr;
    // A follow object found by name under the same parent is taken over as it stands. Only a new
    // one is placed at the player and given the controller's slope, step and size.
    if (!follow) {
      follow = engine::SceneObject::Create(followName, holder);
      follow->SetLayer(Qz::Tools::Layers().RoleAgent);
      follow->SetPosition(position());
      auto* controller = follow->AddComponent<engine::CharacterController>();
      controller->SetSlopeLimit(50);
      controller->SetStepOffset(0.5f);
      controller->SetCenter({0, 1.25f, 0});
      controller->SetHeight(2.5f);
    }
    followController = engine::Ref<engine::CharacterController>(follow->GetComponent<engine::CharacterController>());
    auto* body = gameObject()->GetComponent<engine::Rigidbody>();
    if (!body) body = gameObject()->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    if (unit) LoadBody(unit, false);
  }
  if (unit) SetNavAgent(*unit);
  // The full mask reads each group of the record. The body may still be loading here, which is why
  // UpdataAfterMainBody goes over pet, dress, footprints and ride again when it arrives.
  OnDataUpdate(msg, UserModType::BaseUserModMark_All);
  CheckPlayerPosition(false);
  auto* capsule = gameObject()->GetComponent<engine::CapsuleCollider>();
  if (!capsule) capsule = gameObject()->AddComponent<engine::CapsuleCollider>();
  capsule->SetIsTrigger(true);
  capsule->SetCenter({0, 1, 0});
  if (unit) {
    capsule->SetRadius(unit->radius);
    capsule->SetHeight(unit->height);
  }
  // Sent last, so listeners find the role data and the capsule in place; they cannot count on
  // mainBody yet.
  Messenger::Broadcast(kCreatedEvent, static_cast<Character*>(this));
}

// The body model of `unit`, loaded as a routine of the actor. The own
// player's load starts at creation; another player's when the display
// limit first shows it, which it files in the (inert) object cache.
void Player::LoadBody(std::shared_ptr<Config::UnitItem> unit, bool cache) {
  // The callback holds a Ref instead of a bare pointer, so an asset that arrives after the actor
  // is gone finds null and is dropped.
  engine::Ref<Player> self(this);
  auto arrived = [self, unit, cache](std::shared_ptr<engine::Asset> asset) {
    Player* player = self.get();
    if (!player) return;
    if (!std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset)) {
      Qz::Logger::LogError(Qz::Format("{0}模型未找到", unit->modelName));
      return;
    }
    // Two loads can overlap when a player is hidden and shown again before its body arrives. The
    // first to arrive becomes the body and later ones are ignored, otherwise the player would
    // carry two.
    if (player->mainBody) return;
    player->InitTemplate(asset, *unit);
    if (cache) CharacterManager::Singleton().AddCacheObj("characters", unit->modelName, true);
  };
  StartRoutine(BundleLoader::LoadAssetAsync(BodyBundle(), unit->modelName, arrived));
}

void Player::InitTemplate(const std::shared_ptr<engine::Asset>& asset, const Config::UnitItem& unit) {
  auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
  if (!tpl) return;
  engine::SceneObject* body = engine::Instantiate(*tpl, gameObject());
  baseScale = engine::Vector3::one() * unit.scale;
  body->SetLocalScale(baseScale);
  // Set before UpdataAfterMainBody, whose steps are there to work on the finished body.
  mainBody = engine::Ref<engine::SceneObject>(body);
  auto& registry = CharacterManager::Singleton();
  if (!registry.showPlayer && unit.type == 1) body->SetActive(false);
  UpdataAfterMainBody();
  if (!IsMe(id)) {
    // The display limit may have dropped this player while its model was loading, so a body whose
    // id is no longer in curShowPlayers starts out inactive.
    const auto& shown = registry.curShowPlayers;
    if (std::find(shown.begin(), shown.end(), id) == shown.end()) body->SetActive(false);
    CheckPlayerPosition(false);
  }
}

void Player::UpdataAfterMainBody() {
  UpdateFollowPet();
  UpdateFashion();
  // Slot 2 is taken from the stored decorations, because OnDataUpdate skips a slot whose value has
  // not changed: a later notice with the same value would not call CreateDecorateFoot.
  if (auto it = DecorateDataDic.find(2); it != DecorateDataDic.end()) CreateDecorateFoot(it->second);
  InitRideAfterBody();
  if (m_CampTransData) m_CampTransData->CreateOrDeleteRide();
}

// --- Per frame ------------------------------------------------------------------

void Player::Update() {
  CharacterUpdate();
  auto& registry = CharacterManager::Singleton();
  const bool own = IsMe(id);
  if (registry.showPlayer && OnIdFrame(id, 5)) UpdatePlayerModel();
  if (!own && registry.showPlayer && OnIdFrame(id, 6)) CheckShowActionEnter();
  if (!own && !mainBody && !OnIdFrame(id, 2)) return;
  RideMountMoveTogether();
  // The mount object copies the body's visibility, so a player hidden by the display limit does
  // not leave its mount standing in the scene.
  if (MountTeamOwnerID != 0 && mainBody && m_RideMount && m_RideMount->MainObj) {
    engine::SceneObject* mount = m_RideMount->MainObj.get();
    if (mainBody->activeSelf() && !mount->activeSelf())
      mount->SetActive(true);
    else if (!mainBody->activeSelf() && mount->activeSelf())
      mount->SetActive(false);
  }
}

// Raises the flag first and lets the branches lower it, so this player is already counted when
// playerNamesCount is compared: with maxPlayerName 15, a count of 15 and the flag down, the count
// becomes 16 and the flag drops again. The own player stops after raising it, as does everyone
// while there is no own player to measure from.
void Player::UpdatePlayerModel() {
  SetIsHideFlag(true);
  auto& registry = CharacterManager::Singleton();
  Player* me = registry.myCharacter.get();
  if (IsMe(id) || !me) return;
  const float d = engine::Vector3::Distance(me->position(), position());
  const ActorQuality quality = ActorWorld::Get().Quality();
  if (d > quality.playerDistance) {
    ShowOrHidePlayerBody(false);
    SetIsHideFlag(false);
    return;
  }
  // With playerNum 10, a count of 12 keeps bodies only for priorities of 1 or less and hides the
  // rest, and a count of 8 shows this one. At exactly 10 no body is shown or hidden, so the set
  // does not flicker around the limit; only the flag may drop.
  const int32_t n = registry.GetCurShowPlayerCount();
  if (n > quality.playerNum) {
    if (static_cast<int32_t>(registry.AnalysePlayerPriority(id)) <= 1) {
      ShowOrHidePlayerBody(true);
      SetIsHideFlag(false);
    } else {
      ShowOrHidePlayerBody(false);
    }
  } else if (n < quality.playerNum) {
    ShowOrHidePlayerBody(true);
    SetIsHideFlag(false);
  } else if (d > 20 || playerNamesCount > quality.maxPlayerName) {
    SetIsHideFlag(false);
  }
}

void Player::ShowOrHidePlayerBody(bool show) {
  auto& registry = CharacterManager::Singleton();
  const auto& shown = registry.curShowPlayers;
  if (show) {
    // An id already listed returns at once, even while its body is still loading, so the periodic
    // check does not start a load each time. After a failed load the next attempt therefore comes
    // only once the player has been hidden and shown again.
    if (std::find(shown.begin(), shown.end(), id) != shown.end()) return;
    // Registered before the load, because InitTemplate hides a body whose id is not in
    // curShowPlayers.
    registry.AddShowPlayer(id);
  } else {
    registry.RemoveShowPlayer(id);
  }
  if (mainBody) {
    if (mainBody->activeSelf() != show) mainBody->SetActive(show);
    return;
  }
  if (!show) return;
  if (auto unit = Config::UnitItem::GetItem(PlayerSex)) LoadBody(unit, true);
}

// Keeps one action prompt among all the players, for the nearest one that qualifies. A player that
// fails CheckShowEnter or stands more than 8 units away closes its own prompt; one that has a
// prompt or is waiting for it does nothing. The others open a window, take over the open one, or
// redirect one that is still being created.
void Player::CheckShowActionEnter() {
  auto close = [this] {
    if (WinPlayerEnter* win = playerEnter.get()) win->Close();
    playerEnter = {};
  };
  if (!WinPlayerEnter::CheckShowEnter(*this)) {
    close();
    return;
  }
  Player* me = CharacterManager::Singleton().myCharacter.get();
  if (!me || engine::Vector3::Distance(me->position(), position()) > 8) {
    close();
    return;
  }
  if (playerEnter || isPlayerEnterCreating) return;
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  const ActorWorld& world = ActorWorld::Get();
  const float mine = world.DistanceToPlayer(position());
  engine::Ref<Player> self(this);
  auto callback = [self](MainWin* win) { OpenWinEnterCallBack(self, win); };
  if (WinPlayerEnter* open = windows->GetWindow<WinPlayerEnter>()) {
    // The open prompt moves to this player when it shows one farther away.
    Player* shown = open->player.get();
    if (shown && shown != this && world.DistanceToPlayer(shown->position()) > mine) {
      // The former player must let go of the window first, or its next check could close the
      // prompt that now belongs to this player. Equal distances leave the prompt where it is, so
      // two players side by side do not pass it back and forth.
      shown->playerEnter = {};
      open->ResetPlayerData(this);
      playerEnter = open;
    }
    return;
  }
  auto info = windows->GetWinInfo<WinPlayerEnter>();
  if (!info) {
    // Set before Open because OpenWinEnterCallBack clears it. Set afterwards, it would stay on if
    // the callback ran inside Open, and this player would not ask for a prompt again.
    isPlayerEnterCreating = true;
    windows->CreateWindow<WinPlayerEnter>(BundlePath::commonui, MainWinFile::playerAttack)
        ->SetParam(std::any(self))
        .SetLayer(WindowManager::WindowLayer::SceneUI)
        .SetShowCoverBack(false)
        .SetOpenWindowCallBack(WindowManager::Winopencallback(callback))
        .Open();
    return;
  }
  // A prompt being opened for another player farther away opens for this
  // one. One pending for an actor that is gone closes as it opens.
  const auto* pending = engine::ParamCast<engine::Ref<Player>>(&info->Param());
  Player* other = pending ? pending->get() : nullptr;
  if (!other || other == this || world.DistanceToPlayer(other->position()) <= mine) return;
  // The other player's waiting flag is dropped so that it can ask again later; the callback that
  // would have cleared it is replaced below.
  other->isPlayerEnterCreating = false;
  // Parameter and callback change together: the first says whom the window shows, the second which
  // player records it in playerEnter.
  info->SetParam(std::any(self));
  info->Set_Callback(WindowManager::Winopencallback(callback));
  isPlayerEnterCreating = true;
}

void Player::OpenWinEnterCallBack(const engine::Ref<Player>& self, MainWin* win) {
  Player* player = self.get();
  // The window opens later than it was asked for, so the player may be gone, inactive or disabled
  // by now. The window is then closed, and a player object that still exists is destroyed unless
  // its destruction is already under way.
  if (!player || !player->gameObject()->activeInHierarchy() || !player->enabled()) {
    if (player && !player->gameObject()->isBeingDestroyed()) engine::Destroy(player->gameObject());
    if (win) win->Close();
    return;
  }
  player->playerEnter = dynamic_cast<WinPlayerEnter*>(win);
  player->isPlayerEnterCreating = false;
}

// Opens the social menu for another real player only: no NPC, not oneself, not in battle, and
// nearer than 20 units; at exactly 20 nothing opens.
void Player::OnPointerClick() {
  if (npcProtoId != 0) return;
  Player* me = CharacterManager::Singleton().myCharacter.get();
  if (!Model::User::Me || userid == MyId() || type != CharacterType::Player) return;
  if (ActorWorld::Get().IsInBattle() || userid < 1 || !me) return;
  if (engine::Vector3::Distance(me->position(), position()) >= 20) return;
  // The action menu lies above the actors: opened by its class name.
  if (auto* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserSocialInfor, "WinSocialPanel")
        ->SetParam(std::any(engine::Ref<Player>(this)))
        .SetShowCoverBack(false)
        .Open();
}

// --- Role data ------------------------------------------------------------------

void Player::OnPlayerUpdate(const Pb::Map_RoleUpdate_Notify& msg) { OnDataUpdate(msg.userdata(), msg.modtype()); }

// Reads only the groups whose bit is set in the mask. An unmarked group must stay untouched, since
// its unset fields read as 0 or empty and would wipe good values: a notice with only the dress bit
// leaves name, ride and team alone.
void Player::OnDataUpdate(const Pb::WorldMap_RoleData& msg, int32_t mask) {
  using M = UserModType;
  if (mask & M::BaseUserModMark_SimpleShow) {
    npcProtoId = msg.userprotoid();
    std::string name = msg.name();
    // Only an actor with both a proto id and a negative id takes its name from the NPC team table,
    // using the raw robot_name when there is no localized text. Without a table row the server's
    // name stays.
    if (msg.userprotoid() != 0 && id < 0)
      if (auto row = Config::NpcTeamMainData::GetTeamNpcData(static_cast<int32_t>(msg.userprotoid())))
        name = Localization::GetString(row->robot_name).value_or(row->robot_name);
    if (name != nickName) {
      nickName = name;
      Messenger::Broadcast(kNameChangedEvent, this);
    }
    _petquality = msg.followpetquality();
    isPetHeterochrome = msg.ispetheterochrome();
    isChampion = msg.ischampion();
    _pet = msg.pet();
    UpdateFollowPet();
    Level = msg.level();
    CampID = msg.campid();
    if (msg.title() != titleID) {
      titleID = msg.title();
      Messenger::Broadcast(kTitleChangedEvent, this);
    }
    if (msg.currenthonourlevel() != honourID) {
      honourID = msg.currenthonourlevel();
      Messenger::Broadcast(kHonourChangedEvent, this);
    }
    if (msg.familyid() != FamilyID || msg.familyposition() != FamilyPosition || msg.familyname() != FamilyName) {
      FamilyID = msg.familyid();
      FamilyPosition = msg.familyposition();
      FamilyName = msg.familyname();
      Messenger::Broadcast(kFamilyChangedEvent, this);
    }
  }
  if (mask & M::BaseUserModMark_Dresses) {
    // The list replaces all nine slots: three entries fill slots 0 to 2 and set 3 to 8 to zero,
    // and entries past the ninth are ignored.
    _dress.fill(0);
    for (int i = 0; i < msg.dress_size() && i < 9; ++i) _dress[static_cast<size_t>(i)] = msg.dress(i);
    UpdateFashion();
  }
  if (mask & M::BaseUserModMark_RidePassenger) {
    Horse = msg.horse();
    UpdateRide(msg);
  }
  if (mask & M::BaseUserModMark_Decorate) {
    // A protobuf map has no fixed iteration order; sorting by slot makes the effects and
    // broadcasts come out in the same order each time.
    std::vector<std::pair<int32_t, int32_t>> slots(msg.decorate().begin(), msg.decorate().end());
    std::sort(slots.begin(), slots.end());
    for (const auto& [slot, value] : slots) {
      auto it = DecorateDataDic.find(slot);
      if (it != DecorateDataDic.end() && it->second == value) continue;
      DecorateDataDic[slot] = value;
      if (slot == 2) CreateDecorateFoot(value);
      if (slot == 4) Messenger::Broadcast(kChangeTeamLogoEvent, FollowCaptainID);
      Messenger::Broadcast(GlobalEvent_Type::装饰_更新, value);
    }
  }
  if (mask & M::BaseUserModMark_TeamFollow) {
    // A player whose FollowCaptainID is its own id leads the team and has the logo. For id 5, a
    // change from 0 or 9 to 5 creates it, 5 to 9 or 0 clears it, and 5 to 5 does neither. The old
    // value must be read before TeamMoveTogether, which may change it.
    const int64_t old = FollowCaptainID;
    TeamMoveTogether(msg);
    const int64_t now = FollowCaptainID;
    if (now != 0 && now != old && now == id) Messenger::Broadcast(kCreateTeamLogoEvent, now);
    if (now != id && old == id) Messenger::Broadcast(kClearTeamLogoEvent, old);
  }
  if ((mask & M::BaseUserModMark_FightData) && !IsMe(id) && !SDKInterface::IsBanShuReview()) {
    if (msg.has_fightdata() && msg.fightdata().fightstate() != 1) {
      IsFight = true;
      if (!FightTipObj && mainBody)
        LoadFightTip();
      else
        ShowFightOrCaptureTip();
    } else {
      IsFight = false;
      ShowFightOrCaptureTip();
    }
  }
  if (mask & M::BaseUserModMark_CarryAirDrop) {
    if (msg.has_airdropstate()) {
      MapAirDropItemDic.clear();
      // The slow values are ten-thousandths of full speed, taken off once per kind of item
      // whatever its count: kinds with 1500 and 2500 leave 1 - 0.15 - 0.25 = 0.6.
      float m = 1;
      for (const auto& [item, count] : msg.airdropstate().items()) {
        if (count < 1) continue;
        MapAirDropItemDic[item] = count;
        if (auto row = Config::AirDropItemData::GetDropItem(item))
          m -= static_cast<float>(row->slow) / 10000.0f;
        else
          Qz::Logger::LogWarning(Qz::Format("空投物品{0}不在表中，不减速", item));
      }
      // Goods that slow by more than the whole speed stop the player; a
      // negative multiplier would walk it backwards.
      if (m < 0) m = 0;
      ChangeSpeed(m);
      UpdateAirDropFollows();
      if (m < 1)
        CreateJianSuEffect();
      else if (JianSuEffect && JianSuEffect->activeSelf())
        JianSuEffect->SetActive(false);
    } else {
      // Speed goes back to 1 only when goods were being carried, so a notice without goods does
      // not undo a speed set for another reason. A player on a mount keeps its current speed.
      if (!MapAirDropItemDic.empty()) {
        MapAirDropItemDic.clear();
        if (!IsRideMount()) ChangeSpeed(1);
      }
      UpdateAirDropFollows();
      if (JianSuEffect && JianSuEffect->activeSelf()) JianSuEffect->SetActive(false);
    }
  }
  if (mask & M::BaseUserModMark_CampTrans) {
    if (!m_CampTransData) m_CampTransData = std::make_unique<CampTrans>(this);
    // The null pointer tells CampTrans that the notice carried no transport data.
    m_CampTransData->SetData(msg.has_transdata() ? &msg.transdata() : nullptr);
  }
  if (mask & M::BaseUserModMark_FamilyBattle) {
    FamilyBattleCDEnd = msg.guildbattlecdend();
    SetIsInFamilyBattle(msg.inguildbattle());
    familyBattleReliveTime = msg.guildbattlerevivetime();
    // Both tables are replaced as a whole, so a city missing from the notice shows 0 again. The
    // score event follows once both are filled, because its listeners may read familyBattleScore
    // and Kill.
    CityScoresDic.clear();
    for (const auto& [city, score] : msg.guildbattlescore()) CityScoresDic[city] = score;
    BattleWinTime.clear();
    for (const auto& [city, wins] : msg.guildbattlewintime()) BattleWinTime[city] = static_cast<double>(wins);
    if (IsMe(id)) Messenger::Broadcast(Model::kGuildBattleStateEvent);
    Messenger::Broadcast(kFamilyBattleScoreEvent, this);
  }
  if (mask & M::BaseUserModeMark_CampBattle) {
    // A notice without camp battle data ends the battle state below but keeps the last
    // campReliveTime. The death event goes out only when the time differs from the stored one.
    if (msg.has_campbattledata() && msg.campbattledata().revivecd() != campReliveTime) {
      campReliveTime = msg.campbattledata().revivecd();
      if (IsMe(id)) Messenger::Broadcast(kCampBattleDeathEvent);
    }
    const bool in = msg.has_campbattledata() && msg.campbattledata().isincampbattle();
    if (in != isInCampBattle) {
      isInCampBattle = in;
      Messenger::Broadcast(kCampBattleStateEvent, this);
    }
  }
  if (mask & (M::BaseUserModMark_PvpPetHp | M::BaseUserModMark_BattlePetUnits)) {
    // The total goes first, since SettotalHpPer works out the gain from _totalHp.
    SettotalHp(msg.pvptotalhp());
    SettotalHpPer(msg.pvptotalhpper());
  }
}

// --- Animation requests ---------------------------------------------------------

void Player::PlayAnimation(int32_t actionType) {
  if (motionManager) motionManager->actionType = actionType;
}

void Player::PlayNotInterruptAni(const std::string& aniName, int64_t time, bool breakable) {
  if (motionManager) motionManager->MotionChange({ActorWorld::Get().NowTime(), id, aniName, time, breakable});
}

// --- Removal --------------------------------------------------------------------

void Player::ClearCharacter() {
  if (m_FollowPet) engine::DestroyImmediate(m_FollowPet->gameObject());
  m_FollowPet = {};
  // Emptied before the call, so that UpdateAirDropFollows finds no goods left to follow the
  // player.
  MapAirDropItemDic.clear();
  UpdateAirDropFollows();
  Character::ClearCharacter();
}

void Player::OnDestroy() {
  _listener.RemoveAllListener();
  Character::OnDestroy();
  // The registry may already be gone when the actors are torn down, so Exists is asked before
  // Singleton is used.
  if (CharacterManager::Exists()) {
    auto& registry = CharacterManager::Singleton();
    registry.RemoveShowPlayer(id);
    // The own player is recognised by the registry's reference, or by its id together with its
    // control. The camera lock is released before the reference is cleared, so the view does not
    // stay locked to a destroyed actor.
    if (registry.myCharacter.get() == this || (IsMe(id) && m_ftControl)) {
      if (m_ftControl && m_ftControl->thirdCamera) m_ftControl->thirdCamera->UnLockCameraView();
      registry.myCharacter = {};
    }
  }
  // Gives back this player's share of playerNamesCount if its flag was still up; with the flag
  // down the call changes nothing.
  SetIsHideFlag(false);
}
