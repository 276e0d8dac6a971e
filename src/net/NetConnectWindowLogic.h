#pragma once
// The rules of the reconnect window ("Waitting"), kept apart from the window
// itself so that the window framework only wires them up:
//
//   - the window manager listens to "Net_Connecting" and calls
//     NetConnectingShowNetConnectWin(kind): true means "open the window, or
//     activate it when it exists";
//   - it listens to "Net_Connected" (and calls it again when a connection
//     has logged in again or was given up) with HideNetConnectWin(kind):
//     true means "deactivate the window when it exists";
//   - the window itself, every fifth frame (IsCheckFrame), hides its own
//     object when ShouldHide() says no client is still reconnecting.
//
// Threads: main thread.

#include <cstdint>
#include <vector>

namespace Net {

class NetConnectWindowLogic {
 public:
  // Lists `client_type` as reconnecting; true when it was not listed yet.
  bool NetConnectingShowNetConnectWin(int32_t client_type);
  // Takes `client_type` off the list when its client no longer needs to
  // reconnect or is authenticated; true when nothing is listed any more.
  bool HideNetConnectWin(int32_t client_type);
  // True when each of the three clients is absent, does not want to
  // reconnect, or is both connected and authenticated.
  static bool ShouldHide();
  static bool IsCheckFrame(int64_t frameCount) { return frameCount % 5 == 0; }

  // The client kinds that are reconnecting, each at most once.
  std::vector<int32_t> _netConnetingWinsByType;
};

}  // namespace Net
