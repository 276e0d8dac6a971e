#pragma once
// NDCRank: the network data controller of the rankings (NDCType 19). Built
// so far: one pet kind's ranking (30608) and the first places of five
// rankings (30602). A non-zero error code is shown as a tip; the views
// "RevRankGetPetRankResponse" hear every answer, the error code with it, so
// that a window waiting for the ranking is released. The champions reach the
// views "RecRankFirstResponse" only when they came (the champion screens
// wait for nothing: an error leaves them as they were).
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <memory>
#include <vector>

#include "net/ClientNetManager.h"
#include "net/NetDataController.h"
#include "protocol/rank/rank.pb.h"

class NDCRank : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  // What the view "RevRankGetPetRankResponse" gets.
  struct PetRankResult {
    int32_t errcode = 0;
    Pb::Rank_GetPetRank_Response response;
  };

  static constexpr const char* kRankFirstView = "RecRankFirstResponse";

  std::vector<CommandInfo> commands;

  static void Register();
  void SendRankGetPetRank(const Pb::Rank_GetPetRank& rr);
  void RevRankGetPetRankResponse(const Packet& pkt);
  void RankFirstRequest();
  void OnRankFirstResponse(const Packet& pkt);

 protected:
  void Start() override;
  void OnDestroy() override;
};
