/*
 * Builds the player's record with its feature models, copies login data and later server notices
 * into it, and answers currency and cost queries. The constructor puts two handlers on the event
 * bus through listener; WithdrawListeners takes them off again, together with those of the models
 * and pets the record holds. The login fills overwrite their fields in place, so they can run
 * again on the same record after a reconnect. The functions at the end register how the static
 * state around the record returns to its start values.
 */
#include "model/User.h"
#include "model/UserStatics.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/StaticReset.h"
#include "model/AllTogetherActivity.h"
#include "model/ChatMessageManager.h"
#include "model/DecorateData.h"
#include "model/Family.h"
#include "model/Gashapon.h"
#include "model/Hangup.h"
#include "model/MountContainer.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/ReRecharge.h"
#include "model/SubModels.h"
#include "model/TaskManager.h"
#include "model/UserPetPracticeData.h"
#include "model/Welfare.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/RoleReset.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPData.h"

namespace Model {

// TaskManager receives this while the record is half built: members declared after m_TaskManager,
// such as m_ChatData and the pet bag, do not exist yet, so its constructor must not touch them.
User::User(int64_t id)
    : ID(id),
      m_PracticeData(std::make_shared<UserPetPracticeData>()),
      m_HangupData(std::make_shared<HangupData>()),
      m_FamilyData(std::make_shared<FamilyTab>()),
      m_PetBattleContainerData(std::make_shared<PetBattleContainer>()),
      m_DefBattleConData(std::make_shared<PetBattleContainer>()),
      m_ReRechargeData(std::make_shared<ReRecharge>()),
      m_TaskManager(std::make_shared<TaskManager>(this)),
      m_ChatData(std::make_shared<ChatMessageManager>()),
      m_DecorateData(std::make_shared<DecorateData>()) {
  // The text ids run downwards, from -1000086 for entry 0 to -1000096 for entry 10. A missing text
  // leaves an empty string.
  for (size_t i = 0; i < _petPromoteInfo.size(); ++i) {
    const std::string textId = std::to_string(-1000086 - static_cast<int32_t>(i));
    _petPromoteInfo[i] = Localization::GetString(textId).value_or(std::string());
  }
  // The cast picks the overload without parameters; the name alone is ambiguous among three.
  listener.AddListener<>(GlobalEvent_Type::宠物_出战位更新,
                         Messenger::Callback<>(this, static_cast<void (User::*)()>(&User::GetPetBattlePosRedPoint)));
  listener.AddListener<>(GlobalEvent_Type::道具_更新, Messenger::Callback<>(this, &User::CheckPetAddPoint));
}

// The destructor body runs before the members are destroyed, so the models called here still
// exist.
User::~User() { WithdrawListeners(); }

// A replaced record can be withdrawn by an explicit call and again by its destructor, so each step
// has to bear repeating. The models may be null, but a pet in the bag may not.
void User::WithdrawListeners() {
  if (m_GashaponData) m_GashaponData->Withdraw(*this);
  listener.RemoveAllListener();
  if (m_MountContainerData) m_MountContainerData->StopListening();
  if (m_FamilyData) m_FamilyData->StopListening();
  for (const auto& [id, pet] : PetBagDic_) pet->RemoveListener();
}

// Each RPPType gets an entry here, three displayed and two hidden, so the map is complete before
// the first check runs.
User::RPPData::RPPData() {
  RPPDic[RPPType::新Vip] = RPP::State::PS_Display;
  RPPDic[RPPType::活动_家族守护_boss普通喂养] = RPP::State::PS_Display;
  RPPDic[RPPType::活动_家族守护_boss挑战] = RPP::State::PS_Display;
  RPPDic[RPPType::可兑换加点] = RPP::State::PS_Hide;
  RPPDic[RPPType::福利_家族_今日领取福利] = RPP::State::PS_Hide;
}

// Made at the first call. Copies of the returned pointer share the one object, so a change through
// one record shows in the others.
const std::shared_ptr<SailingData>& SailingData::Single() {
  static const std::shared_ptr<SailingData> single = std::make_shared<SailingData>();
  return single;
}

void User::RefreshSailingData(const Pb::Map_UserShipStateChanged_Notify& notify) {
  m_SailingData = SailingData::Single();
  m_SailingData->IsHaveShipTicket = notify.hasticket();
  auto& ticket = m_SailingData->m_ShipTicketData;
  if (notify.hasticket()) {
    ticket.UserID = notify.ticket().userid();
    ticket.TransferID_From = notify.ticket().from();
    ticket.TransferID_To = notify.ticket().to();
  } else {
    // Overwrites the previous ticket, so its user and transfer ids do not outlive it.
    ticket = SailingData::ShipTicketData{};
  }
}

// Ids are not compared here, so the same record added twice is stored twice; RemoveCaptureRecord
// then deletes both.
void User::AddCaptureRecord(const Pb::CaptureRecord& record) {
  if (m_CaptureData) *m_CaptureData->add_records() = record;
}

void User::RemoveCaptureRecord(int32_t recordId) {
  if (!m_CaptureData) return;
  auto* records = m_CaptureData->mutable_records();
  // Runs from the back because a deletion shifts the later entries down. With ids 7, 7, 9 and
  // recordId 7, index 2 stays, then 1 and 0 go; a forward loop would step over the second 7.
  for (int i = records->size(); i-- > 0;)
    if (records->Get(i).id() == recordId) records->DeleteSubrange(i, 1);
}

void User::UpdateBattleFieldId(int32_t fieldId) {
  if (!m_CaptureData) return;
  const auto& fields = m_CaptureData->battlefieldhascaped();
  if (std::find(fields.begin(), fields.end(), fieldId) == fields.end()) m_CaptureData->add_battlefieldhascaped(fieldId);
}

std::vector<int64_t> User::BattleFieldHasCaped() const {
  if (!m_CaptureData) return {};
  return {m_CaptureData->battlefieldhascaped().begin(), m_CaptureData->battlefieldhascaped().end()};
}

// Absent rows give false, while a present but empty list gives true. The first row whose supply
// falls short ends the check. The method is not const because consume_pets serves as the output
// list for the pet count.
bool User::IsReachConsumeItem(const Pet* pet, const Config::Array<Config::Array<int32_t>>& rows, int32_t type) {
  if (!rows.present()) return false;
  for (const auto& row : rows) {
    // Missing cells read as 0, so an empty row needs nothing and passes.
    const int32_t kind = row.size() > 0 ? row[0] : 0;
    const int32_t id = row.size() > 1 ? row[1] : 0;
    const int32_t amount = row.size() > 2 ? row[2] : 0;
    int64_t need = amount;
    int64_t supply = 0;
    switch (kind) {
      case 3: {
        // For pets the third cell is a PetConsume row id, not a count: [3, 25, 4] needs the
        // consume_num of row 4, or 0 when there is no such row.
        const auto consume = Config::PetConsume::GetItem(amount);
        need = consume ? consume->consume_num : 0;
        supply = GetConsumePetNumByConfig(pet, id, amount, consume_pets);
        break;
      }
      case 2:
        // When checking for an evolution, an id that GetQJItem finds settles the whole check; the
        // rows after it are not looked at.
        if (type == EVO_PETS && Config::PropData::GetQJItem(id)) return true;
        // The item stock is read from Me, not from this record, and counts as 0 while there is no
        // Me.
        supply = Me ? Me->PileItemNum(id) : 0;
        break;
      case 1:
        supply = Config::SkillInfoItem::GetCurrencyNum(id);
        break;
      default:
        // An unknown kind keeps supply at 0, so it passes only when its amount is 0 or less.
        break;
    }
    if (supply < need) return false;
  }
  return true;
}

// Fields are written as they are read, so a throw leaves those above it new and those below it
// old. An absent lighthouse part clears the stored one, which keeps a refill from showing stale
// data.
void User::InitUserInfo(const Pb::User& user) {
  Gold = user.gold();
  Diamond = user.diamond();
  ArenaCoin = user.arenacoin();
  // Two currencies have other names in the message: roadhallcoin fills CulbCoin and bosscoin fills
  // HuntingCoin.
  CulbCoin = user.roadhallcoin();
  AchieveCoin = user.achievecoin();
  HuntingCoin = user.bosscoin();
  PrestigeCoin = user.prestigecoin();
  EXP = user.exp();
  UserName = user.username();
  Nick = user.nick();
  m_Lv = user.lv();
  m_VIPLv = user.viplv();
  m_Sex = user.sex();
  // Protobuf hands out a default instance for an absent submessage, so without this check the
  // title would silently become 0 and the list empty.
  if (!user.has_titledata()) throw std::runtime_error("InitUserInfo: the player record has no titleData");
  Title = user.titledata().curentadorntitle();
  TitlesList.assign(user.titledata().titleids().begin(), user.titledata().titleids().end());
  if (!user.has_decoratedata()) throw std::runtime_error("InitUserInfo: the player record has no decorateData");
  const auto& worn = user.decoratedata().equipdecorates();
  // A record that wears no head icon (kind 5) gives the role none: the role
  // still enters the game, its head drawn from the empty id.
  const auto headIcon = worn.find(5);
  HeadImage = headIcon == worn.end() ? 0 : headIcon->second;
  ChangeNameCount = user.modnamecount();
  UpdateTime = user.updatetime();
  MapID = user.mapid();
  CurrentHonourLevel = user.currenthonourlevel();
  if (!user.has_mysterystoredata())
    throw std::runtime_error("InitUserInfo: the player record has no mysteryStoreData");
  nextRefreshTime = user.mysterystoredata().nextrefreshtime();
  IsRefreshTime = user.storerefreshtag();
  Points = user.points();
  if (user.has_lighthousedata())
    m_LightHouseUserData = user.lighthousedata();
  else
    m_LightHouseUserData.reset();
}

void User::SetOwnerGuides(const google::protobuf::RepeatedField<int32_t>& guideIds) {
  CompleteGuidesList.assign(guideIds.begin(), guideIds.end());
}

void User::AddCompleteGuide(int32_t guideId) {
  if (std::find(CompleteGuidesList.begin(), CompleteGuidesList.end(), guideId) == CompleteGuidesList.end())
    CompleteGuidesList.push_back(guideId);
}

// This fill and the three after it replace their lists through assign, so a second fill does not
// append duplicates.
void User::InitEquipedFashion(const Pb::User& user) {
  Fashions.assign(user.equipfashiondresses().begin(), user.equipfashiondresses().end());
}

void User::InitFashionDress(const Pb::User& user) {
  FashionDressList.assign(user.fashiondresses().begin(), user.fashiondresses().end());
}

void User::InitGetEquipedFashion(const Pb::User& user) {
  InitEquipFashionDressesList.assign(user.initequipfashiondresses().begin(), user.initequipfashiondresses().end());
}

void User::InitUserHonourData(const google::protobuf::RepeatedField<int32_t>& neverReceiveHonourIds) {
  NeverReceiveHonourIDList.assign(neverReceiveHonourIds.begin(), neverReceiveHonourIds.end());
}

// The size is checked before either field is written, because Get does not report a bad index as
// an exception. Entries after the second are ignored: 5, 3, 9 stores 5 and 3.
void User::SetPetBagSizeInfo(const google::protobuf::RepeatedField<int32_t>& petBagSize) {
  if (petBagSize.size() < 2)
    throw std::runtime_error("SetPetBagSizeInfo: petBagSize has " + std::to_string(petBagSize.size()) +
                             " entries, 2 needed");
  PetBagUpDateNum = petBagSize.Get(0);
  PetBagBuyNum = petBagSize.Get(1);
}

int64_t User::CurrencyNum(Currency currency) const {
  switch (currency) {
    case Currency::Gold: return Gold;
    case Currency::Diamond: return Diamond;
    case Currency::ArenaCoin: return ArenaCoin;
    case Currency::CulbCoin: return CulbCoin;
    case Currency::AchieveCoin: return AchieveCoin;
    case Currency::HuntingCoin: return HuntingCoin;
    case Currency::PrestigeCoin: return PrestigeCoin;
  }
  // Reached only for a value outside the cases above.
  return 0;
}

void User::InstallTableHooks() {
  // Me is read at each call, so the hook follows a replaced record and gives null before login.
  Config::TableHooks::currentPlayer = []() -> const Config::PlayerInfo* { return Me.get(); };
}

void User::ResetStatics() {
  // If this was the last reference, the destructor runs here and withdraws the handlers.
  Me.reset();
  RecordInspireWorldBossNumber = 0;
  SaveUpUserId = -1;
}

}  // namespace Model

namespace Model {

void InstallUserTableHooks() { User::InstallTableHooks(); }
void ResetUserStatics() { User::ResetStatics(); }

void RegisterUserStatics() {
  // The record goes before the bus is cleared: its teardown withdraws its
  // handlers from the bus, which must still know their events.
  engine::RegisterStaticResetBefore("Model::User", "Messenger", &User::ResetStatics, [] {
    // Keep this check in step with ResetStatics: a static cleared there is tested here for its
    // start value.
    return !User::Me && User::RecordInspireWorldBossNumber == 0 && User::SaveUpUserId == -1;
  });
  // The family controller's requests, which its registration installs.
  engine::RegisterStaticReset("Model::FamilyTab::Hooks", &FamilyTab::Hooks::Reset, [] {
    return !FamilyTab::Hooks::sendFamilyBossReq && !FamilyTab::Hooks::sendFamilyHelpRequest &&
           !FamilyTab::Hooks::familyBattleCityHeld;
  });
}

void RegisterUserRoleResets() {
  RegisterUserStatics();
  // The role reset leaves Me and SaveUpUserId alone; only ResetStatics clears those.
  RoleReset::Add("Model.roleState", RoleReset::Scope::Role, [] {
    User::RecordInspireWorldBossNumber = 0;
    HangupData::IsHangUpBattle = false;
    // Every record shares the one ship ticket: it is the role's that holds it.
    *SailingData::Single() = SailingData{};
    WelfaleRPP::Instance() = WelfaleRPP{};
  });
  // Registered apart from the role state because it has the Connection scope.
  RoleReset::Add("Model.AllTogetherActivity.pendingTakeAward", RoleReset::Scope::Connection,
                 [] { AllTogetherActivity::pendingTakeAward.clear(); });
}

}  // namespace Model
