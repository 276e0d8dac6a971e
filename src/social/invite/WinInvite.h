#pragma once
// WinInvite ("social_ui"/"WinInvite"): the download invitation. It shows an
// invitation text about the player (text -300655 with the player's user name, the
// game's name and the number of pet kinds in the handbook) and, once the
// update server's download-address file has arrived, a download line (text
// -300656 and the address for this package and store channel). Share hands
// the text without its markup tags, a line break and the download line to
// the SDK; before the line arrived it does nothing. The file is read each
// time the window opens (a "?<UTC ticks>" query keeps caches out); a
// failed, unreadable or incomplete file leaves the template's line and no
// share.
//
// Threads: main thread only; the fetch stops when the window closes.

#include <any>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

class WinInvite : public MainWin {
 public:
  static constexpr const char* kClassName = "WinInvite";
  static constexpr const char* kDesText = "-300655";
  static constexpr const char* kDownloadText = "-300656";
  // The application's product name, as the game's Chinese texts name it.
  static constexpr const char* kProductName = "米尔谷";
  static constexpr const char* kUrlFile = "/Tumlo/update/Android/channels/url.json";

  engine::Ref<engine::SceneObject> btn_exit, btn_share, txt_Des, txt_Download;
  std::string desText;
  std::string downloadText;
  bool isGetUrl = false;
  // The address asked for last (read by tests).
  std::string lastAddress;

  void OnInit(std::any) override {}
  void ShowPetRestraint(const std::any&) {}
  void SetData();
  void OnShare();

 protected:
  void Start() override;

 private:
  engine::Routine GetUrlList();
  std::string shareDes_;
};
