#pragma once
// NDCAccount: the network data controller of the account (NDCType 0). It owns
// the road from a fresh game connection to a player in the game:
//
//   10002 client-version notice -> login (Main's DoLoginRequest picks the
//   credentials and calls SendLogin) or the update box when the client is
//   older than the server wants;
//   10001 login answer -> no role: the sex-choice window (once per controller
//   life); one role: enter it; several: the last entered one, else the
//   role-choice window;
//   10005 role creation -> enter the new role; 10006 enter game -> the one
//   ordered fill of Model::User::Me (EnterGameSteps), the server clock, the
//   "UserOnEnterGame" broadcast and the role report to the SDK.
//
// It also keeps the player's own values current from the notices (level,
// power, medals, currencies, rename, the encounter switch, experience gains)
// and answers the queries about other players.
//
// Main and this controller call each other; Main lives in a library above
// this one, so the controller tells it through events on the bus (below),
// which Main listens to while it lives (tests listen in its place). The
// features above that follow the login (the new-pet queue, the screen
// sleep) listen to the events the app points at them.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/CommandInfo.h"
#include "net/EventKey.h"
#include "net/NetDataController.h"
#include "protocol/ExtendPB.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/common/account.pb.h"
#include "protocol/common/player_notices.pb.h"

class MainWin;
class MessageBox;

namespace Model {
class User;
}
namespace Pb {
class TurnTableReq;
class OpenTurnTableTreasureBoxReq;
}  // namespace Pb

class NDCAccount : public NetDataController {
 public:
  // --- Names the controller uses ---
  static constexpr EventKey<> kEnterGameEvent{"UserOnEnterGame"};
  // What the controller tells the layers above on the bus. The server
  // accepted the client's version: the login request may go
  // (Main.DoLoginRequest).
  static constexpr EventKey<> kVersionAcceptedEvent{"Account_VersionAccepted"};
  // The server wants a newer client: the game connection closes
  // (Main.CloseGameClient) before the update box shows.
  static constexpr EventKey<> kVersionRefusedEvent{"Account_VersionRefused"};
  // The way back to the login screen (Main.ReturnToLogin): the update box's
  // OK, or a refused login while no login window is open.
  static constexpr EventKey<> kReturnToLoginEvent{"Account_ReturnToLogin"};
  // The enter-game answer's open-server time (int64_t) and server time
  // (double), both in seconds since 1970 (Main.InitServerTime).
  static constexpr EventKey<int64_t, double> kServerTimeEvent{"Account_ServerTime"};
  // A login answer arrived, before it is read (the new-pet queue empties).
  static constexpr EventKey<> kLoginAnswerEvent{"Account_LoginAnswer"};
  // The account has no role yet and the sex choice opens (the screen stays
  // awake).
  static constexpr EventKey<> kNoRoleEvent{"Account_NoRole"};
  // The views the controller updates: the role windows' random name and
  // creation answer, the player's own values, other players' answers.
  static constexpr engine::MessageKey<std::string> kOnRecGetName{"OnRecGetName"};
  static constexpr engine::MessageKey<std::shared_ptr<Net::NetPacket>> kOnRecCreateUser{"OnRecCreateUser"};
  static constexpr engine::MessageKey<Pb::UserExpChanged_Notify> kRecUserExpChanged_Notify{"RecUserExpChanged_Notify"};
  static constexpr engine::MessageKey<std::string> kUpdatePlayerName{"UpdatePlayerName"};
  static constexpr engine::MessageKey<int64_t> kUpdatePower{"UpdatePower"};
  static constexpr engine::MessageKey<Pb::GetOtherUserInfo_Response> kOnGetOtherUserInfo{"OnGetOtherUserInfo"};
  static constexpr engine::MessageKey<Pb::GetOtherUserPos_Response> kOnGetCaptainPos{"OnGetCaptainPos"};
  static constexpr engine::MessageKey<Pb::UserMedalChanged_Notify> kOnUserMedalChanged_Notify{
      "OnUserMedalChanged_Notify"};
  static constexpr engine::MessageKey<Pb::CurrencyChange_Notify> kRevCurrencyChangeNotify{"RevCurrencyChangeNotify"};
  static constexpr engine::MessageKey<> kSetTriggerBattleComplate{"SetTriggerBattleComplate"};
  // One view per currency kind of the currency notice (kind 9 has none).
  static constexpr engine::MessageKey<> kNDC_GoldChange{"NDC_GoldChange"};
  static constexpr engine::MessageKey<> kNDC_DiamondsChange{"NDC_DiamondsChange"};
  static constexpr engine::MessageKey<> kNDC_ArenaCoinChange{"NDC_ArenaCoinChange"};
  static constexpr engine::MessageKey<> kNDC_BadgeChange{"NDC_BadgeChange"};
  static constexpr engine::MessageKey<> kNDC_AchieveCoinChange{"NDC_AchieveCoinChange"};
  static constexpr engine::MessageKey<> kNDC_HuntingCoinChange{"NDC_HuntingCoinChange"};
  static constexpr engine::MessageKey<> kNDC_PrestigeCoinChange{"NDC_PrestigeCoinChange"};
  static constexpr engine::MessageKey<> kNDC_MyselfContribute{"NDC_MyselfContribute"};
  static constexpr engine::MessageKey<> kNDC_IntegralCoinChange{"NDC_IntegralCoinChange"};
  static constexpr const char* kUsernameKey = "Login.Username";
  static constexpr const char* kTextUpdateTitle = "-400400";
  static constexpr const char* kTextUpdateMessage = "-400401";
  static constexpr const char* kTextRandNameFailed = "-300319";
  static constexpr const char* kTextEnterGameFailed = "-300348";
  static constexpr const char* kTextExpFailed = "-300284";
  static constexpr const char* kTextRenameFailed = "-300285";
  static constexpr const char* kTextRenameDone = "-300286";
  static constexpr const char* kTextPowerFailed = "-300295";
  static constexpr const char* kTextOtherUserFailed = "-300297";
  static constexpr const char* kTextOtherPosFailed = "-300316";
  static constexpr int kEventPetBattlePos = 52;

  // --- Fields ---
  std::vector<CommandInfo> commands;
  std::string username;
  bool isStartSZ = false;
  int32_t lastMedalcount = 0;
  std::shared_ptr<Pb::User_ExpGained_Notify> SaveUser_ExpGained_Notify;
  std::shared_ptr<Pb::User_PetExpGained_Notify> SaveUser_PetExpGained_Notify;
  engine::RoutineHandle setUpdateToTop;
  static inline int64_t lastLoginRoleId = 0;
  static inline bool logineventsended = false;

  // The token of the last login answer that carried a refresh token; none
  // until then and after ClearToken. Its tokens are never logged.
  const std::shared_ptr<Pb::PayToken>& Token() const { return token_; }
  void SetToken(std::shared_ptr<Pb::PayToken> token) { token_ = std::move(token); }
  void ClearToken() { token_.reset(); }

  // --- Requests (game client) ---
  void SendLogin(const std::string& account, const std::string& authorization);
  void CreateUser(Pb::CreateUser CU);
  void EnterGame(const Pb::EnterGame& PE);
  void GetName(const Pb::GetRandName& PE = {});
  void GetOtherUserInfo(const Pb::GetOtherUserInfo& GU);
  void SendGetOtherUserPos(const Pb::GetOtherUserPos& GU);
  void ReName(const Pb::UserRename& GU);
  void SendTriggerBattle(bool canTrigger);
  // The treasure turntable: a spin of a draw category (2050001) and the
  // opening of a ready box (2050002); their answers reach the shop
  // controller's views.
  void LuckLottery(const Pb::TurnTableReq& request);
  void OpenBox(const Pb::OpenTurnTableTreasureBoxReq& request);

  // --- Handlers ---
  using Packet = std::shared_ptr<Net::NetPacket>;
  void RevServerVersionNotify(const Packet& pkt);
  void OnLoginResponse(const Packet& pkt);
  void OnCreateUser(const Packet& pkt);
  void OnEnterGame(const Packet& pkt);
  void OnGetName(const Packet& pkt);
  void OnGetOtherUserInfo_Response(const Packet& pkt);
  void OnGetOtherUserPos_Response(const Packet& pkt);
  void OnUserPowerChanged_Notify(const Packet& pkt);
  void OnUserRename_Response(const Packet& pkt);
  void OnUserExpChanged_Notify(const Packet& pkt);
  void OnUserMedalChanged_Notify(const Packet& pkt);
  void RevCurrencyChangeNotify(const Packet& pkt);
  void RecUserSetTriggerBattle(const Packet& pkt);
  void RecIndianaewardConfig(const Packet& pkt);
  void RevUserExpGainedNotify(const Packet& pkt);
  void RevUserPetExpGainedNotify(const Packet& pkt);

  // The bonus-rate text of a reward entry of player (100) or pet (101)
  // experience, from the held experience-gain notice of that kind, which is
  // then dropped: the texts of rates 2 ("-1005966") and 1 ("-1005967") above
  // 0, each followed by its rate in percent ("5.00%"), joined by ",". Empty for
  // other ids and when no notice is held.
  std::string TakeExpRateText(int64_t itemId);

  // The role-login fill of Me from the player record, in its one order.
  // A step that throws ends the fill (the caller logs it). `wire`: where
  // the record lies in the enter-game answer, for the maps whose order the
  // features keep (none: the decoded maps' order).
  static void EnterGameSteps(Model::User& me, const Pb::User& user, const WireSpot& wire = {});

  // The update box's keep-on-top routine.
  engine::Routine SetUpdateBoxWinToTop(engine::Ref<MessageBox> box);
  // The no-role opening.
  void OpenChooseSex();
  void ChooseSexWinOpen(MainWin* win);
  void OnClickFirm();
  void GotoShouZhan();

  // Registers "NDCAccount". Idempotent.
  static void Register();
  // Statics back to their start values (tests).
  static void ResetStatics();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Send(uint32_t id, const google::protobuf::Message& message);
  // The current player for a notice; none (logged) before a role entered.
  Model::User* CurrentPlayer(const char* handler);
  std::shared_ptr<Pb::PayToken> token_;
};
