#pragma once
// NDCWelfare: the welfare controller (NDCType 22). It sends the four
// welfare requests the welfare pages build (claims, sign-ins, fortune-cat
// and wheel draws) and handles their answers and the two welfare notices,
// all on the game connection. Every answer lands in the current player's
// welfare model (Model::User::Me->m_WelfareData), which recomputes its red
// points; granted items go to the reward display; the pages hear of each
// answer by view name.
//
// The controller decides nothing and keeps no request state: requests and
// answers meet only by id. An answer with an error code shows the code as a
// tip for kTipSeconds and changes nothing; a refused wheel draw also reaches
// the wheel page ("RecOnlineDrawfault", the code as uint32_t) so that it can
// let the hub go.
//
// Sign-in answers hand their items to the reward display before the
// calendar changes, so a reward window opened at once still sees the old
// calendar.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "net/NetDataController.h"

namespace Pb {
class RequestReward;
class RequestSignIn;
class RequestForTuneCat;
class OnlineDrawReward;
class ResponseForTuneCat;
class ResponseSignData;
}  // namespace Pb

// A fortune-cat answer as the page hears of it: the message and its payouts
// (item id, amount) in the order the answer brought them, which its decoded
// map has lost.
struct ForTuneCatAnswer {
  std::shared_ptr<Pb::ResponseForTuneCat> response;
  std::vector<std::pair<int32_t, int64_t>> items;
};

// A wheel draw's answer as the page hears of it: the message and its prize
// items (item id, count) in the order the answer brought them, which its
// decoded map has lost.
struct OnlineDrawAnswer {
  std::shared_ptr<Pb::OnlineDrawReward> response;
  std::vector<std::pair<int32_t, int64_t>> items;
};

class NDCWelfare : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  static constexpr const char* kClassName = "NDCWelfare";
  static constexpr float kTipSeconds = 5;
  // View names.
  static constexpr engine::MessageKey<std::shared_ptr<Pb::RequestReward>> kRecActivityWelFare{"RecActivityWelFare"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::ResponseSignData>> kRecWeFareSignIn{"RecWeFareSignIn"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::ResponseSignData>>
      kRecTotalSignInReward{"RecTotalSignInReward"};
  static constexpr engine::MessageKey<std::shared_ptr<ForTuneCatAnswer>> kRecForTuneCat{"RecForTuneCat"};
  static constexpr engine::MessageKey<std::shared_ptr<OnlineDrawAnswer>> kRecOnlineDraw{"RecOnlineDraw"};
  static constexpr engine::MessageKey<uint32_t> kRecOnlineDrawfault{"RecOnlineDrawfault"};
  static constexpr engine::MessageKey<> kRecRefreshWelfare{"RecRefreshWelfare"};
  static constexpr engine::MessageKey<> kRecWelFareGashaponRefresh{"RecWelFareGashaponRefresh"};

  static void Register();
  static NDCWelfare* Instance();

  void SendReward(const Pb::RequestReward& request);
  void SendSignIn(const Pb::RequestSignIn& request);
  void SendTuneCat(const Pb::RequestForTuneCat& request);
  void SendOnlineChoujiang(const Pb::OnlineDrawReward& request);

  void RecOnlineDraw(const Packet& packet);
  void RecForTuneCat(const Packet& packet);
  void RecActivityWeFareSignIn(const Packet& packet);
  void RecActivityWelFare(const Packet& packet);
  void RecWelFareDataRefresh(const Packet& packet);
  void RecWelFareGashaponRefresh(const Packet& packet);

  std::vector<CommandInfo> commands;

 protected:
  void Start() override;
  void OnDestroy() override;
};
