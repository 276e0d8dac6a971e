#pragma once
// NDCSocial: the social controller (NDCType 15), as far as the map's player
// challenges reach it: a challenge to a spar or a forced fight (1010501)
// and its answer (1010502), and the robbery of an air-drop carrier
// (1010503), all on the map connection.
//
// A challenge the map server forwards asks the player in an OK/Cancel box;
// OK answers 1, Cancel 2. Only one question is open at a time: a further
// challenger is answered 2 at once, and a box left unanswered for
// kAnswerSeconds answers 2 itself and closes. The question names the kind
// (a spar or a forced fight). A question belongs to the map it came on:
// when the own actor of that map is gone (the scene was left), the box
// closes unanswered and its time limit ends.
//
// The social panel's challenge buttons and the nearby-player prompt's rob
// button run their client-side checks here (ClickStudy, ClickForcePK,
// TryRob), so both senders refuse the same way.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/ClientNetManager.h"
#include "net/NetDataController.h"
#include "protocol/common/user_base_info.pb.h"
#include "protocol/map/map_feature.pb.h"

class MessageBox;

class NDCSocial : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  static constexpr int32_t kSparring = 1;
  static constexpr int32_t kForcedFight = 2;
  static constexpr int32_t kAccept = 1;
  static constexpr int32_t kRefuse = 2;
  static constexpr float kAnswerSeconds = 30;
  static constexpr const char* kCompeteTitle = "决斗";
  static constexpr const char* kSparringQuestion = "{0}正向您发起切磋请求，是否接受？";
  // A forced fight is asked with a text of its own.
  static constexpr const char* kForcedFightQuestion = "CompeteForcePKQuestion";

  // The own rob cool-down's end (server seconds), kept by the air-drop
  // controller from its user data; unset reads 0 (no cool-down). Installed
  // by exploration and air drops once they are built.
  static inline std::function<int64_t()> airDropAttLimitTime;

  std::vector<CommandInfo> commands;

  static void Register();
  static NDCSocial* Instance();

  // --- Sends (map connection) ---
  void SendCompeteRequest(const Pb::WorldMap_Compete& request);
  void SendSeizerRequest(const Pb::Map_Rob_AirDrop& request);

  // --- Handlers ---
  void RecPlayerCompete(const Packet& pkt);
  void RecPlayerSeizer(const Packet& pkt);

  // --- The challenge buttons of the social panel on `target` ---
  // Each returns whether the panel closes: a team mate is refused with the
  // kind's tip and the panel stays open.
  static bool ClickStudy(const Pb::UserBaseInfo& target);
  static bool ClickForcePK(const Pb::UserBaseInfo& target);
  // The rob buttons: with the own cool-down running, a tip names the
  // seconds left and nothing is sent; otherwise `robedUserId` goes out,
  // through this controller (`viaSocial`, the social panel) or straight on
  // the map connection (the nearby-player prompt). True when sent.
  static bool TryRob(int64_t robedUserId, bool viaSocial);

  // The open question's box; none while no challenge waits for an answer.
  MessageBox* OpenQuestion() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Answer(int64_t userId, int32_t code);
  void AnswerOpenQuestion(int32_t code);
  engine::Routine AnswerWhenUnanswered(engine::Ref<engine::Object> ownActor);

  engine::Ref<MessageBox> question_;
  int64_t questionUserId_ = 0;
  engine::RoutineHandle questionTimeout_;
};
