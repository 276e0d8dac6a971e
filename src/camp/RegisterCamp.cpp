#include "camp/RegisterCamp.h"

#include <cstdint>

#include "actors/Player.h"
#include "actors/WinPlayerEnter.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "family/FamilyParts.h"
#include "camp/WinCampConvert.h"
#include "camp/WinCampExchange.h"
#include "camp/WinCampMain.h"
#include "camp/WinCampMateriel.h"
#include "camp/WinCampPetChoose.h"
#include "camp/WinCampTransportation.h"
#include "camp/WinCampTrials.h"
#include "model/Camp.h"
#include "net/Messenger.h"
#include "net/RoleReset.h"
#include "protocol/camp/NDCCamp.h"
#include "protocol/social/NDCSocial.h"
#include "ui/windows/MainWin.h"
#include "world/CampTransRobbery.h"

namespace CampWindows {

namespace {

// Whether the escort and the camp battle run, as the role's server told it:
// the next role hears it again.
void ResetStarted() {
  WinCampMain::isCampFightStart = false;
  WinCampMain::isCampTransStart = false;
}
bool StartedAtDefault() { return !WinCampMain::isCampFightStart && !WinCampMain::isCampTransStart; }

}  // namespace

void Register() {
  NDCCamp::Register();
  RoleReset::Add("WinCampMain.started", RoleReset::Scope::Role, &ResetStarted);
  engine::RegisterStaticReset("WinCampMain.started", &ResetStarted, &StartedAtDefault);
  CampHall::Register();
  CampConvert::Register();
  CampExchangeWindow::Register();
  CampMateriel::Register();
  CampTransportationPanel::Register();
  CampPetSale::Register();
  CampTrials::Register();
  // A changed escort record asks the HUD's plugs (the tracker's escort
  // entry) to look at the escort again.
  Model::UserCampData::checkCampTransportation = [] {
    if (MainWin* home = familyparts::Home())
      home->gameObject()->BroadcastMessage(WinCampTransportation::kCheckCampTransportation);
  };
  // The robbing prompt's two buttons, answered with the checks and the
  // requests of the two robberies (once, however often the registration runs).
  if (Messenger::ListenerCount(WinPlayerEnter::kRobCampTransEvent) == 0)
    Messenger::AddGlobalListener<engine::Ref<Player>>(
        WinPlayerEnter::kRobCampTransEvent, Messenger::Callback<engine::Ref<Player>>([](engine::Ref<Player> escort) {
          if (Player* p = escort.get()) CampTransRobbery::TryRob(*p);
        }));
  if (Messenger::ListenerCount(WinPlayerEnter::kRobAirDropEvent) == 0)
    Messenger::AddGlobalListener<int64_t>(WinPlayerEnter::kRobAirDropEvent, Messenger::Callback<int64_t>([](int64_t id) {
                                            NDCSocial::TryRob(id, false);
                                          }));
}

}  // namespace CampWindows
