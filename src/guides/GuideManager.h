#pragma once
// GuideManager: decides when a tutorial guide starts. It hears a fixed set
// of game events and on each makes one trigger pass over the guide table:
// completed guides are skipped, each other row's conditions are tested
// against the player and the scene, and a guide object is created and
// started for every fitting row whose guide does not already run. It keeps
// the registry of running guides (GuideCollection) and the guide started
// last (currGuide), and creates guides for screens that start one directly.
//
// Guide classes are made by id from a registry filled at start-up
// (RegisterGuide); an id without a class creates nothing and is logged
// once. Closed guides are dropped only after the frame they closed in, so a
// handler or routine still on the stack never outlives its object.
//
// The map scene reaches the manager through two events (kMapLoadedEvent,
// kMapDestroyedEvent): a loaded map runs a pass, a destroyed one closes
// every running guide without completing it, but for a guide that stays
// across a map change (its waits end, it stays open).
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "tables/Rows.h"
#include "world/MapGuideEvents.h"

namespace Config {
struct GuideData;
}
class GuideBase;
namespace engine {
class Component;
}

class GuideManager {
 public:
  using Row = Config::Ptr<Config::GuideData>;
  using Factory = std::function<std::shared_ptr<GuideBase>(const Row&)>;

  // The condition kinds of a guide row (Config.GuideData.ConditionType).
  enum ConditionType : int32_t {
    LevelTrigger = 1,
    TaskDoneTrigger = 2,
    UnConditionalTrigger = 3,
    DramaBattleTrigger = 4,
    TaskDoingTrigger = 5,
    CatchPetTrigger = 6,
    GuideDoneTrigger = 7,
    OpenWindowTrigger = 8,
    FirstFieldBattleTrigger = 9,
    FirstGetRideTrigger = 10,
    PetCountTrigger = 12,
    PetgradeTrigger = 13,
    IsHaveNotIndentifyPet = 14,
    BattleTrigger = 15,
    FirstEntyHabitatTrigger = 16,
    FirstEntyCopyTrigger = 17,
    FirstGashpon = 18,
    StartTaskStage = 19,
  };
  // How one condition came out: go on, not a candidate, or a candidate at
  // once (a final condition that holds).
  enum class Outcome { Pass, Fail, Final };

  static constexpr EventKey<> kMapLoadedEvent = MapGuideEvents::kMapLoaded;
  static constexpr EventKey<> kMapDestroyedEvent = MapGuideEvents::kMapDestroyed;

  static GuideManager& Sington();

  // The guide created last by a pass (also one completed at its creation);
  // any guide's close clears it.
  std::shared_ptr<GuideBase> currGuide;
  std::vector<Row> waitDoGuide;
  MessengerListener listener;
  std::map<int32_t, std::shared_ptr<GuideBase>> GuideCollection;

  void CheckGuideTrigger();
  void _CheckGuideTrigger();
  // The guide object of the row's id (not started, not registered); none
  // for an id without a class.
  std::shared_ptr<GuideBase> CreateGuide(const Row& row);
  // A screen's own start of guide `id`: due when not completed (and not in
  // review); the table's row, or one with only the id. Skips the gates and
  // leaves currGuide alone. Returns the started guide.
  std::shared_ptr<GuideBase> StartDirect(int32_t id);
  // The window class a hyperlink opens for condition 8 ("" for none);
  // throws std::out_of_range for an id missing from the table.
  static std::string GetTypeByLinkId(int32_t linkID);
  void DramaStart(int32_t id);
  void DramaEnd(int32_t id);
  void EnterMonsterArea();

  // One condition of a row, by its kind.
  static Outcome Evaluate(const std::vector<int32_t>& cond);
  // Whether a row is a candidate now.
  static bool Candidate(const Config::GuideData& row);

  // Closes every running guide without completing it (map change, return
  // to login, another role).
  void CloseAll();
  // Keeps a closed guide alive until the frame after this one.
  void Retire(std::shared_ptr<GuideBase> guide);

  // The kept object the guides' waiting routines run on. They start only
  // while a map scene is current and end with it (CloseAll); a scene that
  // is still being built (inactive) would drop them unseen.
  engine::Component* RoutineHost();

  static void RegisterGuide(int32_t id, Factory factory);
  static bool HasGuideClass(int32_t id);
  // Registers the listeners (first access does it too) and the built guides.
  static void Register();
  static void ResetForTesting();

 private:
  GuideManager();
  void Listen();
  void FreeRetired();
  void OnRoleEntered();
  void OnMapDestroyed();

  std::vector<std::pair<int64_t, std::shared_ptr<GuideBase>>> retired_;
  std::set<int32_t> loggedWithoutClass_;
  int64_t roleId_ = 0;
  engine::Ref<engine::Component> host_;
  static inline std::map<int32_t, Factory> factories_;
};
