#include "actors/NpcEntrance.h"

#include "actors/Npc.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "ui/windows/WindowManager.h"

void NpcEnterMenu::OnInit(std::any param) {
  MainWin::OnInit(param);
  // The pointer form of any_cast gives null for another type instead of throwing, so npc then
  // stays as it was.
  if (auto* shown = std::any_cast<engine::Ref<NPC>>(&param)) npc = *shown;
}

void NpcEnterMenu::ResetNpcData(NPC* shown) {
  npc = engine::Ref<NPC>(shown);
  ++resetCount;
}

NpcEnterMenu* NpcEnterMenu::Opened() {
  auto wm = WindowManager::Instance();
  // Also none when the window under this name does not derive from NpcEnterMenu.
  return wm ? dynamic_cast<NpcEnterMenu*>(wm->GetWindow(kClass)) : nullptr;
}

void NpcDialogCalls::Call(MainWin* dialog, const char* call, bool show) {
  // Without a window or its scene object the call is dropped.
  if (dialog && dialog->gameObject()) dialog->gameObject()->SendMessage(call, std::any(show));
}

namespace {
// One plain window class per name (a class takes one registered name).
template <int N>
class FunctionWindowStandIn : public MainWin {};

// The dialogue as far as tests below the HUD see it: the calls the plug-ins
// make on it, recorded ("WinNpcDialog.ShowTaskBtn 1").
class DialogStandIn : public MainWin {
 protected:
  void Awake() override {
    MainWin::Awake();
    // The names must be the ones passed to Call, since the message finds its receiver by name.
    Receive(NpcDialogCalls::kShowTaskBtn, &DialogStandIn::ShowTaskBtn);
    Receive(NpcDialogCalls::kShowRunIvl, &DialogStandIn::ShowRunIvl);
  }

 private:
  void ShowTaskBtn(bool show) { NpcWindowStandIns::Record(std::string("WinNpcDialog.ShowTaskBtn ") + (show ? "1" : "0")); }
  void ShowRunIvl(bool show) { NpcWindowStandIns::Record(std::string("WinNpcDialog.ShowRunIvl ") + (show ? "1" : "0")); }
};

template <int N>
void RegisterIfMissing(const char* name) {
  if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<FunctionWindowStandIn<N>>(name);
}
}  // namespace

void NpcWindowStandIns::Register() {
  if (!engine::ComponentRegistry::Find(NpcEnterMenu::kClass))
    engine::ComponentRegistry::Register<NpcEnterMenu>(NpcEnterMenu::kClass);
}

void NpcWindowStandIns::RegisterMissing() {
  Register();
  if (!engine::ComponentRegistry::Find(NpcDialogCalls::kClass))
    engine::ComponentRegistry::Register<DialogStandIn>(NpcDialogCalls::kClass);
  // The numbers only keep the window types apart; one used twice would put the same class under
  // two names.
  RegisterIfMissing<1>("WinClubEmblem");
  RegisterIfMissing<2>("WinCampTask");
  RegisterIfMissing<3>("WinSecurityTask");
  RegisterIfMissing<4>("WinDuelCenter");
  RegisterIfMissing<5>("WinPetAppraisal");
  RegisterIfMissing<7>("WinRank");
  RegisterIfMissing<8>("WinSocial");
  RegisterIfMissing<9>("WinAirDropExchange");
  RegisterIfMissing<10>("WinShip");
  RegisterIfMissing<11>("WinGuildTask");
  RegisterIfMissing<12>("WinLightHouse");
  RegisterIfMissing<15>("WinSailingFerries");
  RegisterIfMissing<17>("WinMysteryshop");
  RegisterIfMissing<18>("WinTaskPanel");
}
