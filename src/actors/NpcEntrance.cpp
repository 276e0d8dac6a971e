#include "actors/NpcEntrance.h"

#include "actors/Npc.h"
#include "engine/core/ComponentRegistry.h"

void WinNpcEnter::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (auto* shown = std::any_cast<engine::Ref<NPC>>(&param)) npc = *shown;
}

void WinNpcEnter::ResetNpcData(NPC* shown) {
  npc = engine::Ref<NPC>(shown);
  ++resetCount;
}

namespace {
// One plain window class per name (a class takes one registered name).
template <int N>
class FunctionWindowStandIn : public MainWin {};

template <int N>
void RegisterIfMissing(const char* name) {
  if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<FunctionWindowStandIn<N>>(name);
}
}  // namespace

void NpcWindowStandIns::Register() {
  if (!engine::ComponentRegistry::Find("WinNpcEnter")) engine::ComponentRegistry::Register<WinNpcEnter>("WinNpcEnter");
}

void NpcWindowStandIns::RegisterMissing() {
  Register();
  RegisterIfMissing<0>("WinNpcDialog");
  RegisterIfMissing<1>("WinClubEmblem");
  RegisterIfMissing<2>("WinCampTask");
  RegisterIfMissing<3>("WinSecurityTask");
  RegisterIfMissing<4>("WinDuelCenter");
  RegisterIfMissing<5>("WinPetAppraisal");
  RegisterIfMissing<6>("WinShopCenter");
  RegisterIfMissing<7>("WinRank");
  RegisterIfMissing<8>("WinSocial");
  RegisterIfMissing<9>("WinAirDropExchange");
  RegisterIfMissing<10>("WinShip");
  RegisterIfMissing<11>("WinGuildTask");
  RegisterIfMissing<12>("WinLightHouse");
  RegisterIfMissing<13>("WinCampExchange");
  RegisterIfMissing<14>("WinCampMateriel");
  RegisterIfMissing<15>("WinSailingFerries");
  RegisterIfMissing<16>("WinGashapon");
  RegisterIfMissing<17>("WinMysteryshop");
  RegisterIfMissing<18>("WinTaskPanel");
}
