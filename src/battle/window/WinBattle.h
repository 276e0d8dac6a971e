#pragma once
// WinBattle: the head-up display of a real-time battle (battle_ui/battle),
// opened by the battle session's HUD switch and closed by the session at the
// battle's end or before it rebuilds the battle.
//
// It shows the skill bar with the skill-point (PP) pool and the automatic
// mode, the count-down on the battle clock, the start effect, the versus
// screen, the tips naming the AI skills units use, and the surrender, settings
// and music buttons; it holds the label templates and puts the HP bars,
// damage numbers and buff texts over the units (Blood, DamageText,
// BuffTipText).
//
// Releases: a tap on an affordable card of my own sends the release and marks
// the slot pending until the answer, so a second tap before it sends nothing;
// a refusal (an answer without acceptance) clears the oldest pending mark.
// Accepted slots are a set, each held until its replacement is applied.
// Automatic mode makes every check a tap makes (pending, released, silence,
// pool) before it sends.
//
// The count-down reads the battle session's clock (Battle::NowTime) against
// its end, not the game server's clock.
//
// Lifetime: every subscription, view and routine ends with the window
// object; its destruction stores the fight mode ("{id}_AutoFight_Flag").
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/BattleWindowView.h"
#include "battle/BattleShowManager.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "protocol/battle/fight.pb.h"
#include "tables/OrderedDict.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Image;
class PointerEventData;
class Text;
}  // namespace engine
namespace Pb {
class ChatResponse;
class GetOtherUserInfo_Response;
class UserBaseInfo;
}  // namespace Pb
class Battle;
class FightCharacter;

class WinBattle : public MainWin, public BattleWindowView {
 public:
  enum class BattleType : int32_t { auto_ = 0, manual = 1 };
  static constexpr int skillCount = 4;
  static constexpr const char* kAutoFightPref = "{0}_AutoFight_Flag";
  static constexpr float kAiTipSeconds = 2;

  WinBattle() = default;
  WinBattle(const WinBattle& other) : MainWin(other) {}

  static void Register();
  // The open battle window, or none.
  static WinBattle* Find();

  // --- Nodes ---
  engine::Ref<engine::SceneObject> myTran;
  std::array<engine::Ref<engine::SceneObject>, skillCount> skillItems;
  std::array<engine::Vector3, skillCount> skillPos{};
  engine::Vector3 skillMoveStartPos{127, 0, 0};
  engine::Ref<engine::SceneObject> nextSkill;
  engine::Ref<engine::SceneObject> hurtTemplate, buffTipTemplate;
  engine::Ref<engine::SceneObject> skillPPText, skillPPScale, ppFullEffect, unionSkill;
  engine::Ref<engine::SceneObject> setBtns, btn_quit, btn_pause, btn_quiet, btn_set, btn_battle_auto, btn_battle_hand;
  engine::Ref<engine::SceneObject> fightAutoTip, autoSkillTip;
  engine::Ref<engine::SceneObject> ChatPos, DPSPanel;
  engine::Ref<engine::SceneObject> Timer, TimerText;
  std::vector<engine::Ref<engine::SceneObject>> aiSkillTips;

  // --- State ---
  std::array<std::optional<SkillInfo>, skillCount> skillInfos;
  bool skillsFilled = false;
  std::vector<Pb::Fight_Skill_Replace> replaceSkills;
  // Accepted slots awaiting their replacement, once per acceptance.
  std::vector<int32_t> releaseSkillSucSlots;
  int32_t nowPP = 0;
  float ppFill = 0;
  std::vector<int64_t> silentCharacters;
  // By owner, in the order the owners' first pets were met.
  Config::OrderedDict<int64_t, std::vector<engine::Ref<FightCharacter>>> battlePets;
  std::map<int32_t, std::vector<engine::Ref<FightCharacter>>> AllMonster;
  std::vector<int32_t> AllMonsterType;
  std::unordered_map<int64_t, engine::Ref<engine::Component>> BloodsDic;
  BattleType battleType = BattleType::manual;
  engine::RoutineHandle autoUseSkillCorou;
  int32_t autoSkillIndex = 0;
  engine::RoutineHandle hideBossSpeak;

  // --- BattleWindowView ---
  void ShowStartTime() override;
  void HalfWayBattleStart(const Pb::Fight_Skills& skills) override;
  bool IsBuilt() const override { return static_cast<bool>(myTran); }
  void InitSkills(const Pb::Fight_Skills& skills) override;
  void ReplaceSkills(const Pb::Fight_Skill_Replace& replace) override;
  const SkillInfo* OnSkillResponse(int32_t slot) override;
  void OnRecieveComboSkill(const Pb::Battle_ComboSkillNotify& notice) override;
  void ShowAiSkillTip(const Config::SkillInfoItem& row, int64_t unitId) override;
  void ShowBossSpeak(const std::string& textId) override;
  void AddRoleImageShow(int32_t side, engine::SceneObject* copy, const std::string& nick) override;
  void ShowVSAnimation(const std::vector<const Pb::Battle_UnitData*>& own,
                       const std::vector<const Pb::Battle_UnitData*>& enemies) override;
  void HideVSAnimation() override;

  void ShowDamage(const Pb::Fight_HPChange& change) override;
  void ShowBuffTip(const Config::BuffItem& buff, FightCharacter& unit) override;

  // --- Battle start ---
  void BattleStart();
  void InitBattle();
  void CheckBattlePetsAndMonsters();
  void ShowBlood(FightCharacter* unit);
  void ShowEndTime();
  // "{0}:{1:D2}" of whole seconds left.
  static std::string CountdownText(int64_t left);

  // --- Buttons ---
  void OnSet();
  void ExitBattle();
  void OnPause() {}
  void OnQuiet();
  void OnBtn_Battle_Type();
  void SetBattleType();

  // --- Skill bar ---
  // Hides the skill description tip: each child of "right/tips/biaoqian",
  // then "right/tips".
  void HideSkillInfoTip();
  bool IsMine(const SkillInfo& skill) const;
  bool IsSilent(int64_t unitId) const;
  bool IsReleased(int32_t slot) const;
  // Every check a tap makes; the unit when the release may go out.
  FightCharacter* ReleasableUnit(int32_t slot) const;
  void SkillClickUpCallBack(engine::PointerEventData& event);
  // Sends the release of `slot` for `unit` and marks the slot pending.
  void SendRelease(int32_t slot, FightCharacter& unit);
  void ShowSkillInfo(engine::SceneObject* node, const SkillInfo& skill);
  void SkillInitAndMove(int32_t slot);
  void UpdateCostMasks(float pool);
  bool CheckAutoSkill() const;
  void AutoSkill();
  // --- Pet-head dial ---
  // Heads: ring heads 0..4 and the centre.
  static constexpr int32_t kRingHeads = 5;
  static constexpr int32_t kCentreHead = 5;
  void InitPetHead();
  engine::SceneObject* PetHeadNode(int32_t head) const;
  static int32_t GetNearestPetHeadIndex(float angle);
  // The head chosen by a release at `angle`, or -1.
  int32_t GetPetHeadOnThisAngle(float angle) const;
  int32_t GetPlaceOfThisPetHead(int32_t head) const;
  // The ring head registered for `place`, or -1.
  int32_t GetPetHeadOfThisPlace(int32_t place) const;
  void PetheadBeginDrag(engine::PointerEventData& event);
  void PetheadDrag(engine::PointerEventData& event);
  void PetheadEndDrag(engine::PointerEventData& event);
  void ChangeMainControlPet();
  // Head -> the formation place of the pet it shows.
  std::map<int32_t, int32_t> PetHeadPlace;
  float sensitivity = 20;
  engine::Vector2 lastDragPos{};
  // The pointer's z rotation (degrees, 0..90).
  float dialAngle = 0;

  // --- Boss and monster heads ---
  struct LayerState {
    int32_t layers = 1;
    int32_t left = 1;
    float fill = 0;
  };
  // The boss bar's layers for hp of hpMax with `strip` HP a strip: a strip
  // of 0 (or none) gives one layer, and a maximum of 0 a fill of 0.
  static LayerState BossLayers(int64_t hp, int64_t hpMax, int32_t strip);
  // The marker class of a monster type: the type, 3 above 3.
  static int32_t TypeClass(int32_t monsterType);
  void RankMonsterByTypeAndMaxHP();
  void InitMonsterHead();
  void ChangeBossBloodObject();
  void UpdateBossInfo(int32_t typeClass, FightCharacter& unit);
  void CreateMonsterHeadItem(int32_t type, FightCharacter& unit);
  void UpdateMonsterHeadHP();
  void UpdateThisMonsterHeadHP(engine::SceneObject* item, int64_t hp, int64_t hpMax);
  void UpdateBossRestrainTip(int64_t monsterId, int32_t level);
  void OnUnitHPUpdate(Character* character);
  void OnUnitDead(Character* character);
  void OnShowThisMonsterBlood(engine::SceneObject* item);
  void OnMonsterGroup();
  void OnBossTip();
  engine::Ref<engine::SceneObject> MonsterHead, MonsterGroup, BossTip, currentmonster;
  engine::Ref<FightCharacter> currentTargetFightCharacter;
  std::map<int64_t, engine::Ref<engine::SceneObject>> MonsterHeadDic;

  // --- Player heads and quick messages ---
  static constexpr int32_t kTeamChannel = 5;
  static constexpr size_t kShoutMaxUnits = 24;
  struct HpSum {
    int64_t hp = 0;
    int64_t hpMax = 0;
  };
  // An edited quick message is stored under its row node's name: the
  // row's id in decimal.
  static std::string ShoutKey(int32_t id);
  // hp / hpMax; a maximum of 0 gives 0.
  static float HpRatio(int64_t hp, int64_t hpMax);
  HpSum PetHp(int64_t userId) const;
  void SetPlayerHeadAndMaxHp();
  void ShowPlayersInfo();
  void ShowRivalInfo(int64_t user);
  void UpdateUserInfo(const Pb::UserBaseInfo& user);
  void OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer);
  void SetAllPetCurrentHp(FightCharacter& pet);
  void OnDPS();
  void InitMsgPanel();
  void OnMSGButton();
  void OnChatSet();
  void OnChangeMsg();
  void OnCancelChangeMsg();
  void OnSaveChangeMsg();
  void OnMSGItem(engine::SceneObject* item);
  // A chat message from the chat controller (view "RevChatMsgRequest").
  void RevChatMsgRequest(const Pb::ChatResponse& message);
  // A bubble on the head of another player who wrote on the team channel,
  // for 3 s on its own timer.
  void ShowChatBubble(int64_t chatType, int64_t senderId, const std::string& content);
  // In the order the heads were given.
  Config::OrderedDict<int64_t, engine::Ref<engine::SceneObject>> PlayerHead;
  std::map<int64_t, int64_t> PlayerMaxHp;
  std::vector<engine::Ref<engine::SceneObject>> MSGItem;
  bool IsCanChange = false;

  // The battle session of the current map scene, or none.
  static Battle* CurrentBattle();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* Child(std::string_view path) const;
  // A sprite from a bundle into an image; nothing for a missing image or an
  // empty name (rows without art).
  void LoadSprite(const std::string& bundle, const std::string& name, engine::Image* image);
  engine::SceneObject* Offset(std::string_view path) const;
  int64_t MyId() const;
  void CharacterCreateComplate(Character* character);
  void CharacterBeSilent(Character* character);
  void CharacterRemoveSilent(Character* character);
  void SetUnitIcon(engine::SceneObject* node, FightCharacter* unit);
  void ShowPetIcon(engine::SceneObject* head, const FightCharacter& pet);
  void PlaceOverUnit(engine::SceneObject* tip, int64_t unitId);

  engine::Routine InitWinPlug();
  // Counts down to `end` (server seconds), the battle's end when it began.
  engine::Routine ShowDaojishi(int64_t end);
  engine::Routine DelayHideObj(engine::Ref<engine::SceneObject> tip, int64_t unitId, float seconds);
  engine::Routine ShowSkillAni();
  engine::Routine PPDisplay();
  engine::Routine ReplaceQueue();
  engine::Routine ShowAutoFightEffect();
  engine::Routine ClickSkillAni(int32_t slot);
  engine::Routine ClickComboSkillAni(Pb::Battle_ComboSkillNotify notice);
  engine::Routine AutoUseSkill();
  engine::Routine HideVSLater(engine::Ref<engine::SceneObject> vs);
  engine::Routine HideBossSpeakLater();
  engine::Routine RebuildTipLater();
  engine::Routine ClearBubbleLater(engine::Ref<engine::SceneObject> bubble);
  engine::SceneObject* DpsRowOf(engine::SceneObject* head) const;
  void SetEditing(bool on);

  MessengerListener listener;
  // Answers counted against the pending marks: acceptances since the last
  // answer broadcast.
};
