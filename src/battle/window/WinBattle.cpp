// The battle window's creation and wiring, the battle start with the unit
// collection and HP bars, the count-down, the start effect, the versus
// screen, the AI-skill tips, the buttons and the destruction. The skill bar
// lives in WinBattleSkills.cpp.
#include "battle/window/WinBattle.h"

#include "battle/BattleLabels.h"
#include "battle/BattleShowManager.h"
#include "battle/window/WinDPS.h"
#include "battle/window/WinFirstFight.h"
#include "battle/window/WinPetBattlePreview.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "net/Messenger.h"
#include "protocol/ids/BattleIds.h"

#include <algorithm>
#include <cmath>

#include "actors/Character.h"
#include "actors/HomeWindow.h"
#include "actors/Player.h"
#include "battle/BattleUnits.h"
#include "battle/FightCharacter.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sound/MainSound.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "boot/main/Main.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/Hangup.h"
#include "model/User.h"
#include "protocol/common/NDCAccount.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/account.pb.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/NetClient.h"
#include "protocol/PbID.h"
#include "protocol/battle/Battle.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/social/NDCChat.h"
#include "qz/Format.h"
#include "tables/BattleTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapGuideEvents.h"

namespace {

using engine::SceneObject;

}  // namespace

void WinBattle::Register() {
  // The strings must equal those used elsewhere to find the classes: InitWinPlug asks the registry
  // for "WinDPS" before it adds that page.
  engine::ComponentRegistry::Register<WinBattle>("WinBattle");
  // The quick messages and the team bubbles go through the chat controller.
  NDCChat::Register();
  engine::ComponentRegistry::Register<WinDPS>("WinDPS");
  // The first fight's cutscene opens these two pages by class name.
  engine::ComponentRegistry::Register<WinFirstFightMove>("WinFirstFightMove");
  engine::ComponentRegistry::Register<WinFirstFightSkill>("WinFirstFightSkill");
  engine::ComponentRegistry::Register<WinPetBattlePreview>("WinPetBattlePreview");
  // The battle presentation's caches outlive a battle (the window's end
  // empties only the label pools); a new start takes neither.
  engine::RegisterStaticReset("BattleShowManager", &BattleShowManager::ResetStatics,
                              &BattleShowManager::StaticsAtDefault);
  engine::RegisterStaticReset("BattleLabels.pools", &ClearBattleLabelPools, &BattleLabelPoolsEmpty);
}

WinBattle* WinBattle::Find() {
  auto manager = WindowManager::Instance();
  return manager ? manager->GetWindow<WinBattle>() : nullptr;
}

SceneObject* WinBattle::Child(std::string_view path) const {
  return gameObject() ? gameObject()->Find(path) : nullptr;
}

void WinBattle::LoadSprite(const std::string& bundle, const std::string& name, engine::Image* image) {
  // An empty name starts no load, so an image whose table row gave no icon keeps its present
  // sprite.
  if (image && !name.empty()) ChangeSpriteAsync(bundle, name, image);
}

// Paths are relative to the "offset" node, not to the window's root as in Child. Until Awake has
// set myTran the result is null.
SceneObject* WinBattle::Offset(std::string_view path) const {
  SceneObject* offset = myTran.get();
  return offset ? offset->Find(path) : nullptr;
}

// Without a logged-in user this is 0, and the automatic-fight preference is then stored under that
// id.
int64_t WinBattle::MyId() const { return Model::User::Me ? Model::User::Me->ID : 0; }

Battle* WinBattle::CurrentBattle() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  // The cast yields null when the scene's battle is of another class, so callers need only one
  // null test.
  return scene ? dynamic_cast<Battle*>(scene->battle.get()) : nullptr;
}

// --- Creation ---------------------------------------------------------------------

void WinBattle::Awake() {
  MainWin::Awake();
  // A battle met while hang-up battling from the offline-income window ends
  // that battling: the HUD's stop-fighting action asks the server to stop
  // triggering battles and clears the flag.
  if (Model::User::Me && Model::User::Me->IsCanTriggerBattle && Model::HangupData::IsHangUpBattle)
    HomeWindow::ClickEndFightMonster();
  Receive(NDCAccount::kOnGetOtherUserInfo, &WinBattle::OnGetOtherUserInfo);
  Receive(NDCChat::kRevChatMsgRequest, &WinBattle::RevChatMsgRequest);
  Announce();
  // This has to come before the lookups below, since each goes through Offset, which starts at
  // myTran.
  myTran = engine::Ref<SceneObject>(Child("offset"));
  auto find = [this](std::string_view path) { return engine::Ref<SceneObject>(Offset(path)); };
  ChatPos = find("ChatPos");
  setBtns = find("ChatPos/setBtns");
  btn_quit = find("ChatPos/setBtns/btn_quit");
  btn_pause = find("ChatPos/setBtns/btn_pause");
  btn_quiet = find("ChatPos/setBtns/btn_quiet");
  btn_set = find("ChatPos/btn_set");
  fightAutoTip = find("autofight");
  btn_battle_auto = find("right/btn_auto/Auto");
  btn_battle_hand = find("right/btn_auto/Hand");
  autoSkillTip = find("right/skill/list/autoskill");
  DPSPanel = find("left/DPSPanel");
  Timer = find("Daojishi/Timer");
  TimerText = find("Daojishi/Timer/Text");
  unionSkill = find("right/unionskill");
  ppFullEffect = find("right/pp/FX_nengliangtiao");
  templateparts::Show(btn_battle_hand.get(), false);
  if (SceneObject* centre = Offset("pethead/headicon/iconmask/icon")) {
    engine::Ref<WinBattle> self(this);
    using T = engine::EventTriggerType;
    AddDragEvent(centre, T::BeginDrag, UIPointerCallback(self, [this](engine::PointerEventData& e) { PetheadBeginDrag(e); }));
    AddDragEvent(centre, T::Drag, UIPointerCallback(self, [this](engine::PointerEventData& e) { PetheadDrag(e); }));
    AddDragEvent(centre, T::EndDrag, UIPointerCallback(self, [this](engine::PointerEventData& e) { PetheadEndDrag(e); }));
  }
  // The templates are nodes of this window held in a table outside it, so they have to be set
  // again by each new window before a bar is created from them.
  Blood::bloodTemplate[Blood::BloodType::PVESelf] = Offset("blood/selfPVETemplate");
  Blood::bloodTemplate[Blood::BloodType::PVEEnemy] = Offset("blood/enemyPVETemplate");
  listener.AddListener(Character::kCreatedEvent, {this, &WinBattle::CharacterCreateComplate});
  // A revived unit takes the same path as a new one. ShowBlood skips a unit that still has a bar,
  // so the two events cannot give it two.
  listener.AddListener(FightCharacter::kFightCharacterRelive, {this, &WinBattle::CharacterCreateComplate});
  listener.AddListener<>(GlobalEvent_Type::战斗_开始, {this, &WinBattle::BattleStart});
  listener.AddListener(FightCharacter::kBeSilent, {this, &WinBattle::CharacterBeSilent});
  listener.AddListener(FightCharacter::kRemoveSilent, {this, &WinBattle::CharacterRemoveSilent});
  listener.AddListener(FightCharacter::kUnitHPUpdate, {this, &WinBattle::OnUnitHPUpdate});
  listener.AddListener(FightCharacter::kCharacterDead, {this, &WinBattle::OnUnitDead});
  BossTip = engine::Ref<SceneObject>(Offset("topRight/BossTip"));
}

void WinBattle::Start() {
  MainWin::Start();
  battlePets.Clear();
  const std::string pref = Qz::Format(kAutoFightPref, MyId());
  // Without a stored value battleType and the buttons keep their initial state. OnDestroy writes
  // the key, so the mode of one battle carries over to the next.
  if (engine::PlayerPrefs::HasKey(pref)) {
    const bool isAuto = engine::PlayerPrefs::GetInt(pref, 0) == 1;
    battleType = isAuto ? BattleType::auto_ : BattleType::manual;
    // Of the two buttons just one is visible: Hand while fighting automatically, Auto while
    // fighting by hand.
    templateparts::Show(btn_battle_hand.get(), isAuto);
    templateparts::Show(btn_battle_auto.get(), !isAuto);
  }
  templateparts::Show(btn_quiet ? btn_quiet->Find("True") : nullptr, !MainSound::bgMute());
  // The start effect's picture from the language bundle; a failed load
  // leaves it as it was.
  if (SceneObject* begin = Child("FX_123GO/DH/battlebegan"))
    LoadSprite(Localization::GetLangBundle(), "battlebegan", begin->GetComponent<engine::Image>());
  // Home positions are world positions of the laid-out template.
  engine::Canvas::ForceUpdateCanvases();
  // Remembers where each card lies at rest, read only after the forced layout above; before it the
  // positions could still be those of an unfinished layout. An item without an "enable" child
  // leaves its skillPos entry unchanged.
  for (int n = 0; n < skillCount; ++n) {
    SceneObject* item = Offset("right/skill/list/item" + std::to_string(n));
    skillItems[n] = engine::Ref<SceneObject>(item);
    if (SceneObject* card = item ? item->Find("enable") : nullptr) skillPos[n] = card->position();
    engine::Ref<WinBattle> self(this);
    AddEventCallBack(item, engine::EventTriggerType::PointerUp,
                     UIPointerCallback(self, [this](engine::PointerEventData& e) { SkillClickUpCallBack(e); }));
  }
  nextSkill = engine::Ref<SceneObject>(Offset("right/nextSkill"));
  if (nextSkill) skillMoveStartPos = nextSkill->position();
  hurtTemplate = engine::Ref<SceneObject>(Offset("damage/hurtTemplate"));
  buffTipTemplate = engine::Ref<SceneObject>(Offset("bufftip/tipTemplate"));
  skillPPText = engine::Ref<SceneObject>(Offset("right/pp/pp/num"));
  skillPPScale = engine::Ref<SceneObject>(Offset("right/pp/pp_bg/pp"));

  engine::Ref<WinBattle> self(this);
  using T = engine::EventTriggerType;
  AddEventCallBack(btn_set.get(), T::PointerDown, UIPointerCallback(self, [this](engine::PointerEventData&) { OnSet(); }));
  AddEventCallBack(btn_quit.get(), T::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ExitBattle(); }), UIType::CommonButton);
  AddEventCallBack(btn_pause.get(), T::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnPause(); }), UIType::CommonButton);
  AddEventCallBack(btn_quiet.get(), T::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnQuiet(); }), UIType::CommonButton);
  AddEventCallBack(std::vector<SceneObject*>{btn_battle_auto.get(), btn_battle_hand.get()}, T::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnBtn_Battle_Type(); }),
                   UIType::CommonButton);

  if (SceneObject* boss = Offset("monsterinfo/Bosshead")) {
    AddEventCallBack(boss->Find("changehead"), T::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnMonsterGroup(); }), UIType::CommonButton);
    AddEventCallBack(boss->Find("showkezhi"), T::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnBossTip(); }), UIType::CommonButton);
  }
  if (ChatPos) {
    // Binds a button below ChatPos to a member function, so each button takes one line.
    auto click = [&](const char* path, void (WinBattle::*handler)()) {
      AddEventCallBack(ChatPos->Find(path), T::PointerClick,
                       UIPointerCallback(self, [this, handler](engine::PointerEventData&) { (this->*handler)(); }),
                       UIType::CommonButton);
    };
    click("chatset", &WinBattle::OnChatSet);
    click("msg", &WinBattle::OnMSGButton);
    click("msg/msgpanel/change", &WinBattle::OnChangeMsg);
    click("msg/msgpanel/set/cancel", &WinBattle::OnCancelChangeMsg);
    click("msg/msgpanel/set/save", &WinBattle::OnSaveChangeMsg);
  }
  AddEventCallBack(Offset("left/DPS"), T::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnDPS(); }), UIType::CommonButton);
  // Registers this object for the account answers and, below, the chat messages whose handlers
  // Awake declared with Receive. OnDestroy removes both again.
  if (NDCAccount* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
    account->AddView(NDCAccount::kOnGetOtherUserInfo, gameObject());
  if (NDCChat* chat = NDCChat::Instance()) chat->AddView(NDCChat::kRevChatMsgRequest, gameObject());
  StartRoutine(InitWinPlug());
  InitMsgPanel();

  // When this is true the showkezhi button is hidden, and the guide below is not considered, as it
  // sits in the other branch.
  if (SDKInterface::IsBanShuReview()) {
    templateparts::Show(Offset("monsterinfo/Bosshead/showkezhi"), false);
  } else if (Model::User::Me) {
    const auto& done = Model::User::Me->CompleteGuidesList;
    // Guide 23 is announced from level 4 on while it is not in the completed list: a level 3
    // player gets nothing, and a level 4 player gets it at each new battle window until 23 is
    // listed.
    if (std::find(done.begin(), done.end(), 23) == done.end() && Model::User::Me->Lv() >= 4) {
      // The guides (above the battle window) start the automatic-fight guide.
      Messenger::Broadcast(MapGuideEvents::kStartGuide, int32_t{23});
    }
  }
}

engine::Routine WinBattle::InitWinPlug() {
  // The chat strip first, waited for (a page that cannot load reports so
  // too); then the damage statistics page. Guard: a page whose class this
  // client does not hold is not asked for.
  if (ChatPos && engine::ComponentRegistry::Find("WinChatMain")) {
    // The flag is shared because it is written by the page's callback and read by the wait;
    // whichever of the two lives longer keeps it alive.
    auto added = std::make_shared<bool>(false);
    AddWinPlug(BundlePath::chat_ui, PlugWinFile::chat_main, "WinChatMain", ChatPos.get(),
               WinplugCompleted([added](WinPlug*) { *added = true; }));
    std::function<bool()> done = [added] { return *added; };
    co_await engine::WaitUntil(done);
  }
  if (DPSPanel && engine::ComponentRegistry::Find("WinDPS"))
    AddWinPlug(BundlePath::battle_ui, PlugWinFile::DPS, "WinDPS", DPSPanel.get(),
               WinplugCompleted(engine::Ref<WinBattle>(this), [this](WinPlug* page) {
                 // The cast gives null for a null page or one of another class, and then OnAddDPS
                 // is not called. Unlike the chat strip, this page is not waited for.
                 if (auto* dps = dynamic_cast<WinDPS*>(page)) dps->OnAddDPS(this);
               }));
  co_return;
}

void WinBattle::OnDestroy() {
  // The listeners go first, so that no battle event reaches the window while the rest is taken
  // down.
  listener.RemoveAllListener();
  if (NDCAccount* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
    account->RemoveView(gameObject());
  if (NDCChat* chat = NDCChat::Instance()) chat->RemoveView(gameObject());
  // The pools and the bar templates end with the window (its templates
  // go with it).
  ClearBattleLabelPools();
  BloodsDic.clear();
  // Stored on every close, even if the player never touched the mode; Start reads 1 as automatic
  // and any other value as manual.
  engine::PlayerPrefs::SetInt(Qz::Format(kAutoFightPref, MyId()), battleType == BattleType::auto_ ? 1 : 0);
  // Cleared only if it still points here, so that a newer window which has taken the place is not
  // forgotten.
  if (current_ == this) current_ = nullptr;
  MainWin::OnDestroy();
}

// --- Battle start -----------------------------------------------------------------

void WinBattle::BattleStart() {
  // Only a start from the beginning plays the opening effect; HalfWayBattleStart goes straight to
  // InitBattle.
  ShowStartTime();
  InitBattle();
}

void WinBattle::ShowStartTime() { templateparts::Show(Child("FX_123GO"), true); }

void WinBattle::HalfWayBattleStart(const Pb::Fight_Skills& skills) {
  // The skills are handed over by the caller because a battle joined midway already has some; they
  // are set up after the units and heads.
  InitBattle();
  InitSkills(skills);
}

void WinBattle::InitBattle() {
  templateparts::Show(myTran.get(), true);
  // The three routines run for the window's life; each start starts its
  // own (a rejoin's start notice and skill bar run two of each).
  StartRoutine(PPDisplay());
  StartRoutine(ReplaceQueue());
  StartRoutine(ShowAutoFightEffect());
  // This collection must come first: the monster heads below are built only if it found a type,
  // and ShowEndTime places the timer according to AllMonster.
  CheckBattlePetsAndMonsters();
  SetPlayerHeadAndMaxHp();
  ShowPlayersInfo();
  InitPetHead();
  if (!AllMonsterType.empty()) {
    // The ranking precedes the heads because InitMonsterHead works on the lists just collected.
    RankMonsterByTypeAndMaxHP();
    InitMonsterHead();
  }
  ShowEndTime();
  if (battleType == BattleType::auto_) {
    templateparts::Show(fightAutoTip.get(), true);
    // The mode may have been restored in Start, before there was a battle to apply it to, so it is
    // applied here.
    SetBattleType();
  }
}

void WinBattle::CheckBattlePetsAndMonsters() {
  // Compares pointers, so a unit met in an earlier pass is not listed twice when InitBattle runs
  // again, as on a rejoin.
  auto addOnce = [](std::vector<engine::Ref<FightCharacter>>& list, FightCharacter* unit) {
    for (const auto& held : list)
      if (held.get() == unit) return;
    list.emplace_back(unit);
  };
  for (FightCharacter* unit : BattleUnits::Units()) {
    if (!unit) continue;
    if (unit->type == Character::CharacterType::Pet) {
      addOnce(battlePets[unit->userid], unit);
    } else if (unit->type == Character::CharacterType::Monster) {
      auto row = Config::MonsterData::GetMonsterData(unit->uni_id);
      // A monster without a table row has no type to be filed under; it is skipped entirely and
      // also gets no bar from this pass.
      if (!row) continue;
      // AllMonsterType keeps each type once, in order of first appearance: monsters of types 2, 1,
      // 2 give the list 2, 1, while AllMonster[2] holds two units.
      if (std::find(AllMonsterType.begin(), AllMonsterType.end(), row->monster_type) == AllMonsterType.end())
        AllMonsterType.push_back(row->monster_type);
      addOnce(AllMonster[row->monster_type], unit);
    } else {
      continue;
    }
    ShowBlood(unit);
  }
}

void WinBattle::ShowBlood(FightCharacter* unit) {
  // A unit without a body is passed over and can get its bar on a later call. The same holds if
  // CreateBlood returns null, because only a bar that was made is recorded under the unit's id.
  if (!unit || !unit->mainBody || BloodsDic.count(unit->id)) return;
  if (Blood* blood = Blood::CreateBlood(unit)) BloodsDic.emplace(unit->id, engine::Ref<engine::Component>(blood));
}

void WinBattle::CharacterCreateComplate(Character* character) {
  if (!character) return;
  // Players and other kinds get no bar, the same choice CheckBattlePetsAndMonsters makes for units
  // already present.
  if (character->type != Character::CharacterType::Pet && character->type != Character::CharacterType::Monster) return;
  if (auto* unit = dynamic_cast<FightCharacter*>(character)) ShowBlood(unit);
}

void WinBattle::ShowDamage(const Pb::Fight_HPChange& change) {
  DamageText::CreatDamageText(change, hurtTemplate.get());
}

void WinBattle::ShowBuffTip(const Config::BuffItem& buff, FightCharacter& unit) {
  BuffTipText::CreatBuffText(buff, &unit, buffTipTemplate.get());
}

// --- Count-down -------------------------------------------------------------------

std::string WinBattle::CountdownText(int64_t left) {
  // 125 seconds give 125 / 60 = 2 and 125 % 60 = 5, hence "2:05". Minutes do not roll over into
  // hours: 3725 gives "62:05". The caller passes no negative value.
  return Qz::Format("{0}:{1:D2}", left / 60, left % 60);
}

void WinBattle::ShowEndTime() {
  Battle* battle = CurrentBattle();
  if (!battle) return;
  // The game server's clock (seconds) against the battle's end (ms).
  const double now = Main::ServerTime();
  // The timer is hidden for battle types the table excludes and for a battle whose end has already
  // passed. EndTime is divided by 1000 to match the clock's seconds.
  if (!Config::Battle_LimitTime::IsShow(static_cast<int32_t>(battle->NowBattleType)) ||
      now > static_cast<double>(battle->EndTime / 1000)) {
    templateparts::Show(Timer.get(), false);
    return;
  }
  templateparts::Show(Timer.get(), true);
  // With monsters in the battle the timer moves 480 units to the right of its anchor; without any
  // it sits on the anchor. This relies on AllMonster being filled already.
  if (auto* rect = Timer ? Timer->GetComponent<engine::RectTransform>() : nullptr)
    rect->SetAnchoredPosition(AllMonster.empty() ? engine::Vector2{0, 0} : engine::Vector2{480, 0});
  StartRoutine(ShowDaojishi(battle->EndTime / 1000));
}

// Reads the server clock afresh on each frame instead of summing frame times, so a slow frame
// causes no drift. With end 1000 and now 940.4, left is 1000 - 940 = 60 and the label reads
// "1:00". At exactly 1000 it reads "0:00"; just after that the routine ends, and the last text
// stays.
engine::Routine WinBattle::ShowDaojishi(int64_t end) {
  for (;;) {
    const double now = Main::ServerTime();
    if (now > static_cast<double>(end)) co_return;
    const int64_t left = end - static_cast<int64_t>(std::floor(now));
    if (left < 0) co_return;
    templateparts::SetLabel(TimerText.get(), CountdownText(left));
    co_await engine::Yield;
  }
}

// --- AI-skill tips ----------------------------------------------------------------

void WinBattle::ShowAiSkillTip(const Config::SkillInfoItem& row, int64_t unitId) {
  // An inactive tip counts as free: DelayHideObj gives it back by hiding it. The pool therefore
  // grows only when all its tips are showing at once.
  SceneObject* tip = nullptr;
  for (const auto& pooled : aiSkillTips)
    if (pooled && !pooled->activeSelf()) {
      tip = pooled.get();
      break;
    }
  if (!tip) {
    SceneObject* pool = Offset("aiskilltip");
    SceneObject* tpl = Offset("aiskilltip/tipTemplate");
    if (!pool || !tpl) return;
    // The new tip is added to the pool at once, so later calls can reuse it.
    tip = engine::Instantiate(tpl, pool);
    aiSkillTips.emplace_back(tip);
  }
  if (auto* text = tip->Find("DH/wenzi") ? tip->Find("DH/wenzi")->GetComponent<engine::Text>() : nullptr) {
    text->SetColor(Config::SkillInfoItem::GetColorByDepa(row.skill_depa).ToColor());
    text->SetText(std::string(row.name));
  }
  // The tip is placed before it is activated, so a reused one does not appear for a moment over
  // its former unit.
  PlaceOverUnit(tip, unitId);
  tip->SetActive(true);
  StartRoutine(DelayHideObj(engine::Ref<SceneObject>(tip), unitId, kAiTipSeconds));
}

// Carries the unit's world position onto the canvas in three steps: the main camera gives a
// viewport point, the UI camera turns that into a screen point, and that becomes a local point of
// the canvas. The viewport is the common ground of the two cameras, as its visible range is 0 to 1
// for both; 0.5, 0.5 is the centre in each. If a camera, the canvas or the unit is missing, the
// tip stays where it was.
void WinBattle::PlaceOverUnit(SceneObject* tip, int64_t unitId) {
  FightCharacter* unit = BattleUnits::GetFightCharacter(unitId);
  auto* rect = tip ? tip->GetComponent<engine::RectTransform>() : nullptr;
  if (!unit || !rect) return;
  WindowManager* manager = WindowManager::Instance().get();
  Main* main = Main::Existing();
  engine::Camera* world = main ? main->MainCamera() : nullptr;
  engine::Camera* ui = manager ? manager->UICamera.get() : nullptr;
  engine::Canvas* canvas = manager ? manager->_Canvas.get() : nullptr;
  if (!world || !ui || !canvas) return;
  const engine::Vector3 viewport = world->WorldToViewportPoint(unit->gameObject()->position());
  const engine::Vector3 screen = ui->ViewportToScreenPoint(viewport);
  engine::Vector2 local;
  if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
          canvas->gameObject()->GetComponent<engine::RectTransform>(), {screen.x, screen.y}, ui, &local))
    rect->SetAnchoredPosition(local);
}

// Keeps a tip over its unit until the time is up, the unit is gone or the tip itself is destroyed.
// The Ref is taken by value so that it lives in the coroutine's frame between frames; the unit is
// passed as an id and looked up on each pass, since it may vanish while the routine is suspended.
engine::Routine WinBattle::DelayHideObj(engine::Ref<SceneObject> tip, int64_t unitId, float seconds) {
  float elapsed = 0;
  while (tip) {
    if (!BattleUnits::GetFightCharacter(unitId)) break;
    elapsed += engine::Time::deltaTime();
    PlaceOverUnit(tip.get(), unitId);
    if (elapsed >= seconds) break;
    co_await engine::Yield;
  }
  templateparts::Show(tip.get(), false);
}

// --- Versus screen ----------------------------------------------------------------

void WinBattle::AddRoleImageShow(int32_t side, SceneObject* copy, const std::string& nick) {
  // "bule" is how the nodes are spelled, and ShowVSAnimation uses the same spelling; a corrected
  // string would find nothing. Side 1 is red, and every other value takes the second team.
  const std::string team = side == 1 ? "red" : "bule";
  SceneObject* image = Child("FX_VS/vs_animation/" + team + "/role");
  SceneObject* name = Child("FX_VS/vs_animation/" + team + "/name");
  SceneObject* cameraObject = Child("FX_VS/Camera");
  auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (copy && cameraObject) {
    const engine::Vector3 forward = copy->rotation() * engine::Vector3::forward();
    // Puts the camera 3 units in front of the figure and 1 up, looking back at it. For a figure at
    // the origin whose forward is (0, 0, 1) the camera stands at (0, 1, 3) and looks along (0, 0,
    // -1).
    cameraObject->SetPosition(copy->position() + forward * 3.0f + engine::Vector3{0, 1, 0});
    cameraObject->SetRotation(engine::Quaternion::LookRotation(forward * -1.0f));
  }
  if (auto* raw = image ? image->GetComponent<engine::RawImage>() : nullptr) {
    // Both sides share this one camera, so the picture has to be taken here, before a call for the
    // other side moves it. If no texture comes back the old one remains.
    if (auto texture = CaptureScreen(camera, engine::Rect{0, 0, 720, 720})) raw->SetTexture(texture);
  }
  templateparts::Show(image, true);
  // A nick may contain characters that a rich-text label would read as markup, so it is escaped
  // first.
  templateparts::SetLabel(name, engine::RichText::Escape(nick));
}

void WinBattle::ShowVSAnimation(const std::vector<const Pb::Battle_UnitData*>& own,
                                const std::vector<const Pb::Battle_UnitData*>& enemies) {
  SceneObject* vs = Child("FX_VS");
  if (!vs) return;
  vs->SetActive(true);
  SceneObject* animation = vs->Find("vs_animation");
  if (auto* animator = animation ? animation->GetComponent<engine::Animator>() : nullptr)
    animator->SetInteger("action", 1);
  // Fills one cell with the quality frame and icon of a unit, and shows it. Units beyond the cells
  // the screen has are dropped, because the lookup finds no node.
  auto fill = [this, animation](const std::string& cell, const Pb::Battle_UnitData& unit) {
    SceneObject* node = animation ? animation->Find(cell) : nullptr;
    if (!node) return;
    // A unit without a table row keeps quality 0 and so asks for the frame "p_0"; its icon name
    // stays empty and LoadSprite skips it.
    int32_t quality = 0;
    std::string icon;
    if (unit.type() == static_cast<int32_t>(Character::CharacterType::Pet)) {
      if (auto row = Config::PetData::GetPetData(unit.protoid())) {
        quality = row->pet_quality;
        icon = std::to_string(row->pet_id);
      }
    } else if (auto row = Config::MonsterData::GetMonsterData(unit.protoid())) {
      quality = row->prop_quality;
      icon = row->prop_icon;
    }
    LoadSprite("prop_quality", Qz::Format("p_{0}", quality), node->GetComponent<engine::Image>());
    if (SceneObject* image = node->Find("Image"))
      LoadSprite("prop_icon", icon, image->GetComponent<engine::Image>());
    node->SetActive(true);
  };
  // Only accepted units advance the number, so the cells fill without gaps: a player followed by
  // two pets gives pet1 and pet2. The own side shows pets alone, the enemy side also monsters.
  int k = 0;
  for (const Pb::Battle_UnitData* unit : own)
    if (unit && unit->type() == static_cast<int32_t>(Character::CharacterType::Pet))
      fill("red/pet/pet" + std::to_string(++k), *unit);
  k = 0;
  for (const Pb::Battle_UnitData* unit : enemies)
    if (unit && (unit->type() == static_cast<int32_t>(Character::CharacterType::Pet) ||
                 unit->type() == static_cast<int32_t>(Character::CharacterType::Monster)))
      fill("bule/pet/pet" + std::to_string(++k), *unit);
}

void WinBattle::HideVSAnimation() {
  // The screen is destroyed at the end of this sequence, so it serves once per window: afterwards
  // this lookup finds nothing, and ShowVSAnimation returns at its own first test.
  SceneObject* vs = Child("FX_VS");
  if (!vs) return;
  templateparts::Show(vs->Find("Camera"), false);
  SceneObject* animation = vs->Find("vs_animation");
  if (auto* animator = animation ? animation->GetComponent<engine::Animator>() : nullptr)
    animator->SetInteger("action", 2);
  StartRoutine(HideVSLater(engine::Ref<SceneObject>(vs)));
}

engine::Routine WinBattle::HideVSLater(engine::Ref<SceneObject> vs) {
  static const engine::WaitForSeconds wait{2};
  co_await wait;
  // The window may have gone during the two seconds' wait and taken the node along, so the Ref is
  // tested again.
  if (vs) engine::Destroy(vs.get());
}

// --- Buttons ----------------------------------------------------------------------

void WinBattle::OnSet() {
  WindowManager* manager = WindowManager::Instance().get();
  MessageBox* box = manager ? manager->ShowMessageBox(std::string(), Localization::GetString("-1005063").value_or(""),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  // Only the OK button gets an action here; it leads to the same ExitBattle as the quit button,
  // which asks no question.
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<WinBattle>(this), [this] { ExitBattle(); }));
}

void WinBattle::ExitBattle() {
  Battle* battle = CurrentBattle();
  // Without a battle or its connection there is nobody to tell, and the window stays as it is.
  // Even after sending, this method closes nothing itself.
  if (!battle || !battle->BattleClient) return;
  // A header without a body: the server's quit notice ends the battle.
  battle->BattleClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::BattleSurrender, nullptr));
}

void WinBattle::OnQuiet() {
  if (MainSound::bgMute()) {
    MainSound::ResumeBgSound();
  } else {
    MainSound::PauseBgSound();
  }
  // The mark is set from bgMute() read again after the switch, not from the branch taken, so it
  // shows the state the sound really has.
  templateparts::Show(btn_quiet ? btn_quiet->Find("True") : nullptr, !MainSound::bgMute());
}
