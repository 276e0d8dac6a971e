#pragma once
// WinDuihuan: the gift-code dialog ("userinfo_ui"/"DuihuamaMSG"). The player
// types or pastes a code; Confirm posts it, exactly as typed, with the
// server and player ids to the web back-end ("/api/admin/gift/useGiftKey"),
// which grants the gift. The dialog shows the outcome as a tip and closes.
//
// Every confirmation posts, also while an earlier post is under way; a post
// has no time-out of its own. The reply is read as the gift-code answer once the back-end's "token error" words
// are taken out: only code 20000 is success; the negative codes name their
// failure; any other code closes silently; a reply that does not read keeps
// the dialog open; no reply at all (or one without "code") is a failed
// connection.
//
// The sixth confirmation of an empty field opens the graphics settings
// instead (a way in that the dialog does not show).
//
// Threads: main thread only; the post is a routine of the dialog.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

class WinDuihuan : public MainWin {
 public:
  static constexpr const char* kClassName = "WinDuihuan";
  static constexpr const char* kPath = "/api/admin/gift/useGiftKey";
  static constexpr int kEmptyClicksToSettings = 6;
  static constexpr float kTipSeconds = 2;

  engine::Ref<engine::SceneObject> Title, InputName, Zhantie, Confirm;
  int32_t emptyClickCount = 0;
  // Posts sent and not yet answered.
  int32_t postsUnderway = 0;

  void OnZhantie();
  void OnConfirm();
  // The tip a reply text gives: a text id, "" to close without a tip, none
  // to stay open without a tip.
  static std::optional<std::string> ReplyTip(const std::string& reply);
  // The current field text.
  std::string Code() const;

 protected:
  void Start() override;

 private:
  engine::Routine SendPost(std::string body);
};
