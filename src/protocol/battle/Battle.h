#pragma once
// Battle: the client's side of one real-time battle, from the game server's
// start notice to the quit notice.
//
// The map scene holds the session (MapScene::battle) and steps it once per
// frame. The session registers the battle connection's handlers, connects to
// the battle server the notice names ("host:port"; the host is what comes
// before the first colon, so a bracketed v6 address is refused), sends
// BattleConnect after each connect report, runs the opening on the
// connect answer and logs in (BattleLoaded) when it ends, keeps an estimate
// of the battle server's clock (re-based by a ping every 30 s) and the
// player's skill-point (PP) pool, and gives the map back on close.
//
// Clock: the device clock takes its epoch from the wall clock once, at
// construction, and measures elapsed time on the engine's real-time clock,
// so a stepped test clock drives pings, due times and PP.
//
// Generations: every connect answer starts a new generation. The opening,
// the login watchdog and the send-once guard belong to the generation that
// started them; an earlier generation's routines do nothing.
//
// Limits: the session ends itself, with a tip, when the battle server gives
// no connect answer within kConnectAnswerLimit of the first connect or of a
// drop; when a battle in its fight phase is neither logged in nor rebuilt
// within kLoadedWatchdog of its connect answer; and when it is not started
// within kStartWatchdog of a login answer that leaves it unstarted, or of a
// connect answer in state 2 or 4 after the battle took the screen.
//
// Lifetime: shared; handlers hold it weakly and do nothing once the session
// unregistered them (also later in the packet that closed it).
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMesh.h"
#include "net/BattleKeys.h"
#include "net/ClientNetManager.h"
#include "net/EventKey.h"
#include "protocol/battle/BattleRequests.h"
#include "net/NetClient.h"
#include "protocol/FrameDecoder.h"
#include "battle/BattleShowManager.h"
#include "battle/BattleWindowView.h"
#include "protocol/NetPacket.h"
#include "protocol/PbID.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/battle/fight.pb.h"
#include "protocol/map/map_records.pb.h"
#include "world/MapBattle.h"
#include "world/effects/RenderEffects.h"

namespace engine {
class Camera;
class Image;
}

namespace Config {
struct SkillInfoItem;
}
class BattleOpening;
class FightCharacter;

class Battle : public MapBattle, public std::enable_shared_from_this<Battle> {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  // What a battle tells the client: it was created; the server took a skill
  // release; a boss's hit points changed; it ended (battle type, won).
  static constexpr EventKey<> kCreatBattle = battlekeys::kCreatBattle;
  static constexpr EventKey<> kFightReleaseSkillResponse{"Fight_ReleaseSkillResponse"};
  static constexpr EventKey<Pb::Fight_HPChange*> kBossHPChange = battlekeys::kBossHPChange;
  static constexpr EventKey<int32_t, bool> kBattleFinishNotify = BattleRequests::kBattleFinishNotify;

  enum class BattleType : int32_t {
    none = -1, TestBattle = 1, FieldBattle = 2, DramaBattle = 3, FBBattle = 4, ArenaBattle = 5,
    RevengeBattle = 6, WorldBossBattle = 7, ClubPlunderBattle = 8, ClubBossBattle = 9, CompeteBattle = 10,
    PKBattle = 11, RobAirDropBattle = 12, NpcChallengeBattle = 13, GuideBattle = 14, CampTransRob = 15,
    SynthesisBattle = 16, FamilyBattle = 17, CampBattlePVP = 18, CampBattlePVENormal = 19,
    CampBattlePVEBoss = 20, LightHouseBattle = 21,
  };
  enum class BGState : int32_t { BGState_Process = 1, BGState_CountDownFinish = 2, BGState_PetCapture = 3, BGState_Stop = 4 };

  // Installs MapBattle::create.
  static void Install();
  // Makes the session and starts its connection; none (after a log line and
  // a tip) when `server` is not a valid address.
  static std::shared_ptr<Battle> Create(MapScene& scene, const Pb::Battle_Started_Notify& notice);
  ~Battle() override;

  // The host before the first colon and the port after it (up to a second
  // colon), 0..65535; none when there is no such port.
  struct Address {
    std::string host;
    uint16_t port = 0;
  };
  static std::optional<Address> ParseServer(const std::string& server);

  // --- MapBattle ---
  int64_t BattleGroundId() const override { return Battlegroundid; }
  const std::string& BattleToken() const override { return Battletoken; }
  int64_t NowTime() const override { return _servertime; }
  void update() override;
  void CloseBattle() override;
  int32_t BattleKind() const override { return static_cast<int32_t>(NowBattleType); }

  // --- Operations ---
  void SendBattleConnect();
  // Once per connect answer; later calls of the same or an earlier
  // generation do nothing.
  void SendBattleLoaded();
  void Ping();
  void CleanBattle();
  // Closes the open battle window, if any.
  static void CloseBattleWindow();
  void ChangeBattleUI(bool openBattleWindow);
  static void HideTriggerButton(bool hide);

  // PP: known once a first value arrived (0 is read before); never above 10.
  float AllSkillCostPP() const { return _allSkillCostPP; }
  bool PPKnown() const { return _ppKnown; }
  void SetAllSkillCostPP(float value);

  // --- Handlers ---
  void OnBattleConnect(const Packet& packet);
  void OnBattleLoadedResponse(const Packet& packet);
  void OnStartBattle(const Packet& packet);
  void OnBattlePrepare(const Packet& packet);
  void OnBattleQuit(const Packet& packet);
  void OnSkillResponse(const Packet& packet);
  void OnFightSkills(const Packet& packet);
  void OnFightSkillReplace(const Packet& packet);
  void OnPing(const Packet& packet);
  void OnUnitMove(const Packet& packet);
  void OnUnitStop(const Packet& packet);
  void OnNavRequest(const Packet& packet);
  void OnUnitDestory(const Packet& packet);
  void OnUnitAnimation(const Packet& packet);
  void OnUnitDie(const Packet& packet);
  void OnUnitRelive(const Packet& packet);
  void OnFightUniCreateMuti(const Packet& packet);
  void OnFightSpecialMove(const Packet& packet);
  void OnFightUnitAttrsChange(const Packet& packet);
  void RecCommonBossShieldChange(const Packet& packet);
  void OnUseSkillNotify(const Packet& packet);
  void RecieveUnionSkillNotify(const Packet& packet);
  void OnBossSpeak(const Packet& packet);
  void OnFightHpChange(const Packet& packet);
  void OnFightPlayEffect(const Packet& packet);
  void OnFightPlayEffects(const Packet& packet);
  void OnFightEffectsUpdate(const Packet& packet);
  void OnRemoveEffects(const Packet& packet);
  void OnFightBuffAdd(const Packet& packet);
  void OnFightBuffUpdate(const Packet& packet);
  void OnFightBuffRemove(const Packet& packet);
  // The effect and buff frames: to the show manager, or dropped while there
  // is none.
  void ToShowManager(BattleShowManager::Kind kind, const Packet& packet);

  // --- Presentations ---
  // The pulse of a unit releasing a skill (row may be none).
  void ReleasePulse(FightCharacter& unit, const Config::SkillInfoItem* row);
  void OnReleaseAnswer(const Pb::Fight_ReleaseSkillResponse& answer);
  // Creates the units of a connect answer.
  void AddUnits(const Pb::Battle_Connect_Response& answer);
  // A running battle joined: the start step, the clock from its process
  // record, a ping, the show manager, the PP pool and the skill bar for the
  // window (no login).
  void RebuildRunning(const Pb::BattleGroundStateData_Process& process);
  // The map scene the session runs on, none once it is gone.
  MapScene* Scene() const { return scene_ ? sceneRaw_ : nullptr; }

  // The device clock (ms): the wall-clock epoch plus the real time elapsed.
  int64_t DeviceClock() const;

  // --- State (read by the windows and tests) ---
  float AddPPPerSecond = 0.33f;
  int64_t _pinggettime = -1;
  int64_t _serverbasetime = -1;
  int64_t Battlegroundid = 0;
  std::string Battletoken;
  int32_t BattleConfigId = 0;
  bool _isWin = false;
  bool _isPinging = false;
  bool _isBattleStarted = false;
  int64_t _pingsendtime = -1;
  int64_t _servertime = -1;
  std::shared_ptr<Net::NetClient> BattleClient;
  BattleType NowBattleType = BattleType::none;
  int64_t EndTime = 0;
  std::vector<CommandInfo> Commands;
  int32_t battleUnitCount = 0;
  // Connect answers taken so far (the current generation).
  int32_t generation = 0;
  bool closed = false;
  // The presentation, from the login answer (or a rebuild) to the clean-up.
  std::unique_ptr<BattleShowManager> BattleManager;
  // The start presentation of the current connect answer (with the player
  // and NPC copies and the light pillar), until the clean-up.
  engine::Ref<BattleOpening> opening;
  // The battle window as last stored (by the prepare notice, the first
  // skill bar, the versus start, the rejoin and the clean-ups), or none; a
  // window destroyed since reads as none. Frames that use it before it is
  // stored reach no window.
  BattleWindowView* BattleUI() const;
  // BattleUI <- the open battle window (none when none is open).
  void StoreBattleUI();
  // The rejoin's skill bar to the battle window: every 0.1 s it looks for
  // the open window with its root found; there it stores the window and
  // hands the bar over, once. Runs on Main.
  static engine::Routine WaitWinBattleCreate(std::weak_ptr<Battle> session, Pb::Fight_Skills skills);

  // Waits of the session.
  static constexpr double kPingInterval = 30000;    // ms after the last re-basing
  static constexpr float kConnectAnswerLimit = 30;  // s after the first connect or a drop
  static constexpr float kLoadedWatchdog = 60;      // s from the connect answer to the login answer
  static constexpr float kStartWatchdog = 180;      // s from an unstarted login answer to the start
  // The log line of a refused connect (followed by its code).
  static constexpr const char* kConnectFailed = "战斗服连接失败！";
  // The tip (a text id) of a battle that could not be reached or set up.
  static constexpr const char* kConnectFailedTip = "-300228";
  // The tip (a text id) of a battle that could not be logged in.
  static constexpr const char* kLoginFailed = "-300221";

  // --- Offered presentations ---
  // Routines for a caller to start on Main; nothing in the session starts
  // them or fills their inputs. Each re-checks its session after every wait
  // and ends once it is gone.
  //
  // The ultimate-skill display: a radial blur on the main camera centred on
  // _nowShowUnit, while the engine time is at most _skillTipFinishTime or an
  // enlarged unit still waits to shrink; units put in _waitShowUnitsLis are
  // enlarged (ChangePetScale) and shrink back to their base scale 1 s later.
  engine::Routine ShowULTSkill();
  // Tweens a unit's body to the uniform scale 1.8 in 0.2 s, then to 1.5 in 0.1 s.
  static engine::Routine ChangePetScale(engine::Ref<engine::SceneObject> body);
  // The skill portrait "FX_lihui3" (bundle "battle", loaded once): the
  // skill's name spread out in its department's colour, the pet's picture
  // (`imageName` from "pet_recticon"), shown for 1 s with its sound.
  engine::Routine ShowSkillLiHuiEffect(std::string imageName, std::shared_ptr<const Config::SkillInfoItem> skill);
  // Loads the sprite `imageName` of `bundle` and sets it on the image when it arrives.
  static void ChangeSprite(engine::Image* image, const std::string& bundle, const std::string& imageName);
  // The camera the blur goes on: Main's default camera, else the main camera.
  static engine::Camera* ShowCamera();
  // A name of three characters as "a b c", of two as "a  b"; any other unchanged.
  static std::string SpreadSkillName(const std::string& name);

  engine::Ref<engine::SceneObject> _skillLihuiEff;
  bool _skillLihuiEffLoading = false;
  engine::Ref<RadialBlurEffect2> _blurEffect;
  float _skillTipFinishTime = 0;
  int64_t _nowShowUnit = 0;
  std::vector<int64_t> _waitShowUnitsLis;
  std::map<int64_t, float> _tipUnitsTimeDic;
  engine::RoutineHandle _showTipCoroutime;

 private:
  Battle(MapScene& scene, const Pb::Battle_Started_Notify& notice);
  void AddCommandsAndClient(const Address& address);
  void OnBattleClientConnected(Net::NetClient& client, bool success, const std::string& msg);
  // A dropped connection is the network core's to re-establish; the drop
  // starts the connect-answer limit again.
  void OnBattleClientClosed(Net::NetClient& client);
  // The two reports this session binds to the battle link (and takes off
  // it when it goes while they are still its own).
  decltype(Net::NetClient::ConnectEvent) ConnectReport();
  decltype(Net::NetClient::CloseEvent) CloseReport();
  void CreateBattle(const Pb::Battle_Connect_Response& answer);
  void StartCapture(const Pb::Battle_Connect_Response& answer);
  // Logs the id of a connect or login answer whose body does not decode and
  // closes the session.
  void EndOnUnreadableAnswer(PbID::MessageId id);
  void CleanBattleShow();
  // Ends the start presentation with what it built.
  void DropOpening();
  void ReleaseClient();
  void CreateShowManager();
  template <class T>
  bool Decode(const Packet& packet, T& into, const char* handler);
  template <class T>
  const T* Decode(const Packet& packet, Net::FrameDecoder<T>& decoder, const char* handler);

  engine::Ref<engine::Component> scene_;
  MapScene* sceneRaw_ = nullptr;
  int64_t epochWallMs_ = 0;
  double epochReal_ = 0;
  // No PP value yet: the pool reads 0 and does not refill. The lowest float
  // as the "none yet" mark would reach the window's PP number through a
  // float-to-int conversion that overflows (undefined behaviour).
  bool _ppKnown = false;
  float _allSkillCostPP = 0;
  // The generation whose BattleLoaded went out (0: none yet).
  int32_t loadedSentFor_ = 0;
  // Due times (real seconds) of the connect-answer limit, the login
  // watchdog and the start watchdog; negative when not running.
  double connectAnswerDue_ = -1;
  double loginDue_ = -1;
  double startDue_ = -1;
  // The stored battle window and the count of windows opened when it was
  // stored (BattleUI).
  BattleWindowView* battleUI_ = nullptr;
  uint64_t battleUIOpened_ = 0;
  // ChangeBattleUI gave the screen to the battle (the HUD is hidden).
  bool screenTaken_ = false;
  bool registered_ = false;
  // Decoders of the frequent frames, which decode without touching the heap
  // once warm (their records hold nested positions and entries), and reused
  // records of the flat ones.
  Net::FrameDecoder<Pb::Map_UnitMove> move_{1024};
  Net::FrameDecoder<Pb::Map_UnitStop> stop_{1024};
  Net::FrameDecoder<Pb::Fight_UnitAttrsChange> attrs_{2048};
  Net::FrameDecoder<Pb::Fight_NavRequest> navRequest_{1024};
  Pb::Map_UnitAnimation animation_;
  Pb::Fight_HPChange hpChange_;
  Pb::Fight_NavResponse navResponse_;
  engine::NavPath navPath_;
};
