#pragma once
// Invitations received. WinInviteJoinTeam ("team_ui"/"InviteJoinTeam")
// names the inviter and the team's target and offers accept and refuse;
// accepting is possible only on the world map. Accepting one invitation
// closes every other open invitation window (sending nothing for them: a
// refusal is never sent, the server times it out) and empties the
// registry InviteDataSingleton.
//
// The registry holds weak handles: a destroyed window's entry stays, its
// handle empty, until an acceptance empties the registry; it also empties
// when a role enters the game (the invitations were the last role's). Also
// here: the tracker's notice panel TeamNotice_Button and the reply notice
// WinInviteJoinTeamNotice.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "protocol/social/team_notices.pb.h"
#include "protocol/social/team_requests.pb.h"
#include "ui/windows/MainWin.h"

class WinInviteJoinTeam;

class InviteDataSingleton {
 public:
  static InviteDataSingleton& Instance();
  std::map<int64_t, engine::Ref<WinInviteJoinTeam>> InviteJoinTeamNoticeDic;

  void Enter(int64_t sender, WinInviteJoinTeam* window);
  void Drop(int64_t sender);
  void Clear() { InviteJoinTeamNoticeDic.clear(); }
  size_t size() const { return InviteJoinTeamNoticeDic.size(); }

 private:
  InviteDataSingleton();
  MessengerListener listener_;
};

class WinInviteJoinTeam : public MainWin {
 public:
  static constexpr const char* kClassName = "WinInviteJoinTeam";

  void OnInit(std::any param) override;
  void Accept();
  void Refuse();
  int64_t senderId() const { return notice_.req().senderid(); }
  const Pb::Team_ReplyInviteJoin& reply() const { return reply_; }

 protected:
  void Start() override;

 private:
  Pb::Team_BeInvitedJoin_Notify notice_;
  Pb::Team_ReplyInviteJoin reply_;
};

class TeamNotice_Button : public MainWin {
 public:
  static constexpr const char* kClassName = "TeamNotice_Button";
  // The team tab makes the panel by class name and calls this by name.
  TeamNotice_Button() { Receive("SetNoticenContent", &TeamNotice_Button::SetNoticenContent); }
  // Shows `text`; the confirm button closes the panel (one listener,
  // however often it is called).
  void SetNoticenContent(const std::string& text);
  std::string content() const;
};

class WinInviteJoinTeamNotice : public MainWin {
 public:
  static constexpr const char* kClassName = "WinInviteJoinTeamNotice";
  void OnInit(std::any param) override;

 protected:
  void Start() override;
};
