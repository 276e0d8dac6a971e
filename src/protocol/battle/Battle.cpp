#include "protocol/battle/Battle.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "model/Pet.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/PacketDecode.h"
#include "net/NestedDecode.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/pet/NDCPetCapture.h"
#include "boot/main/Main.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sound/MainSound.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/PbID.h"
#include "protocol/battle/fight.pb.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/common/common.pb.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/GraphicSettings.h"
#include "world/MapScene.h"
#include "world/MapDramas.h"
#include "world/PostcardTrigger.h"
#include "world/WinSceneName.h"
#include "world/WinMinMap.h"
#include "actors/CharacterManager.h"
#include "actors/ActorWorld.h"
#include "actors/HomeWindow.h"
#include "actors/NpcEnterMenu.h"
#include "actors/WinPlayerEnter.h"
#include "battle/BattleUnits.h"
#include "battle/BattleUnitKinds.h"
#include "battle/PetFormation.h"
#include "actors/FirstControl.h"
#include "actors/ThirdCamera.h"
#include "protocol/battle/BattleOpening.h"
#include "tables/MapTables.h"
#include "tables/BattleTables.h"

namespace {

constexpr ClientType kBattle = ClientType::Battle;
constexpr float kPPMax = 10;
// The battle's own post-processing profile (bundle "shaders").
const char* const kBattleProfile = "zhandou";

void HideConnectWin() {
  if (WindowManager* manager = WindowManager::Instance().get()) manager->HideNetConnectWin(static_cast<int>(kBattle));
}

}  // namespace

void Battle::Install() {
  BattleUnits::Install();
  MapBattle::create = [](MapScene& scene, const Pb::Battle_Started_Notify& notice) -> std::shared_ptr<MapBattle> {
    return Create(scene, notice);
  };
}

std::optional<Battle::Address> Battle::ParseServer(const std::string& server) {
  // Split at the colons: the first piece is the host, the second the port.
  // A port that does not read as an unsigned 16-bit number cannot be
  // connected to, so such an address is refused.
  const size_t colon = server.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const size_t next = server.find(':', colon + 1);
  const std::string_view portText =
      std::string_view(server).substr(colon + 1, next == std::string::npos ? std::string_view::npos : next - colon - 1);
  uint16_t port = 0;
  const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
  if (portText.empty() || error != std::errc() || end != portText.data() + portText.size()) return std::nullopt;
  Address out;
  out.host = server.substr(0, colon);
  out.port = port;
  return out;
}

std::shared_ptr<Battle> Battle::Create(MapScene& scene, const Pb::Battle_Started_Notify& notice) {
  const auto address = ParseServer(notice.server());
  if (!address) {
    // The address never reaches the connection: no session, one tip.
    Qz::Logger::LogErrorFormat("战斗服地址无效：{0}", notice.server());
    templateparts::Tip(kConnectFailedTip, 2);
    return nullptr;
  }
  std::shared_ptr<Battle> battle(new Battle(scene, notice));
  battle->AddCommandsAndClient(*address);
  return battle;
}

Battle::Battle(MapScene& scene, const Pb::Battle_Started_Notify& notice)
    : scene_(engine::Ref<engine::Component>(&scene)), sceneRaw_(&scene) {
  epochWallMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
  epochReal_ = engine::Time::realtimeSinceStartup();
  Battlegroundid = notice.battlegroundid();
  Battletoken = notice.token();
  NowBattleType = static_cast<BattleType>(notice.battletype());
}

Battle::~Battle() {
  if (registered_) ClientNetManager::UnRegisterCommands(Commands);
  // A session that goes without its close (its map scene destroyed in
  // mid-battle) leaves the battle link as it stands, and the link's reports
  // must not reach the session once it is gone. A later session's own
  // reports stay.
  if (BattleClient) {
    if (BattleClient->ConnectEvent == ConnectReport()) BattleClient->ConnectEvent = {};
    if (BattleClient->CloseEvent == CloseReport()) BattleClient->CloseEvent = {};
  }
}

decltype(Net::NetClient::ConnectEvent) Battle::ConnectReport() { return {this, &Battle::OnBattleClientConnected}; }

decltype(Net::NetClient::CloseEvent) Battle::CloseReport() { return {this, &Battle::OnBattleClientClosed}; }

int64_t Battle::DeviceClock() const {
  // Rounded, not truncated: a step of exactly 30 s must read as 30000 ms.
  return epochWallMs_ + std::llround((engine::Time::realtimeSinceStartup() - epochReal_) * 1000.0);
}

void Battle::AddCommandsAndClient(const Address& address) {
  GraphicSettings::SetNeverSleep(true);
  namespace M = PbID::Message;
  using Handler = void (Battle::*)(const Packet&);
  struct Entry {
    PbID::MessageId id;
    Handler handler;
  };
  static const Entry table[] = {
      {M::BattleConnect, &Battle::OnBattleConnect},
      {M::BattleUnitMove, &Battle::OnUnitMove},
      {M::BattleUnitStop, &Battle::OnUnitStop},
      {M::BattleNavRequest, &Battle::OnNavRequest},
      {M::BattleUnitDestroy, &Battle::OnUnitDestory},
      {M::BattleUnitAnimation, &Battle::OnUnitAnimation},
      {M::BattleLoaded, &Battle::OnBattleLoadedResponse},
      {M::BattleUnitDie, &Battle::OnUnitDie},
      {M::BattleUnitRevive, &Battle::OnUnitRelive},
      {M::BattleUnitCreate, &Battle::OnFightUniCreateMuti},
      {M::BattleSpecialMove, &Battle::OnFightSpecialMove},
      {M::BattlePlayEffect, &Battle::OnFightPlayEffect},
      {M::BattlePlayEffects, &Battle::OnFightPlayEffects},
      {M::BattleUpdaEffect, &Battle::OnFightEffectsUpdate},
      {M::BattleRemoveEffect, &Battle::OnRemoveEffects},
      {M::BattleStart, &Battle::OnStartBattle},
      {M::BattlePrepare, &Battle::OnBattlePrepare},
      {M::BattleQuit, &Battle::OnBattleQuit},
      {M::BattleReleaseSkillResponse, &Battle::OnSkillResponse},
      {M::BattleFightSkills, &Battle::OnFightSkills},
      {M::BattleSkillReplace, &Battle::OnFightSkillReplace},
      {M::BattleUseSkillNotify, &Battle::OnUseSkillNotify},
      {M::BattleHpchange, &Battle::OnFightHpChange},
      {M::BattleBuffAdd, &Battle::OnFightBuffAdd},
      {M::BattleBuffUpdate, &Battle::OnFightBuffUpdate},
      {M::BattleBuffRemove, &Battle::OnFightBuffRemove},
      {M::BattleBossSpeak, &Battle::OnBossSpeak},
      {M::BattleUnitAttrChange, &Battle::OnFightUnitAttrsChange},
      {M::Ping, &Battle::OnPing},
      {M::BattleTriggerCombeSkill, &Battle::RecieveUnionSkillNotify},
      {M::BattleCommonBossShieldChanged, &Battle::RecCommonBossShieldChange},
  };
  std::weak_ptr<Battle> weak = weak_from_this();
  for (const Entry& entry : table) {
    Net::NetClient::PacketHandler handler([weak, entry](const Packet& packet) {
      auto self = weak.lock();
      // A handler unregistered earlier in this packet's dispatch is not called.
      if (!self || !self->registered_) return;
      (self.get()->*entry.handler)(packet);
    });
    Commands.push_back(CommandInfo{kBattle, PbID::ToUInt(entry.id), handler});
  }
  ClientNetManager::RegisterCommands(Commands);
  registered_ = true;

  BattleClient = ClientNetManager::Singleton().GetClient(kBattle);
  BattleClient->ConnectEvent = ConnectReport();
  BattleClient->CloseEvent = CloseReport();
  BattleClient->SetneedReconnect(true);
  BattleClient->authenticated = false;
  // The log names the address only; the token stays out of it.
  Qz::Logger::LogFormat("#网络# 连接战斗服 {0}:{1}", address.host, address.port);
  // Guard: a battle server down from the first connect, or one that accepts
  // and never answers it, would leave the reconnect window over the map for
  // good; without a connect answer in time the battle ends.
  connectAnswerDue_ = engine::Time::realtimeSinceStartup() + kConnectAnswerLimit;
  BattleClient->Connect(address.host, address.port);
}

void Battle::OnBattleClientConnected(Net::NetClient&, bool, const std::string&) {
  if (closed) return;
  // Every attempt's report carries the login, whatever its outcome: one
  // that cannot go out is held by the connection, and the connect answer
  // drops it again.
  SendBattleConnect();
}

void Battle::OnBattleClientClosed(Net::NetClient&) {
  // The connection reconnects on its own. Guard: with the server staying
  // down, or back and never answering the connect, the reconnect window
  // would take every tap and the quit would stay held unsent for good; the
  // rejoin is bounded, counted from the drop, and only a connect answer
  // lifts the limit. The login and start watchdogs of the dropped
  // conversation give way to it: the next connect answer starts its own.
  if (closed || connectAnswerDue_ >= 0) return;
  connectAnswerDue_ = engine::Time::realtimeSinceStartup() + kConnectAnswerLimit;
  loginDue_ = -1;
  startDue_ = -1;
}

void Battle::SendBattleConnect() {
  Pb::Battle_Connect message;
  message.set_battleid(Battlegroundid);
  message.set_userid(Model::User::Me ? Model::User::Me->ID : 0);
  message.set_token(Battletoken);
  if (BattleClient) BattleClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::BattleConnect, message));
}

void Battle::SendBattleLoaded() {
  if (closed || generation == 0 || loadedSentFor_ == generation) return;
  loadedSentFor_ = generation;
  Pb::Battle_Login message;
  message.set_battleid(Battlegroundid);
  message.set_userid(Model::User::Me ? Model::User::Me->ID : 0);
  message.set_token(Battletoken);
  if (BattleClient) BattleClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::BattleLoaded, message));
}

void Battle::OnBattleConnect(const Packet& packet) {
  connectAnswerDue_ = -1;
  loginDue_ = -1;
  startDue_ = -1;
  if (packet->errcode() != 0) {
    Qz::Logger::LogErrorFormat("{0}{1}", kConnectFailed, packet->errcode());
    CloseBattle();
    return;
  }
  // Decoded before anything changes: an answer that cannot be read ends the
  // battle as a refused connect does, rather than leaving a session with no
  // opening.
  auto answer = Net::DecodeOrLog<Pb::Battle_Connect_Response>(packet, "Battle.OnBattleConnect");
  if (!answer) {
    EndOnUnreadableAnswer(PbID::Message::BattleConnect);
    return;
  }
  if (BattleClient) {
    BattleClient->authenticated = true;
    // Guard: a login the opening of the earlier connection sent while the
    // link was down is held for the new one, which sends its own: two login
    // answers in one conversation, the second replacing the show manager
    // the first made without its clean-up, so that the effects it holds
    // stay in the scene beyond the reach of the server's removals.
    BattleClient->DropHeld(PbID::ToUInt(PbID::Message::BattleLoaded));
    // So is a connect held from a failed attempt: this answer is its own.
    BattleClient->DropHeld(PbID::ToUInt(PbID::Message::BattleConnect));
  }
  ++generation;
  loadedSentFor_ = 0;
  CleanBattleShow();
  battleUnitCount = answer->units_size();
  const auto state = static_cast<BGState>(answer->statedata().state());
  if (state == BGState::BGState_PetCapture || state == BGState::BGState_Process) {
    // Both place the battle by its point; without the row there is no battle.
    if (!Config::BattleUnitPoint::GetBattlePoint(answer->poscfgid())) {
      Qz::Logger::LogErrorFormat("BattleUnitPoint: no row {0}; the battle cannot be placed", answer->poscfgid());
      templateparts::Tip(kConnectFailedTip, 2);
      CloseBattle();
      return;
    }
  }
  switch (state) {
    case BGState::BGState_PetCapture:
      StartCapture(*answer);
      break;
    case BGState::BGState_Process:
      CreateBattle(*answer);
      break;
    default:
      // Guard: a rejoin answered in state 2 or 4 after the battle took the
      // screen leaves the HUD hidden with no battle window (its clean-up
      // closed it) and no control to leave; only the server's quit notice
      // would give the map back. Without a new connect answer in time the
      // battle ends.
      if (screenTaken_) startDue_ = engine::Time::realtimeSinceStartup() + kStartWatchdog;
      break;
  }
}

void Battle::EndOnUnreadableAnswer(PbID::MessageId id) {
  Qz::Logger::LogErrorFormat("#网络# 战斗服应答无法解读：{0}", PbID::ToUInt(id));
  CloseBattle();
}

void Battle::StartCapture(const Pb::Battle_Connect_Response& answer) {
  const auto point = Config::BattleUnitPoint::GetBattlePoint(answer.poscfgid());
  engine::Vector3 centre;
  if (point && point->battle_point.size() >= 3)
    centre = {point->battle_point[0], point->battle_point[1], point->battle_point[2]};
  centre.y = ActorWorld::Get().GetGroundPos(centre, false);
  MapScene* scene = scene_ ? sceneRaw_ : nullptr;
  if (scene) scene->CutTreesForBattle(centre);
  CharacterManager::Singleton().BattleStart();
  if (ThirdCamera* camera = FirstControl::thirdCamera.get()) camera->RecordCameraData();
  if (scene) scene->SetFightCenter(centre);
  ChangeBattleUI(false);
  const auto capture = Net::DecodePetCapture(answer.statedata());
  if (NDCPetCapture* controller = NetDataControllerManager::Singleton().GetModel<NDCPetCapture>(); controller && capture)
    controller->PetCaptureStart(capture->course());
}

void Battle::CreateBattle(const Pb::Battle_Connect_Response& answer) {
  // A new handbook entry's announcement under way gives way to the battle.
  if (FirstControl::cancelIllustrationShow) FirstControl::cancelIllustrationShow(true);
  // The world stops under the battle: the own cutscene and the own walk.
  MapDramas::CloseCurDrama();
  HideTriggerButton(true);
  // Under review the build plays its own variant of the battle music.
  MainSound::PlayBgSound("music", SDKInterface::IsBanShuReview() ? "battle_p" : "battle");
  if (CharacterManager::Exists())
    if (Player* me = CharacterManager::Singleton().myCharacter.get(); me && me->m_ftControl)
      me->m_ftControl->StopMove(true);
  const int32_t type = static_cast<int32_t>(NowBattleType);
  if (type == 3 || type == 14) BattleConfigId = answer.configid();
  // Guard: an opening that neither logs in nor rebuilds (a kind outside 1
  // to 21, which has no start presentation; the own player on neither side;
  // a start that cannot go on, also for a running battle; a wait that never
  // ends), or a login the server never answers, would hold the battle
  // screen, with the HUD hidden and no control to leave, for good. The
  // rebuild of a running battle lifts the watchdog, as the login answer does.
  loginDue_ = engine::Time::realtimeSinceStartup() + kLoadedWatchdog;
  // A kind outside 1 to 21 has no start presentation.
  if (type >= 1 && type <= 21) opening = engine::Ref<BattleOpening>(BattleOpening::Start(*this, answer));
  Messenger::Broadcast(kCreatBattle);
}

void Battle::RebuildRunning(const Pb::BattleGroundStateData_Process& process) {
  loginDue_ = -1;
  OnStartBattle(nullptr);
  HideConnectWin();
  _serverbasetime = _servertime = process.now();
  _pinggettime = DeviceClock();
  EndTime = process.endtime();
  Ping();
  CreateShowManager();
  if (process.has_fightskills()) SetAllSkillCostPP(static_cast<float>(process.fightskills().nowpp()));
}

namespace {
// The generation of a session that is still open, 0 for one closed or gone.
int32_t OpenGeneration(const std::weak_ptr<Battle>& session) {
  auto battle = session.lock();
  return battle && !battle->closed ? battle->generation : 0;
}
}  // namespace

BattleWindowView* Battle::BattleUI() const {
  // Another window at the same address counts as none: only the window
  // stored is the stored one.
  BattleWindowView* open = BattleWindowView::Current();
  return battleUI_ && battleUI_ == open && battleUIOpened_ == BattleWindowView::Opened() ? battleUI_ : nullptr;
}

void Battle::StoreBattleUI() {
  battleUI_ = BattleWindowView::Current();
  battleUIOpened_ = BattleWindowView::Opened();
}

engine::Routine Battle::WaitWinBattleCreate(std::weak_ptr<Battle> session, Pb::Fight_Skills skills) {
  // Guard: the bar belongs to its session and its connect answer; after a
  // close or a newer answer another battle's window (or the new rejoin's)
  // would get a skill bar of the old one.
  const int32_t generation = OpenGeneration(session);
  while (generation != 0 && OpenGeneration(session) == generation) {
    BattleWindowView* ui = BattleWindowView::Current();
    if (ui && ui->IsBuilt()) {
      session.lock()->StoreBattleUI();
      ui->HalfWayBattleStart(skills);
      co_return;
    }
    co_await engine::WaitForSeconds(0.1f);
  }
}

void Battle::OnBattleLoadedResponse(const Packet& packet) {
  loginDue_ = -1;
  if (packet->errcode() != 0) {
    Qz::Logger::LogErrorFormat("#网络# 登录战场失败:{0}", packet->errcode());
    templateparts::Tip(kLoginFailed, 4);
    CloseBattle();
    return;
  }
  auto info = Net::DecodeOrLog<Pb::Battle_Info>(packet, "Battle.OnBattleLoadedResponse");
  if (!info) {
    EndOnUnreadableAnswer(PbID::Message::BattleLoaded);
    return;
  }
  Qz::Logger::Log("#网络# 登录战场成功");
  HideConnectWin();
  _serverbasetime = _servertime = info->time();
  _pinggettime = DeviceClock();
  EndTime = info->endtime();
  Ping();
  CreateShowManager();
  // Guard: a login answered and no start notice ever sent would leave the
  // battle window without its controls (the quit, the settings, the skills
  // come with the start) and the HUD hidden, for good; without a start in
  // time the battle ends.
  if (!_isBattleStarted) startDue_ = engine::Time::realtimeSinceStartup() + kStartWatchdog;
  if (info->isstarted()) OnStartBattle(packet);
}

void Battle::OnStartBattle(const Packet&) {
  // A start with a presentation of this connect answer running (logged in or
  // rebuilt) lifts the start watchdog; one after a rejoin in state 2 or 4
  // has nothing to start.
  if (BattleManager) startDue_ = -1;
  if (_isBattleStarted) return;
  Qz::Logger::Log("开始战斗");
  Messenger::Broadcast(GlobalEvent_Type::战斗_开始);
  if (auto row = Config::GameConstant::GetItemDefault()) {
    SetAllSkillCostPP(static_cast<float>(row->pp_init));
    const int n = BattleUnits::GetFightPetCount();
    // Guard: an entry of 0 would divide by zero; the rate then keeps its value.
    if (n >= 1 && n <= static_cast<int>(row->pp_recover_interval.size()) && row->pp_recover_interval[n - 1] > 0)
      AddPPPerSecond = 1000.0f / static_cast<float>(row->pp_recover_interval[n - 1]);
  } else {
    Qz::Logger::LogError("GameConstant: no default row; the battle cannot start");
    templateparts::Tip(kConnectFailedTip, 2);
    CloseBattle();
    return;
  }
  // The camera flies to the formation the player controls.
  if (PetFormationInfo* formation = BattleUnits::Formation())
    if (Pet* pet = formation->GetMainControlPet())
      if (ThirdCamera* camera = FirstControl::thirdCamera.get())
        camera->StartRoutine(camera->ChangeViewToFightPet(pet->gameObject(), battleUnitCount));
  _isBattleStarted = true;
}

void Battle::OnBattlePrepare(const Packet&) {
  StoreBattleUI();
  if (BattleWindowView* ui = BattleUI()) ui->ShowStartTime();
}

void Battle::SetAllSkillCostPP(float value) {
  // Only the top is bounded: a release the server charged more for than
  // the pool held leaves it below zero, and a pool below zero does not refill.
  _allSkillCostPP = std::min(value, kPPMax);
  _ppKnown = true;
}

void Battle::OnSkillResponse(const Packet& packet) {
  const uint32_t code = packet->errcode();
  if (code == 4) {
    templateparts::Tip("-300222", 2);
  } else if (code == 3) {
    templateparts::Tip("-300223", 2);
  } else if (code != 0) {
    Qz::Logger::LogErrorFormat("使用技能失败!{0}", code);
  } else if (auto answer = Net::DecodeOrLog<Pb::Fight_ReleaseSkillResponse>(packet, "Battle.OnSkillResponse")) {
    if (_ppKnown) SetAllSkillCostPP(_allSkillCostPP - answer->costpp());
    OnReleaseAnswer(*answer);
  }
  Messenger::Broadcast(kFightReleaseSkillResponse);
}

void Battle::OnFightSkills(const Packet& packet) {
  auto skills = Net::DecodeOrLog<Pb::Fight_Skills>(packet, "Battle.OnFightSkills");
  if (!skills) return;
  SetAllSkillCostPP(static_cast<float>(skills->nowpp()));
  if (!BattleUI()) StoreBattleUI();
  if (BattleWindowView* ui = BattleUI()) ui->InitSkills(*skills);
}

void Battle::OnFightSkillReplace(const Packet& packet) {
  auto replace = Net::DecodeOrLog<Pb::Fight_Skill_Replace>(packet, "Battle.OnFightSkillReplace");
  if (!replace) return;
  SetAllSkillCostPP(static_cast<float>(replace->nowpp()));
  if (BattleWindowView* ui = BattleUI()) ui->ReplaceSkills(*replace);
}

void Battle::Ping() {
  if (!BattleClient || !BattleClient->authenticated) return;
  _isPinging = true;
  _pingsendtime = DeviceClock();
  Pb::Ping message;
  message.set_time(_servertime);
  BattleClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::Ping, message));
}

void Battle::OnPing(const Packet& packet) {
  auto answer = Net::DecodeOrLog<Pb::Ping>(packet, "Battle.OnPing");
  if (!answer) return;
  _isPinging = false;
  const int64_t now = DeviceClock();
  _pinggettime = now;
  _serverbasetime = answer->time() + (now - _pingsendtime) / 2;
  _servertime = _serverbasetime;
}

void Battle::update() {
  if (closed) return;
  // Each limit that runs out ends the battle with its log line and tip: a
  // connect never answered, a battle never logged in or never started (the
  // last two as a refused login does).
  const double real = engine::Time::realtimeSinceStartup();
  struct Limit {
    double due;
    const char* log;
    const char* tip;
    float seconds;
  };
  for (const Limit& limit : {Limit{connectAnswerDue_, "#网络# 战斗服无应答", kConnectFailedTip, 2},
                             Limit{loginDue_, "#网络# 登录战场超时", kLoginFailed, 4},
                             Limit{startDue_, "#网络# 战斗开始超时", kLoginFailed, 4}}) {
    if (limit.due < 0 || real < limit.due) continue;
    Qz::Logger::LogError(limit.log);
    templateparts::Tip(limit.tip, limit.seconds);
    CloseBattle();
    return;
  }
  // Before the first answer sets the clock the estimate counts from -1: the
  // first authenticated frame pings, and its answer re-bases the clock.
  const int64_t now = DeviceClock();
  const int64_t elapsed = now - _pinggettime;
  _servertime = _serverbasetime + elapsed;
  // An answer that never comes leaves the ping outstanding: none follows.
  if (!_isPinging && elapsed > kPingInterval) Ping();
  if (BattleManager) BattleManager->update();
  if (_ppKnown && _allSkillCostPP >= 0)
    _allSkillCostPP = std::min(_allSkillCostPP + engine::Time::deltaTime() * AddPPPerSecond, kPPMax);
}


void Battle::ReleaseClient() {
  if (!BattleClient) return;
  BattleClient->CloseEvent = {};
  BattleClient->ConnectEvent = {};
  BattleClient->SetneedReconnect(false);
  BattleClient->Close();
  BattleClient->authenticated = false;
  // Guard: a request held on the link while it was down (a surrender, a
  // skill release) would go out on the next battle's link once its connect
  // answer authenticates it, and give up or act in that battle at its start;
  // whatever this battle held ends with it.
  BattleClient->unsendPacket.reset();
  HideConnectWin();
}

void Battle::CloseBattle() {
  if (closed) return;
  closed = true;
  auto keep = shared_from_this();
  engine::Ref<Player> me(CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr);
  ReleaseClient();
  CleanBattle();
  CharacterManager::Singleton().ShowOrHidePlayerAndNpc(true, false);
  MapScene* scene = scene_ ? sceneRaw_ : nullptr;
  if (scene && scene->battle.get() == this) scene->battle = nullptr;
  if (ThirdCamera* camera = ThirdCamera::Instance.get()) {
    if (scene && scene->mapConfig && scene->mapConfig->map_type == 1)
      camera->SetUpAsGlobalMap();
    else
      camera->SetUpAsCopyMap();
  }
  ClientNetManager::UnRegisterCommands(Commands);
  registered_ = false;
  if (NDCPetCapture* controller = NetDataControllerManager::Singleton().GetModel<NDCPetCapture>()) controller->CaptureEnd();
  // The session has already left the scene (above), so the HUD's show is
  // not refused on account of this battle.
  HomeWindow::BattleEnd();
  // The start hid every plate; the map gets them back.
  if (WinSceneName* names = WinSceneName::Instance.get()) names->ShowSceneNames(true);
  if (ThirdCamera* camera = FirstControl::thirdCamera.get(); camera && me) {
    camera->RecoverViewQuitBattle(me->gameObject());
    camera->MoveCameraToPlayer();
  }
  if (Main* main = Main::Existing()) main->RecoverGlobalPostProcess();
  if (scene) {
    scene->PlayBgMusic(scene->lastPlayMusic);
    scene->ShowTreesHided();
  }
  HideTriggerButton(false);
  Main::DoGC();
}

void Battle::CleanBattle() {
  // The whole clean-up runs with or without a battle window: a battle that
  // ends without one (a capture phase, a refused connect) would otherwise
  // keep the screen from sleeping for good and leave its show manager,
  // copies and fight places behind.
  if (CharacterManager::Exists()) CharacterManager::Singleton().BattleEnd();
  // The end sound belongs to the battle window: a capture phase without
  // one ends silently.
  StoreBattleUI();
  if (BattleUI())
    WindowHooks::PlayUISound(_isWin ? "event:/UI/old/UImusic/Fbshengli" : "event:/UI/old/UImusic/Jiesuan");
  CloseBattleWindow();
  battleUI_ = nullptr;
  if (BattleManager) BattleManager->Destory();
  BattleManager = nullptr;
  if (MapScene* scene = Scene())
    for (auto& place : scene->fightPlaces)
      if (place && place->activeSelf()) place->SetActive(false);
  DropOpening();
  GraphicSettings::SetNeverSleep(false);
}

void Battle::DropOpening() {
  // The routines stop with the object (at the end of the frame); until
  // then they find their generation gone. Its end destroys the copies and
  // the pillar.
  if (BattleOpening* show = opening.get()) engine::Destroy(show->gameObject());
  opening = {};
}

void Battle::CleanBattleShow() {
  CloseBattleWindow();
  battleUI_ = nullptr;
  if (BattleManager) BattleManager->Destory();
  BattleManager = nullptr;
  DropOpening();
}

void Battle::CloseBattleWindow() {
  WindowManager* manager = WindowManager::Instance().get();
  if (MainWin* window = manager ? manager->GetWindow("WinBattle") : nullptr) window->Close();
}

void Battle::ChangeBattleUI(bool openBattleWindow) {
  WindowManager* manager = WindowManager::Instance().get();
  if (openBattleWindow && manager) {
    std::vector<std::string> kept{"home"};
    if (NowBattleType == BattleType::LightHouseBattle) kept.emplace_back("LightHouse");
    manager->CloseNormalUIWindow(kept);
    manager->CreateWindow(BundlePath::battle_ui, MainWinFile::battle, "WinBattle")->SetShowCoverBack(false).Open();
  }
  // With or without the battle window (the capture phase has none), the
  // map's HUD gives the screen to the battle.
  HomeWindow::BattleStart();
  screenTaken_ = true;
  if (Main* main = Main::Existing()) main->ChangeGloablPostProcess(kBattleProfile, main->MainCamera());
}

void Battle::HideTriggerButton(bool hide) {
  // The map's entry prompts stay hidden while the flags are set.
  WinEnterCollection::ishide = hide;
  WinEnterPostcard::ishide = hide;
  WinEnterChest::ishide = hide;
  NpcEnterMenu::ishide = hide;
  WinPlayerEnter::ishide = hide;
}

void Battle::OnBattleQuit(const Packet& packet) {
  auto notice = Net::DecodeOrLog<Pb::Battle_Quit_Notify>(packet, "Battle.OnBattleQuit");
  const bool isWin = notice && notice->iswin();
  _isWin = isWin;
  const int32_t type = static_cast<int32_t>(NowBattleType);
  CloseBattle();
  Messenger::Broadcast(kBattleFinishNotify, type, isWin);
  Qz::Logger::LogError("退出战斗");
}
