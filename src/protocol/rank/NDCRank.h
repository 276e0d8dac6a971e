#pragma once
// NDCRank: the network data controller of the rankings (NDCType 19). It
// sends the seven ranking requests and hands each answer, decoded, to the
// views registered under its handler name (a std::shared_ptr to the
// message); it keeps no ranking itself. A non-zero error code is shown as a
// 2 s tip, after an error log line for the combat-power, mount, champion and
// fashion rankings (30600 to 30603), and reaches no view.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <memory>
#include <vector>

#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/rank/rank.pb.h"

class NDCRank : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  // What the view "RevRankGetPetRankResponse" gets; only answers that were
  // not refused reach it, so `errcode` is 0.
  struct PetRankResult {
    int32_t errcode = 0;
    Pb::Rank_GetPetRank_Response response;
  };

  template <class T>
  using View = engine::MessageKey<std::shared_ptr<T>>;
  static constexpr View<Pb::Rank_First_Response> kRankFirstView{"RecRankFirstResponse"};
  static constexpr View<Pb::Rank_GetSuperpowerRank_Response> kSuperpowerView{"RecRankSuperpowerResponse"};
  static constexpr View<Pb::Rank_GetMountRank_Response> kMountView{"RecRank_GetMountRank_Response"};
  static constexpr View<Pb::Rank_FashionDress_Response> kFashionDressView{"RecRank_FashionDress_Response"};
  static constexpr View<Pb::Rank_Pet_Response> kPetView{"RecRank_Pet_Response"};
  static constexpr View<Pb::Rank_Family_Response> kFamilyView{"RecRank_Family_Response"};
  static constexpr engine::MessageKey<PetRankResult> kPetKindView{"RevRankGetPetRankResponse"};
  // The error log line's head; the code follows it.
  static constexpr const char* kErrorLogHead = "====================>>>";
  static constexpr float kErrorTipSeconds = 2.0f;

  std::vector<CommandInfo> commands;

  static void Register();

  // The sends; each passes the caller's request on unchanged. One
  // Rank_Search asks the combat-power ranking (30600) or the mount
  // ranking (30601).
  void PowerRankSearch(const Pb::Rank_Search& msg);
  void MountRankSearch(const Pb::Rank_Search& msg);
  void RankFirstRequest();
  void RankFirstRequest(const Pb::Rank_First_Request& msg);
  void RankFashionDressRequest(const Pb::Rank_FashionDress_Request& msg);
  void RankPetRequest(const Pb::Rank_Pet_Request& msg);
  void RankFamilyRequest(const Pb::Rank_Family_Request& msg);
  void SendRankGetPetRank(const Pb::Rank_GetPetRank& rr);

  // The handlers, in registration order.
  void OnRankSuperpowerResponse(const Packet& pkt);
  void OnRank_GetMountRank_Response(const Packet& pkt);
  void OnRankFirstResponse(const Packet& pkt);
  void OnRank_FashionDress_Response(const Packet& pkt);
  void OnRank_Pet_Response(const Packet& pkt);
  void OnRankFamily_Response(const Packet& pkt);
  void RevRankGetPetRankResponse(const Packet& pkt);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  template <class T>
  void Pass(const Packet& pkt, const View<T>& view, bool logged);
};
