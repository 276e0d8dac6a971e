#pragma once
// The world-level windows of bundle "worldlevel_ui", opened from the
// notification row's seal:
// - WinWorldGradeNotice ("WorldGradeTip", with cover): the current level
//   cap, when the next cap opens (hidden at the top cap), the description
//   and the "skip today" box. Ticking the box stores the server time in
//   whole seconds ("SkipNoticeWorldLevel"), clearing it stores "0"; the box
//   reads ticked, and the seal stays hidden, while the stored seconds fall
//   on the server's current day of the month (of any month). Closing asks the world-level controller
//   to hand its record round again, so the seal re-tests itself.
// - WinWorldGradeTip ("WorldGrade", parameter the world-level record): the
//   cap, the world level, the player's level and the experience bonus.
// Both fill themselves once, when they first become active.
//
// Threads: main thread only.

#include <any>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class SceneObject;
}
namespace Pb {
class WorldLevel_GetInfo_Response;
}
class NetDataController;

class WinWorldGradeNotice : public MainWin {
 public:
  static constexpr const char* kClassName = "WinWorldGradeNotice";

  // Whether the skip box was ticked on the server's current day of the month.
  static bool SkipTickedToday();
  // The next-cap line: month, day, short time of `nextLimitTime` (local)
  // and the next cap.
  static std::string NextCapText(const Pb::WorldLevel_GetInfo_Response& info);
  // Fills a cap value and the next-cap tip from `info`.
  static void FillCap(const Pb::WorldLevel_GetInfo_Response& info, engine::SceneObject* value,
                      engine::SceneObject* tip);

  void UpdateState();
  void OnTipSet();
  void OnDetail();
  void OnClose();

  engine::Ref<engine::SceneObject> mask, currentLimitLv, NextLimitLvTip, WorldLvDesc, Detail, Confirm, TipSet,
      TipSetCheck;
  engine::Ref<NetDataController> mNDCWorldLevel;

 protected:
  void Start() override;
};

class WinWorldGradeTip : public MainWin {
 public:
  static constexpr const char* kClassName = "WinWorldGradeTip";

  void OnInit(std::any param) override;
  void InitPanel();
  void OnClose();

  engine::Ref<engine::SceneObject> mask, currentLimitLv, NextLvTip, CurrentWorldLv, UserGrade, AddExpRate,
      BottomDescribe;
  std::shared_ptr<Pb::WorldLevel_GetInfo_Response> worldLevelinfo;

 protected:
  void Start() override;
};
