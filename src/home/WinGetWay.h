#pragma once
// The ways-to-get windows: WinGetWay ("getway_ui"/"GetWay", opened by any
// window with [item id] or, for a pet, [item id, quality, baby flag,
// heritage flag]) and WinStrongerInfo ("mysteryshop_ui"/"StrongerInfo",
// opened by the become-stronger window with [item id]). The left side shows
// the item (icon, quality frame, name, description, how many the player
// has); the right side one GetWayItem per source of the item's
// fragment_reward pairs (source id, stars), the last pair first. A row's
// "go" asks the jump service for the source's jump row with the item id.
// Both are filled once, when they first become active.
//
// Threads: main thread only.

#include <any>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "tables/Rows.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct AcquireMethod;
struct PropData;
}

class GetWayItem : public MainWin {
 public:
  static constexpr const char* kClassName = "GetWayItem";
  engine::Ref<engine::SceneObject> icon, itemName, desc, mlock, mGo, mStars;
  std::shared_ptr<Config::AcquireMethod> acquireMethod;
  int32_t ID = 0;
  int32_t Stars = 0;

  void Setparam(std::shared_ptr<Config::AcquireMethod> source, int32_t itemId, int32_t stars);
  void OnGo();

 protected:
  void Start() override;

 private:
  void Fill();
  bool started_ = false;
};

class WinGetWay : public MainWin {
 public:
  static constexpr const char* kClassName = "WinGetWay";
  // The heritage flag of a heterochrome pet.
  static constexpr int32_t kHeterochrome = 10000;
  static constexpr int32_t kUnknownQuality = 99;

  static void Register();

  engine::Ref<engine::SceneObject> exit, iconBox, icon, propName, haveCount, content, itemTemplate, tip, DescScr, desc,
      AlienPetDescScr, AlienPetDesc, AlienPetDescTip;
  std::vector<int32_t> _rewards;
  int32_t ID = 0, petQuality = 0, isPetHer = 0, isBaby = 0;

  void OnInit(std::any param) override;
  void Initialize(Config::PropData& item);
  void ShowPetZizhi();
  void CreateHyperlinkItem(const Config::Array<Config::Array<int32_t>>& list);
  void CreateWayItem(engine::SceneObject* templ, engine::SceneObject* parent,
                     std::shared_ptr<Config::AcquireMethod> source, int32_t stars);
  void OnClose();

 protected:
  void Start() override;
  // The become-stronger layout: other paths, no pet description.
  virtual bool StrongerLayout() const { return false; }
};

class WinStrongerInfo : public WinGetWay {
 public:
  static constexpr const char* kClassName = "WinStrongerInfo";

 protected:
  bool StrongerLayout() const override { return true; }
};
