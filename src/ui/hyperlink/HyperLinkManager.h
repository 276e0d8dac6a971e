#pragma once
// HyperLinkManager: turns a link into the window to open. A link is a row of
// the hyperlink table (Config::HyperlinkItem, by id) or the link numbers
// (type, type1, type2) plus an extra number `id`. Every "go" button of the
// game comes through here: activities, adverts, ways to get an item, task
// targets, recharge gifts.
//
// Windows are reached by their registered class name, bundle and template
// (no header of a later window is included): a class that is not registered
// opens nothing. Methods of those windows are named calls
// (engine::Component::Invoke):
//   WinNewBag      "ShowInitBagFunc"(int open type)   switch the open bag
//   WinHome        "SendFamilyRequest"()              family request
//                  "SetSave_Family_Main_Data"(std::vector<std::any>)
//   WinGuildMain   "SetmenuType"(int), "SetMenuBtn"(), "InitData"(int)
// The player's family, camp membership and releasable pets are read from
// Model::User::Me. What the features above the link table hold (the
// camp-battle controller, the activity controller, the family window, the
// HUD's task tracker) is reached through Hooks; the family controller's requests through the family
// model's hooks (Model::FamilyTab::Hooks), which those features install; a hook
// left empty reads as "none" (no camp-battle data, no activity, nothing
// sent).
//
// Parameter arrays are std::vector<std::any>; enumeration members travel as
// their int values; "none" is an empty std::any.
//
// Callbacks: the latest link's callback is Nowcallback; a window opened by a
// link takes it over at its opening (OpenlinkCallBack), so it runs when that
// window closes. A later link replaces Nowcallback, so a window still loading
// from an earlier link receives the later callback.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/RoutineFwd.h"

class MainWin;

class HyperLinkManager {
 public:
  using Action = engine::Delegate<void()>;

  // The saved line-up record the pet chooser receives (battlePetsType 1: attack).
  struct SaveBattlePetInfo {
    int battlePetsType = 1;
    std::vector<int64_t> battlePets;
  };
  // The pet chooser's callbacks: a pet chosen; the list to refill.
  using PetChoice = engine::Delegate<void(int64_t)>;
  using PetListRefresh = engine::Delegate<void(std::vector<int64_t>&)>;

  struct Hooks {
    // Whether the camp-battle controller holds the player's camp-battle data.
    // Installed by the camp battle's controller (NDCCampFight::Register; the
    // camp controller does not hold that data).
    std::function<bool()> hasCampBattleData;
    // The id of the first server-driven activity of that type held by the
    // activity controller; none without one or without the controller.
    // Installed by the activity controller's registration.
    std::function<std::optional<int64_t>(int type)> serverActivityId;
    // The family link with type1 50: the home screen's task tracker follows
    // the player's security task (task type 13) when both exist.
    // Installed by the HUD's task tracker (WinTask) while it lives.
    std::function<void()> trackSecurityTask;
    // The family window's view of a boss answer the family already holds
    // (WinGuildMain.RevFamilyBossResponse). Installed by the family
    // windows' registration (FamilyActivityWindows). The follow-up's requests go
    // through the family model's hooks to the family controller
    // (Model::FamilyTab::Hooks); the hall itself bounds the page and jump.
    std::function<void()> showFamilyBossData;
    void Reset() { *this = Hooks{}; }
  };
  static inline Hooks hooks;

  // Text ids of the refusal tips.
  static constexpr const char* kTipNationalClubLevel = "-300405";
  static constexpr const char* kTipPersonalClubLevel = "-300401";
  static constexpr const char* kTipLevel = "-300341";
  static constexpr const char* kTipNoCamp = "-300264";
  static constexpr const char* kTipNoReleasePet = "-300290";
  static constexpr const char* kTipFamilyShop = "-300242";

  // The single instance, made on first use.
  static HyperLinkManager& Instance();
  // Forgets the instance (tests).
  static void ResetInstance();

  // --- Fields ---
  // Windows a caller keeps as a stack; only DelectWindowFromStack acts on one.
  std::vector<MainWin*> HyperLinkOpenedWindow;
  Action Nowcallback;
  double dataTime = -1e9;

  // A table row's jump; nothing (the callback not called) without the row.
  void OpenWindow(int linkID, int id, Action callback);
  // The jump of the link numbers.
  void OpenWindow(int type, int type1, int type2, int id, Action callback);

  // The pet hub's parameter array of 7.
  static std::vector<std::any> GetWinpetParam(int type, int type1, int type2, int id);

  // The open callbacks of windows opened by a link.
  void OpenlinkCallBack(MainWin* win);
  void OpenHyperlinkCallBack(MainWin* win);

  // Conversions of link numbers.
  static int GetTaskType(int i) { return i == 0 ? 21 : i; }
  static int GetPET_MENU(int i) { return i < 8 ? i : 0; }
  static int GetPET_SKILL_MENU_TYPE(int i) { return i == 3 ? 2 : i == 2 ? 1 : 0; }
  static int GetPET_EVOLVEMENT_MENU_TYPE(int i) { return i == 2 ? 1 : 0; }

  // Slides the home screen's currency bar away (when the home screen is
  // open), then removes every occurrence of `item`, keeping the others' order.
  static void DelectWindowFromStack(std::vector<MainWin*>& stack, MainWin* item);

  // The family follow-up routine; its caller runs it.
  engine::Routine WaitWinOpen(int type, int type1, int type2);

  // The names of the generic links' windows for link types 1 to 24; the
  // bundle of 25 is "commonui"; empty otherwise.
  static std::string WinScriptName(int type);
  static std::string WinBundlePath(int type);
  static std::string WinBundleFile(int type);

 private:
  // The window of the generic link of `type`, or none when its class is
  // not registered or a window of it is open.
  void OpenGeneric(int type, std::any param);
  // A window by class, bundle and template with the usual cover and the link
  // callback; nothing when a window of the class is open.
  void OpenLinked(const std::string& type, const std::string& bundle, const std::string& asset, std::any param,
                  bool cover = true, bool linkCallback = true, bool fullScreen = false);
  // A tip with the level of unlock row `row` when the player is below it;
  // true when refused.
  static bool RefusedByLevel(int row, const char* tip);
  void OpenFamily(int type1, int type2);
  void OpenReleasePets();
  void OpenServerActivity(const std::string& type, const std::string& bundle, const std::string& asset,
                          int activityType);
};
