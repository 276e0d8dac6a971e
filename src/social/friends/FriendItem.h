#pragma once
// FriendItem: one player of the social window's three lists (a copy of the
// section's "FriendItem"): the name, the head with frame, portrait and
// level, online or offline, the favour and the new-message count (a red
// point recounted on the private-message event). A tap selects the cell
// and opens its private chat through OnOpenChatPanel; a tap on the head
// opens the player action menu. One cell is selected for all three lists
// (CurrentFriend, cleared when a social window starts).
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Friend;
}
class PlayerIcon;

class FriendItem : public MainWin {
 public:
  static constexpr const char* kClassName = "FriendItem";
  static constexpr const char* kOnlineText = "-300163";
  static constexpr const char* kOfflineText = "-300164";
  using OpenChatPanel = std::function<void(FriendItem*)>;

  engine::Ref<engine::SceneObject> friendname, choosedIcon;
  engine::Ref<PlayerIcon> playerIcon;
  engine::Ref<engine::SceneObject> onlineState, intimacy;
  std::shared_ptr<Model::Friend> friend_;
  std::vector<OpenChatPanel> OnOpenChatPanel;
  static inline engine::Ref<FriendItem> CurrentFriend;

  void InitPanel();
  bool NotReadMSGRPP();
  void OnShowinfo();
  void UpdateOnlineState();
  void UpdateFavor();
  void UpdateFriendData(std::shared_ptr<Model::Friend> frienddata);
  void OnClickThis();
  void OnChoosed();
  int64_t Id() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FindParts();
};
