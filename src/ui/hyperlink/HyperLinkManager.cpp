/*
 * Turns a hyperlink's numbers into an open window, a request or a tip. A link id is looked up for
 * its type and two values, and the type picks a branch of OpenWindow. Many branches end in
 * OpenLinked, which creates the window, passes its parameters and can register OpenlinkCallBack.
 * That callback hands Nowcallback, stored at the start of the numeric OpenWindow, to the window's
 * close event. WaitWinOpen is a separate routine that finishes a family link once the guild window
 * is up.
 */
#include "ui/hyperlink/HyperLinkManager.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "model/Family.h"
#include "model/Pet.h"
#include "model/User.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinPlug.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

struct LinkWindow {
  const char* script;
  const char* bundle;
  const char* file;
};

// Link types count from 1, so the row of type n sits at index n - 1, and reordering the rows
// changes what the links open.
constexpr std::array kLinkWindows = {
#define X(script, bundle, file) LinkWindow{#script, #bundle, #file},
#include "ui/hyperlink/LinkWindowTable.inc"
#undef X
};

const LinkWindow* LinkWindowOf(int type) {
  if (type < 1 || type > static_cast<int>(kLinkWindows.size())) return nullptr;
  return &kLinkWindows[static_cast<size_t>(type - 1)];
}

std::unique_ptr<HyperLinkManager>& InstanceSlot() {
  static std::unique_ptr<HyperLinkManager> instance;
  return instance;
}

WindowManager* Manager() { return WindowManager::Instance().get(); }

MainWin* OpenWindowOf(const std::string& type) {
  WindowManager* manager = Manager();
  return manager ? manager->GetWindow(type) : nullptr;
}

// Without a user the level is 0, which RefusedByLevel turns down for any positive limit.
int PlayerLevel() {
  const auto& me = Model::User::Me;
  return me ? me->Lv() : 0;
}

// Pet ids of the releasable pets, unfiltered.
std::vector<int64_t> ReleasablePetIds() {
  std::vector<int64_t> ids;
  if (const auto& me = Model::User::Me) me->GetReleasePets(ids);
  return ids;
}

// A releasable pet the release link offers: not lent out for family help
// unappraised, in neither line-up, not following the player.
bool OfferedForRelease(const Model::User& me, int64_t id) {
  // An id without a pet object passes this test and is judged by the line-ups and the follower
  // alone.
  const Model::Pet* pet = me.GetPet(id);
  if (pet && pet->family_help_status && !pet->isIndentify) return false;
  using Type = Model::User::PetType;
  if (Model::User::IsHaveBattlePet(me.GetBattlePets(Type::ATT), id)) return false;
  if (Model::User::IsHaveBattlePet(me.GetBattlePets(Type::DEF), id)) return false;
  return id != me.PetFollowId;
}

const Model::FamilyTab* MyFamily() {
  const auto& me = Model::User::Me;
  return me ? me->m_FamilyData.get() : nullptr;
}

// Link types 1 to 44 have a branch.
constexpr int kLastLinkType = 44;

}  // namespace

HyperLinkManager& HyperLinkManager::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) slot = std::make_unique<HyperLinkManager>();
  return *slot;
}

// The next Instance() call builds a new manager, so references taken earlier must not be used
// after this.
void HyperLinkManager::ResetInstance() { InstanceSlot().reset(); }

std::string HyperLinkManager::WinScriptName(int type) {
  const LinkWindow* window = LinkWindowOf(type);
  return window ? window->script : "";
}

std::string HyperLinkManager::WinBundlePath(int type) {
  // The bundle list has one member past the windows' rows: "commonui".
  if (type == static_cast<int>(kLinkWindows.size()) + 1) return "commonui";
  const LinkWindow* window = LinkWindowOf(type);
  return window ? window->bundle : "";
}

std::string HyperLinkManager::WinBundleFile(int type) {
  const LinkWindow* window = LinkWindowOf(type);
  return window ? window->file : "";
}

// ---------------------------------------------------------------- links

void HyperLinkManager::OpenWindow(int linkID, int id, Action callback) {
  // An unknown link id ends here: nothing opens, the callback is not run and Nowcallback keeps its
  // former value.
  auto row = Config::HyperlinkItem::HyperlinkConfigDic.Get(linkID);
  if (!row) return;
  OpenWindow(row->type, row->type1, row->type2, id, std::move(callback));
}

void HyperLinkManager::OpenWindow(int type, int type1, int type2, int id, Action callback) {
  // Stored before the branch runs, because OpenlinkCallBack reads the member and not this
  // argument. A later link replaces it.
  Nowcallback = callback;
  if (MainWin* getWay = OpenWindowOf("WinGetWay")) getWay->Close();
  // A type without a branch has no window whose closing could run the callback, so it runs at
  // once.
  if (type < 1 || type > kLastLinkType) {
    if (callback) callback();
    return;
  }
  using Params = std::vector<std::any>;
  switch (type) {
    case 1:
      OpenGeneric(type, GetWinpetParam(type, type1, type2, id));
      break;
    case 2:
      // The link's value is passed on less one: type1 = 1 reaches the window as 0.
      OpenGeneric(type, Params{type1 - 1});
      break;
    case 4:
      OpenGeneric(type, type2 >= 1 ? Params{0, 0, type2} : Params{0, 0});
      break;
    case 5:
      OpenGeneric(type, Params{GetTaskType(type1), GetTaskType(type2)});
      break;
    case 9:
    case 10:
    case 13:
    case 20:
      OpenGeneric(type, Params{type1});
      break;
    case 11:
      OpenGeneric(type, Params{type1, id});
      break;
    case 15:
      OpenGeneric(type, Params{1, type1});
      break;
    case 22:
      OpenGeneric(type, Params{0, type1});
      break;
    case 3:
    case 6:
    case 7:
    case 8:
    case 12:
    case 14:
    case 16:
    case 17:
    case 21:
    case 24:
      OpenGeneric(type, std::any{});
      break;
    case 18:
      OpenLinked("WinPetStrengthen", "pet_ui", "strengthen", std::any{});
      break;
    case 19:
      OpenLinked("WinReCharge", "recharge_ui", "recharge", Params{type1});
      break;
    case 23:
      // Here type1 picks the national (2) or the personal (1) club window, and any other value the
      // emblem window. Unlock row 14 guards the first and row 13 the other two. The emblem window
      // opens without OpenlinkCallBack, so the link's callback is not tied to its closing.
      if (type1 == 2) {
        if (!RefusedByLevel(14, kTipNationalClubLevel))
          OpenLinked("WinNewNationalChallengeClub", "challengeclub_ui", "NewNationalChallengeClub", 1);
      } else if (type1 == 1) {
        if (!RefusedByLevel(13, kTipPersonalClubLevel))
          OpenLinked("WinNewPersonalChallengeClub", "challengeclub_ui", "NewPersonalChallengeClub", 1);
      } else if (!RefusedByLevel(13, kTipLevel)) {
        OpenLinked("WinClubEmblem", "challengeclub_ui", "ClubEmblem", 1, false, false);
      }
      break;
    case 25:
      OpenLinked("WinPetAppraisal", "pet_ui", "pet_appraisal", std::any{});
      break;
    case 26:
      OpenFamily(type1, type2);
      break;
    case 27:
      // The open check comes first, so a player whose window is already up gets no level tip.
      if (!OpenWindowOf("WinLegendBoss") && !RefusedByLevel(10, kTipLevel))
        OpenLinked("WinLegendBoss", "worldboss_ui", "LegendBoss", Params{id});
      break;
    case 28:
    case 29:
    case 30:
      if (callback) callback();
      break;
    case 31:
      OpenLinked("WinAirDrop", "airdrop_ui", "AirDrop_info", std::any{});
      break;
    case 32:
      OpenReleasePets();
      break;
    case 33:
      if (!(Model::User::Me && Model::User::Me->m_CampData)) {
        templateparts::Tip(kTipNoCamp, 2);
      } else if (!OpenWindowOf("WinMysteryshop")) {
        if (WindowManager* manager = Manager()) {
          // This window is built by CreateMysteryshop and not by OpenLinked, so the open check
          // above and the callback below are done by hand.
          auto info = manager->CreateMysteryshop(MysteryshopTypes::PT_CampStore, MysteryshopTypes::Camp_Mount);
          info->SetOpenWindowCallBack(WindowManager::Winopencallback(this, &HyperLinkManager::OpenlinkCallBack));
          info->Open();
        }
      }
      break;
    case 34:
      OpenLinked("WinChangeAdorn", "userinfo_ui", "AdornCenter", Params{type1});
      break;
    case 35:
      OpenLinked("WinShopCenter", "shop_ui", "ShopCenter", Params{type1, id, type2});
      break;
    case 36:
      // OpenLinked does nothing for a window that is already up, so an open bag is handed type1
      // directly.
      if (MainWin* bag = OpenWindowOf("WinNewBag")) {
        bag->Invoke("ShowInitBagFunc", type1);
      } else {
        OpenLinked("WinNewBag", "bag_ui", "NewBag", Params{type1});
      }
      break;
    case 37:
      if (hooks.hasCampBattleData && hooks.hasCampBattleData())
        OpenLinked("WinCampFightInfo", "camp_ui", "CampFightInfo", std::any{});
      else
        OpenLinked("WinCampFightJoin", "camp_ui", "CampFightJoin", std::any{});
      break;
    case 38:
      if (!WindowHooks::IsBanShuReview()) OpenLinked("WinFirstRecharge", "recharge_ui", "first_recharge", std::any{});
      break;
    case 39:
      OpenServerActivity("WinTrainRoad", "trainroad_ui", "TrainRoad", 3);
      break;
    case 40:
      OpenServerActivity("WinCarveDiamond", "carvediamond_ui", "CarveDiamond", 5);
      break;
    case 41:
      OpenLinked("WinCampBattleAd", "camp_ui", "CampBattleAd", std::any{});
      break;
    case 42:
      OpenLinked("WinChatPage", "chat_ui", "chat_page", std::any{});
      break;
    case 43:
      OpenLinked("WinCampExchange", "camp_ui", "CampExchange", std::any{}, false, false);
      break;
    case 44:
      if (!RefusedByLevel(12, kTipLevel)) OpenLinked("WinHonor", "honor_ui", "Honor", std::any{}, true, false, true);
      break;
    default:
      break;
  }
}

std::vector<std::any> HyperLinkManager::GetWinpetParam(int type, int type1, int type2, int id) {
  (void)type;
  // The values are told apart by position. type2 lands in the slot that type1 selects and the
  // others stay 0: type1 = 3, type2 = 7, id = 5 give the menu value for 3, then 0, 0, 7, 0, an
  // empty value and 5.
  return {
      GetPET_MENU(type1),
      type1 == 0 ? type2 : 0,
      type1 == 1 ? type2 : 0,
      type1 == 3 ? type2 : 0,
      type1 == 8 ? 1 : 0,
      std::any{},
      id,
  };
}

void HyperLinkManager::OpenlinkCallBack(MainWin* win) {
  if (!win) return;
  // Handlers set earlier are removed even when there is no callback to add; when there is one, it
  // is the sole handler after this.
  win->OnCloseDelegate.Clear();
  if (Nowcallback) win->OnCloseDelegate += Nowcallback;
}

void HyperLinkManager::OpenHyperlinkCallBack(MainWin* win) { (void)win; }

// Moves the home currency bar out and removes each entry equal to item. The window itself is
// neither closed nor freed here, and an item that is not in the stack leaves the stack as it was.
void HyperLinkManager::DelectWindowFromStack(std::vector<MainWin*>& stack, MainWin* item) {
  if (WinPlug* bar = MainWin::FindHomeCurrency()) bar->Invoke(MainWin::kMoveOutCall);
  std::erase(stack, item);
}

// ---------------------------------------------------------------- branches

void HyperLinkManager::OpenGeneric(int type, std::any param) {
  const LinkWindow* window = LinkWindowOf(type);
  if (!window) return;
  // Rows without a class of the game (WinUnion, vip) open nothing.
  if (!engine::ComponentRegistry::Find(window->script)) return;
  OpenLinked(window->script, window->bundle, window->file, std::move(param));
}

// Opens a window unless one of this type is already up; then neither the parameters nor the
// callback are used. The type must be a registered component class, or only a warning is logged.
// Parameters, flags and callback are set before Open(), so that they are in place when the window
// comes up. With linkCallback false, Nowcallback is not tied to the window.
void HyperLinkManager::OpenLinked(const std::string& type, const std::string& bundle, const std::string& asset,
                                  std::any param, bool cover, bool linkCallback, bool fullScreen) {
  WindowManager* manager = Manager();
  if (!manager || manager->GetWindow(type)) return;
  if (!engine::ComponentRegistry::Find(type)) {
    Qz::Logger::LogWarningFormat("HyperLinkManager: no window class {0}", type);
    return;
  }
  auto info = manager->CreateWindow(bundle, asset, type);
  info->SetParam(std::move(param)).SetShowCoverBack(cover).SetFullScreen(fullScreen);
  if (linkCallback)
    info->SetOpenWindowCallBack(WindowManager::Winopencallback(this, &HyperLinkManager::OpenlinkCallBack));
  info->Open();
}

// True means the tip has been shown and the caller must open nothing. Reaching the limit is
// enough: with unlock_limt 20, level 19 is refused and level 20 passes. A missing unlock row
// refuses nobody.
bool HyperLinkManager::RefusedByLevel(int row, const char* tip) {
  auto unlock = Config::UnlockPreviewData::GetUnlockPreview(row);
  if (!unlock || PlayerLevel() >= unlock->unlock_limt) return false;
  templateparts::Tip(Localization::StrFormat(tip, unlock->unlock_limt), 3, false);
  return true;
}

void HyperLinkManager::OpenFamily(int type1, int type2) {
  const Model::FamilyTab* tab = MyFamily();
  const int64_t family = tab ? tab->FamilyID : 0;
  MainWin* home = OpenWindowOf("WinHome");
  // Without a family both type values are ignored and the home window, if open, only sends the
  // request.
  if (family <= 0) {
    if (home) home->Invoke("SendFamilyRequest");
    return;
  }
  if (type1 == 50 && type2 == 0) {
    if (hooks.trackSecurityTask) hooks.trackSecurityTask();
    return;
  }
  if (!home) return;
  // The target values go to the home window before the request, so that they are already there
  // when an answer arrives.
  home->Invoke("SetSave_Family_Main_Data", std::vector<std::any>{type1, 0, type2, std::any{}});
  home->Invoke("SendFamilyRequest");
}

void HyperLinkManager::OpenReleasePets() {
  if (OpenWindowOf("WinPetBagChoose")) return;
  std::vector<int64_t> candidates;
  // Me is set whenever the body runs, because ReleasablePetIds is empty without a user.
  for (int64_t id : ReleasablePetIds())
    if (OfferedForRelease(*Model::User::Me, id)) candidates.push_back(id);
  if (candidates.empty()) {
    templateparts::Tip(kTipNoReleasePet, 5);
    return;
  }
  PetChoice choose([](int64_t) {});
  PetListRefresh refresh([](std::vector<int64_t>& list) {
    list.clear();
    for (int64_t id : ReleasablePetIds()) list.push_back(id);
  });
  constexpr int kReleasePets = 4;
  OpenLinked("WinPetBagChoose", "pet_ui", "pet_bag_choose",
             std::vector<std::any>{kReleasePets, candidates, choose, SaveBattlePetInfo{}, refresh});
}

// Opens the window only if the hook is set and reports an activity of this type; that activity's
// id is the window's one parameter.
void HyperLinkManager::OpenServerActivity(const std::string& type, const std::string& bundle,
                                          const std::string& asset, int activityType) {
  if (OpenWindowOf(type) || !hooks.serverActivityId) return;
  std::optional<int64_t> activity = hooks.serverActivityId(activityType);
  if (!activity) return;
  OpenLinked(type, bundle, asset, std::vector<std::any>{*activity});
}

// ---------------------------------------------------------------- family follow-up

engine::Routine HyperLinkManager::WaitWinOpen(int type, int type1, int type2) {
  const double now = engine::Time::time();
  // Accepts at most one call a second. After a call accepted at 10.0, one at 10.6 ends here
  // without moving dataTime, and one at 11.0 runs.
  if (now - dataTime < 1) co_return;
  dataTime = now;
  static const engine::WaitForSeconds step{0.1f};
  co_await step;
  if (type != 26) co_return;
  // The window is looked for every 0.1 seconds with no time limit, so the routine goes on until it
  // is open.
  MainWin* guild = nullptr;
  while (!(guild = OpenWindowOf("WinGuildMain"))) co_await step;
  guild->Invoke("SetmenuType", type1);
  guild->Invoke("SetMenuBtn");
  guild->Invoke("InitData", 0);
  co_await step;
  // With type2 = 0 the link ends at the menu. Otherwise the pair picks a follow-up: under menu 3
  // the family store, a tip or a help request, under menu 2 the battle map or the family boss. A
  // pair not listed also stops at the menu.
  if (type2 == 0) co_return;
  if (type1 == 3 && type2 == 3) {
    if (WindowManager* manager = Manager()) manager->OpenMysteryshop(MysteryshopTypes::PT_FamilyStore, MysteryshopTypes::Qz_Family);
  } else if (type1 == 3 && type2 == 2) {
    templateparts::Tip(kTipFamilyShop, 2);
  } else if (type1 == 3 && type2 == 1) {
    if (auto& send = Model::FamilyTab::Hooks::sendFamilyHelpRequest) send();
  } else if (type1 == 2 && type2 == 3) {
    if (WindowManager* manager = Manager(); manager && engine::ComponentRegistry::Find("WinBattleMap"))
      manager->CreateWindow(BundlePath::minmap, MainWinFile::FamilyBattleMap, "WinBattleMap")->Open();
  } else if (type1 == 2 && type2 == 2) {
    const Model::FamilyTab* tab = MyFamily();
    // Boss data that has already arrived is shown through the hook; otherwise it is requested and
    // this routine shows nothing.
    if (tab && tab->family_Boss_Response) {
      if (hooks.showFamilyBossData) hooks.showFamilyBossData();
    } else if (auto& send = Model::FamilyTab::Hooks::sendFamilyBossReq) {
      send();
    }
  }
}
