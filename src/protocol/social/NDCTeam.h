#pragma once
// NDCTeam: the team controller (NDCType 3), as far as the dungeon window's
// shout for team mates and the player cards reach it: creating a team
// (30200), inviting a player (30201) and setting its
// goal (30209) on the game connection, the create answer, which replaces
// the player's team record, and the goal notice (30218). Each result goes
// to the views registered under its names: "OnTeamCreate" then
// "AotuTeamShoutCreateTeam" with the create answer, "OnTeamGoalLevelChanged"
// then "AotuTeamShoutSetTeamTarget" with the goal notice. The goal notice
// writes nothing into the team record; a view does.
//
// A non-zero error code is shown as a 3 s tip of the code; the record and
// the views are then left alone. The controller checks no team rules
// (captain only and the like): its callers do.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <memory>
#include <vector>

#include "net/ClientNetManager.h"
#include "net/NetDataController.h"
#include "protocol/social/team_requests.pb.h"

class NDCTeam : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  std::vector<CommandInfo> _teamCommandsList;

  static void Register();
  static NDCTeam* Instance();

  // --- Requests (game connection) ---
  void SendTeamCreate(const Pb::Team_Create& request);
  void SendSetTeamTarget(const Pb::Team_SetGoal& request);
  // Invites a player into the own team (30201); the controller checks no
  // team rules.
  void SendInviteJoinTeam(const Pb::Team_InviteJoin& request);

  // --- Handlers ---
  void OnTeamCreate(const Packet& packet);
  void OnTeamGoalLevelChanged(const Packet& packet);

 protected:
  void Start() override;
  void OnDestroy() override;
};
