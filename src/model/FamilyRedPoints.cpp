// The family red points: boss feeding and challenge, the player's help
// slots, the helpable requests of others and today's welfare. Each Get*
// recomputes one state in the player's m_RPPData and broadcasts the
// red-point event; the RPP* checks only read that state.
#include "model/Family.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/Tools.h"
#include "tables/FamilyTables.h"
#include "tables/SkillTables.h"
#include "ui/redpoint/RPPData.h"

namespace Model {

namespace {

using RPPType = User::RPPData::RPPType;

// In a family, as the current player's record says.
bool InFamily() { return User::Me && User::Me->m_FamilyData && User::Me->m_FamilyData->FamilyID > 0; }

// An entry never stored reads as hidden.
bool Shown(RPPType entry) {
  if (!User::Me) return false;
  const auto& dic = User::Me->m_RPPData.RPPDic;
  const auto at = dic.find(entry);
  return at != dic.end() && at->second == RPP::State::PS_Display;
}

// Stores a red-point state; broadcasts `changed` when it differs.
void Store(RPPType entry, bool shown, GlobalEvent_Type changed) {
  // Comparing first keeps repeated recomputes quiet: when a handler is registered twice, its
  // second run finds the state already stored and broadcasts nothing.
  if (!User::Me || Shown(entry) == shown) return;
  User::Me->m_RPPData.RPPDic[entry] = shown ? RPP::State::PS_Display : RPP::State::PS_Hide;
  Messenger::Broadcast(changed);
}

// Whether the player holds the cost [kind, id, amount]: kind 1 a currency,
// any other an item.
bool Affords(const Config::Array<int32_t>& cost) {
  // A cost of [1, 5, 300] asks for 300 of currency 5; [2, 5, 300] asks for 300 of item 5. Parts
  // missing from a short array count as 0.
  const int32_t kind = cost.size() > 0 ? cost[0] : 0;
  const int32_t id = cost.size() > 1 ? cost[1] : 0;
  const int64_t amount = cost.size() > 2 ? cost[2] : 0;
  const int64_t held = kind == 1 ? Config::SkillInfoItem::GetCurrencyNum(static_cast<int64_t>(id))
                                 : (User::Me ? User::Me->PileItemNum(id) : 0);
  return held >= amount;
}

}  // namespace

bool FamilyTab::InBossChallengeWindow() const {
  // Reads the boss page without testing it, so callers must check family_Boss_Response first.
  const auto& times = family_Boss_Response->traininfo().timestatus();
  const double now = Qz::Tools::ServerTime();
  // Both ends are excluded: with a window from 100 to 200, 150 is inside while 100 and 200 are
  // not.
  return static_cast<double>(times.openiime()) < now && now < static_cast<double>(times.closetime());
}

bool FamilyTab::IsActivityBattleBoss_WY() const {
  // The page test must precede the window test, and the unlock test must precede the use of the
  // constants row below.
  if (!InFamily() || !family_Boss_Response || !IsActivityBattleBossUnLock()) return false;
  // Feeding and challenging exclude each other: inside the window only the challenge point can
  // show.
  if (InBossChallengeWindow()) return false;
  const auto constants = Config::FamilyActiyBossConstant::GetItemDefault();
  // Signed on purpose: an empty name list makes the bound -1 and ends in false, where an unsigned
  // size would wrap to a huge value.
  const auto stages = static_cast<int64_t>(constants->BOSS_Lv_Name.size());
  // No feeding at the last stage: with 5 names, stage 5 has index 4, which equals the bound.
  if (GetGuildBOSSLvIndex() >= stages - 1) return false;
  const auto feed = Config::FamilyActiyBossFeed::GetItem(Config::FamilyActiyBossFeed::FeedType::普通);
  // With 3 feeds allowed and 3 used, 0 are left and the point stays hidden.
  if (!feed || feed->Feed_Time - family_Boss_Response->feedcount() < 1) return false;
  return Affords(feed->Consume);
}

void FamilyTab::GetActivityBattleBoss_WY() {
  Store(RPPType::活动_家族守护_boss普通喂养, IsActivityBattleBoss_WY(),
        GlobalEvent_Type::红点_家族_活动_家族守护_boss普通喂养);
}

bool FamilyTab::IsActivityBattleBoss_TZ() const {
  // The window is tested last because it reads the page that the second test checks for.
  return InFamily() && family_Boss_Response && IsActivityBattleBossUnLock() && InBossChallengeWindow();
}

void FamilyTab::GetActivityBattleBoss_TZ() {
  Store(RPPType::活动_家族守护_boss挑战, IsActivityBattleBoss_TZ(), GlobalEvent_Type::红点_家族_活动_家族守护_boss挑战);
}

void FamilyTab::GetWelfareHelpMySelf() {
  if (!User::Me) return;
  auto& slots = User::Me->m_RPPData.WelfareHelpMySelfList;
  // Cleared before the conditions, so without a family or a help page the list ends empty, and the
  // broadcasts below still tell the views.
  slots.clear();
  if (InFamily() && family_Help_Page_Response) {
    // One pet with neither flag set is enough to make an application possible.
    bool freePet = false;
    for (const auto& pet : User::Me->PetBagDic().Values()) {
      if (!pet->isIndentify && !pet->family_help_status) {
        freePet = true;
        break;
      }
    }
    const auto current = Config::FamilyLvl::GetItem(FamliyLv);
    const auto next = Config::FamilyLvl::GetItem(FamliyLv + 1);
    // Slots are listed up to the next level's number, or the current one's when there is no next
    // level, so the list can include slots that are not open yet.
    const int32_t count = next ? next->Help_Number : (current ? current->Help_Number : 0);
    const auto& requests = family_Help_Page_Response->myself().myself();
    // Slots of the current level still usable after the page's comcount is taken off.
    const int32_t open = current ? current->Help_Number - family_Help_Page_Response->comcount() : 0;
    for (int32_t i = 0; i < count; ++i) {
      // State 1 is an empty slot that can be applied for, 2 a request whose help is complete, 0
      // neither. With 3 slots now, 4 at the next level, a comcount of 1, a free pet and one
      // finished request, open is 2 and the list becomes 2, 1, 0, 0.
      if (current && freePet && i >= requests.size() && i < open)
        slots.push_back(1);
      else if (i < requests.size() && requests.Get(i).helpnum() >= requests.Get(i).needhelpnum())
        slots.push_back(2);
      else
        slots.push_back(0);
    }
  }
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_福利_家族帮助_申请帮助);
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_福利_家族帮助_立即查看);
}

void FamilyTab::GetWelfareHelpOther() {
  if (!User::Me) return;
  auto& helpable = User::Me->m_RPPData.WelfareHelpOtherList;
  helpable.clear();
  if (InFamily() && family_Help_Page_Response) {
    const auto current = Config::FamilyLvl::GetItem(FamliyLv);
    // Helps the player may still give: 5 allowed with 5 given leaves 0, and each request below is
    // stored as false.
    const int32_t left = (current ? current->Help_Other : 0) - family_Help_Page_Response->helpnum();
    // Each request gets an entry, helpable or not. It is helpable while helps remain, its status
    // is unset and it still lacks helpers.
    for (const auto& request : family_Help_Page_Response->others().others())
      helpable[request.helpid()] = left >= 1 && !request.status() && request.helpnum() < request.needhelpnum();
  }
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_福利_家族帮助_帮助他人);
}

bool FamilyTab::IsFamilyTerritory() { return Hooks::familyBattleCityHeld && Hooks::familyBattleCityHeld(); }

void FamilyTab::GetFamilyTodayReceive() {
  // Shown while the welfare is untaken and a city is held; a change in either reaches the stored
  // state only when this runs again.
  Store(RPPType::福利_家族_今日领取福利, !HasTakeWelfare && IsFamilyTerritory(),
        GlobalEvent_Type::红点_家族_福利_今日领取福利);
}

bool FamilyTab::RPPFamilyRedPoint() const {
  // Applications are read straight from the list; the other parts come from states the recomputes
  // stored earlier.
  return RPPFamilyTeam() || RPPActivityBattleBoss_WY() || RPPActivityBattleBoss_TZ() || RPPFamilyWelfare();
}

bool FamilyTab::RPPFamilyActivity() const { return RPPActivityBattleBoss_WY() || RPPActivityBattleBoss_TZ(); }

bool FamilyTab::RPPFamilyWelfare() const {
  return RPPWelfareHelpMySelf() || RPPWelfareHelpOther() || RPPFamilyTodayReceive();
}

bool FamilyTab::RPPActivityBattleBoss_WY() const {
  // This check also writes: while the boss is locked, the entry is set to hidden before it is
  // read, and no event is broadcast.
  if (!IsActivityBattleBossUnLock() && User::Me)
    User::Me->m_RPPData.RPPDic[RPPType::活动_家族守护_boss普通喂养] = RPP::State::PS_Hide;
  return Shown(RPPType::活动_家族守护_boss普通喂养);
}

bool FamilyTab::RPPActivityBattleBoss_TZ() const { return Shown(RPPType::活动_家族守护_boss挑战); }

bool FamilyTab::RPPFamilyTodayReceive() const { return Shown(RPPType::福利_家族_今日领取福利); }

bool FamilyTab::RPPWelfareHelpMySelf() const {
  if (!User::Me) return false;
  // Any slot to apply for or to collect from counts; a list of zeros or an empty one gives false.
  for (int32_t state : User::Me->m_RPPData.WelfareHelpMySelfList)
    if (state == 1 || state == 2) return true;
  return false;
}

namespace {
bool SlotIs(int32_t slot, int32_t state) {
  // A negative slot must be turned away before the cast below, which would make it a huge index.
  if (!User::Me || slot < 0) return false;
  const auto& slots = User::Me->m_RPPData.WelfareHelpMySelfList;
  // With the list 2, 1, 0, slot 1 matches state 1, while slot 3 lies past the end and matches
  // nothing.
  return static_cast<size_t>(slot) < slots.size() && slots[static_cast<size_t>(slot)] == state;
}
}  // namespace

bool FamilyTab::RPPWelfareHelp_SQ_MySelf(int32_t slot) const { return SlotIs(slot, 1); }

bool FamilyTab::RPPWelfareHelp_JL_MySelf(int32_t slot) const { return SlotIs(slot, 2); }

bool FamilyTab::RPPWelfareHelpOther() const {
  if (!User::Me) return false;
  // The map also holds requests that cannot be helped, so having entries is not enough; one must
  // be true.
  for (const auto& [id, helpable] : User::Me->m_RPPData.WelfareHelpOtherList)
    if (helpable) return true;
  return false;
}

bool FamilyTab::RPPWelfareHelp_BZ_Other(int64_t helpId) const {
  if (!User::Me) return false;
  const auto& others = User::Me->m_RPPData.WelfareHelpOtherList;
  // Looked up with find, so asking about an unknown request gives false without adding an entry.
  const auto at = others.find(helpId);
  return at != others.end() && at->second;
}

}  // namespace Model
