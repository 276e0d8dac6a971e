/*
 * Moves the capture settings between the protocol record, this object and another settings object.
 * Only the place lists travel to and from the record; BalllistList and BallqualitylistList are
 * derived from them by SetBallList, so code that changes a place list directly has to call it
 * afterwards.
 */
#include "model/Setting.h"

namespace Model {

std::vector<int32_t> Setting::BallOrder(const std::vector<int32_t>& places) {
  std::vector<int32_t> order;
  for (int pass = 0; pass < 3; ++pass) {
    const int32_t next = static_cast<int32_t>(order.size()) + 1;
    for (size_t kind = 0; kind < places.size(); ++kind) {
      if (places[kind] == next) {
        // The break keeps the first kind when two share a place: [1, 1, 2] gives kinds 0 and 2.
        order.push_back(static_cast<int32_t>(kind));
        break;
      }
    }
  }
  return order;
}

void Setting::FromPB(const Pb::Setting* setting) {
  if (!setting) return;
  IsAutoCapOnline = setting->autocap();
  IsAutoBuy = setting->autobuy();
  PetQuality = setting->petquality();
  BallDataList.assign(setting->balldata().begin(), setting->balldata().end());
  BallQualityDataList.assign(setting->ballqualitydata().begin(), setting->ballqualitydata().end());
  SetBallList();
}

void Setting::SetSetting(const Setting& other) {
  *this = other;
  // The copied order can be older than the copied places when only the places were edited, so it
  // is derived again.
  SetBallList();
}

void Setting::SetBallList() {
  BalllistList = BallOrder(BallDataList);
  BallqualitylistList = BallOrder(BallQualityDataList);
}

Pb::Setting Setting::GetSetting() const {
  Pb::Setting setting;
  setting.set_autocap(IsAutoCapOnline);
  setting.set_autobuy(IsAutoBuy);
  setting.set_petquality(PetQuality);
  for (int32_t place : BallDataList) setting.add_balldata(place);
  for (int32_t place : BallQualityDataList) setting.add_ballqualitydata(place);
  return setting;
}

bool Setting::IsSetAutoBall(const Setting& setting) {
  for (int32_t place : setting.BallDataList)
    if (place > 0) return true;
  for (int32_t place : setting.BallQualityDataList)
    if (place > 0) return true;
  return false;
}

}  // namespace Model
