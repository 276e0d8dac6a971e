// The player's currencies as the windows show and spend them.
#include "model/Family.h"
#include "model/ReRecharge.h"
#include "model/User.h"
#include <algorithm>

#include "net/NetDataControllerManager.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace Model {

// Answers balance and fashion questions and starts shop purchases. GetUseCurrency and BuyItem read
// Me, so their answer is the same whichever record they are called on, while GetDiamondNum and the
// fashion queries read their own record. BuyItem compares the price with the balances and then
// hands a request to the shop controller; it does not lower a balance itself.
bool User::IsHadRechargeInTotalGame() const { return m_ReRechargeData->IsHadRechargeInTotalGame(); }

int64_t User::GetUseCurrency(int32_t type) const {
  const User* me = Me.get();
  if (!me) return 0;  // Guard: no role has entered the game yet
  switch (static_cast<CurrencyType>(type)) {
    case CurrencyType::CT_Gold: return me->Gold;
    case CurrencyType::CT_Diamond: return me->Diamond;
    case CurrencyType::CT_ArenaCoin: return me->ArenaCoin;
    case CurrencyType::CT_ChangeBadge: return me->CulbCoin;
    case CurrencyType::CT_AchieveCoin: return me->AchieveCoin;
    case CurrencyType::CT_HuntingCoin: return me->HuntingCoin;
    case CurrencyType::CT_prestige: return me->PrestigeCoin;
    case CurrencyType::CT_FamilyContribution: return me->m_FamilyData ? me->m_FamilyData->MyselfContribute : 0;
    // These two have no field of their own: the currency number is passed on as the key of a piled
    // item.
    case CurrencyType::CT_GashaponVoucher:
    case CurrencyType::CT_MysteryGashapon: return me->PileItemNum(type);
    default: return 0;
  }
}

// Division drops the remainder: 1234567 is shown as 123 in the second text, 99999999 as 9999, and
// 100000000 as 1 in the first text.
std::string User::CurrencySpecialShow(int64_t num) {
  if (num >= 100000000) return Localization::StrFormat("-400748", num / 100000000);
  if (num < 1000000) return std::to_string(num);
  return Localization::StrFormat("-400749", num / 10000);
}

// Has the same limits as CurrencySpecialShow but fixed units: 999999 stays plain, 1000000 gives
// 100万 and 199999999 gives 1亿.
std::string User::GetDiamondNum() const {
  if (Diamond > 99999999) return Qz::Format("{0}亿", Diamond / 100000000);
  if (Diamond < 1000000) return std::to_string(Diamond);
  return Qz::Format("{0}万", Diamond / 10000);
}

namespace {

// The expiry second itself no longer counts as owned.
bool OwnedNow(const Pb::FashionDress& dress) {
  return !dress.istimelimit() || Qz::Tools::ServerTime() < static_cast<double>(dress.expiredtime());
}

void DiamondShortage() {
  if (auto manager = WindowManager::Instance()) manager->DiamondShortageJumpRecharge();
}

}  // namespace

int32_t User::GetOwnFashions() const {
  return static_cast<int32_t>(std::count_if(FashionDressList.begin(), FashionDressList.end(), OwnedNow));
}

bool User::IsContainsFashion(int32_t fashionId) const { return GetFashion(fashionId) != nullptr; }

// Expiry is not looked at, so an expired dress is found here although GetOwnFashions leaves it
// out. The pointer leads into FashionDressList and must not outlive a change of that list.
const Pb::FashionDress* User::GetFashion(int32_t fashionId) const {
  for (const auto& dress : FashionDressList)
    if (dress.id() == fashionId) return &dress;
  return nullptr;
}

bool User::BuyItem(int32_t id, int32_t num) {
  if (num == 0) {
    templateparts::Tip("-300150", 2);
    return false;
  }
  const auto row = Config::ShopContentItem::GetItem(id);
  if (!row || row->sale.size() < 2) return false;  // guard: a shorter row is not read past its end
  int64_t goldCost = 0;
  int64_t diamondCost = 0;
  // Widened before multiplying, since 50000 * 50000 would overflow 32 bits.
  const int64_t cost = int64_t{row->sale[1]} * num;
  if (row->sale[0] == 1) goldCost = cost;
  if (row->sale[0] == 2) diamondCost = cost;
  const User* me = Me.get();
  const bool goldShort = !me || me->Gold < goldCost;
  const bool diamondShort = !me || me->Diamond < diamondCost;
  if (!goldShort && !diamondShort) {
    Pb::Shop_BuyItem request;
    request.set_id(id);
    request.set_num(num);
    if (NetDataController* shop = NetDataControllerManager::Singleton().GetModel(NDCType::NDCShop))
      shop->Invoke(kBuyToolItem, request);
    return true;
  }
  if (goldShort && !diamondShort)
    templateparts::Tip("-300349", 2);
  else
    DiamondShortage();
  return false;
}

}  // namespace Model
