/*
 * Carries a player from the login answer into a filled player record, then keeps that record
 * current from server notices. Requests go out through Send on the game connection. Start ties the
 * answers to handlers, which check the error code or the decoded body before they touch state and
 * then call views or broadcast events. A login answer leads to role creation, to EnterGame or to
 * the role chooser. OnEnterGame fills Model::User::Me, which the later notices write to. The
 * username, last role id and login flag link these steps, so SendLogin must run before its answer
 * is handled.
 */
#include "protocol/common/NDCAccount.h"

#include <stdexcept>
#include <utility>

#include "boot/loader/BundleLoader.h"
#include "boot/sdk/DottedVersion.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/SecretRedaction.h"
#include "boot/update/Updater.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "model/ChatMessageManager.h"
#include "model/Family.h"
#include "model/Hangup.h"
#include "model/PetBattleContainer.h"
#include "model/ReRecharge.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "model/UserPetPracticeData.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetClient.h"
#include "net/NetDataControllerManager.h"
#include "net/RoleReset.h"
#include "protocol/ExtendPB.h"
#include "protocol/PbID.h"
#include "protocol/PbMessage.h"
#include "protocol/common/NDCBag.h"
#include "protocol/activity/activity.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/ShopIds.h"
#include "tables/RechargeTables.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

constexpr ClientType kGame = ClientType::Game;

// Fetched anew at each use instead of being kept, so no caller here holds on to a client across
// calls.
std::shared_ptr<Net::NetClient> GameClient() { return ClientNetManager::Singleton().GetClient(kGame); }

// Can be null, so the callers in this file test it before opening, finding or closing a window.
WindowManager* Windows() { return WindowManager::Instance().get(); }

void CloseAllTips() {
  if (auto* manager = Windows()) manager->CloseAllTips();
}
// An id without a text comes back as itself, so the player sees the raw id instead of an empty
// label.
std::string TextOf(const std::string& id) { return Localization::GetString(id).value_or(id); }

// The login window, found by its class so that this library needs no link
// to it.
MainWin* LoginWindow() {
  auto* manager = Windows();
  return manager ? manager->GetWindow("WinLogin") : nullptr;
}
void CloseLoginWindow() {
  // Windows() is not tested again here: LoginWindow yields a window only by way of a manager.
  if (MainWin* login = LoginWindow()) Windows()->CloseWindow(login);
}

// Empty when no server is selected; the statistics calls then get an empty server id instead of a
// made-up number.
std::string ServerIdText() {
  const auto server = SDKHooks::ServerInfo();
  return server ? std::to_string(server->id) : std::string();
}

// Decodes a handler's body; a body that does not decode is logged with the
// message's name and yields none.
template <class T>
std::optional<T> Decode(const NDCAccount::Packet& pkt, const char* name) {
  // The exception is caught here so that a malformed body ends only its own message and does not
  // unwind through the network dispatch. Callers must test the optional before reading it.
  try {
    return pkt->DecodePB<T>();
  } catch (const std::exception& e) {
    Qz::Logger::LogErrorFormat("{0}: body does not decode: {1}", name, e.what());
    return std::nullopt;
  }
}

// The per-kind currency handling of the notice.
struct CurrencyKind {
  int32_t type;
  const engine::MessageKey<>* view;  // null: no per-kind view call
};
// Ties a server currency kind to its view call; SetCurrency's switch must know the same kinds.
// Kind 9 has no view of its own, but its global event and the general currency view still go out.
// A new kind needs an entry here and a case there, or its value is never stored.
constexpr CurrencyKind kCurrencyKinds[] = {
    {1, &NDCAccount::kNDC_GoldChange},
    {2, &NDCAccount::kNDC_DiamondsChange},
    {3, &NDCAccount::kNDC_ArenaCoinChange},
    {4, &NDCAccount::kNDC_BadgeChange},
    {5, &NDCAccount::kNDC_AchieveCoinChange},
    {6, &NDCAccount::kNDC_HuntingCoinChange},
    {7, &NDCAccount::kNDC_PrestigeCoinChange},
    {8, &NDCAccount::kNDC_MyselfContribute},
    {9, nullptr},
    {10, &NDCAccount::kNDC_IntegralCoinChange},
};

// Only stores the new total and tells nobody; RevCurrencyChangeNotify does the announcing
// afterwards. The value replaces the old amount and is not added to it: with 500 gold held, a
// notice of 620 leaves 620.
void SetCurrency(Model::User& me, int32_t type, int64_t value) {
  switch (type) {
    case 1: me.Gold = value; break;
    case 2: me.Diamond = value; break;
    case 3: me.ArenaCoin = value; break;
    case 4: me.CulbCoin = value; break;
    case 5: me.AchieveCoin = value; break;
    case 6: me.HuntingCoin = value; break;
    case 7: me.PrestigeCoin = value; break;
    case 8:
      // The contribution lives in the family data, so without that data there is no place to hold
      // it.
      if (me.m_FamilyData) me.m_FamilyData->MyselfContribute = value;
      break;
    case 9: me.CampIntegral = value; break;
    case 10: me.Points = value; break;
    default: break;
  }
}

}  // namespace

void NDCAccount::Register() {
  engine::ComponentRegistry::Register<NDCAccount>("NDCAccount");
  // The last role logged in and the once-per-process login event outlive a
  // controller: a new login (or test) starts from none.
  engine::RegisterStaticReset("NDCAccount", &NDCAccount::ResetStatics,
                              [] { return lastLoginRoleId == 0 && !logineventsended; });
}

// Must clear exactly what the check given to RegisterStaticReset tests; a new static added to one
// belongs in the other too.
void NDCAccount::ResetStatics() {
  lastLoginRoleId = 0;
  logineventsended = false;
}

// --- Life ---

void NDCAccount::Start() {
  NetDataController::Start();
  auto client = GameClient();
  // Assigned, not added, so a controller that starts again replaces the close handler and does not
  // stack a second one.
  client->CloseEvent = engine::Delegate<void(Net::NetClient&)>(&ClientNetManager::Singleton(),
                                                                &ClientNetManager::OnGameClientClose);
  using Handler = void (NDCAccount::*)(const Packet&);
  // Each message id is paired with the member that handles it. A message the server sends reaches
  // this controller only through a row here, so a new handler needs one.
  const std::pair<PbID::MessageId, Handler> table[] = {
      {PbID::Message::Login, &NDCAccount::OnLoginResponse},
      {PbID::Message::CreateUser, &NDCAccount::OnCreateUser},
      {PbID::Message::EnterGame, &NDCAccount::OnEnterGame},
      {PbID::Message::GetRandName, &NDCAccount::OnGetName},
      {PbID::Message::GetOtherUserInfo, &NDCAccount::OnGetOtherUserInfo_Response},
      {PbID::Message::GetOtherUserPos, &NDCAccount::OnGetOtherUserPos_Response},
      {PbID::Message::UserPowerChanged, &NDCAccount::OnUserPowerChanged_Notify},
      {PbID::Message::UserRename, &NDCAccount::OnUserRename_Response},
      {PbID::Message::UserExpChanged, &NDCAccount::OnUserExpChanged_Notify},
      {PbID::Message::UserMedalChanged, &NDCAccount::OnUserMedalChanged_Notify},
      {PbID::Message::CurrencyChange, &NDCAccount::RevCurrencyChangeNotify},
      {PbID::Message::GetClientVersion, &NDCAccount::RevServerVersionNotify},
      {PbID::Message::UserSetCanBattle, &NDCAccount::RecUserSetTriggerBattle},
      {PbID::Message::IndianaSendUserRewardConfig, &NDCAccount::RecIndianaewardConfig},
      {PbID::Message::UserExpGained, &NDCAccount::RevUserExpGainedNotify},
      {PbID::Message::UserPetExpGained, &NDCAccount::RevUserPetExpGainedNotify},
  };
  // The filled list is kept in the member because OnDestroy hands the same list back to
  // unregister. Without that, commands bound to this object would outlive it.
  ClientNetManager::AppendCommands(commands, kGame, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCAccount::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}

// The one way out for the requests here: it wraps the message under its id and sends it on the
// game client, which must already exist.
void NDCAccount::Send(uint32_t id, const google::protobuf::Message& message) {
  GameClient()->SendPacket(Net::NetPacket::NewPBPacket(id, message));
}

// A guard: the notices come only after a role entered, and one that came
// before would otherwise write through a null player.
Model::User* NDCAccount::CurrentPlayer(const char* handler) {
  // The returned pointer is borrowed from Model::User::Me. Use it within the handler only, since
  // entering with another role replaces the record.
  if (!Model::User::Me) Qz::Logger::LogErrorFormat("{0}: no current player; notice dropped", handler);
  return Model::User::Me.get();
}

// --- Requests ---

void NDCAccount::SendLogin(const std::string& account, const std::string& authorization) {
  // The account string only, with its open id masked: the authorization and
  // the open id are secrets.
  const size_t bar = account.find('_');
  const std::string shown =
      bar == std::string::npos ? account : account.substr(0, bar + 1) + SecretRedaction::kMask;
  Qz::Logger::LogFormat("SendLogin account={0}", shown);
  // Kept for later: the login answer and the create-role answer both save this name to the
  // preferences, and the role statistics report it.
  username = account;
  Pb::Login login;
  login.set_account(account);
  login.set_authorization(authorization);
  login.set_sdkid(SDKInterface::SDK_Id());
  Send(PbID::ToUInt(PbID::Message::Login), login);
}

// Takes the message by value because the device, channel and platform fields are filled in here,
// replacing whatever the caller set, while the caller's own message stays untouched.
void NDCAccount::CreateUser(Pb::CreateUser CU) {
  CU.set_deviceid(engine::SystemInfo::deviceUniqueIdentifier());
  CU.set_channel(SDKInterface::ChannelName());
  CU.set_platform(SDKInterface::Platform());
  Send(PbID::ToUInt(PbID::Message::CreateUser), CU);
}

void NDCAccount::EnterGame(const Pb::EnterGame& PE) {
  // Noted when the request is sent, not when it succeeds. OnLoginResponse compares it with the
  // role list, so a later login can go straight back to the same role.
  lastLoginRoleId = PE.id();
  Qz::Logger::Log("EnterGame-----" + std::to_string(PE.id()));
  Send(PbID::ToUInt(PbID::Message::EnterGame), PE);
}

void NDCAccount::GetName(const Pb::GetRandName& PE) { Send(PbID::ToUInt(PbID::Message::GetRandName), PE); }

void NDCAccount::GetOtherUserInfo(const Pb::GetOtherUserInfo& GU) {
  Send(PbID::ToUInt(PbID::Message::GetOtherUserInfo), GU);
}

void NDCAccount::SendGetOtherUserPos(const Pb::GetOtherUserPos& GU) {
  Send(PbID::ToUInt(PbID::Message::GetOtherUserPos), GU);
}

void NDCAccount::ReName(const Pb::UserRename& GU) { Send(PbID::ToUInt(PbID::Message::UserRename), GU); }

void NDCAccount::SendTriggerBattle(bool canTrigger) {
  Pb::User_SetCanTrigger request;
  request.set_canbattle(canTrigger);
  Send(PbID::ToUInt(PbID::Message::UserSetCanBattle), request);
}

// This request and OpenBox have no answer handler in this controller's table; it only sends them.
void NDCAccount::LuckLottery(const Pb::TurnTableReq& request) {
  Send(PbID::ToUInt(PbID::Message::IndianaTurntableReq), request);
}

void NDCAccount::OpenBox(const Pb::OpenTurnTableTreasureBoxReq& request) {
  Send(PbID::ToUInt(PbID::Message::IndianaOpenTurnTableTreasureBoxReq), request);
}

// --- Client version ---

void NDCAccount::RevServerVersionNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  const auto notice = Decode<Pb::GetClientVersion_Notify>(pkt, "GetClientVersion_Notify");
  if (!notice) return;
  const std::string serverVer = ExtendPB::ToText(notice->clientver());
  const std::string localVer = Updater::CurrentResVersion();
  Qz::Logger::LogFormat("RevServerVersionNotify clientver={0},serverVer:{1}", localVer, serverVer);

  // Stays false unless both versions parse and the local one is lower. An unreadable version on
  // either side therefore lets the login go on, and an equal or newer client is accepted.
  bool below = false;
  const auto server = DottedVersion::TryParse(serverVer);
  const auto local = DottedVersion::TryParse(localVer);
  if (!server)
    Qz::Logger::LogWarningFormat("RevServerVersionNotify: server version \"{0}\" is not a version; logging in",
                                 serverVer);
  else if (!local)
    Qz::Logger::LogWarningFormat("RevServerVersionNotify: local version \"{0}\" is not a version; logging in",
                                 localVer);
  else
    below = *local < *server;

  if (!below) {
    Messenger::Broadcast(kVersionAcceptedEvent);
    return;
  }

  // Sent before the box is built, so listeners learn of the refusal even when no window manager or
  // message box is available.
  Messenger::Broadcast(kVersionRefusedEvent);
  auto* manager = Windows();
  MessageBox* box = manager ? manager->ShowMessageBox(TextOf(kTextUpdateTitle),
                                                      Localization::StrFormat(TextOf(kTextUpdateMessage), serverVer),
                                                      MessageBox::ButtonType::MB_OK)
                            : nullptr;
  if (!box) {
    Qz::Logger::LogError("RevServerVersionNotify: no message box for the update request");
    return;
  }
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<NDCAccount>(this), [this] {
                          // The routine that keeps the box on top is stopped first; then the login
                          // window closes and the return to login is announced.
                          if (setUpdateToTop.IsRunning()) StopRoutine(setUpdateToTop);
                          CloseLoginWindow();
                          Messenger::Broadcast(kReturnToLoginEvent);
                        }));
  // The routine's handle is kept so that the OK callback can stop it.
  setUpdateToTop = StartRoutine(SetUpdateBoxWinToTop(engine::Ref<MessageBox>(box)));
}

engine::Routine NDCAccount::SetUpdateBoxWinToTop(engine::Ref<MessageBox> box) {
  // Tested again after every wait, because the box may be destroyed while the routine is
  // suspended. The loop then ends by itself, without needing the OK button.
  while (box && box->gameObject()) {
    // Moves the box behind its siblings in the order, again on each pass, so a window opened later
    // does not stay drawn over it.
    box->gameObject()->SetAsLastSibling();
    co_await engine::Yield;
  }
}

// --- Login ---

void NDCAccount::OnLoginResponse(const Packet& pkt) {
  // Broadcast before the error code is looked at, so whoever waits for the login answer is
  // released on success and on failure alike.
  Messenger::Broadcast(kLoginAnswerEvent);
  CloseAllTips();
  auto client = GameClient();
  if (pkt->errcode() != 0) {
    SDKInterface::ClearLoginData();
    // The flag is shared with the success path: the failure event goes out at most once until
    // ResetStatics, and not at all after a successful login. A first failure does not hold back
    // the success event, which has its own once-per-device rule.
    if (!logineventsended) {
      logineventsended = true;
      GMEvent::Send("GameLoginFail");
    }
    Qz::Logger::LogErrorFormat("#网络# 大厅登陆失败 pkt.errcode={0}", pkt->errcode());
    Refused(pkt, 4);
    // A refused login must not be retried by the reconnect logic; the success path below turns
    // reconnecting on again.
    client->SetneedReconnect(false);
    // With the login window open, the player can try again there, so its button is made pressable
    // if a hook is set. Otherwise the return to login is requested by event.
    if (SDKHooks::LoginWindowOpen()) {
      if (SDKHooks::setLoginButtonPressable) SDKHooks::setLoginButtonPressable(true);
    } else {
      Messenger::Broadcast(kReturnToLoginEvent);
    }
    return;
  }
  logineventsended = true;
  GMEvent::SendOncePerDevice("创角_GameLoginSuccess");
  Qz::Logger::Log("#网络# 大厅登陆成功");
  client->SetneedReconnect(true);
  // Saved before the body is decoded, so the name is remembered even if the role list turns out to
  // be unreadable.
  engine::PlayerPrefs::SetString(kUsernameKey, username);
  const auto response = Decode<Pb::LoginResponse>(pkt, "LoginResponse");
  if (!response) return;
  // Set only once the body has decoded; an unreadable answer returns above and leaves the client's
  // flag as it was.
  client->authenticated = true;
  // An answer without a token, or with an empty refresh token, keeps the token already held
  // instead of overwriting it with nothing.
  if (response->has_token() && !response->token().refreshtoken().empty())
    token_ = std::make_shared<Pb::PayToken>(response->token());
  if (auto* manager = Windows()) manager->HideNetConnectWin(static_cast<int>(kGame));

  const auto& users = response->users();
  if (users.empty()) {
    Qz::Logger::Log("RoleCount == 0");
    // A repeated login answer without roles, for example after a reconnect during the opening,
    // must not open the choice window a second time. The flag is set below, after the first
    // opening.
    if (isStartSZ) return;
    OpenChooseSex();
    Messenger::Broadcast(kNoRoleEvent);
    isStartSZ = true;
    return;
  }
  // With a single role there is nothing to choose, so it is entered at once, whatever role was
  // played last.
  if (users.size() == 1) {
    Qz::Logger::LogFormat("send EnterGame, {0}", users[0].roleid());
    Pb::EnterGame enter;
    enter.set_id(users[0].roleid());
    EnterGame(enter);
    return;
  }
  // With several roles, the one entered last is taken again without asking. With roles 11 and 12
  // and a last role of 12, the game enters 12; with a last role of 0 or one that is not in the
  // list, the loop finds nothing and the chooser opens.
  for (const auto& user : users) {
    if (user.roleid() != lastLoginRoleId) continue;
    Pb::EnterGame enter;
    enter.set_id(user.roleid());
    EnterGame(enter);
    return;
  }
  if (auto* manager = Windows()) {
    // The window gets its own copy of the list, since the decoded response ends with this handler.
    std::vector<Pb::SimpleUser> list(users.begin(), users.end());
    manager->CreateWindow(BundlePath::server_ui, MainWinFile::Server, "WinChooseServer")
        ->SetParam(std::any(std::move(list)))
        .SetShowCoverBack(true)
        .Open();
  }
}

// --- The no-role opening ---

void NDCAccount::OpenChooseSex() {
  auto* manager = Windows();
  if (!manager) return;
  // This variant opens without the open callback, so ChooseSexWinOpen does not run for it and
  // OnClickFirm is not attached here.
  if (SDKInterface::IsBanShuReview()) {
    manager->CreateWindow(BundlePath::review_ui, MainWinFile::ChooseSex, "WinChooseSexReview")->Open();
    return;
  }
  manager->CreateWindow(BundlePath::choose_ui, MainWinFile::ChooseSex, "WinChooseSex")
      ->SetOpenWindowCallBack(WindowManager::Winopencallback(this, &NDCAccount::ChooseSexWinOpen))
      .Open();
}

void NDCAccount::ChooseSexWinOpen(MainWin* win) {
  // The login window is closed only when its replacement has opened, so the player is not left
  // without a window while the new one loads.
  CloseLoginWindow();
  if (win) win->OnConfirmDelegate += engine::Delegate<void()>(this, &NDCAccount::OnClickFirm);
}

void NDCAccount::OnClickFirm() { GotoShouZhan(); }

void NDCAccount::GotoShouZhan() {
  // The scene load may finish after this controller is gone, so the callback holds a checked
  // reference and does nothing once it is empty.
  engine::Ref<NDCAccount> self(this);
  BundleLoader::VoidLoadSceneAsync("mainscene", "sz", false, [self] {
    if (!self) return;
    if (auto* manager = Windows()) {
      // The choice window stays up until the scene has loaded and is closed only then, before the
      // drama asset is requested.
      if (MainWin* choose = manager->GetWindow("WinChooseSex")) manager->CloseWindow(choose);
    }
    BundleLoader::VoidLoadAssetAsync("dramas", "shouzhan", [](std::shared_ptr<engine::Asset> asset) {
      // The cast gives null for a missing asset as well as for one of another type. The event
      // below is therefore sent only when the drama was really instantiated.
      auto drama = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
      if (!drama || !engine::Instantiate(drama)) return;
      GMEvent::SendOncePerDevice("创角_首战动画加载完成");
    });
  });
}

// --- Random name and role creation ---

void NDCAccount::OnGetName(const Packet& pkt) {
  if (pkt->errcode() != 0) {
    templateparts::Tip(kTextRandNameFailed, 2);
    return;
  }
  const auto answer = Decode<Pb::GetRandName_Response>(pkt, "GetRandName_Response");
  if (!answer) return;
  UpdateView(kOnRecGetName, ExtendPB::ToText(answer->name()));
}

void NDCAccount::OnCreateUser(const Packet& pkt) {
  if (Refused(pkt)) return;
  engine::PlayerPrefs::SetString(kUsernameKey, username);
  const auto answer = Decode<Pb::CreateUser_Response>(pkt, "CreateUser_Response");
  if (!answer) return;
  // Creating a role authenticates the connection as a login with roles does; the new role is then
  // entered directly, without a further login.
  GameClient()->authenticated = true;
  Pb::EnterGame enter;
  enter.set_id(answer->id());
  SDKInterface::Stat_CreateRoleSuc(1, ServerIdText(), std::to_string(answer->id()), username);
  EnterGame(enter);
  // The views receive the raw packet, not the decoded answer, so a listener that needs the fields
  // must decode it again.
  UpdateView(kOnRecCreateUser, pkt);
}

// --- Enter game ---

void NDCAccount::EnterGameSteps(Model::User& me, const Pb::User& user, const WireSpot& wire) {
  // One line per step, in the order the feature models depend on: the
  // lineups are filled before the pets, so that InitPets can tell which pets
  // stand in a lineup. Features fill their step in place.
  // A record without its practice data leaves the held places and tidbits
  // as they are, never emptied by an absent field read as zero.
  if (user.has_practicedata()) me.m_PracticeData->FromPB(user.practicedata());
  // Most steps from here on read the record as it comes, so an absent field arrives as its
  // protobuf default. Only the steps that test has_... tell absent from zero.
  me.InitExchange(user);
  me.InitCampData(user);
  constexpr int kHangupDataField = 45;
  // Absent data is passed as null, which leaves the choice between clearing and keeping to the
  // model. The wire spot goes along so that the model can also look at the undecoded bytes of this
  // field.
  me.m_HangupData->FromPB(user.has_hangupdata() ? &user.hangupdata() : nullptr, wire.At(kHangupDataField));
  me.m_FamilyData->FromPB(user.has_familytab() ? &user.familytab() : nullptr);
  // So does a record without its bag: the held items stay.
  if (user.has_userbag()) {
    me.InitZCrystalItems(user.userbag());
    me.InitNoPileItems(user.userbag());
    me.InitPileItems(user.userbag());
  }
  // A record without its mounts leaves the held container as it is (only a
  // first login makes one, empty), never a container of zeros.
  if (user.has_usermountcontaniner())
    me.InitMounts(user.usermountcontaniner());
  else if (!me.m_MountContainerData)
    me.InitMounts(Pb::MountContainer::default_instance());
  // Must stay ahead of InitPets further down, as must the battle containers, or pets would be
  // filled before it is known who stands in a lineup.
  me.InitTeam(user);
  me.InitUserInfo(user);
  me.InitIndividualChallenge(user, wire);
  // Unlike the bag and the mounts, an absent capture record clears the held one, so no capture is
  // carried over from an earlier entry.
  if (user.has_capturedata())
    me.m_CaptureData = user.capturedata();
  else
    me.m_CaptureData.reset();
  me.SetOwnerGuides(user.guideids());
  me.InitEquipedFashion(user);
  me.InitFashionDress(user);
  me.InitGetEquipedFashion(user);
  me.InitUserHonourData(user.neverreceivehonourids());
  me.m_TaskManager->InitTaskStates(user.taskstates());
  me.m_TaskManager->InitTaskPlotStates(user.taskplotstates());
  me.InitTaskRingState(user);
  me.InitTaskDailyState(user);
  me.InitTaskSecurityState(user);
  me.InitTaskFamilyState(user);
  me.InitMails(user);
  me.Medal = user.medal();
  me.MedalLv = user.medallv();
  me.SuperPower = user.power();
  me.InitWelfare(user);
  me.InitDecorateData(user);
  me.InitGashaponData(user);
  me.InitExploreInfo(user);
  me.InitCopyUserData(user);
  me.InitArenaData(user);
  me.m_PetBattleContainerData->FormPB(user.has_battlecon() ? &user.battlecon() : nullptr);
  me.m_DefBattleConData->FormPB(user.has_defbattlecon() ? &user.defbattlecon() : nullptr);
  me.SetPetBagSizeInfo(user.petbagsize());
  me.InitFrienddata(user);
  me.InitPets(user.pets());
  me.InitNpcChallengeInfo(user);
  me.InitPetIllustration(user);
  me.m_ReRechargeData->FromPB(user.has_rechargedata() ? &user.rechargedata() : nullptr, &user.rechargesrecord());
  me.LastHelpTransferTime = user.helptransfercd();
  me.IsCanTriggerBattle = user.cantriggerbattle();
  me.CreateTime = user.createtime();
  me.InitGoldSmeltData(user);
  me.InitIndianaInfo(user);
}

void NDCAccount::OnEnterGame(const Packet& pkt) {
  if (pkt->errcode() != 0) {
    Qz::Logger::LogFormat("进入游戏失败:{0}", pkt->errcode());
    templateparts::Tip(kTextEnterGameFailed, 2);
    return;
  }
  const auto response = Decode<Pb::EnterGame_Response>(pkt, "EnterGame_Response");
  if (!response) return;
  // Sent before the player record is checked, so the clock listeners get the server's time even
  // from an answer without a record.
  Messenger::Broadcast(kServerTimeEvent, static_cast<int64_t>(response->openservertime()),
                      static_cast<double>(response->servertime()));

  if (!response->has_user()) {
    // Read as a record of zeros it would replace the role in play by a role
    // 0 and wipe what the last role left: nothing is filled.
    Qz::Logger::LogError("EnterGame_Response: no player record; nothing is filled");
    return;
  }
  const Pb::User& user = response->user();
  // Process-wide state that belongs to a role is put back where the client
  // changes role (RoleReset): another role than the last finds nothing of
  // it; a reconnect of the same role keeps it. This goes before the role's
  // record is filled.
  RoleReset::Enter(user.roleid());
  // A reference to the shared pointer itself, so the assignment below replaces the global player
  // and not a local copy.
  auto& me = Model::User::Me;
  // The same role keeps its object and is filled again in place, so holders of the pointer go on
  // seeing current data after a reconnect. Another role gets a new object: going from role 7 to
  // role 8 replaces it, while 7 to 7 does not.
  if (!me || me->ID != user.roleid()) {
    // The replaced record may still be held elsewhere: its handlers go now.
    if (me) me->WithdrawListeners();
    me = std::make_shared<Model::User>(user.roleid());
  }
  me->ID = user.roleid();
  me->PetFollowId = user.followpetid();

  // A step that throws ends the filling: the steps already done keep their values, while the later
  // ones, the enter-game event and the SDK report are skipped. The exception does not leave the
  // handler.
  try {
    constexpr int kUserField = 1;
    EnterGameSteps(*me, user, WireSpot::InBody(*pkt, {kUserField}));

    // Chat history belongs to a role. It survives a reconnect with the same id and is dropped when
    // the id differs from the last one noted here.
    if (me->ID != Model::User::SaveUpUserId) {
      me->m_ChatData->chatHistoryData.reset();
      Model::User::SaveUpUserId = me->ID;
    }
    // Comes after all steps, so listeners can read a completely filled player.
    Messenger::Broadcast(kEnterGameEvent);

    auto& info = SDKInterface::SDKRoleInfo;
    const auto server = SDKHooks::ServerInfo();
    // The id reported as the account is the role's id, not the login name.
    info.accountid = std::to_string(me->ID);
    info.serverid = server ? std::to_string(server->id) : std::string();
    info.servername = server ? server->name : std::string();
    info.rolename = me->Nick;
    info.rolelv = std::to_string(me->Lv());
    info.rolevip = "0";
    info.gold = std::to_string(me->Gold);
    info.diamond = std::to_string(me->Diamond);
    info.profession = "训练家";
    SDKInterface::SubmitGameRoleData();
    SDKInterface::SetRoleInfo();
  } catch (const std::exception& e) {
    Qz::Logger::LogErrorFormat("OnEnterGame: filling the player stopped: {0}", e.what());
  }
}

// --- Notices and queries ---

void NDCAccount::OnUserExpChanged_Notify(const Packet& pkt) {
  if (pkt->errcode() != 0) {
    templateparts::Tip(kTextExpFailed, 2);
  } else if (auto notice = Decode<Pb::UserExpChanged_Notify>(pkt, "UserExpChanged_Notify")) {
    if (Model::User* me = CurrentPlayer("OnUserExpChanged_Notify")) {
      // The comparison has to come before SetLv, which overwrites the old level. A gain of
      // experience within the same level therefore sends no role update to the SDK.
      if (notice->lv() != me->Lv()) {
        auto& info = SDKInterface::SDKRoleInfo;
        info.rolelv = std::to_string(notice->lv());
        info.rolevip = "0";
        info.gold = std::to_string(me->Gold);
        info.diamond = std::to_string(me->Diamond);
        info.profession = "训练家";
        SDKInterface::UpdateRoleInfo();
        SDKInterface::Stat_GameUserLevel(notice->lv(), ServerIdText(), std::to_string(me->ID), me->Nick);
      }
      me->SetLv(notice->lv());
      me->EXP = notice->exp();
      UpdateView(kRecUserExpChanged_Notify, *notice);
    }
  }
  // Outside the branches on purpose of effect: it is broadcast for a refused or unreadable notice
  // too, not only after a change of level or experience.
  Messenger::Broadcast(static_cast<GlobalEvent_Type>(kEventPetBattlePos));
}

void NDCAccount::OnUserRename_Response(const Packet& pkt) {
  if (pkt->errcode() != 0) {
    templateparts::Tip(kTextRenameFailed, 2);
    return;
  }
  // The rename is confirmed as soon as the error code is zero; the name itself changes only if the
  // body decodes and a player exists.
  templateparts::Tip(kTextRenameDone, 2);
  const auto answer = Decode<Pb::UserRename_Response>(pkt, "UserRename_Response");
  if (!answer) return;
  Model::User* me = CurrentPlayer("OnUserRename_Response");
  if (!me) return;
  me->UserName = ExtendPB::ToText(answer->name());
  me->ChangeNameCount = answer->modcount();
  UpdateView(kUpdatePlayerName, me->UserName);
}

void NDCAccount::OnUserPowerChanged_Notify(const Packet& pkt) {
  if (pkt->errcode() != 0) {
    templateparts::Tip(kTextPowerFailed, 2);
    return;
  }
  const auto notice = Decode<Pb::UserPowerChanged_Notify>(pkt, "UserPowerChanged_Notify");
  if (!notice) return;
  Model::User* me = CurrentPlayer("OnUserPowerChanged_Notify");
  if (!me) return;
  me->SuperPower = notice->power();
  UpdateView(kUpdatePower, me->SuperPower);
}

void NDCAccount::OnGetOtherUserInfo_Response(const Packet& pkt) {
  // A failed query gives the fixed tip and is then passed to Refused as well; the views are not
  // called.
  if (pkt->errcode() != 0) {
    templateparts::Tip(kTextOtherUserFailed, 2);
    Refused(pkt);
    return;
  }
  auto answer = Decode<Pb::GetOtherUserInfo_Response>(pkt, "GetOtherUserInfo_Response");
  if (!answer) return;
  // A robot opponent's nick is a text id.
  if (answer->has_user() && answer->user().roleid() < 0)
    answer->mutable_user()->set_nick(TextOf(ExtendPB::ToText(answer->user().nick())));
  UpdateView(kOnGetOtherUserInfo, *answer);
}

void NDCAccount::OnGetOtherUserPos_Response(const Packet& pkt) {
  // An error does not end the handler. The view is called in every case, with an empty position
  // answer when the body does not decode, so a caller waiting for the position gets a reply.
  if (pkt->errcode() != 0) templateparts::Tip(kTextOtherPosFailed, 2);
  auto answer = Decode<Pb::GetOtherUserPos_Response>(pkt, "GetOtherUserPos_Response");
  UpdateView(kOnGetCaptainPos, answer.value_or(Pb::GetOtherUserPos_Response{}));
}

void NDCAccount::OnUserMedalChanged_Notify(const Packet& pkt) {
  if (Refused(pkt)) return;
  const auto notice = Decode<Pb::UserMedalChanged_Notify>(pkt, "UserMedalChanged_Notify");
  if (!notice) return;
  Model::User* me = CurrentPlayer("OnUserMedalChanged_Notify");
  if (!me) return;
  // Must be taken before Medal is overwritten, so that the views can compare old and new. With 50
  // medals held and a notice of 80, it holds 50 while Medal becomes 80.
  lastMedalcount = me->Medal;
  me->MedalLv = notice->medallv();
  me->Medal = notice->medal();
  UpdateView(kOnUserMedalChanged_Notify, *notice);
}

void NDCAccount::RevCurrencyChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  const auto notice = Decode<Pb::CurrencyChange_Notify>(pkt, "CurrencyChange_Notify");
  if (!notice) return;
  Model::User* me = CurrentPlayer("RevCurrencyChangeNotify");
  if (!me) return;
  for (const auto& kind : kCurrencyKinds) {
    if (kind.type != notice->type()) continue;
    // The value is stored before the view call and the event, so a listener that reads the player
    // back sees the new amount. The currency kind doubles as the number of the global event.
    SetCurrency(*me, kind.type, notice->value());
    if (kind.view) UpdateView(*kind.view);
    Messenger::Broadcast(static_cast<GlobalEvent_Type>(kind.type));
  }
  // The bag's item-count listeners hear it too, the currency kind as the item.
  if (NDCBag* bag = NetDataControllerManager::Singleton().GetModel<NDCBag>()) bag->CallUpdateItemNum(notice->type());
  // Sent for kinds outside the table too: those store nothing and have no view of their own, but
  // the bag call and this view still pass them on.
  UpdateView(kRevCurrencyChangeNotify, *notice);
}

void NDCAccount::RecUserSetTriggerBattle(const Packet& pkt) {
  // A refusal is dropped without a tip, and the stored setting stays as the server last confirmed
  // it.
  if (pkt->errcode() != 0) return;
  const auto answer = Decode<Pb::User_SetCanTrigger>(pkt, "User_SetCanTrigger");
  if (!answer) return;
  Model::User* me = CurrentPlayer("RecUserSetTriggerBattle");
  if (!me) return;
  me->IsCanTriggerBattle = answer->canbattle();
  UpdateView(kSetTriggerBattleComplate);
}

void NDCAccount::RecIndianaewardConfig(const Packet& pkt) {
  // No error-code check: the body is used as it comes. A text that is not
  // an object of reward records leaves the table as it was (logged there).
  const auto config = Decode<Pb::IndianaRewardConfig>(pkt, "IndianaRewardConfig");
  if (!config) return;
  Config::IndianaRewardConfig::OnRewardConfig(ExtendPB::ToText(config->rewardconfig()));
}

void NDCAccount::RevUserExpGainedNotify(const Packet& pkt) {
  // The notice is only kept for TakeExpRateText, which uses it later. A newer notice replaces one
  // that was not yet taken, so rates do not add up.
  if (Refused(pkt)) return;
  if (auto notice = Decode<Pb::User_ExpGained_Notify>(pkt, "User_ExpGained_Notify"))
    SaveUser_ExpGained_Notify = std::make_shared<Pb::User_ExpGained_Notify>(std::move(*notice));
}

void NDCAccount::RevUserPetExpGainedNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  if (auto notice = Decode<Pb::User_PetExpGained_Notify>(pkt, "User_PetExpGained_Notify"))
    SaveUser_PetExpGained_Notify = std::make_shared<Pb::User_PetExpGained_Notify>(std::move(*notice));
}

// Reading uses the notice up: item 100 takes the player's experience notice, item 101 the pets'.
// Another item, or no stored notice, gives an empty text and leaves both notices alone.
std::string NDCAccount::TakeExpRateText(int64_t itemId) {
  const google::protobuf::Map<int32_t, float>* rates = nullptr;
  if (itemId == 100 && SaveUser_ExpGained_Notify) rates = &SaveUser_ExpGained_Notify->extrarate();
  if (itemId == 101 && SaveUser_PetExpGained_Notify) rates = &SaveUser_PetExpGained_Notify->extrarate();
  if (!rates) return {};
  std::string text;
  // The array's order sets the order of the text: kind 2 comes before kind 1, however the map
  // stores them.
  const std::pair<int32_t, const char*> kinds[] = {{2, "-1005966"}, {1, "-1005967"}};
  for (const auto& [kind, textId] : kinds) {
    const auto rate = rates->find(kind);
    // Written as a negated comparison so that a rate that is not a number is skipped as well as
    // zero and negative ones.
    if (rate == rates->end() || !(rate->second > 0)) continue;
    // Rates are fractions: 0.25 becomes 25.00%. With 0.5 for kind 2 and 0.25 for kind 1, the
    // result is the first label with 50.00%, a comma, then the second label with 25.00%.
    const std::string percent = Qz::Format("{0:F2}%", static_cast<double>(rate->second) * 100);
    if (!text.empty()) text += ",";
    text += TextOf(textId) + percent;
  }
  // The notice is dropped even when no rate was worth showing, so it cannot be attached to a later
  // gain. The else branch is always item 101, since other ids returned above.
  if (itemId == 100)
    SaveUser_ExpGained_Notify.reset();
  else
    SaveUser_PetExpGained_Notify.reset();
  return text;
}
