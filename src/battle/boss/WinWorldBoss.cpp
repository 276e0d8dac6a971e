/*
 * Runs the on-screen HUDs of the boss rooms: WinWorldBoss for world and family bosses, WinClubBoss
 * for road-hall bosses. In both, Awake binds handlers to view names, and Start opens the ranking
 * board, registers those names with the controller and then looks for the boss NPC. Finding the
 * NPC supplies the page's boss record and its config row. A full room notice is held until that
 * row is known and the board is open, while damage changes go straight to the HP bar and to a
 * board that is already open. Button presses end in requests to the controller, whose answers come
 * back through the bound handlers. OnDestroy undoes the listeners, the view registrations and the
 * board before the base class is torn down.
 */
#include "battle/boss/WinWorldBoss.h"

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "actors/HomeWindow.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "tables/BattleTables.h"
#include "world/MapPath.h"
#include "battle/boss/WinOutputLeaderboard.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/PetTables.h"
#include "model/Family.h"
#include "qz/Tools.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "model/User.h"
#include "tables/Localize.h"
#include "net/GlobalEvent.h"
#include "protocol/boss/BossRoom.h"
#include "protocol/boss/NDCWorldBoss.h"
#include "protocol/family/NDCFamily.h"
#include "protocol/map/map_boss.pb.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/roadhall/NDCClubBoss.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/BossTables.h"
#include "tables/ConstantTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

constexpr float kTipSeconds = 3;
constexpr int32_t kWorldBossNpc = 5;
constexpr int32_t kClubBossNpc = 7;
// The names StartHud registers with NDCWorldBoss. Each one needs a matching Receive in
// WinWorldBoss::Awake, and a handler whose name is missing here is not registered with that
// controller. The family cool-down view is left out because it belongs to the family controller
// and is added separately in Start.
constexpr std::string_view kWorldViews[] = {NDCWorldBoss::kOnMapWorldBossMapInforNotify.name,
                                            NDCWorldBoss::kOnWorldBossInspire.name,
                                            BossRoom::kOnBattleFinished.name,
                                            NDCWorldBoss::kOnWorldBossMapAtterChangedNotify.name,
                                            NDCWorldBoss::kOnWorldBossMapDmgChangedNotify.name,
                                            NDCWorldBoss::kOnMapCommonBossMapFamilyDmgChanged.name,
                                            NDCWorldBoss::kOnWorldBossMapStateChangedNotify.name,
                                            BossRoom::kOnMapCommonBossUserDataChanged.name,
                                            BossRoom::kBossKillDeadCd.name};
// The road-hall counterpart, registered with NDCClubBoss and matched by the Receive calls in
// WinClubBoss::Awake. The last name is declared by NDCWorldBoss but is registered here with the
// club controller like the rest.
constexpr std::string_view kClubViews[] = {NDCClubBoss::kOnClubBossMapInforNotify.name,
                                           NDCClubBoss::kOnClubBossMapAtterChangedNotify.name,
                                           NDCClubBoss::kOnClubBossMapDmgChangedNotify.name,
                                           BossRoom::kOnBattleFinished.name,
                                           NDCClubBoss::kOnPlunderClubBossFinish.name,
                                           BossRoom::kOnMapCommonBossUserDataChanged.name,
                                           BossRoom::kBossKillDeadCd.name,
                                           NDCWorldBoss::kOnWorldBossMapStateChangedNotify.name};

// The NPC dialogue refuses an attack while the HUD of the boss's kind counts
// a cool-down down.
bool PenaltyActive(int32_t kind) {
  // A kind whose HUD is not open falls through to false, as does any kind other than these two, so
  // this check refuses an attack only while a HUD is there to count.
  if (kind == kWorldBossNpc)
    if (WinWorldBoss* hud = WinWorldBoss::Open()) return hud->PenaltyRunning();
  if (kind == kClubBossNpc)
    if (WinClubBoss* hud = WinClubBoss::Open()) return hud->PenaltyRunning();
  return false;
}

// The first plug of exactly class T on an open window (the map's HUD), or
// none.
template <class T>
T* FindBossPlug() {
  auto windows = WindowManager::Instance();
  if (!windows) return nullptr;
  // The list is searched again on every call and nothing is cached, so callers get null as soon as
  // the host window has left the list. Null entries and records whose window has not arrived are
  // skipped.
  for (const auto& info : windows->_winInfoList)
    if (MainWin* host = info ? info->Win() : nullptr)
      if (T* plug = host->GetWinPlug<T>()) return plug;
  return nullptr;
}

// A HUD's first frame: the penalty hook, its board opened without cover and
// moved under the page's board anchor, its view names registered with its
// controller, and, with `bindRecord`, the controller's boss record bound
// (the HP bar starts from it). A board that arrives after its HUD has gone
// closes again.
template <class Board, class Controller, class Names>
void StartHud(BossRoomHud& hud, Controller* controller, const Names& names, bool bindRecord) {
  // Both HUDs install the same function. It holds no HUD pointer and looks one up on each call, so
  // the hook remains valid after the HUD that set it is destroyed.
  NpcHooks::bossPenaltyActive = PenaltyActive;
  if (auto windows = WindowManager::Instance()) {
    // The board arrives through a callback that may run long after this function has returned, so
    // the callback holds a handle it can test and not the reference `hud`.
    const engine::Ref<BossRoomHud> self(&hud);
    windows->CreateWindow<Board>(Board::kBundle, Board::kFile)
        ->SetShowCoverBack(false)
        .SetOpenWindowCallBack(WindowManager::Winopencallback([self](MainWin* board) {
          if (BossRoomHud* live = self.get())
            live->SetParent(board);
          else if (board)
            board->Close();
        }))
        .Open();
  }
  // Without a controller the board has still been asked for; only the registration and the binding
  // are left out.
  if (!controller) return;
  // Everything is registered under the HUD's own object, which is the key both OnDestroy methods
  // hand to RemoveView.
  for (std::string_view name : names) controller->AddView(std::string(name), hud.gameObject());
  if (bindRecord && controller->bossData) hud.Bind(*controller->bossData);
}

// The board goes with its HUD: a board under the HUD is destroyed with it and
// one still loading would land nowhere, and either way its record must leave
// the list, or the next room's board could not open. A board of the class
// that another window opened on its own stays.
template <class Board>
void CloseHudBoard(const BossRoomHud& hud) {
  auto windows = WindowManager::Instance();
  if (!windows) return;
  const auto info = windows->GetWinInfo<Board>();
  if (!info) return;
  MainWin* board = info->Win();
  // Three cases: a record whose board has not loaded yet is closed; a loaded board is closed when
  // it sits under this HUD; a loaded board anywhere else stays open. The null test on `board` has
  // to come first, since the rest of the condition reads through it.
  if (!board || (hud.gameObject() && board->gameObject()->IsChildOf(hud.gameObject()))) info->Close();
}

// A boss request naming the page's own boss record (an empty one, so 0,
// before the boss NPC is found).
template <class Request>
Request NamingBoss(const std::shared_ptr<Pb::NpcCommonBossData>& boss) {
  // Works for any message type that has a boss id and a boss type; the inspire request and the
  // buy-off requests of both HUDs are built here, so they name the boss in the same way.
  Request msg;
  if (boss) {
    msg.set_bossid(boss->bossid());
    msg.set_bosstype(boss->bosstype());
  }
  return msg;
}

}  // namespace

// --- WinWorldBoss ---

void WinWorldBoss::Awake() {
  BossRoomHud::Awake();
  // Binding only says which method answers a name. The controller's names are registered in Start,
  // so these handlers rely on both steps having run.
  Receive(kControlCall, &WinWorldBoss::ControlWorldBossActive);
  Receive(NDCWorldBoss::kOnMapWorldBossMapInforNotify, &WinWorldBoss::OnMapWorldBossMapInforNotify);
  Receive(NDCWorldBoss::kOnWorldBossMapAtterChangedNotify, &WinWorldBoss::OnWorldBossMapAtterChangedNotify);
  Receive(NDCWorldBoss::kOnWorldBossMapDmgChangedNotify, &WinWorldBoss::OnWorldBossMapDmgChangedNotify);
  Receive(NDCWorldBoss::kOnMapCommonBossMapFamilyDmgChanged, &WinWorldBoss::OnMapCommonBossMapFamilyDmgChanged);
  Receive(NDCWorldBoss::kOnWorldBossMapStateChangedNotify, &WinWorldBoss::OnWorldBossMapStateChangedNotify);
  Receive(BossRoom::kOnMapCommonBossUserDataChanged, &WinWorldBoss::OnMapCommonBossUserDataChanged);
  Receive(BossRoom::kOnBattleFinished, &WinWorldBoss::OnBattleFinished);
  Receive(NDCWorldBoss::kOnWorldBossInspire, &WinWorldBoss::OnWorldBossInspire);
  Receive(BossRoom::kBossKillDeadCd, &WinWorldBoss::BossKillDeadCd);
  // The same method also answers the count-down event that Start subscribes to, so the cover over
  // the call button is redrawn from either source.
  Receive(NDCFamily::kSummonCooldownView, &WinWorldBoss::ReFreshCallTogetherCDTime);
}

WinWorldBoss* WinWorldBoss::Open() { return FindBossPlug<WinWorldBoss>(); }

// Builds the title naming what the boss is weak to. `attribute` counts from 1 while the table
// counts from 0, so attribute 3 reads index 2; 0 means no attribute and gives an empty title. If
// two names there carry the factor 2, the second text is filled with both, in the table's order.
std::string WinWorldBoss::WeakTitle(int32_t attribute, const std::string& current) {
  if (attribute == 0) return {};
  Config::OrderedDict<std::string, float> factors;
  Config::PetDepa::GetRestrainDepaDateByDepaIndex(attribute - 1, factors);
  std::vector<std::string> weak;
  // Only a factor of exactly 2 counts as a weakness. The value 2 is exact in a float, so the
  // equality test is reliable for it; 1.5, for example, is passed over.
  for (const auto& [name, factor] : factors)
    if (factor == 2) weak.push_back(name);
  switch (weak.size()) {
    case 1: return Localization::StrFormat(kWeakTitleTexts[0], weak[0]);
    case 2: return Localization::StrFormat(kWeakTitleTexts[1], weak[0], weak[1]);
    case 3: return Localization::StrFormat(kWeakTitleTexts[2], weak[0], weak[1], weak[2]);
    case 4: return Localization::StrFormat(kWeakTitleTexts[3], weak[0], weak[1], weak[2], weak[3]);
    case 5: return Localization::StrFormat(kWeakTitleTexts[4], weak[0], weak[1], weak[2], weak[3], weak[4]);
    // With no weakness, or more than five, there is no text to fill, and the caller gets back the
    // title it already shows.
    default: return current;
  }
}

// Fills the boss panel from the config values passed in and from the `boss` record, so `boss` must
// be set before the call, as GetWorldBossData does. If the panel is missing, neither the HP nor
// the labels are touched.
void WinWorldBoss::InitWorldBossData(const std::string& icon, int32_t attribute) {
  engine::SceneObject* panel = gameObject()->Find("Control/BossStatePos/BossSatae");
  if (!panel) return;
  // The icon turns opaque white when its sprite arrives.
  if (engine::SceneObject* head = panel->Find("BossHead/Icon"))
    if (auto* image = head->GetComponent<engine::Image>()) ChangeSpriteAsync("prop_icon", icon, image, true);
  // Without the NPC's record the panel shows an empty one.
  const Pb::NpcCommonBossData& record = boss ? *boss : Pb::NpcCommonBossData::default_instance();
  // The maximum is stored before SetHp, so the new HP is not paired with the previous boss's
  // maximum.
  hpMax = record.hpmax();
  SetHp(record.hp());
  if (engine::SceneObject* level = panel->Find("BossHead/LvText"))
    if (auto* label = level->GetComponent<engine::Text>()) label->SetText(std::to_string(record.lv()));
  // The label's present text goes in as the fallback, so a boss without a matching weakness text
  // leaves the title unchanged.
  if (engine::SceneObject* title = panel->Find("Title/Text"))
    if (auto* label = title->GetComponent<engine::Text>()) label->SetText(WeakTitle(attribute, label->text()));
}

// Picks the text by the time left, in seconds. 45 uses the seconds-only text; 75 splits into 1 and
// 15 and takes the long form; 65 splits into 1 and 5 and takes the short form.
std::string WinWorldBoss::CoolDownTextFor(int64_t left) {
  if (left < 60) return Localization::StrFormat(kCoolDownSecondsText, left);
  const int64_t minutes = left / 60, seconds = left % 60;
  return Localization::StrFormat(seconds >= 11 ? kCoolDownLongText : kCoolDownShortText, minutes, seconds);
}

NetDataController* WinWorldBoss::Controller() const { return NDCWorldBoss::Instance(); }

int64_t WinWorldBoss::PunishmentCost() const {
  // A missing constants row gives a cost of 0. WinClubBoss reads its own constant, so the two
  // prices are independent.
  const auto constants = Config::GameConstant::GetItemDefault();
  return constants ? constants->Boss_PunishmentCost : 0;
}

void WinWorldBoss::Start() {
  BossRoomHud::Start();
  // The record is bound when the boss NPC is found: the controller still
  // holds the last room's.
  StartHud<WinOutputLeaderboard>(*this, NDCWorldBoss::Instance(), kWorldViews, false);
  WireButtons();
  // The listener is added before the scan at the end of Start. An NPC that already exists is found
  // by the scan and one created later comes through the event; both routes end in
  // GetWorldBossData.
  _npcListener.AddListener(CharacterManager::kNpcCreatedEvent, {this, &WinWorldBoss::GetWorldBossData});
  _secondListener.AddListener(NDCPet::kOpenCountDownTime, {this, &WinWorldBoss::ReFreshCallTogetherCDTime});
  // The call-together cool-down is family data, so this view goes to the family controller and has
  // to be removed from there as well in OnDestroy.
  if (NetDataController* family = NetDataControllerManager::Singleton().GetModel(NDCType::NDCFamily))
    family->AddView(NDCFamily::kSummonCooldownView, gameObject());
  CheckWorldBoss();
}

void WinWorldBoss::WireButtons() {
  engine::SceneObject* root = gameObject();
  const engine::Ref<WinWorldBoss> self(this);
  // Ties a path under the HUD to a member function and a UI kind. A new button needs only one more
  // line below, provided its action takes no arguments.
  auto click = [&](const char* path, void (WinWorldBoss::*action)(), UIType kind) {
    AddEventCallBack(root->Find(path), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, action](engine::PointerEventData&) { (this->*action)(); }), kind);
  };
  click("Control/ButtonGroup/BT_Leave", &WinWorldBoss::ExitWorldBoss, UIType::UICloseButton);
  click("Control/ButtonGroup/BT_Rule", &WinWorldBoss::ShowRulePanel, UIType::UIOpenButton);
  click("Control/RulePanel/BG/Title/BT_Close", &WinWorldBoss::HideRulePanel, UIType::UICloseButton);
  click("Control/ButtonGroup/BT_RewardPreview", &WinWorldBoss::OpenRewardPreview, UIType::UIOpenButton);
  click("Control/ButtonGroup/BT_BossReset", &WinWorldBoss::OpenLegendBoss, UIType::UIOpenButton);
  click("Control/Inspire/BT_Inspire", &WinWorldBoss::ClickInspire, UIType::CommonButton);
  click(kPenaltyButtonPath, &WinWorldBoss::CleanPenaltyTime, UIType::CommonButton);
  click("Control/zj_btn", &WinWorldBoss::CallFamilyTogether, UIType::CommonButton);
  // Hides the rule panel at the start, whatever state the template was saved in.
  HideRulePanel();
}

void WinWorldBoss::CheckWorldBoss() {
  if (!CharacterManager::Exists()) return;
  // Goes through the ordered key list and looks each key up in the map, skipping keys that have no
  // NPC. If several boss NPCs match, each call replaces what the one before it set, so the last in
  // the order is the one kept.
  for (int64_t key : CharacterManager::Singleton().npcOrder) {
    const auto found = CharacterManager::Singleton().allNpcs.find(key);
    if (found != CharacterManager::Singleton().allNpcs.end())
      if (NPC* npc = found->second.get()) GetWorldBossData(npc);
  }
}

// Makes `character` the page's boss if it is a world or family boss NPC and ignores everything
// else. It may run more than once in a room, and each run replaces the saved NPC, the record and
// the config row of its kind.
void WinWorldBoss::GetWorldBossData(Character* character) {
  auto* npc = dynamic_cast<NPC*>(character);
  if (!npc || (npc->npc_type != kWorldBossNpcType && npc->npc_type != kFamilyBossNpcType)) return;
  _saveNpc = engine::Ref<NPC>(npc);
  savedNpcType = npc->npc_type;
  // The NPC gave the controller its record before it was announced.
  NDCWorldBoss* controller = NDCWorldBoss::Instance();
  // The page takes its own copy, so when the controller later moves on to another record this
  // page's data does not change with it.
  boss = controller && controller->bossData ? std::make_shared<Pb::NpcCommonBossData>(*controller->bossData) : nullptr;
  ShowMenuBtn(npc->npc_type != kFamilyBossNpcType);
  if (IsFamilyBoss()) {
    Qz::Logger::LogError("家族Boss");
    const auto& me = Model::User::Me;
    // The family boss's row comes from the player's family data and not from the boss record.
    // Without a user, family data or table row it is null, and the panel keeps its earlier
    // contents.
    _monsterData_familyBoss_Config =
        me && me->m_FamilyData ? Config::MonsterData::GetMonsterData(me->m_FamilyData->GetBossMonsterMainID()) : nullptr;
    if (const auto& row = _monsterData_familyBoss_Config) InitWorldBossData(row->prop_icon, row->pet_depa_1);
    if (WinOutputLeaderboard* board = WinOutputLeaderboard::Open()) board->ShowFamilyOutputLeaderboardBtn(false, false);
    // Brings the cover on the call button up to date at once, without waiting for the next
    // count-down event.
    ReFreshCallTogetherCDTime();
  } else {
    Qz::Logger::LogError("世界Boss");
    // With no record the lookup uses id 0. The row matters beyond the panel: a room notice that
    // came early is waiting for it in WaitBossRow.
    _bossBattleData_Config = Config::BossBattleData::GetBossData(boss ? boss->bossid() : 0);
    if (const auto& row = _bossBattleData_Config) InitWorldBossData(std::to_string(row->boss_icon), row->pet_depa_1);
  }
}

NPC* WinWorldBoss::Save_NPC() const { return _saveNpc.get(); }

// The saved NPC type decides which config row gives the name. The result is empty until a boss NPC
// has been found, and also when its row is missing.
std::string WinWorldBoss::GetBossName() const {
  if (savedNpcType == kFamilyBossNpcType)
    return _monsterData_familyBoss_Config ? Config::LocalizeText(_monsterData_familyBoss_Config->monster_name)
                                          : std::string();
  if (savedNpcType == kWorldBossNpcType)
    return _bossBattleData_Config ? Config::LocalizeText(_bossBattleData_Config->copy_name) : std::string();
  return {};
}

// The two room kinds show opposite sets: a world boss gets rules, rewards, reset and inspire, a
// family boss only the call button. Both sets are written on every call, so changing kind leaves
// nothing over from the previous one.
void WinWorldBoss::ShowMenuBtn(bool worldBoss) {
  engine::SceneObject* root = gameObject();
  for (const char* path : {"Control/ButtonGroup/BT_Rule", "Control/ButtonGroup/BT_RewardPreview",
                           "Control/ButtonGroup/BT_BossReset", "Control/Inspire/BT_Inspire"})
    if (engine::SceneObject* button = root->Find(path)) button->SetActive(worldBoss);
  if (engine::SceneObject* call = root->Find("Control/zj_btn")) call->SetActive(!worldBoss);
}

// Only announces the press; the HUD itself sends no request and does not start the cool-down here.
void WinWorldBoss::CallFamilyTogether() { Messenger::Broadcast(kFamilyCallEvent); }

// Shows or hides the cover over the call button and writes the time left on it. Each call works
// from the server time and the stored end time and keeps no counter, so a missed or repeated call
// does no harm.
void WinWorldBoss::ReFreshCallTogetherCDTime() {
  engine::SceneObject* call = gameObject()->Find("Control/zj_btn");
  const auto& me = Model::User::Me;
  if (!call || !me || !me->m_FamilyData) {
    Qz::Logger::LogError("zj_btn or Model.User.Me.m_FamilyData is null");
    return;
  }
  engine::SceneObject* cover = call->Find("cd_hui");
  if (!cover) return;
  const double end = me->m_FamilyData->familyBossCallTogetherCDTime;
  const double now = Qz::Tools::ServerTime();
  cover->SetActive(now <= end);
  if (now > end) return;
  // The extra second keeps the clock from showing zero while the cover is up: at now == end it
  // still reads 00:00:01. With 3724 seconds to go, `left` is 3725 and the text is 01:02:05.
  const auto left = static_cast<int64_t>(end + 1 - now);
  if (auto* text = cover->Find("time") ? cover->Find("time")->GetComponent<engine::Text>() : nullptr)
    text->SetText(Qz::Format("{0:D2}:{1:D2}:{2:D2}", left / 3600, left % 3600 / 60, left % 60));
}

void WinWorldBoss::ShowRulePanel() {
  if (engine::SceneObject* panel = gameObject()->Find("Control/RulePanel")) panel->SetActive(true);
}

void WinWorldBoss::HideRulePanel() {
  if (engine::SceneObject* panel = gameObject()->Find("Control/RulePanel")) panel->SetActive(false);
}

void WinWorldBoss::OpenRewardPreview() {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  // The window is named by bundle, file and class strings, so its type is not needed here. It
  // receives a copy of the record by value, which later changes to the page's record do not reach.
  auto info = windows->CreateWindow(kBundle, kRewardPreviewFile, kRewardPreviewClass);
  if (!info) return;
  info->SetShowCoverBack(false);
  // Before the boss NPC is found the page's record is an empty one.
  info->SetParam(std::any(boss ? *boss : Pb::NpcCommonBossData()));
  info->Open();
}

void WinWorldBoss::OpenLegendBoss() {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  if (auto info = windows->CreateWindow(kBundle, kLegendBossFile, kLegendBossClass)) {
    info->SetShowCoverBack(true);
    info->Open();
  }
}

void WinWorldBoss::OnDestroy() {
  // The waiting routine goes first, because it would otherwise wake up on a page that is being
  // taken apart.
  StopRoutine(_waitBossBattleData_Config);
  _npcListener.RemoveAllListener();
  _secondListener.RemoveAllListener();
  if (NetDataController* controller = Controller()) controller->RemoveView(gameObject());
  if (NetDataController* family = NetDataControllerManager::Singleton().GetModel(NDCType::NDCFamily))
    family->RemoveView(gameObject());
  // Must run while the HUD's object still exists, since CloseHudBoard tells this HUD's board from
  // one opened elsewhere by asking whether it lies under that object.
  CloseHudBoard<WinOutputLeaderboard>(*this);
  BossRoomHud::OnDestroy();
}

void WinWorldBoss::OnMapWorldBossMapInforNotify(std::shared_ptr<Pb::Map_CommonBossMapInfo_Notify> notice) {
  if (!notice) return;
  // The server's count overwrites the local one, which ClickInspire raises ahead of the server's
  // answer. Any difference between the two ends here.
  Model::User::RecordInspireWorldBossNumber = notice->selfdata().inspirecount();
  // The cool-down needs neither the boss's row nor the board, so it restarts before the notice is
  // made to wait.
  RestartCoolDown(notice->selfdata());
  if (BossRowKnown()) {
    ShowRoomNotice(std::move(notice));
    return;
  }
  // The map may send the room before the boss NPC: the notice waits for the
  // boss's row; a newer notice replaces a waiting one.
  StopRoutine(_waitBossBattleData_Config);
  _waitBossBattleData_Config = StartRoutine(WaitBossRow(std::move(notice)));
}

// The notice is taken by value, so the routine shares ownership of it for as long as it waits,
// even after the handler that started it has returned.
engine::Routine WinWorldBoss::WaitBossRow(std::shared_ptr<Pb::Map_CommonBossMapInfo_Notify> notice) {
  // The row is checked about ten times a second; one wait object serves all runs of the routine.
  static const engine::WaitForSeconds step{0.1f};
  while (!BossRowKnown()) co_await step;
  // The handle is cleared before the notice is shown, so that a later StopRoutine is not given a
  // routine that has already finished waiting.
  _waitBossBattleData_Config = {};
  ShowRoomNotice(std::move(notice));
}

void WinWorldBoss::ShowRoomNotice(std::shared_ptr<Pb::Map_CommonBossMapInfo_Notify> notice) {
  // A count of 0 has no bonus to show and is skipped here, which leaves the inspire texts alone.
  if (notice->selfdata().inspirecount() > 0) ShowBossAttHit(notice->selfdata().inspirecount());
  // The board opened in Start may still be loading. HandToBoard is given a test for readiness and
  // the action to run; the action looks the board up again and captures no pointer to it, as the
  // board could close in between.
  HandToBoard([] { return WinOutputLeaderboard::Open() != nullptr; },
              [notice] {
                if (WinOutputLeaderboard* board = WinOutputLeaderboard::Open()) board->InitOutputRankData(*notice);
              });
}

void WinWorldBoss::OnWorldBossMapAtterChangedNotify(std::shared_ptr<Pb::Map_CommonBossMapAtterChanged_Notify>) {}

void WinWorldBoss::OnWorldBossMapStateChangedNotify(std::shared_ptr<Pb::Map_CommonBossMapStateChanged>) {}

void WinWorldBoss::OnWorldBossMapDmgChangedNotify(std::shared_ptr<Pb::Map_CommonBossMapDmgChanged_Notify> notice) {
  if (!notice) return;
  // The HP is set whether or not a board is open. The ranking part is not held back the way a room
  // notice is: without a board it is passed over.
  SetHp(notice->bosshp());
  if (WinOutputLeaderboard* board = WinOutputLeaderboard::Open()) board->RefreshOutputRank(*notice);
}

void WinWorldBoss::OnMapCommonBossMapFamilyDmgChanged(
    std::shared_ptr<Pb::Map_CommonBossMapFamilyDmgChanged_Notify> notice) {
  if (!notice) return;
  // Refreshes only the board's family ranking; this handler takes no HP from the notice.
  if (WinOutputLeaderboard* board = WinOutputLeaderboard::Open()) board->RefreshOutputRank(*notice);
}

void WinWorldBoss::OnMapCommonBossUserDataChanged(std::shared_ptr<Pb::Map_CommonBossUserDataChanged_Notify> notice) {
  if (notice) RestartCoolDown(notice->selfdata());
}

void WinWorldBoss::OnBattleFinished(std::shared_ptr<Pb::CommonBoss_BattleFinished_Notify> result) {
  ShowBattleResult(result);
}

void WinWorldBoss::OnWorldBossInspire(int32_t count) { ShowBossAttHit(count); }

void WinWorldBoss::ShowBossAttHit(int32_t count) {
  // Until the boss NPC is found, or once its handle has gone empty, the inspire texts are not
  // touched.
  if (!Save_NPC()) return;
  // Guard: a count without its row (0, or past the table) has no bonus to
  // show; both texts stay as they are.
  const auto row = Config::BossInspireData::GetBossInspireData(count);
  if (!row) return;
  engine::SceneObject* root = gameObject();
  // The table stores the damage with 10000 as its base, so a `damage_add` of 12000 gives (12000 -
  // 10000) / 100 = 20. ClickInspire uses the same formula, so the offer and the result show the
  // same figure.
  if (engine::SceneObject* bonus = root->Find("Control/Inspire/InspireText"))
    if (auto* label = bonus->GetComponent<engine::Text>())
      label->SetText(Localization::StrFormat(kInspireBonusText, (row->damage_add - 10000) / 100));
  if (engine::SceneObject* number = root->Find("Control/Inspire/BT_Inspire/Text"))
    if (auto* label = number->GetComponent<engine::Text>())
      label->SetText(Localization::StrFormat(kInspireCountText, count));
}

// The arrival of the answer is enough to end the cool-down; its contents are not read.
void WinWorldBoss::BossKillDeadCd(std::shared_ptr<Pb::CommonBoss_KillDeadCd_Response>) { StopCoolDown(); }

// Offers the next inspire level. The shared count is raised first, since the row, the price and
// the text belong to the level being bought: with 2 bought, a press makes it 3 and offers row 3.
// Cancel, a lack of diamonds and the early returns below lower it again, so a new early return has
// to do the same.
void WinWorldBoss::ClickInspire() {
  int32_t& number = Model::User::RecordInspireWorldBossNumber;
  ++number;
  const auto row = Config::BossInspireData::GetBossInspireData(number);
  auto windows = WindowManager::Instance();
  // No row for the raised count means the table has no further level: the count goes back and a
  // tip tells the player.
  if (!row) {
    --number;
    if (windows) windows->ShowTip(kNoInspireText, kTipSeconds);
    return;
  }
  MessageBox* box = windows ? windows->ShowMessageBox(Localization::StrFormat(kInspireTitle),
                                                      Localization::StrFormat(kInspireText, number,
                                                                              (row->damage_add - 10000) / 100,
                                                                              row->cost),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  if (!box) {
    --number;
    return;
  }
  // Kept for the confirm callback, which runs later without the row, so the player is checked
  // against the price the box showed.
  _offeredInspireCost = row->cost;
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, &WinWorldBoss::OnInspireConfirmed));
  box->SetButtonMessage(MessageBox::IDCANCEL, Dialog::ClickCallback(this, &WinWorldBoss::OnInspireCancelled));
}

void WinWorldBoss::OnInspireCancelled() { --Model::User::RecordInspireWorldBossNumber; }

void WinWorldBoss::OnInspireConfirmed() {
  const auto& me = Model::User::Me;
  // Having exactly the price is enough. With less, or without a user, the raised count is taken
  // back and the player is sent to the recharge prompt; nothing is sent to the server.
  if (!me || me->Diamond < _offeredInspireCost) {
    --Model::User::RecordInspireWorldBossNumber;
    if (auto windows = WindowManager::Instance()) windows->DiamondShortageJumpRecharge();
    return;
  }
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance())
    controller->SendWorldBossInspire(NamingBoss<Pb::CommonBoss_Inspire>(boss));
}

// Only sends the request. The cool-down goes on until the answer reaches BossKillDeadCd.
void WinWorldBoss::SendBuyOff() {
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance())
    controller->SendBossKillDeadCd(NamingBoss<Pb::CommonBoss_KillDeadCd>(boss));
}

// Makes the penalty button pulse: each step fades it over one second towards `left % 2`, so 5
// fades it in, 4 fades it out, and so on down.
void WinWorldBoss::CountDownStep(int64_t left) {
  engine::SceneObject* button = gameObject()->Find(kPenaltyButtonPath);
  if (auto* group = button ? button->GetComponent<engine::CanvasGroup>() : nullptr)
    engine::DOFade(group, static_cast<float>(left % 2), 1);
}

void WinWorldBoss::ExitWorldBoss() {
  auto windows = WindowManager::Instance();
  MessageBox* box = windows ? windows->ShowMessageBox(Localization::StrFormat(kInspireTitle),
                                                      Localization::StrFormat(kExitText),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  // Only OK has an action, so cancelling leaves everything as it is.
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, &WinWorldBoss::OnExitConfirmed));
}

void WinWorldBoss::OnExitConfirmed() {
  // Asks the server to let the player out; the HUD does not close itself here.
  if (NDCWorldBoss* controller = NDCWorldBoss::Instance()) controller->SendExitWorldBoss(Pb::CommonBoss_ExitMap());
}

// --- WinClubBoss ---

void WinClubBoss::Awake() {
  BossRoomHud::Awake();
  // This call and the next are not in kClubViews: they do not come through the club controller's
  // registration, unlike the names below them.
  Receive(kControlCall, &WinClubBoss::ControlClubBossActive);
  Receive(kSetAutoBattleState, &WinClubBoss::SetAutoBattleState);
  Receive(NDCClubBoss::kOnClubBossMapInforNotify, &WinClubBoss::OnClubBossMapInforNotify);
  Receive(NDCClubBoss::kOnClubBossMapAtterChangedNotify, &WinClubBoss::OnClubBossMapAtterChangedNotify);
  Receive(NDCClubBoss::kOnClubBossMapDmgChangedNotify, &WinClubBoss::OnClubBossMapDmgChangedNotify);
  Receive(BossRoom::kOnMapCommonBossUserDataChanged, &WinClubBoss::OnMapCommonBossUserDataChanged);
  Receive(BossRoom::kOnBattleFinished, &WinClubBoss::OnBattleFinished);
  Receive(NDCClubBoss::kOnPlunderClubBossFinish, &WinClubBoss::OnPlunderClubBossFinish);
  Receive(NDCWorldBoss::kOnWorldBossMapStateChangedNotify, &WinClubBoss::OnWorldBossMapStateChangedNotify);
  Receive(BossRoom::kBossKillDeadCd, &WinClubBoss::BossKillDeadCd);
}

WinClubBoss* WinClubBoss::Open() { return FindBossPlug<WinClubBoss>(); }

NetDataController* WinClubBoss::Controller() const { return NDCClubBoss::Instance(); }

int64_t WinClubBoss::PunishmentCost() const {
  const auto constants = Config::GameConstant::GetItemDefault();
  return constants ? constants->RoadHallBoss_PunishmentCost : 0;
}

// Gives null before the boss is found and once the NPC no longer exists, so callers have to test
// it on each use.
NPC* WinClubBoss::ClubBossNPCData() const { return _boss.get(); }

void WinClubBoss::Start() {
  BossRoomHud::Start();
  // The boss record is taken when the boss NPC is found: until then the
  // page holds an empty one (the controller may still hold the last room's).
  StartHud<WinOutputLeaderboard_Club>(*this, NDCClubBoss::Instance(), kClubViews, false);
  WireButtons();
  // Puts the flag and the two button faces in step, whatever the template shows.
  SetAutoBattleState(false);
  // Subscribed before the scan, as in WinWorldBoss, so that a boss created before or after this
  // point is picked up.
  _npcListener.AddListener(CharacterManager::kNpcCreatedEvent, {this, &WinClubBoss::GetClubBossData});
  CheckClubBoss();
}

void WinClubBoss::WireButtons() {
  engine::SceneObject* root = gameObject();
  const engine::Ref<WinClubBoss> self(this);
  // The action receives the HUD as an argument instead of capturing it. The wrapper resolves the
  // handle on each press and drops the press if the HUD has gone.
  auto click = [&](const char* path, std::function<void(WinClubBoss&)> action, UIType kind) {
    AddEventCallBack(root->Find(path), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [self, action](engine::PointerEventData&) {
                       if (WinClubBoss* live = self.get()) action(*live);
                     }),
                     kind);
  };
  click(kAttackLineupPath, [](WinClubBoss&) {
    if (auto windows = WindowManager::Instance()) windows->ShowTip(kAttackLineupText, kTipSeconds);
  }, UIType::UIOpenButton);
  click(kDefendLineupPath, [](WinClubBoss&) {
    HomeWindow::OpenWinPetPage();
  }, UIType::UIOpenButton);
  click(kAutoBattlePath, [](WinClubBoss& hud) { hud.ClickAutoBattle(); }, UIType::CommonButton);
  click(kLeavePath, [](WinClubBoss& hud) { hud.ExitClubBoss(); }, UIType::UICloseButton);
  click(kPenaltyButtonPath, [](WinClubBoss& hud) { hud.CleanPenaltyTime(); }, UIType::UICloseButton);
}

void WinClubBoss::CheckClubBoss() {
  if (!CharacterManager::Exists()) return;
  // Same walk as CheckWorldBoss: keys without an NPC are skipped, and the last matching boss is
  // the one that stays.
  for (int64_t key : CharacterManager::Singleton().npcOrder) {
    const auto found = CharacterManager::Singleton().allNpcs.find(key);
    if (found != CharacterManager::Singleton().allNpcs.end())
      if (NPC* npc = found->second.get()) GetClubBossData(npc);
  }
}

void WinClubBoss::GetClubBossData(Character* character) {
  auto* npc = dynamic_cast<NPC*>(character);
  if (!npc || npc->npc_type != kClubBossNpcType) return;
  _boss = engine::Ref<NPC>(npc);
  NDCClubBoss* controller = NDCClubBoss::Instance();
  // The NPC is already kept at this point, so auto battle can walk to it even when the controller
  // has no record; the panel and the row then stay as they were.
  if (!controller || !controller->bossData) return;
  // Binding comes before ShowBoss, which reads the level from the bound record.
  Bind(*controller->bossData);
  // Setting the row also lets a waiting room notice through, because the test in
  // OnClubBossMapInforNotify asks for it. Without a row the error is logged and ShowBoss still
  // writes the level, but no face.
  _bossRow = Config::ClubBattleData::GetClubBattleData(controller->bossData->bossid());
  if (!_bossRow) Qz::Logger::LogError(Qz::Format("#道馆# 无Boss配置，ID：{0}", controller->bossData->bossid()));
  ShowBoss();
}

void WinClubBoss::ShowBoss() {
  engine::SceneObject* head = gameObject()->Find(kBossHeadPath);
  if (engine::SceneObject* level = head ? head->Find("LvText") : nullptr)
    if (auto* label = level->GetComponent<engine::Text>()) label->SetText(boss ? std::to_string(boss->lv()) : std::string());
  // The boss's face: the icon of the first monster of its first group.
  if (!_bossRow || _bossRow->unit_monsterid.empty() || _bossRow->unit_monsterid[0].empty()) return;
  const auto monster = Config::MonsterData::GetMonsterData(_bossRow->unit_monsterid[0][0]);
  if (!monster) return;
  if (engine::SceneObject* icon = head ? head->Find("Icon") : nullptr)
    if (auto* image = icon->GetComponent<engine::Image>()) {
      ChangeSpriteAsync("prop_icon", monster->prop_icon, image, true);
      image->SetColor({1, 1, 1, 1});
    }
}

// The one place that changes the flag, so flag and faces stay together. The faces name what a
// press will do: "ON" is visible while auto battle is off, "OFF" while it is running.
void WinClubBoss::SetAutoBattleState(bool on) {
  _isClickAutoBattle = on;
  engine::SceneObject* button = gameObject()->Find(kAutoBattlePath);
  if (!button) return;
  if (engine::SceneObject* face = button->FindChild("ON")) face->SetActive(!on);
  if (engine::SceneObject* face = button->FindChild("OFF")) face->SetActive(on);
}

// Works as a toggle. The first press walks the player to the boss and attacks on arrival, and a
// press during the walk stops it. Both need the boss's model, so without one the press does
// nothing.
void WinClubBoss::ClickAutoBattle() {
  NPC* npc = _boss.get();
  engine::SceneObject* model = npc ? npc->mainBody.get() : nullptr;
  if (!model) return;
  if (_isClickAutoBattle) {
    if (Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr)
      if (auto* control = me->gameObject()->GetComponent<FirstControl>()) control->StopMove(true);
    SetAutoBattleState(false);
    return;
  }
  // The arrival may come after the page has gone: it works on a weak handle.
  const engine::Ref<WinClubBoss> self(this);
  // The target is the position at the moment of the press; a boss that moves afterwards is not
  // followed.
  auto path = MapPath::CreatePath(model->position(), [self] {
    if (WinClubBoss* live = self.get()) live->OnArrivedAtBoss();
  });
  // If no path can be made, the state has not been switched yet and the button keeps its off face.
  if (!path) return;
  // Switched on before the walk begins: if the player is already there and the arrival runs inside
  // Go, OnArrivedAtBoss switches it off last and the button does not stay on.
  SetAutoBattleState(true);
  path->Go();
}

void WinClubBoss::OnArrivedAtBoss() {
  // Reset before the checks, so the button returns to its off face even when the boss disappeared
  // during the walk.
  SetAutoBattleState(false);
  NPC* npc = _boss.get();
  NDCClubBoss* controller = NDCClubBoss::Instance();
  if (!npc || !controller) return;
  // The NPC is marked as a road-hall boss before it is handed over, so the controller sees that
  // type when it handles the attack.
  npc->npc_BossType = NPC::BossType::CommonBossRoomType_RoadHall;
  controller->SendAttackWorldBoss(*npc);
}

void WinClubBoss::OnDestroy() {
  _npcListener.RemoveAllListener();
  if (NetDataController* controller = Controller()) controller->RemoveView(gameObject());
  // Done before the base class teardown, for the same reason as in WinWorldBoss: the test needs
  // the HUD's object.
  CloseHudBoard<WinOutputLeaderboard_Club>(*this);
  BossRoomHud::OnDestroy();
}

void WinClubBoss::OnClubBossMapInforNotify(std::shared_ptr<Pb::Map_CommonBossMapInfo_Notify> notice) {
  if (!notice) return;
  // The page keeps a share of the newest notice straight away, without waiting for the row or the
  // board.
  roomInfo = notice;
  RestartCoolDown(notice->selfdata());
  // A notice that comes before the boss NPC waits for the boss's row as
  // well as for the board.
  const engine::Ref<WinClubBoss> self(this);
  // The test may run after the HUD has gone, hence the handle: a dead HUD makes it false and the
  // notice is not delivered. The action needs only the notice, which it holds by shared ownership.
  HandToBoard([self] {
                const WinClubBoss* live = self.get();
                return live && live->_bossRow && WinOutputLeaderboard_Club::Open() != nullptr;
              },
              [notice] {
                if (WinOutputLeaderboard_Club* board = WinOutputLeaderboard_Club::Open())
                  board->InitOutputRankData(*notice);
              });
}

void WinClubBoss::OnClubBossMapAtterChangedNotify(std::shared_ptr<Pb::Map_CommonBossMapAtterChanged_Notify>) {}

void WinClubBoss::OnClubBossMapDmgChangedNotify(std::shared_ptr<Pb::Map_CommonBossMapDmgChanged_Notify> notice) {
  if (!notice) return;
  SetHp(notice->bosshp());
  // Worked out after SetHp from the new percentage and set again on each notice, so a boss whose
  // HP rises above 0 no longer counts as dead.
  bossDead = HpPercent() == 0;
  // At zero the HP figure gives way to the dead text and the bar is painted again; the board is
  // refreshed below in either case, so the killing blow still reaches the ranking.
  if (bossDead) {
    ReplaceHpText(Localization::StrFormat(kDeadText));
    PaintHp(true);
  }
  if (WinOutputLeaderboard_Club* board = WinOutputLeaderboard_Club::Open()) board->RefreshOutputRank(*notice);
}

void WinClubBoss::OnMapCommonBossUserDataChanged(std::shared_ptr<Pb::Map_CommonBossUserDataChanged_Notify> notice) {
  if (notice) RestartCoolDown(notice->selfdata());
}

void WinClubBoss::OnBattleFinished(std::shared_ptr<Pb::CommonBoss_BattleFinished_Notify> result) {
  ShowBattleResult(result);
}

void WinClubBoss::OnPlunderClubBossFinish(std::shared_ptr<Pb::RoadHall_RobDmgBattleFinished_Notify> result) {
  if (!result) return;
  auto windows = WindowManager::Instance();
  if (!windows) return;
  if (auto info = windows->CreateWindow(kBundle, kPlunderResultFile, kPlunderResultClass)) {
    // The parameter holds the shared pointer itself and not the message, so the result window must
    // cast the `std::any` to that same pointer type; a cast to the plain message would fail.
    info->SetParam(std::any(result));
    info->SetShowCoverBack(false);
    info->Open();
  }
}

void WinClubBoss::CountDownStep(int64_t left) {
  engine::SceneObject* button = gameObject()->Find(kPenaltyButtonPath);
  // Same pulse as in the world boss HUD: odd seconds fade the button in, even ones fade it out.
  if (auto* group = button ? button->GetComponent<engine::CanvasGroup>() : nullptr)
    engine::DOFade(group, static_cast<float>(left % 2), 1);
}

void WinClubBoss::BossKillDeadCd(std::shared_ptr<Pb::CommonBoss_KillDeadCd_Response>) { StopCoolDown(); }

void WinClubBoss::SendBuyOff() {
  // The request names the bound boss, or id 0 before one is bound; the cool-down stops when the
  // answer reaches BossKillDeadCd.
  if (NDCClubBoss* controller = NDCClubBoss::Instance())
    controller->SendBossKillDeadCd(NamingBoss<Pb::CommonBoss_KillDeadCd>(boss));
}

void WinClubBoss::ExitClubBoss() {
  auto windows = WindowManager::Instance();
  MessageBox* box = windows ? windows->ShowMessageBox(Localization::StrFormat(BossRoomHud::kBuyOffTitle),
                                                      Localization::StrFormat(kExitText),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, &WinClubBoss::OnExitConfirmed));
}

void WinClubBoss::OnExitConfirmed() {
  // Leaving is only requested here; without a controller the confirmation has no effect.
  if (NDCClubBoss* controller = NDCClubBoss::Instance()) controller->SendExitClubBoss(Pb::CommonBoss_ExitMap());
}
