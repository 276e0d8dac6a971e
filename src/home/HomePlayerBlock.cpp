// The HUD's player block (head, power, level bar), the level-up banner and
// particle, the power-change effect, the unlock registration, the recharge
// buttons, the clock and weather button and the mystery shop's countdown.
#include <cstdio>
#include <memory>

#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Saturate.h"
#include "engine/core/SceneObject.h"
#include "engine/sky/SkyWeather.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "home/HomeParts.h"
#include "home/WinHome.h"
#include "home/WinUnlockFunction.h"
#include "model/DecorateData.h"
#include "model/ReRecharge.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/common/player_notices.pb.h"
#include "engine/assets/Instantiate.h"
#include "model/Camp.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"
#include "world/MapObjectHooks.h"
#include "world/WinMinMap.h"

namespace {

constexpr const char* kExpText = "-400754";
constexpr const char* kPowerUpText = "-400762";
constexpr const char* kPowerDownText = "-400763";
constexpr const char* kMonthDayInBtn = "-400623";
constexpr const char* kMonthDayInPanel = "-400755";
// Indexed by season minus 1: season 1 takes the first entry and season 4 the last.
constexpr const char* kSeasonTexts[4] = {"-400757", "-400758", "-400759", "-400760"};
constexpr float kPollSeconds = 0.1f;
constexpr float kPowerEffectSeconds = 3;
constexpr float kLevelUpHoldSeconds = 0.75f;
// Shorter than kLevelUpHoldSeconds, so the banner goes before the particle does.
constexpr float kBannerSeconds = 0.5f;
// The comparison is strict: level 15 still has no clock button, level 16 has one.
constexpr int kClockLevel = 15;
// The feature buttons the unlock plug governs, by unlock type.
constexpr int kUnlockActivities = 2, kUnlockMounts = 3, kUnlockFamily = 4, kUnlockTitle = 12, kUnlockCamp = 20;

using templateparts::Show;

// Removes every child named `name` of `parent`.
void DestroyChildrenNamed(engine::SceneObject* parent, const char* name) {
  if (!parent) return;
  // Walks from the last child to the first, so a child leaving the list does not shift the ones
  // still to be visited.
  for (int i = parent->childCount() - 1; i >= 0; --i)
    if (engine::SceneObject* child = parent->GetChild(i); child->name() == name) engine::Destroy(child);
}

engine::SceneObject* TopLayer() {
  WindowManager* manager = WindowManager::Instance().get();
  return manager ? manager->LayerRoot(WindowManager::WindowLayer::Top) : nullptr;
}

// Null until the player's actor exists. Level-up code asks again each time it needs the object
// instead of keeping the pointer across a wait.
engine::SceneObject* MyActorObject() {
  Player* me = MapObjectHooks::Me();
  return me ? me->gameObject() : nullptr;
}

// Sets local values, so the object must already hang under its parent.
void PlaceOn(engine::SceneObject* object, engine::Vector3 position) {
  object->SetLocalPosition(position);
  object->SetLocalRotation(engine::Quaternion::identity());
  object->SetLocalScale({1, 1, 1});
}

}  // namespace

void WinHome::InitUser() {
  if (Model::User::Me) {
    InitUserInfo();
    return;
  }
  // Ends a wait left from an earlier call, which would otherwise run InitUserInfo a second time.
  _InitUserInfor.Stop();
  const engine::Ref<WinHome> self(this);
  _InitUserInfor = StartRoutine([self]() -> engine::Routine {
    static const engine::WaitForSeconds settle{kPollSeconds};
    auto present = [] { return Model::User::Me != nullptr; };
    co_await engine::WaitUntil(present);
    // The HUD may have gone while the routine waited for the user.
    if (self) self->InitUserInfo();
    co_await settle;
  });
}

void WinHome::InitUserInfo() {
  Model::User* me = Model::User::Me.get();
  if (!me) return;
  // Level and power are recorded here as the baseline. RecUserExpChanged_Notify and UpdatePower
  // compare against them, so the values found at the start play no banner and no power effect.
  _recordCurrentLevel = me->Lv();
  _recordCurrentSuperPower = me->SuperPower;
  templateparts::SetLabel(_superPower.get(), std::to_string(me->SuperPower));
  RedrawPortrait();
  CheckUnlockFunction();
  ShowLevelBar(_recordCurrentLevel, me->EXP);
  _waitMinMapCreateDown.Stop();
  // ShowClockButton also switches the weather icon on the mini map, so without that plug the call
  // is put off until it is there.
  if (GetWinPlug<WinMinMap>()) {
    ShowClockButton(_recordCurrentLevel > kClockLevel);
  } else {
    const engine::Ref<WinHome> self(this);
    _waitMinMapCreateDown = StartRoutine([self]() -> engine::Routine {
      static const engine::WaitForSeconds poll{kPollSeconds};
      while (self && !self->GetWinPlug<WinMinMap>()) co_await poll;
      // Reads the recorded level again, because a level-up may have come in during the wait.
      if (self) self->ShowClockButton(self->_recordCurrentLevel > kClockLevel);
    });
  }
  // In this mode the recharge button shows and the first-recharge button stays hidden, whatever
  // the user's recharge data says.
  if (WindowHooks::IsBanShuReview()) {
    Show(_rechange_btn.get(), true);
    Show(_FirstRechange_btn.get(), false);
  } else {
    SetRechargeIcon();
  }
}

void WinHome::ShowClockButton(bool show) {
  Show(_weatherAndTime_Btn.get(), show);
  if (WinMinMap* map = GetWinPlug<WinMinMap>()) map->ControlWeatherIcon(show);
}

// The bar runs towards the next level's lvl_exp. At level 14 with 300 experience and 1200 in the
// row for level 15, the maximum is 1200, the value 300 and the text "25.00". A missing row leaves
// bar and text unchanged.
void WinHome::ShowLevelBar(int32_t level, int64_t exp) {
  const auto top = Config::PlayerLv::GetMaxLvData();
  if (!top) return;
  float max = 0, value = 0;
  if (level < top->lvl_id) {
    const auto next = Config::PlayerLv::GetItem(level + 1);
    if (!next) return;
    max = static_cast<float>(next->lvl_exp);
    value = static_cast<float>(exp);
  } else {
    // At the top level there is no next row, so value and maximum are made equal and the bar is
    // full whatever exp holds.
    max = value = static_cast<float>(top->lvl_exp);
  }
  if (engine::Slider* bar = _expBar.get()) {
    // The maximum goes in first, so the value is set against the new range and not the previous
    // level's.
    bar->SetMaxValue(max);
    bar->SetValueWithoutNotify(value);
  }
  char percent[32];
  // Guard: a maximum of 0 would divide by zero.
  std::snprintf(percent, sizeof percent, "%.2f", max > 0 ? value / max * 100 : 0.0);
  templateparts::SetLabel(_curExpText.get(), Localization::StrFormat(kExpText, std::string(percent)));
}

void WinHome::CheckUnlockFunction() {
  if (isLimitTimeActiOpen) CallPlug("WinUnlockFunction", WinUnlockFunction::kSetUnlockFunctionActive, false);
  if (WindowHooks::IsBanShuReview()) return;
  _waitUnlockFunction.Stop();
  const engine::Ref<WinHome> self(this);
  // The lambda takes the HUD as an argument and captures nothing. It is called at once and its
  // closure is gone after this statement, while a coroutine's parameters are copied into its
  // frame; a captured ref would dangle after the first co_await.
  _waitUnlockFunction = WindowManager::StartOnMain([](engine::Ref<WinHome> self) -> engine::Routine {
    static const engine::WaitForSeconds poll{kPollSeconds};
    while (self && !self->PlugNamed("WinUnlockFunction")) co_await poll;
    if (!self) co_return;
    WinPlug* plug = self->PlugNamed("WinUnlockFunction");
    const std::pair<int, engine::SceneObject*> buttons[] = {{kUnlockActivities, self->_activities_Btn.get()},
                                                            {kUnlockMounts, self->_mounts_Btn.get()},
                                                            {kUnlockFamily, self->_family_Btn.get()},
                                                            {kUnlockTitle, self->_title_Btn.get()},
                                                            {kUnlockCamp, self->_Camp_Btn.get()}};
    // The buttons are handed over before the check below is asked for, so the check finds them
    // registered.
    for (const auto& [type, button] : buttons)
      plug->Invoke(WinUnlockFunction::kAddUnlockFunctionBtn, std::pair<int, engine::SceneObject*>(type, button));
    // A hidden plug gets its check later, through WaitUnlockFunctionActive.
    if (plug->gameObject()->activeInHierarchy())
      plug->Invoke(WinUnlockFunction::kInitCheckUnlockFunction, static_cast<int32_t>(self->_mapType));
    else
      WindowManager::StartOnMain(self->WaitUnlockFunctionActive(self, WinUnlockFunction::kInitCheckUnlockFunction));
  }(self));
}

// Sends the given check once, as soon as the unlock plug exists and is active. The key is a
// parameter because both the first check and the level-up check wait this way. The plug is looked
// up on every pass, so no pointer is kept across a wait.
engine::Routine WinHome::WaitUnlockFunctionActive(engine::Ref<WinHome> home, engine::MessageKey<int> check) {
  static const engine::WaitForSeconds poll{kPollSeconds};
  for (;;) {
    if (!home) co_return;
    WinPlug* plug = home->PlugNamed("WinUnlockFunction");
    if (plug && plug->gameObject()->activeInHierarchy()) {
      plug->Invoke(check, static_cast<int32_t>(home->_mapType));
      co_return;
    }
    co_await poll;
  }
}

void WinHome::SetRechargeIcon() {
  Show(_rechange_btn.get(), true);
  Model::User* me = Model::User::Me.get();
  // A missing user or missing recharge data counts as not received, so the first-recharge button
  // shows in that case.
  const bool received = me && me->m_ReRechargeData && me->m_ReRechargeData->IsfirstRechargedReceived();
  Show(_FirstRechange_btn.get(), !received);
}

void WinHome::OnFirstRecharge() { SetRechargeIcon(); }

namespace {

// Every banner and particle of a level-up, the given ones and any left over.
void DestroyLevelUpObjects(engine::SceneObject* banner, engine::SceneObject* particle) {
  engine::Destroy(banner);
  engine::Destroy(particle);
  if (WindowManager* manager = WindowManager::Instance().get()) manager->CleanLevelUp();
  // Finds particles by name, including those no reference points to any more. This depends on
  // LevelUpRoutine naming its copy kLevelUpParticle.
  DestroyChildrenNamed(MyActorObject(), WinHome::kLevelUpParticle);
}

}  // namespace

namespace homelevelup {

// What a level-up has shown, kept by its routine on Main, which goes on
// when the HUD goes away with a map change.
struct LevelUpShown {
  engine::Ref<engine::SceneObject> banner, particle;
  // Kept apart from the refs: an empty ref alone could not tell a copy that has not arrived from
  // one already destroyed.
  bool bannerShown = false, particleShown = false;
};

}  // namespace homelevelup

void WinHome::ClearLevelUpLeftovers() {
  DestroyLevelUpObjects(LvUpObj_UI.get(), LvUpObj_Particle.get());
  LvUpObj_UI = {};
  LvUpObj_Particle = {};
}

void WinHome::RecUserExpChanged_Notify(const Pb::UserExpChanged_Notify& msg) {
  RedrawPortrait();
  ShowLevelBar(msg.lv(), msg.exp());
  // Runs for every experience notice, so an old banner or particle goes even when the level has
  // not changed.
  ClearLevelUpLeftovers();
  // A jump over several levels gives one level-up: from 10 to 13 there is a single banner, with 13
  // on it.
  if (msg.lv() > _recordCurrentLevel) {
    Messenger::Broadcast(kLvUpMessageEvent);
    // Recorded before the routine starts, because the banner takes its number from this field when
    // its asset arrives.
    _recordCurrentLevel = msg.lv();
    // A level-up that is still waiting or holding gives way to the new one.
    _lvUpCorotine.Stop();
    _lvUpCorotine = WindowManager::StartOnMain(LevelUpRoutine(engine::Ref<WinHome>(this)));
  }
  if (GetWinPlug<WinMinMap>() && _recordCurrentLevel > kClockLevel) ShowClockButton(true);
}

// Runs on Main and may outlive the HUD. In order: wait for the actor's model, load banner and
// particle, wait until both are shown, play the sound, time their removal, sweep up and start the
// unlock check. The HUD is tested after waits, before its members are used.
engine::Routine WinHome::LevelUpRoutine(engine::Ref<WinHome> home) {
  static const engine::WaitForSeconds poll{kPollSeconds};
  static const engine::WaitForSeconds hold{kLevelUpHoldSeconds};
  // The player's model is loaded.
  for (;;) {
    engine::SceneObject* actor = MyActorObject();
    if (actor && actor->childCount() > 0) break;
    co_await poll;
    if (!home) co_return;
  }
  // The loads belong to the HUD: one that arrives after the HUD has gone
  // shows nothing.
  auto shown = std::make_shared<homelevelup::LevelUpShown>();
  // The two loads run side by side and may finish in either order; each sets its own flag.
  BundleLoader::VoidLoadAssetAsync(
      kLevelUpBundle, kLevelUpAsset,
      [home, shown](std::shared_ptr<engine::Asset> loaded) {
        auto banner = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(loaded);
        engine::SceneObject* top = TopLayer();
        if (!home || !banner || !top) return;
        engine::SceneObject* copy = engine::Instantiate(*banner, top);
        if (!copy) return;
        copy->SetName(kLevelUpAsset);
        PlaceOn(copy, {0, 100, 0});
        templateparts::SetLabel(copy->Find("Border/Text"), std::to_string(home->_recordCurrentLevel));
        // Two refs to the same copy: the HUD's lets ClearLevelUpLeftovers remove it, the routine's
        // still reaches it when the HUD has gone.
        home->LvUpObj_UI = shown->banner = engine::Ref<engine::SceneObject>(copy);
        home->_isLvUpUICreate = shown->bannerShown = true;
        copy->SetActive(true);
      },
      engine::AssetKind::SceneObjectTemplate);
  BundleLoader::VoidLoadAssetAsync(
      kLevelUpParticleBundle, kLevelUpParticle,
      [home, shown](std::shared_ptr<engine::Asset> loaded) {
        auto particle = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(loaded);
        // Looked up when the asset arrives, since the actor seen before the load may have been
        // replaced by then.
        engine::SceneObject* actor = MyActorObject();
        if (!home || !particle || !actor) return;
        engine::SceneObject* copy = engine::Instantiate(*particle, actor);
        if (!copy) return;
        copy->SetName(kLevelUpParticle);
        PlaceOn(copy, {0, 0.1f, 0});
        home->LvUpObj_Particle = shown->particle = engine::Ref<engine::SceneObject>(copy);
        home->_isLvUpEffectCreate = shown->particleShown = true;
        copy->SetActive(true);
      },
      engine::AssetKind::SceneObjectTemplate);
  // Both shown; a missing asset keeps this wait polling. Once the HUD has
  // gone nothing more can arrive.
  while (!(shown->bannerShown && shown->particleShown)) {
    co_await poll;
    if (!home && !(shown->bannerShown && shown->particleShown)) co_return;
  }
  // Waits for both objects, so the sound comes with the picture and not with the start of the
  // loads.
  WindowHooks::PlayUISound(kPickUpSound);
  // Both removals are timed from here: the banner goes after 0.5 s and the particle after 0.75 s.
  engine::Destroy(shown->particle.get(), kLevelUpHoldSeconds);
  engine::Destroy(shown->banner.get(), kBannerSeconds);
  if (home) {
    home->LvUpObj_UI = {};
    home->LvUpObj_Particle = {};
  }
  co_await hold;
  // A second sweep after the hold, which also takes level-up objects that are not this routine's
  // own.
  DestroyLevelUpObjects(shown->banner.get(), shown->particle.get());
  if (!home) co_return;
  // The unlock check waits on its own for a hidden HUD; the flags clear now.
  home->_waitLvUpUnlock.Stop();
  home->_waitLvUpUnlock = WindowManager::StartOnMain(LevelUpUnlockCheck(home));
  home->_isLvUpUICreate = false;
  home->_isLvUpEffectCreate = false;
}

// Waits until the HUD's main control is visible, then asks the unlock plug for the level-up check.
// LevelUpRoutine starts it separately, so it can clear its flags without waiting for a hidden HUD.
engine::Routine WinHome::LevelUpUnlockCheck(engine::Ref<WinHome> home) {
  static const engine::WaitForSeconds poll{kPollSeconds};
  while (home && !(home->_masterControl && home->_masterControl->activeInHierarchy())) co_await poll;
  if (!home) co_return;
  WinPlug* plug = home->PlugNamed("WinUnlockFunction");
  if (!plug) {
    Qz::Logger::LogError("功能解锁窗口丢失！！！");
    co_return;
  }
  if (plug->gameObject()->activeInHierarchy())
    plug->Invoke(WinUnlockFunction::kLevelUpCheckUnlockFunction, static_cast<int32_t>(home->_mapType));
  else
    home->StartRoutine(home->WaitUnlockFunctionActive(home, WinUnlockFunction::kLevelUpCheckUnlockFunction));
}

void WinHome::UpdatePower(int64_t power) {
  // An unchanged power plays no effect; InitUserInfo has set the value compared with.
  if (power == _recordCurrentSuperPower) return;
  templateparts::SetLabel(_superPower.get(), std::to_string(power));
  // Removes the previous effect, which may still be on screen when powers change within three
  // seconds, so two do not overlap.
  engine::Destroy(_superPowerObj.get());
  _superPowerObj = {};
  engine::SceneObject* top = TopLayer();
  if (engine::SceneObject* prefab = _superPowerEffectPrefab.get(); prefab && top) {
    engine::SceneObject* copy = engine::Instantiate(prefab, top);
    PlaceOn(copy, {0, -150, 0});
    copy->SetActive(true);
    templateparts::SetLabel(copy->Find("SuperPower/Text"), std::to_string(power));
    // The texts get a positive difference and the text id carries the direction: 1000 to 1250 uses
    // kPowerUpText with 250, 1250 to 1100 uses kPowerDownText with 150.
    const int64_t old = _recordCurrentSuperPower;
    // The change of two far-apart powers shows as the largest change.
    templateparts::SetLabel(copy->Find("SuperPower/Add"),
                       power > old ? Localization::StrFormat(kPowerUpText, engine::SubSat(power, old))
                                   : Localization::StrFormat(kPowerDownText, engine::SubSat(old, power)));
    _superPowerObj = engine::Ref<engine::SceneObject>(copy);
    engine::Destroy(copy, kPowerEffectSeconds);
  }
  // Recorded last, since the effect above needs the old value, and recorded even when no effect
  // could be shown.
  _recordCurrentSuperPower = power;
}

using engine::WeatherType;

void WinHome::InitWeatherAndTime() {
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  if (!sky) {
    Show(_weatherAndTime_Btn.get(), false);
    return;
  }
  Show(_weatherAndTime_Btn.get(), true);
  const int32_t month = sky->month(), day = sky->day(), hour = sky->hour(), minute = sky->minute();
  const int32_t season = sky->season();
  const WeatherType* weather = sky->currentWeatherType().get();
  // Once a second: the texts only change with the minute, the season or the
  // weather, so an unchanged clock writes nothing.
  const ClockFace face{month, day, hour, minute, season, weather};
  // The first call has no stored face and therefore writes everything.
  if (_clockFace && *_clockFace == face) return;
  _clockFace = face;
  templateparts::SetLabel(_monthAndDayText_InBtn.get(), Localization::StrFormat(kMonthDayInBtn, month, day));
  templateparts::SetLabel(_monthAndDayText_InPanel.get(), Localization::StrFormat(kMonthDayInPanel, month, day));
  // The minute is not padded here; a separate text id is used below 10. For 8:05 the button takes
  // -400689, for 8:30 it takes -400690.
  const bool early = minute < 10;
  templateparts::SetLabel(_timeTxt_InBtn.get(), Localization::StrFormat(early ? "-400689" : "-400690", hour, minute));
  templateparts::SetLabel(_timeTxt_InPanel.get(), Localization::StrFormat(early ? "-400533" : "-400534", hour, minute));
  // All season icons go off first, so at most the current one is left on.
  for (const auto& icon : _fourSeasonIconGroup) Show(icon.get(), false);
  // Guards both lookups by season minus 1. Season 3 reads index 2; a value outside 1 to 4 shows no
  // icon and leaves the season text as it was.
  if (season >= 1 && season <= 4) {
    templateparts::SetLabel(_seasonText_InPanel.get(), Localization::GetString(kSeasonTexts[season - 1]).value_or(""));
    if (static_cast<size_t>(season) <= _fourSeasonIconGroup.size()) Show(_fourSeasonIconGroup[season - 1].get(), true);
  }
  if (weather && !weather->icon.empty())
    if (engine::SceneObject* icon = _weatherIcon.get())
      if (auto* image = icon->GetComponent<engine::Image>()) ChangeSpriteAsync(Localization::GetLangBundle(), weather->icon, image);
  templateparts::SetLabel(_weatherText_InPanel.get(), sky->currentWeatherName());
}

void WinHome::TimeLoop(int time) {
  // A new countdown replaces the running one, so a single refresh is announced at the end.
  _timeLoop.Stop();
  _timeLoop = StartRoutine(TimeLoopRoutine(time));
}

engine::Routine WinHome::TimeLoopRoutine(int time) {
  static const engine::WaitForSeconds second{1};
  // Waits one second per step: 3 waits three times, while 0 or a negative value goes straight to
  // the refresh.
  while (time >= 1) {
    co_await second;
    --time;
  }
  // Set before the broadcast, so a listener that asks RecordRefreshTime during it already gets
  // true.
  if (Model::User::Me) Model::User::Me->IsRefreshTime = true;
  Messenger::Broadcast(GlobalEvent_Type::红点_百事屋_刷新);
}

// Without a user the answer is false, the same as for a countdown that has not ended.
bool WinHome::RecordRefreshTime() const { return Model::User::Me && Model::User::Me->IsRefreshTime; }
