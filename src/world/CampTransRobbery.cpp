/*
 * Decides on the client whether an escort may be robbed, and sends the request if so. The checks
 * run in a fixed order and stop at the first refusal, so the player sees one reason at a time.
 * True means that the request was handed to the network, not that the robbery succeeded.
 */
#include "world/CampTransRobbery.h"

#include <cmath>
#include <string>

#include "actors/Player.h"
#include "engine/ui/RichText.h"
#include "model/Camp.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "protocol/PbID.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map_feature.pb.h"
#include "qz/Tools.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "world/WinMinMap.h"

namespace CampTransRobbery {

namespace {

// Without a user or camp data this is 0, which then matches an escort whose CampID is 0.
int32_t OwnCamp() {
  const Model::User* me = Model::User::Me.get();
  return me && me->m_CampData ? me->m_CampData->Campid : 0;
}

}  // namespace

bool TryRob(const Player& escort) {
  const WinMinMap* miniMap = WinMinMap::Instance.get();
  if (!miniMap) return false;
  if (miniMap->IsInSecurityZone()) {
    templateparts::Tip("-300272");
    return false;
  }
  if (escort.CampID == OwnCamp()) {
    templateparts::Tip("-300273");
    return false;
  }
  // An escort without transport data skips both the count and the protection check.
  const CampTrans* trans = escort.m_CampTransData.get();
  if (trans && trans->BeRobedCount >= kMaxRobberies) {
    templateparts::Tip("-300274");
    return false;
  }
  if (trans && trans->SafeEndTime > 0) {
    const double left = static_cast<double>(trans->SafeEndTime) - Qz::Tools::ServerTime();
    if (left > 0) {
      // The name is escaped so that markup in it shows as plain text. With 2.5 s left the tip says
      // 2; with 0.4 s it says 0 and still refuses.
      templateparts::Tip(Localization::StrFormat("-300277", engine::RichText::Escape(escort.nickName),
                                  static_cast<int64_t>(std::trunc(left))));
      return false;
    }
  }
  Pb::Map_CampTransRobReq request;
  request.set_userid(escort.id);
  ClientNetManager::SendPB(ClientType::Map, PbID::Message::MapCampTransRob, request);
  return true;
}

}  // namespace CampTransRobbery
