#pragma once
// WinPostcardDetail ("explore_ui"/"PostCardDetail"): one postcard, opened
// with its row by the exploration book's cells and by the postcard spot that
// has just made it (the spot grows it in from half size and holds its close
// while PostcardTrigger::IsShowing).
//
// Three views, read once when the window starts:
// - locked (not unlocked): the preview image, where to find it, the first
//   reward and the path button;
// - missing (unlocked, no photo in the role's folder): only "Missing" and
//   the path button, which leads back to the spot;
// - owned: the photo with the logo, the description and the share reward.
// The path button walks the player to the spot (not on maps of type 2, only
// for postcards placed for it) and closes the book and the detail. Share
// copies a missing album file back from the role's file, hands the album
// file to the SDK once the media store knows it and only then sends the
// share; the button waits for the server's answer (a tip) or refusal.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/MapObjectTables.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Image;
}  // namespace engine
namespace Pb {
class PorbeSharePostcard_Response;
}

class WinPostcardDetail : public MainWin {
 public:
  static constexpr const char* kClassName = "WinPostcardDetail";
  static constexpr const char* kPreviewBundle = "postcardpreview_icon";
  static constexpr const char* kNoUserData = "初始化User数据时出错！";
  enum class State { Locked, Missing, Owned };

  Config::Ptr<Config::PostCardData> postCardData;
  engine::Ref<engine::Image> logo;
  engine::Ref<engine::SceneObject> Mask, Icon, Lock, Missing, DescribeText, Name, Award, AwardCount, AwardIcon,
      AwardText, GetWay, BottomDescribe, Share, FirstReward, Xunlu;

  void OnInit(std::any param) override;
  void InitPanel(const Config::Ptr<Config::PostCardData>& PI);
  // The background: the confirm actions, then the close unless the spot is
  // still presenting the window.
  void OnClickClose();
  void OnXunlu();
  void OnFirstReward();
  void OnShare();
  void RecPorbeSharePostcardResponse(const std::shared_ptr<Pb::PorbeSharePostcard_Response>& response);

  // The postcard's state for the current role; Locked without its record.
  static State StateOf(const Config::PostCardData& row);
  // The spot's place: the last placement row that starts with 1.
  static bool SpotOf(const Config::PostCardData& row, float& x, float& z);
  State state() const { return state_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  State state_ = State::Locked;
};
