#pragma once
// NDCCamp: the camp controller (NDCType 29). It carries every camp
// conversation on the game connection (joining, the supply escort, the
// robbery's end and chest, the guard-pet conversion, the camp pet shop and
// sale, the experience tasks and the prestige), and the escort robbery on
// the map connection. It keeps no state of its own: the handlers write the
// current player's camp model (Model::User::Me->m_CampData, and the camp
// points CampIntegral) and hand each decoded message to the views
// registered under the handler's name.
//
// Every handler first tests the header's error code: a refusal is the
// code's tip for 3 s, with no model change and no view called.
//
// A message that arrives while the player has no camp model (or the model
// lacks the record the handler writes, or the notice lacks its record)
// skips the model step with a warning and still calls its views: the
// windows that asked are open and wait for the answer.
//
// Views (the argument is the decoded message as a shared_ptr):
//   "CampJoined", "CampTransInfo", "CampTransAppect", "CampTransRefresh",
//   "CampTransCommitNotify", "CampTransAbort", "CampTransRobFinished",
//   "CampTransCollectionResult", "Camp_ExchangeSave_Response",
//   "Camp_Exchange_Response", "OnCampRefreshExpTaskReq",
//   "OnCampFinishExpTaskNotify", "OnTaskFastCanSubmitCampExpTask",
//   "OnTaskSubmitCampExpTask", "CampAddPrestigeNotify", "OnCampPetExchange",
//   "OnCampPetSell". The 220013 answer calls no view: it opens "CampTask".
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <memory>
#include <vector>

#include "net/CommandInfo.h"
#include "net/NetDataController.h"

namespace Pb {
class Camp_Joined_Notify;
class Camp_TransInfo_Notify;
class Camp_TransAppect_Notify;
class Camp_TransRefresh_Notify;
class Camp_TransCommit_Notify;
class Camp_TransAbort_Notify;
class Camp_TransRobFinish;
class Camp_TransRobCollectionResult;
class Camp_ExchangeSave_Response;
class Camp_Exchange_Response;
class Camp_RefreshExpTask_Resp;
class UserCampTaskData;
class Task_FastCanSubmitExpTask_Response;
class Task_SubmitCampExpTask_Response;
class AddPrestige_Notify;
class CampPetExChange_Resp;
class CampPetSell_Resp;
class Test_JoinCamp;
class Camp_TransCommitReq;
class Map_CampTransRobReq;
class Camp_ExchangeSave_Request;
class Task_SubmitCampExpTask_Request;
class CampPetExChange_Req;
class CampPetSell_Req;
}  // namespace Pb

class NDCCamp : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  static constexpr float kErrorTipSeconds = 3;
  // The conversion's success text and how long it shows.
  static constexpr const char* kExchangedText = "-300512";
  static constexpr float kExchangedSeconds = 5;
  // The views the answers update, each with what it carries, and the
  // named call the robbing prompt makes on the controller.
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Camp_Joined_Notify>> kCampJoined{"CampJoined"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Camp_TransInfo_Notify>> kCampTransInfo{"CampTransInfo"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Camp_TransAppect_Notify>> kCampTransAppect{"CampTransAppect"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Camp_TransRefresh_Notify>> kCampTransRefresh{"CampTransRefresh"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Camp_TransCommit_Notify>> kCampTransCommitNotify{"CampTransCommitNotify"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Camp_TransAbort_Notify>> kCampTransAbort{"CampTransAbort"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Camp_TransRobFinish>> kCampTransRobFinished{"CampTransRobFinished"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Camp_TransRobCollectionResult>> kCampTransCollectionResult{"CampTransCollectionResult"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Camp_ExchangeSave_Response>> kCampExchangeSaveResponse{"Camp_ExchangeSave_Response"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Camp_Exchange_Response>> kCampExchangeResponse{"Camp_Exchange_Response"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Camp_RefreshExpTask_Resp>> kOnCampRefreshExpTaskReq{"OnCampRefreshExpTaskReq"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::UserCampTaskData>> kOnCampFinishExpTaskNotify{"OnCampFinishExpTaskNotify"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Task_FastCanSubmitExpTask_Response>> kOnTaskFastCanSubmitCampExpTask{"OnTaskFastCanSubmitCampExpTask"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::Task_SubmitCampExpTask_Response>> kOnTaskSubmitCampExpTask{"OnTaskSubmitCampExpTask"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::AddPrestige_Notify>> kCampAddPrestigeNotify{"CampAddPrestigeNotify"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::CampPetExChange_Resp>> kOnCampPetExchange{"OnCampPetExchange"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::CampPetSell_Resp>> kOnCampPetSell{"OnCampPetSell"};
  static constexpr engine::MessageKey<Pb::Map_CampTransRobReq> kSendCampTransRobbery{"SendCampTransRobbery"};

  std::vector<CommandInfo> _campCommandsList;

  static void Register();
  static NDCCamp* Instance();

  // --- Requests (game connection unless said) ---
  // Joins a camp at once: a test command, which the server accepts or
  // ignores.
  void SendCampJoined(const Pb::Test_JoinCamp& request);
  void SendGetCampTransInfo();
  void SendCampTransAppect();
  void SendCampTransRefresh();
  void SendCampTransCommit(const Pb::Camp_TransCommitReq& request);
  void SendCampTransAbort();
  // The robbery of an escort, on the map connection.
  void SendCampTransRobbery(const Pb::Map_CampTransRobReq& request);
  void SendSaveCampConvert(const Pb::Camp_ExchangeSave_Request& request);
  void SendStoreExchange();
  void SendCampRefreshExpTaskReq();
  void SendCampOpenExpTaskPanelReq();
  void SendTaskFastCanSubmitCampExpTask();
  void SendTaskSubmitCampExpTask(const Pb::Task_SubmitCampExpTask_Request& request);
  void SendCampPetExchange(const Pb::CampPetExChange_Req& request);
  void SendCampPetSell(const Pb::CampPetSell_Req& request);

  // --- Handlers ---
  void OnCampJoinedNotify(const Packet& pkt);
  void OnCampTransInfoResponse(const Packet& pkt);
  void OnCampTransAppectResponse(const Packet& pkt);
  void OnCampTransRefreshNotify(const Packet& pkt);
  void OnCampTransCommitNotify(const Packet& pkt);
  void OnCampTransAbortNotify(const Packet& pkt);
  void OnCampTransRobFinishedNotify(const Packet& pkt);
  void OnSaveCampConvertResponse(const Packet& pkt);
  void OnStoreExchangeResponse(const Packet& pkt);
  void OnCampTransCollectionResult(const Packet& pkt);
  void OnCampRefreshExpTaskReq(const Packet& pkt);
  void OnCampOpenExpTaskPanelReq(const Packet& pkt);
  void OnCampFinishExpTaskNotify(const Packet& pkt);
  void OnTaskFastCanSubmitCampExpTask(const Packet& pkt);
  void OnTaskSubmitCampExpTask(const Packet& pkt);
  void OnCampAddPrestigeNotify(const Packet& pkt);
  void OnCampPetExchange(const Packet& pkt);
  void OnCampPetSell(const Packet& pkt);

 protected:
  void Start() override;
  void OnDestroy() override;
};
