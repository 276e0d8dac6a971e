// The player record's fills of the gacha, trading-house, synthesis and
// treasure-wheel models.
#include "model/Exchange.h"
#include "model/FeatureRecords.h"
#include "model/Gashapon.h"
#include "model/User.h"
#include "tables/RechargeTables.h"

namespace Model {

// Fills four feature models from the player record, creating each on first use. Exchange, smelting
// and treasure data are updated in place afterwards, so shared holders keep seeing current values.
// Exchange data is dropped when the record has none.
void User::InitExchange(const Pb::User& user) {
  if (!user.has_exchangedata()) {
    m_ExchangeData.reset();
    return;
  }
  if (m_ExchangeData)
    m_ExchangeData->FormPB(user.exchangedata());
  else
    m_ExchangeData = std::make_shared<ExChangeUserData>(user.exchangedata());
}

void User::InitGashaponData(const Pb::User& user) { InitGashaponData(user.gashapon()); }

// Unlike the other models this one is replaced on each fill, so a holder of the old pointer no
// longer sees updates.
void User::InitGashaponData(const Pb::GashaponData& data) {
  // The new model takes over the old one's item registration.
  if (m_GashaponData) m_GashaponData->Withdraw(*this);
  m_GashaponData = std::make_shared<Gashapon>(*this, data);
}

void User::InitGoldSmeltData(const Pb::User& user) {
  // Absence is passed on as null, leaving the model to handle it.
  const Pb::GoldSmeltData* record = user.has_goldsmelt() ? &user.goldsmelt() : nullptr;
  if (goldSmeltData)
    goldSmeltData->FormPb(record);
  else
    goldSmeltData = std::make_shared<GoldSmeltData>(record);
}

void User::InitIndianaInfo(const Pb::User& user) {
  if (m_IndianaData)
    m_IndianaData->FromPB(user.indianadata());
  else
    m_IndianaData = std::make_shared<Indiana>(user.indianadata());
}

}  // namespace Model
