#include "model/User.h"

#include <stdexcept>

namespace Model {

User::User(int64_t id)
    : ID(id),
      m_PracticeData(std::make_shared<UserPetPracticeData>()),
      m_HangupData(std::make_shared<HangupData>()),
      m_FamilyData(std::make_shared<FamilyTab>()),
      m_PetBattleContainerData(std::make_shared<PetBattleContainer>()),
      m_DefBattleConData(std::make_shared<PetBattleContainer>()),
      m_ReRechargeData(std::make_shared<ReRecharge>()),
      m_TaskManager(std::make_shared<TaskManager>()),
      m_ChatData(std::make_shared<ChatMessageManager>()) {}

void User::InitUserInfo(const Pb::User& user) {
  Gold = user.gold();
  Diamond = user.diamond();
  ArenaCoin = user.arenacoin();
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
  if (!user.has_titledata()) throw std::runtime_error("InitUserInfo: the player record has no titleData");
  Title = user.titledata().curentadorntitle();
  TitlesList.assign(user.titledata().titleids().begin(), user.titledata().titleids().end());
  if (!user.has_decoratedata()) throw std::runtime_error("InitUserInfo: the player record has no decorateData");
  const auto& worn = user.decoratedata().equipdecorates();
  const auto headIcon = worn.find(5);
  if (headIcon == worn.end()) throw std::runtime_error("InitUserInfo: decorateData wears no adornment of kind 5");
  HeadImage = headIcon->second;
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

void User::SetPetBagSizeInfo(const google::protobuf::RepeatedField<int32_t>& petBagSize) {
  if (petBagSize.size() < 2)
    throw std::runtime_error("SetPetBagSizeInfo: petBagSize has " + std::to_string(petBagSize.size()) +
                             " entries, 2 needed");
  PetBagUpDateNum = petBagSize.Get(0);
  PetBagBuyNum = petBagSize.Get(1);
}

// The fills of feature models their features build; each takes its record.
void User::InitExchange(const Pb::User&) {}
void User::InitCampData(const Pb::User&) {}
void User::InitZCrystalItems(const Pb::Bag&) {}
void User::InitNoPileItems(const Pb::Bag&) {}
void User::InitPileItems(const Pb::Bag&) {}
void User::InitMounts(const Pb::MountContainer&) {}
void User::InitTeam(const Pb::User&) {}
void User::InitIndividualChallenge(const Pb::User&) {}
void User::InitTaskRingState(const Pb::User&) {}
void User::InitTaskDailyState(const Pb::User&) {}
void User::InitTaskSecurityState(const Pb::User&) {}
void User::InitTaskFamilyState(const Pb::User&) {}
void User::InitMails(const Pb::User&) {}
void User::InitWelfare(const Pb::User&) {}
void User::InitDecorateData(const Pb::User&) {}
void User::InitGashaponData(const Pb::User&) {}
void User::InitExploreInfo(const Pb::User&) {}
void User::InitCopyUserData(const Pb::User&) {}
void User::InitArenaData(const Pb::User&) {}
void User::InitFrienddata(const Pb::User&) {}
void User::InitPets(const Pb::User&) {}
void User::InitNpcChallengeInfo(const Pb::User&) {}
void User::InitPetIllustration(const Pb::User&) {}
void User::InitGoldSmeltData(const Pb::User&) {}
void User::InitIndianaInfo(const Pb::User&) {}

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
  return 0;
}

void User::InstallTableHooks() {
  Config::TableHooks::currentPlayer = []() -> const Config::PlayerInfo* { return Me.get(); };
}

void User::ResetStatics() {
  Me.reset();
  SaveUpUserId = -1;
}

}  // namespace Model
