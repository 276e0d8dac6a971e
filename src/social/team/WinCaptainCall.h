#pragma once
// WinCaptainCall ("team_ui"/"CaptainCall"): the captain called the members.
// It asks the tracker for the captain's position, names who calls and where
// the captain stands, and its go button brings the member there: a teleport
// when both stand in the world map or in the same copy, the copy's entry
// when the captain is in a copy and the member in the world map, or first
// the leave-copy box when the member is in a copy (the teleport follows the
// next map load). Captains in boss and hall maps are out of reach ("未开放！"),
// and cases outside that table move nobody. A recorded teleport is dropped
// when the leave box is cancelled or after 60 s; a missing copy row refuses.
//
// Threads: main thread only.

#include <any>

#include "engine/core/Math.h"
#include "engine/core/MessageKey.h"
#include "net/MessengerListener.h"
#include "protocol/common/account.pb.h"
#include "protocol/social/team_notices.pb.h"
#include "ui/windows/MainWin.h"

class WinCaptainCall : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<Pb::Team_BeClumped_Notify> kUpdateCallContent{"UpdateCallContent"};
  static constexpr const char* kClassName = "WinCaptainCall";

  void OnInit(std::any param) override;
  void UpdateCallContent(const Pb::Team_BeClumped_Notify& notice);
  void InitCallContent();
  void SetCaptainCallContent(const Pb::GetOtherUserPos_Response& answer);
  void SetCaptainCallContentInCopy(const Pb::GetOtherUserPos_Response& answer);
  void ClickGo();

  bool IsInitCallContentDone() const { return _isInitCallContentDone; }
  void SetIsInitCallContentDone(bool done) { _isInitCallContentDone = done; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Records the call and teleports now (`now`) or after the next load.
  void Record(engine::Vector3 destination, bool now);

  Pb::Team_BeClumped_Notify _callData;
  Pb::GetOtherUserPos_Response _captainData;
  engine::Vector3 _captainPos;
  bool _isInitCallContentDone = false;
  MessengerListener _listener;
};
