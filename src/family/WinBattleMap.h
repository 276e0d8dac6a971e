#pragma once
// WinBattleMap: the family battle's map ("minmap"/"FamilyBattleMap", no
// parameter). Its eleven city buttons "Map/GuildBattleCity/BT_City_<id>"
// (in a publication-review build the single button "Map/City/BT_City_22",
// shown as a free city) show each city's holder from the family controller's city table: the
// badge, and the family with its score while the battle runs or the days
// it has held the city between battles; a free city shows the free text.
// A held city's badge toggles the detail panel (city name, holder, days).
// The join and leave buttons send their empty requests (leaving after a
// confirmation); only the leave button shows while the battle runs and the
// own character takes part.
//
// It asks for the city map on its first frame, and again every 1.5 s while
// the battle runs; it redraws the cities on every city map
// ("家族战地图更新") and its buttons on every battle-state change
// (Model::kGuildBattleStateEvent).
//
// Threads: main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "family/FamilyParts.h"
#include "net/MessengerListener.h"

class WinBattleMap : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinBattleMap";
  static constexpr float kPollSeconds = 1.5f;
  enum class CityType : int32_t { BT_City_1 = 1, BT_City_11 = 11, BT_City_Count = 12 };

  static void Register();
  // The city id a button's name stands for ("BT_City_<1..11>"), or 0.
  static int32_t CityOfName(std::string_view name);
  // Whole days a city has been held at `now`, rounded up.
  static int64_t DaysHeld(double now, int64_t occupyStart);

  void RefreshCities();
  void RefreshButtons();
  void ToggleDetail(int32_t cityId);
  void Join();
  void AskLeave();
  void ShowRules();

  // The city the detail panel shows, 0 when hidden.
  int32_t detailCity = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SendMap();

  std::vector<engine::Ref<engine::SceneObject>> cities_;
  MessengerListener listener_;
  float nextRequest_ = 0;
};
