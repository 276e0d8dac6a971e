/*
 * Fills the player's family state and keeps it consistent when the family changes. FromPB loads
 * the enter-game record, registers the red-point recomputes and ends in SetData, the common path
 * for a change of identity. SetData then either requests the boss and help pages through the
 * hooks, or, with no family, wipes the family's leftovers and broadcasts events so that the red
 * points are recomputed. The remaining methods turn boss stage, position and offline time into
 * table values and display text.
 */
#include "model/Family.h"

#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/FamilyTables.h"
#include "ui/localization/Localization.h"

namespace Model {

std::function<void()> FamilyTab::Hooks::sendFamilyBossReq;
std::function<void()> FamilyTab::Hooks::sendFamilyHelpRequest;
std::function<bool()> FamilyTab::Hooks::familyBattleCityHeld;

// Empty hooks are a valid state: the code tests each one before calling it.
void FamilyTab::Hooks::Reset() {
  sendFamilyBossReq = nullptr;
  sendFamilyHelpRequest = nullptr;
  familyBattleCityHeld = nullptr;
}

void FamilyTab::FromPB(const Pb::Family_Tab* record) {
  Applys.clear();
  FamilyMemberList.clear();
  family_Help_Page_Response.reset();
  family_Boss_Response.reset();
  // Without a record the lists and pages are already emptied, but identity, boss fields and
  // registered handlers stay as they were.
  if (!record) return;
  Applys.assign(record->applys().begin(), record->applys().end());
  BossSpecies = record->bosstype();
  StrongStatus = record->monsterid();
  MyselfContribute = record->familycontribute();
  if (record->has_familymember()) {
    FamilyMemberList.assign(record->familymember().item().begin(), record->familymember().item().end());
  } else {
    // A missing member list is logged and the fill goes on with an empty one.
    Qz::Logger::LogError("rr.Familymember.Item is null !!!");
  }
  // Every fill registers the five recomputes anew: after a reconnect's
  // second fill each recompute runs once per registration.
  {
    listening_ = true;
    // The handlers are bound to this object, so they must leave the bus before it dies; the
    // destructor does that through StopListening.
    const struct {
      GlobalEvent_Type event;
      void (FamilyTab::*handler)();
    } handlers[] = {
        {GlobalEvent_Type::家族_活动_家族守护_boss普通喂养, &FamilyTab::GetActivityBattleBoss_WY},
        {GlobalEvent_Type::家族_活动_家族守护_boss挑战, &FamilyTab::GetActivityBattleBoss_TZ},
        {GlobalEvent_Type::家族_福利_家族帮助_自己, &FamilyTab::GetWelfareHelpMySelf},
        {GlobalEvent_Type::家族_福利_家族帮助_他人, &FamilyTab::GetWelfareHelpOther},
        {GlobalEvent_Type::家族_福利_今日领取福利, &FamilyTab::GetFamilyTodayReceive},
    };
    for (const auto& h : handlers) listener_.AddListener<>(h.event, Messenger::Callback<>(this, h.handler));
  }
  // Badge, notice, level and position are handed back unchanged; the record supplies just id and
  // title here. This comes last for two reasons: a family id of 0 must clear the boss fields
  // assigned above, and the events SetData then broadcasts must find the handlers registered.
  SetData(record->fid(), record->title(), FamilyImage, Notice, FamliyLv, static_cast<int32_t>(m_GuildMemberType));
}

void FamilyTab::SetData(int64_t id, std::string name, int32_t badge, std::string notice, int32_t level,
                        int32_t position) {
  FamilyID = id;
  FamilyName = std::move(name);
  FamilyImage = badge;
  Notice = std::move(notice);
  FamliyLv = level;
  m_GuildMemberType = static_cast<GuildMemberType>(position);
  // Reads the id and position just stored, so it cannot move above them.
  ClearFamilyJoinRedPoint();
  if (FamilyID >= 1 || !User::Me) {
    GetFamilyOtherData();
    return;
  }
  BossSpecies = 0;
  StrongStatus = 0;
  for (const auto& pet : User::Me->PetBagDic().Values()) {
    // GetWelfareHelpMySelf treats a pet with this flag as busy, so the flag is dropped with the
    // family. Pets without it are skipped and need no KeepBefore.
    if (!pet->family_help_status) continue;
    pet->KeepBefore();
    pet->family_help_status = false;
  }
  HasTakeWelfare = false;
  family_Help_Page_Response.reset();
  family_Boss_Response.reset();
  // Broadcast after the pages are reset, so the recomputes work from the emptied state.
  for (auto event : {GlobalEvent_Type::家族_活动_家族守护_boss普通喂养, GlobalEvent_Type::家族_活动_家族守护_boss挑战,
                     GlobalEvent_Type::家族_福利_家族帮助_自己, GlobalEvent_Type::家族_福利_家族帮助_他人}) {
    Messenger::Broadcast(event);
  }
}

void FamilyTab::GetFamilyOtherData() const {
  if (FamilyID < 1) return;
  // The boss page is requested only once the player's level unlocks the boss; the help page has no
  // such condition.
  if (IsActivityBattleBossUnLock() && Hooks::sendFamilyBossReq) Hooks::sendFamilyBossReq();
  if (Hooks::sendFamilyHelpRequest) Hooks::sendFamilyHelpRequest();
}

void FamilyTab::StopListening() {
  listener_.RemoveAllListener();
  listening_ = false;
}

void FamilyTab::ClearFamilyJoinRedPoint() {
  // Applications are kept for these two positions only. For anyone else the list is emptied, which
  // also turns RPPFamilyTeam false.
  const bool leads = FamilyID > 0 && (m_GuildMemberType == GuildMemberType::GT_ZZ ||
                                      m_GuildMemberType == GuildMemberType::GT_FZZ);
  if (!leads) Applys.clear();
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_获取申请消息);
}

bool FamilyTab::IsActivityBattleBossUnLock() {
  auto constants = Config::FamilyActiyBossConstant::GetItemDefault();
  // True also guarantees that the constants row exists, which IsActivityBattleBoss_WY relies on
  // when it uses the row untested.
  return User::Me && constants && User::Me->Lv() >= constants->unlock_lv;
}

int32_t FamilyTab::GetGuildBOSSLvIndex() const {
  // The stage counts from 1 and the index from 0: stage 3 gives index 2. An unknown boss or a
  // stage below 1 gives 0, the same as the first stage.
  if (!Config::FamilyActiyBossMain::GetItem(BossSpecies) || StrongStatus < 1) return 0;
  return StrongStatus - 1;
}

int32_t FamilyTab::GetBossMonsterMainID() const {
  auto row = Config::FamilyActiyBossMain::GetItem(BossSpecies);
  if (!row) return 0;
  const auto at = static_cast<size_t>(GetGuildBOSSLvIndex());
  return at < row->monster_main_ID.size() ? row->monster_main_ID[at] : 0;  // guard: a stage past the list is 0
}

std::string FamilyTab::GetGuildMemberName(int32_t position) {
  auto constants = Config::GameConstant::GetItemDefault();
  // Positions count from 1, so position 1 reads entry 0; 0 and positions past the list give "无".
  if (!constants || position < 1 || static_cast<size_t>(position) > constants->Family_Name.size()) return "无";
  // The constants hold the titles' texts: they were localized at load.
  return constants->Family_Name[static_cast<size_t>(position - 1)];
}

std::string FamilyTab::GetGuildMemberState(bool online, int64_t seconds, bool offlineOnly) {
  if (online) return Localization::GetString("-1004877").value_or("");
  // Whole hours with no upper limit: 200000 seconds gives 55, and 1800 seconds gives 0.
  if (offlineOnly) return Localization::StrFormat("-1004879", seconds / _hourToSecond);
  // The tests run from short to long, each relying on the ones before. 1800 seconds takes the
  // under-an-hour text, 7200 gives 2 hours, 200000 gives 2 days, and 2592000 or more takes the
  // fixed text, so the day count ends at 29.
  if (seconds < _hourToSecond) return Localization::GetString("-1004878").value_or("");
  if (seconds < _dayToSecond) return Localization::StrFormat("-1004879", seconds / _hourToSecond);
  if (seconds > _monthToSecond - 1) return Localization::GetString("-1004881").value_or("");
  return Localization::StrFormat("-1004880", seconds / _dayToSecond);
}

}  // namespace Model
