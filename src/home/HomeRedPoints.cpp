// The HUD's red dots: which events re-check which button's dot and the
// question each dot asks of the player's model. The listeners and their
// one-second collector are the window framework's (ui/redpoint); a button
// without a "RedPoint" child keeps an inert listener.
#include <functional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "camp/WinCampMain.h"
#include "home/HomeActivities.h"
#include "home/WinHome.h"
#include "model/Camp.h"
#include "model/ChatMessageManager.h"
#include "model/Family.h"
#include "model/Friend.h"
#include "model/Gashapon.h"
#include "model/Handbook.h"
#include "model/Mail.h"
#include "model/MountContainer.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/ReRecharge.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "model/Welfare.h"
#include "model/Explore.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/activity/NDCActivity.h"
#include "ui/redpoint/RPPListener.h"

namespace {

using RpEvents = std::vector<GlobalEvent_Type>;

// Turns an event number into the enum type the listeners take; the cast checks nothing, so a wrong
// number still compiles.
GlobalEvent_Type RpEv(int value) { return static_cast<GlobalEvent_Type>(value); }

// Appends the groups in the order given and then the extras. Nothing is deduplicated, so an event
// standing in two groups appears twice. Groups of 2 and 3 events with one extra give 6. The group
// pointers must not be null.
RpEvents RpJoin(std::initializer_list<const RpEvents*> groups, RpEvents extra = {}) {
  RpEvents all;
  for (const RpEvents* group : groups) all.insert(all.end(), group->begin(), group->end());
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

// Null while there is no current user, so the checks below test it before they read any model. The
// pointer is borrowed and is fetched afresh at each use rather than stored.
Model::User* RpMe() { return Model::User::Me.get(); }

}  // namespace

// Builds a table with one row per button and gives each button present a listener with that row's
// events and check. Unlike AttachGroupRedPoint it drops no earlier listener first, so another run
// would call AddComponent again on the same buttons.
void WinHome::RegistrationRPPEvents() {
  const engine::Ref<WinHome> self(this);
  // Each rule asks the HUD while it lives (the listeners go with its buttons).
  auto rule = [self](bool (WinHome::*check)()) -> RPP::RPPListener::CheckFun {
    // Turns a member check into the listener's callback. `self` is tested first, so when it reads
    // false the answer is false and the check is not called.
    return [self, check] { return self && (self.get()->*check)(); };
  };
  struct Line {
    engine::SceneObject* button;
    RpEvents events;
    RPP::RPPListener::CheckFun check;
  };
  // The more and switch buttons stand for several dots at once, so their events must cover every
  // check they combine. The switch button joins the illustration, mount and pet lists because
  // AnyRPShow_1 asks those three. A check added to AnyRPShow_1 or AnyRPShow_2 needs its events in
  // the row here too, or the dot would not follow it.
  const Line lines[] = {
      {_rechange_btn.get(), {RpEv(143), RpEv(142), RpEv(144)}, rule(&WinHome::RechargeAnyRP)},
      {_title_Btn.get(), {RpEv(102), RpEv(103), RpEv(104)}, rule(&WinHome::TitleAnyRP)},
      {_welfare_Btn.get(), {RpEv(86), RpEv(90), RpEv(88), RpEv(91), RpEv(89), RpEv(84), RpEv(85), RpEv(87)},
       rule(&WinHome::WelfareAnyRP)},
      {_activities_Btn.get(), {RpEv(27), RpEv(82)}, rule(&WinHome::ActivitiesAnyRP)},
      {_gashapon_Btn.get(), {RpEv(80)}, rule(&WinHome::GashaponAnyRP)},
      {_more_Btn.get(), RpJoin({&GlobalEvent::ExplorerAllRedPoint, &GlobalEvent::AchieveAllRedPoint}, {RpEv(101)}),
       rule(&WinHome::AnyRPShow_2)},
      {_explore_Btn.get(), {RpEv(93), RpEv(95)}, rule(&WinHome::ExploreAnyRP)},
      {_achievement_Btn.get(), {RpEv(99)}, rule(&WinHome::AchievementAnyRP)},
      {_mysteryMall_Btn.get(), {RpEv(101)}, rule(&WinHome::MysteryMallAnyRP)},
      {_switch_Btn.get(),
       RpJoin({&GlobalEvent::IllustrationAllRedPoint, &GlobalEvent::MountAllRedPoint, &GlobalEvent::PetAllRedPoint}),
       rule(&WinHome::AnyRPShow_1)},
      {_illustration_Btn.get(), {RpEv(14), RpEv(15)}, rule(&WinHome::IllustrationAnyRP)},
      {_mounts_Btn.get(), {RpEv(18), RpEv(19), RpEv(20), RpEv(21)}, rule(&WinHome::MountsAnyRP)},
      {_friends_Btn.get(), {RpEv(138), RpEv(136), RpEv(137)}, rule(&WinHome::SocialAnyRP)},
      {_family_Btn.get(), {RpEv(30), RpEv(37), RpEv(38), RpEv(39), RpEv(40), RpEv(41), RpEv(42)}, rule(&WinHome::FamilyAnyRP)},
      {_pet_Btn.get(), GlobalEvent::PetAllRedPoint, rule(&WinHome::GetPetsRedPoint)},
      {_Camp_Btn.get(), {RpEv(148), RpEv(149), RpEv(150)}, rule(&WinHome::CampAnyRP)},
  };
  for (const Line& line : lines) {
    // A button the window does not have costs only its own dot; the remaining rows are still set
    // up.
    if (!line.button) continue;
    auto* listener = line.button->AddComponent<RPP::RPPListener>();
    listener->RegRPPEvents(line.events, line.check);
    // Updates once by hand, because a state that already held before registration raises no
    // further event to light the dot.
    listener->OnUpdateEvent();
  }
  for (GlobalEvent_Type event : GlobalEvent::PetAllRedPoint)
    _listener.AddListener<>(event, Messenger::Callback<>(this, &WinHome::ShowPetPromoteBtn));
}

void WinHome::ShowPetPromoteBtn() {}

// The states are asked in turn and the first that holds ends the search. Without a user or
// recharge data the answer is false.
bool WinHome::RechargeAnyRP() {
  const Model::ReRecharge* recharge = RpMe() ? RpMe()->m_ReRechargeData.get() : nullptr;
  return recharge && (recharge->RPPCheckWeeklyCardGetState() || recharge->RPPCheckMonthCardGetState() ||
                      recharge->RPPCheckReChargeJJCanSubmit() || recharge->IsReceiveXGReward());
}

bool WinHome::TitleAnyRP() { return RpMe() && RpMe()->m_TaskManager && RpMe()->m_TaskManager->AllHonorRPShow(); }

bool WinHome::WelfareAnyRP() { return RpMe() && RpMe()->m_WelfareData && RpMe()->m_WelfareData->AnyWelfareRPP(); }

bool WinHome::ActivitiesAnyRP() {
  return RpMe() && RpMe()->m_TaskDailyStateData && RpMe()->m_TaskDailyStateData->AnyActivityRP();
}

// The user, the gashapon data and its lot info can each be absent; any gap in that chain means no
// dot.
bool WinHome::GashaponAnyRP() {
  const Model::Gashapon* gashapon = RpMe() ? RpMe()->m_GashaponData.get() : nullptr;
  return gashapon && gashapon->gashaponLotInfo && gashapon->gashaponLotInfo->AnyRPShow();
}

bool WinHome::ExploreAnyRP() { return RpMe() && RpMe()->m_ExploreData && RpMe()->m_ExploreData->AnyRPShow(); }

bool WinHome::AchievementAnyRP() { return RpMe() && RpMe()->m_TaskManager && RpMe()->m_TaskManager->AllAchieveRPShow(); }

// AnyRPShow_2 calls RecordRefreshTime directly instead of this method, so a condition added here
// would not reach the more button's dot.
bool WinHome::MysteryMallAnyRP() { return RecordRefreshTime(); }

bool WinHome::IllustrationAnyRP() {
  return RpMe() && RpMe()->m_PetIllustrationData && RpMe()->m_PetIllustrationData->AnyRPShow();
}

bool WinHome::MountsAnyRP() { return RpMe() && Model::MountContainer::AnyRPShow(); }

bool WinHome::FamilyAnyRP() { return RpMe() && RpMe()->m_FamilyData && RpMe()->m_FamilyData->RPPFamilyRedPoint(); }

// Asks friend requests, then unread mail, then unread chat, and a part that is absent counts as
// having nothing. With no requests, 0 unread mails and 2 unread messages the last line decides and
// returns true.
bool WinHome::SocialAnyRP() {
  Model::User* me = RpMe();
  if (!me) return false;
  if (me->m_FriendsData && !me->m_FriendsData->friendApplyReqs.empty()) return true;
  if (me->m_MailData && me->m_MailData->GetNotReadEmailCount() > 0) return true;
  return me->m_ChatData && me->m_ChatData->GetAllNotReadMSGCount() > 0;
}

bool WinHome::AnyRPShow_1() { return IllustrationAnyRP() || MountsAnyRP() || GetPetsRedPoint(); }

// RecordRefreshTime stands last and runs only when the explore and achievement checks are both
// false.
bool WinHome::AnyRPShow_2() { return ExploreAnyRP() || AchievementAnyRP() || RecordRefreshTime(); }

// Works in two stages: first the user's position check for attack and for defence, then the red
// point of each pet in the two line-ups.
bool WinHome::GetPetsRedPoint() {
  Model::User* me = RpMe();
  if (!me) return false;
  using Type = Model::PetBattleContainer::BattlePetsType;
  if (me->RPPCheckPetBattlePos(Type::ATT) || me->RPPCheckPetBattlePos(Type::DEF)) return true;
  // Only the pets standing in a line-up light the button.
  for (const Model::PetBattleContainer* lineUp : {me->m_PetBattleContainerData.get(), me->m_DefBattleConData.get()}) {
    // One line-up may be absent while the other is still searched.
    if (!lineUp) continue;
    for (int64_t id : lineUp->BattlePetsList) {
      // Ids of 0 or below are not looked up, and an id the user has no pet for is passed over. A
      // list of 0, 1205 and -1 asks only pet 1205.
      const Model::Pet* pet = id > 0 ? me->GetPet(id) : nullptr;
      if (pet && pet->GetPetRedPoint()) return true;
    }
  }
  return false;
}

// The camp hall's own rule: camp experience, camp transport or camp battle
// still to do.
bool WinHome::CampAnyRP() { return WinCampMain::CheckTotalRed(); }

// Points an entry's dot at an activity. The old listener goes before the early returns, so an
// entry given no activity, one the controller does not know or an unhandled type such as 7 ends up
// with neither listener nor lit dot.
void WinHome::CheckOperationalActivitiesRed(engine::SceneObject* entry,
                                            const std::shared_ptr<Model::DynamicActivity>& activity) {
  if (!entry) return;
  // A reused entry drops the dot of what it stood for before.
  DropEntryRedPoint(entry);
  NDCActivity* controller = NDCActivity::Instance();
  if (!activity || !controller || !controller->FindDynamicActivity(activity->id)) return;
  RpEvents events;
  // The types here must match those in GetActivitieRedByActivitieType. One handled only there
  // would return at the default and get no listener. Types 5 and 6 share event 158.
  switch (activity->type) {
    case 3: events = {RpEv(151), RpEv(152)}; break;
    case 4: events = {RpEv(153), RpEv(154), RpEv(155), RpEv(156)}; break;
    case 5: events = {RpEv(157), RpEv(158)}; break;
    case 6: events = {RpEv(158)}; break;
    case 8: events = {RpEv(159)}; break;
    default: return;
  }
  const engine::Ref<WinHome> self(this);
  auto* listener = entry->AddComponent<RPP::RPPListener>();
  // A copy in a folded drop-down has not woken yet; its dot still follows.
  listener->SetRedPointObject(entry->FindChild("RedPoint"));
  // The callback holds the activity by shared pointer, so the object lives at least as long as the
  // callback. Its id is what matters, since the check looks the current activity up again.
  listener->RegRPPEvents(events, [self, activity] { return self && self.get()->GetActivitieRedByActivitieType(activity); });
  listener->OnUpdateEvent();
}

// Looks the activity up by id instead of trusting the object passed in, because the controller may
// have replaced or removed it since the entry was wired. If id 12 was wired as type 5 and is now
// type 6, CheckRechargeOrRed(12) answers; if it was removed, the result is false.
bool WinHome::GetActivitieRedByActivitieType(const std::shared_ptr<Model::DynamicActivity>& activity) {
  NDCActivity* controller = NDCActivity::Instance();
  if (!activity || !controller) return false;
  const auto current = controller->FindDynamicActivity(activity->id);
  if (!current) return false;
  const int32_t id = current->id;
  switch (current->type) {
    case 3: return controller->CheckTrainRoadActivity(id);
    case 4: return controller->CheckAllTogetherActivity(id);
    case 5: return controller->GetCarveDiamondActivityOrRed(id);
    case 6: return controller->CheckRechargeOrRed(id);
    case 8: {
      // Only the first two awards of a continuous recharge count.
      const std::vector<int32_t> recharges = controller->ContinuousRechargeIds(id);
      // For ids 501, 502 and 503 the loop asks 501 and 502. The size test covers shorter lists,
      // and an empty one gives false.
      for (size_t i = 0; i < recharges.size() && i < 2; ++i)
        if (controller->CheckRechargeRedPoint(id, recharges[i])) return true;
      return false;
    }
    default: return false;
  }
}

// `group` is compared with activityType, which decides the button an activity belongs to; the
// separate field `type` chooses the check.
bool WinHome::GetOperationalActivitieRed(int group) {
  if (!_activities) return false;
  for (const auto& [entry, activity] : _activities->entries)
    if (activity && activity->activityType == group && GetActivitieRedByActivitieType(activity)) return true;
  return false;
}

// The callback keeps the group number, not a list, so each check walks the entries as they stand
// at that moment. Dropping the previous listener first makes repeated calls on one button leave a
// single one.
void WinHome::AttachGroupRedPoint(engine::SceneObject* button, int group) {
  if (!button) return;
  DropEntryRedPoint(button);
  const engine::Ref<WinHome> self(this);
  auto* listener = button->AddComponent<RPP::RPPListener>();
  listener->RegRPPEvents(GlobalEvent::OperationalActivities,
                         [self, group] { return self && self.get()->GetOperationalActivitieRed(group); });
  listener->OnUpdateEvent();
}

// Undoes what an earlier attach left on the entry. `entry` must not be null; both callers test it
// first.
void WinHome::DropEntryRedPoint(engine::SceneObject* entry) {
  auto* old = entry->GetComponent<RPP::RPPListener>();
  if (!old) return;
  // The dot goes dark before its listener is removed, because the listener is what leads to the
  // dot and nothing would update it afterwards.
  if (engine::SceneObject* dot = old->redPointObj()) dot->SetActive(false);
  entry->RemoveComponent(old);
}
