// Main's part of the login road: the game connection, the login request
// with the account's credentials, the way back to the login screen and the
// SDK's account notices.

#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "protocol/common/NDCAccount.h"
#include "boot/login/RoleWindows.h"
#include "boot/login/WinChoose.h"
#include "boot/login/WinLogin.h"
#include "boot/main/Main.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "boot/update/UILoading.h"
#include "model/ModelRoutine.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/NetClient.h"
#include "net/NetDataControllerManager.h"
#include "qz/Logger.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "boot/sound/MainSound.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"

namespace {

NDCAccount* Account() { return NetDataControllerManager::Singleton().GetModel<NDCAccount>(); }

}  // namespace

void Main::RegisterGameLogin() {
  NDCAccount::Register();
  RoleWindows::Register();
  WinChoose::Register();
  Model::User::InstallTableHooks();
  Model::ModelRoutine::host = []() -> engine::Ref<engine::Object> {
    return engine::Ref<engine::Object>(Existing());
  };
  SDKHooks::openId = []() -> std::string {
    NDCAccount* account = Account();
    return account && account->Token() ? account->Token()->openid() : std::string();
  };
}

void Main::ConnectLoginServer() {
  if (auto* manager = WindowManager::Instance().get()) tipLogin = manager->ShowTip(kTipConnecting, 0, true, true);
  Qz::Logger::Log("#网络# 正在连接服务器");
  auto client = ClientNetManager::Singleton().GetClient(ClientType::Game);
  client->ConnectEvent = engine::Delegate<void(Net::NetClient&, bool, const std::string&)>(this, &Main::OnGameConnected);
  client->CloseEvent = engine::Delegate<void(Net::NetClient&)>(this, &Main::OnGameClosed);
  const ServerInfo* server = serverInfo() ? &*serverInfo() : nullptr;
  if (!server) {
    Qz::Logger::LogError("#网络# no server chosen");
    return;
  }
  Qz::Logger::LogFormat("#网络# Login to {0}:{1}", server->IP, server->IPPort);
  gameConnecting_ = true;
  client->Connect(server->IP, static_cast<uint16_t>(server->IPPort));
}

void Main::OnGameConnected(Net::NetClient& client, bool success, const std::string& msg) {
  auto* manager = WindowManager::Instance().get();
  if (client.clientType != static_cast<int32_t>(ClientType::Game) || !manager) return;
  gameConnecting_ = false;
  if (success) {
    connectEventSended = true;
    GMEvent::SendOncePerDevice("创角_GameConnetSuccess");
    Qz::Logger::Log("#网络# 连接大厅服务器成功");
    return;
  }
  EndFailedConnect(*manager, msg);
  manager->ShowTip(Localization::StrFormat(TextOf(kTipConnectFailed), msg), 5);
}

void Main::EndFailedConnect(WindowManager& manager, const std::string& msg) {
  // The connecting tip has no time-out: it goes only when it is destroyed
  // (taking it off the manager's list alone would leave it on the screen).
  if (WindowTip* tip = tipLogin.get()) {
    manager.RemoveWinTips(tip);
    tip->CloseWindow();
  }
  tipLogin.reset();
  if (!connectEventSended) {
    connectEventSended = true;
    GMEvent::Send("GameConnetFail");
  }
  manager.CloseAllTips();
  Qz::Logger::LogFormat("#网络# 连接大厅服务器失败：{0}", msg);
  if (SDKHooks::LoginWindowOpen() && SDKHooks::setLoginButtonPressable) SDKHooks::setLoginButtonPressable(true);
}

void Main::OnGameClosed(Net::NetClient& client) {
  if (client.clientType != static_cast<int32_t>(ClientType::Game)) return;
  ClientNetManager::Singleton().GetClient(ClientType::Map)->SetneedReconnect(false);
  // Guard: a connection refused or closed before it was made reports no
  // connect result, so nothing else would end the connecting state: the tip
  // would stay and the pressed login button stay disabled for good. It ends
  // as a failed connect does.
  if (!gameConnecting_) return;
  gameConnecting_ = false;
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  const std::string msg = "connection closed";
  EndFailedConnect(*manager, msg);
  manager->ShowTip(Localization::StrFormat(TextOf(kTipConnectFailed), msg), 5);
}

void Main::DoLoginRequest() {
  if (WinLogin* login = WinLogin::Instance.get())
    if (engine::InputField* field = login->username.get()) userName = field->text();
  if (SDKHooks::LoginWindowOpen()) {
    if (auto* manager = WindowManager::Instance().get()) {
      manager->CloseAllTips();
      manager->ShowTip(kTipLoggingIn, 0, true, true);
    }
  }
  NDCAccount* account = Account();
  if (!account) {
    Qz::Logger::LogError("DoLoginRequest: no account controller");
    return;
  }
  if (const auto& token = account->Token()) {
    account->SendLogin(SDKInterface::SDK_Id() + "_" + token->openid(), token->refreshtoken());
    return;
  }
  if (SDKInterface::LoginData) {
    account->SendLogin("", SDKInterface::LoginAuthorizationCode());
    return;
  }
  // Nothing to log in with: let the player press login again (which starts
  // the SDK login first).
  Qz::Logger::LogError("DoLoginRequest: neither a token nor SDK login data; no login sent");
  if (auto* manager = WindowManager::Instance().get()) manager->CloseAllTips();
  if (SDKHooks::LoginWindowOpen() && SDKHooks::setLoginButtonPressable) SDKHooks::setLoginButtonPressable(true);
}

void Main::CloseGameClient() {
  auto* net = ClientNetManager::Instance();
  auto client = net ? net->FindClient(ClientType::Game) : nullptr;
  if (!client) return;
  client->CloseEvent = nullptr;
  client->SetneedReconnect(false);
  client->Close();
}

void Main::ReturnToLogin() {
  if (waitReturnCor.IsRunning() || c_StartGame.IsRunning()) {
    if (auto* manager = WindowManager::Instance().get()) manager->ShowTip(kTipReturnBusy);
    return;
  }
  waitReturnCor = StartRoutine(WaitReturnToLogin());
}

engine::Routine Main::WaitReturnToLogin() {
  static const engine::WaitForSeconds wait{0.1f};
  // Guard: the loading window closes only when a map login succeeds; a map
  // server that refuses or cannot be reached keeps it up for good, and the
  // way back would wait behind it for ever (every later request answered
  // "-300227"). A scene load ends within frames (a scene that never loads
  // gives up), so a window still up after kReturnLoadingWaitSeconds waits
  // on a map server: the way back closes it and goes on.
  const double waitUntil = engine::Time::time() + kReturnLoadingWaitSeconds;
  while (UILoading::isShow) {
    if (engine::Time::time() >= waitUntil) {
      Qz::Logger::LogWarningFormat("ReturnToLogin: the loading window is still up after {0} s; it is closed",
                                   kReturnLoadingWaitSeconds);
      if (auto* manager = WindowManager::Instance().get())
        if (auto loading = manager->GetWinInfo<UILoading>()) loading->Close();
      UILoading::isShow = false;
      break;
    }
    co_await wait;
  }
  CloseGameClient();
  // Guard: the role is gone: the controllers drop what they hold of it, or
  // a later login (this role's or another's) would have the old login's
  // records (its dungeons) merged into its own.
  NetDataControllerManager::Singleton().OnRoleLogout();
  NDCAccount::lastLoginRoleId = 0;
  if (auto* manager = WindowManager::Instance().get()) manager->CloseAllWindow("loading");
  RunSteps(Moment::ReturnToLogin);
  SDKInterface::ClearLoginData();
  if (SDKInterface::IsBanShuReview() || SDKInterface::IsReview()) {
    StartGame();
  } else if (auto* manager = WindowManager::Instance().get()) {
    manager->CreateWindow(BundlePath::main, MainWinFile::updater, "Updater")->Open();
  }
  waitReturnCor = {};
  if (auto* manager = WindowManager::Instance().get()) {
    manager->CloseAllTips();
    if (!returnTip_.empty()) manager->ShowTip(std::exchange(returnTip_, {}), 5);
  }
}

void Main::OnLinkGaveUp(int clientType) {
  const auto kind = static_cast<ClientType>(clientType);
  if (kind != ClientType::Game && kind != ClientType::Map) return;
  auto client = ClientNetManager::Singleton().GetClient(kind);
  const std::string failure = client->lastConnectError().empty() ? "connection lost" : client->lastConnectError();
  Qz::Logger::LogErrorFormat("#网络# type={0} 重连失败，返回登录：{1}", clientType, failure);
  if (waitReturnCor.IsRunning()) return;
  returnTip_ = Localization::StrFormat(TextOf(kTipConnectFailed), failure);
  ReturnToLogin();
}

void Main::OnSdkLoginSuccess(const std::string& openId) {
  Qz::Logger::Log("SDK登录回调成功！！！");
  if (openId.empty()) {
    Qz::Logger::Log("SDK登录失败！！！openId = " + openId);
    return;
  }
  sdkInfo = GetLoginInfo(openId);
  Qz::Logger::LogFormat("sdkInfo={0}", sdkInfo.size() > 1 ? sdkInfo[1] : std::string());
}

void Main::OnSdkLoginFailed(const std::string&) { Qz::Logger::Log("SDK登录失败回调成功！！！"); }

void Main::OnSdkLoginOut(const std::string&) {
  Qz::Logger::Log("SDK登出回调成功！！！");
  ReturnToLogin();
}

void Main::OnSdkSwitchAccount(const std::string&) {
  Qz::Logger::Log("SDK切换账号回调成功！！！");
  ReturnToLogin();
}

std::vector<std::string> Main::GetLoginInfo(const std::string& openId) {
  if (openId.find('|') == std::string::npos) return {openId, ""};
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t bar = openId.find('|', start);
    parts.push_back(openId.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}
