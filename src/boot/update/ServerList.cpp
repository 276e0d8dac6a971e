/*
 * Downloads the server list, filters it and keeps the current server in step with it.
 * GetServerInfo loops until a list has been applied or the player cancels: a readable body goes
 * through ServerConfig::Parse to Apply, which swaps the list, chooses the current server through
 * SetServerInfo and then broadcasts. SetServerInfo starts or stops the polling routine by the
 * server's status, and that routine awaits GetServerInfo again, so SetServerInfo can run from
 * inside the poll it is about to stop.
 */
#include "boot/update/ServerList.h"

#include <charconv>
#include <exception>

#include "boot/sdk/SDKInterface.h"
#include "boot/update/JsonFields.h"
#include "boot/update/StartupBoxes.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/Application.h"
#include "engine/system/DateTime.h"
#include "engine/web/WebRequest.h"
#include "net/Messenger.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr int kFetchTimeoutSeconds = 10;
constexpr const char* kRetryTip = "-400277";
constexpr const char* kRetryBoxText = "-400278";
constexpr const char* kRetryBoxOk = "-400279";
constexpr const char* kRetryBoxCancel = "-400280";
constexpr int kReviewServerStatus = 2104;

// Element reader that both Parse functions pass to ReadArray, so the list file and the review
// record share one server layout.
MainServerList::ServerInfo ReadServerInfo(const nlohmann::json& item) {
  MainServerList::ServerInfo info;
  startup_json::Read(item, "IPPort", info.IPPort);
  startup_json::Read(item, "IP", info.IP);
  startup_json::Read(item, "name", info.name);
  startup_json::Read(item, "id", info.id);
  startup_json::Read(item, "status", info.status);
  startup_json::Read(item, "tag", info.tag);
  startup_json::Read(item, "openingTime", info.openingTime);
  startup_json::Read(item, "reviewSdkIDs", info.reviewSdkIDs);
  return info;
}

bool IsPollingStatus(int32_t status) { return status == 2101 || status == 2105; }

}  // namespace

// ---------------------------------------------------------------- records

MainServerList::ServerConfig MainServerList::ServerConfig::Parse(std::string_view text) {
  nlohmann::json object = startup_json::ParseObject(text);
  ServerConfig config;
  startup_json::Read(object, "active", config.active);
  startup_json::ReadArray(object, "servers", config.servers, ReadServerInfo);
  return config;
}

MainServerList::PSInfo MainServerList::PSInfo::Parse(std::string_view text) {
  nlohmann::json object = startup_json::ParseObject(text);
  PSInfo info;
  startup_json::Read(object, "P", info.P);
  startup_json::ReadArray(object, "Servers", info.Servers, ReadServerInfo);
  startup_json::Read(object, "V", info.V);
  return info;
}

// A miss is not reported: with ids 1, 2 and 5, looking for 3 yields server 5. The pointer refers
// into `servers`, so it must not be kept across an Apply, which replaces the list.
const MainServerList::ServerInfo* MainServerList::ServerConfig::FindServer(int32_t id) const {
  for (const ServerInfo& server : servers)
    if (server.id == id) return &server;
  return GetNewestServer();
}

// Newest means last in file order; neither the id nor openingTime is compared.
const MainServerList::ServerInfo* MainServerList::ServerConfig::GetNewestServer() const {
  return servers.empty() ? nullptr : &servers.back();
}

bool MainServerList::ServerConfig::ContainServer(std::string_view id) const {
  while (!id.empty() && (id.front() == ' ' || id.front() == '\t')) id.remove_prefix(1);
  while (!id.empty() && (id.back() == ' ' || id.back() == '\t')) id.remove_suffix(1);
  // from_chars accepts a minus sign but no plus, so one plus is taken off first: "+12" reads as
  // 12.
  if (!id.empty() && id.front() == '+') id.remove_prefix(1);
  int32_t value = 0;
  auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
  // The whole text must be used up and fit an int32_t: "12a" stops early and "3000000000" is out
  // of range, so both give false.
  if (id.empty() || error != std::errc() || end != id.data() + id.size()) return false;
  for (const ServerInfo& server : servers)
    if (server.id == value) return true;
  return false;
}

int MainServerList::ServerConfig::GetThisSeverIndex(int32_t id) const {
  for (size_t i = 0; i < servers.size(); ++i)
    if (servers[i].id == id) return static_cast<int>(i);
  // The size is cast before the subtraction, so an empty list gives -1 and not a wrapped unsigned
  // value. Test for it before indexing.
  return static_cast<int>(servers.size()) - 1;
}

int MainServerList::ServerConfig::GetSeverState(int32_t status) {
  switch (status) {
    case 2101:
      return 3;
    case 2102:
      return 2;
    case 2103:
      return 1;
    case 2104:
      return 2;
    case 2105:
      return 3;
    default:
      return 1;
  }
}

std::string MainServerList::ServerConfig::GetSeverStateDes(int32_t status) {
  // Statuses 2103, 2104 and unknown ones keep this default text, although their markers can
  // differ: GetSeverState gives 1 for 2103 and 2 for 2104.
  const char* id = "-300717";
  switch (status) {
    case 2101:
      id = "-300715";
      break;
    case 2102:
      id = "-300716";
      break;
    case 2105:
      id = "-300719";
      break;
    default:
      break;
  }
  return StartupBoxes::Text(id);
}

// Compares whole pieces between the bars, not substrings: with "12|3" the id "3" matches in the
// second round, while "1" matches nothing.
bool MainServerList::ServerConfig::CheckRightReviewServer(const ServerInfo& server, std::string_view sdkId) {
  std::string_view ids = server.reviewSdkIDs;
  if (ids.empty()) return true;
  size_t start = 0;
  while (true) {
    size_t bar = ids.find('|', start);
    if (ids.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start) == sdkId) return true;
    if (bar == std::string_view::npos) return false;
    // At most ids.size(), which substr still accepts, so a trailing bar only yields one empty last
    // piece.
    start = bar + 1;
  }
}

// ---------------------------------------------------------------- state

engine::Component* MainServerList::Host() { return dynamic_cast<engine::Component*>(this); }

bool MainServerList::IsPolling() const { return loopGetServerInfo_.IsRunning(); }

void MainServerList::SetServerInfo(std::optional<ServerInfo> value) {
  _serverInfo = std::move(value);
  if (_serverInfo && IsPollingStatus(_serverInfo->status)) {
    // A poll that is already running is left alone, so a refresh made by the poll itself does not
    // start a second one beside it.
    if (!loopGetServerInfo_.IsRunning()) {
      // If the deriving object is not a Component, Host() is null and the server is stored without
      // any polling.
      if (engine::Component* host = Host()) loopGetServerInfo_ = host->StartRoutine(LoopGetServerInfo());
    }
  } else if (loopGetServerInfo_.IsRunning()) {
    loopGetServerInfo_.Stop();
    loopGetServerInfo_ = {};
  }
}

std::string MainServerList::GetLangStrByChooseLanguaue() {
  switch (LocalizationData::language) {
    case 41:
      return "traditional";
    case 10:
      return "english";
    default:
      return "chinese";
  }
}

void MainServerList::Apply(ServerConfig config) {
  const bool reviewList = SDKInterface::IsBanShuReview() || SDKInterface::IsReview();
  std::vector<ServerInfo> kept;
  kept.reserve(config.servers.size());
  // The filter keeps the file's order, which GetNewestServer and the index functions rely on.
  for (ServerInfo& server : config.servers)
    if ((server.status == kReviewServerStatus) == reviewList) kept.push_back(std::move(server));
  config.servers = std::move(kept);
  serverConfig = std::move(config);

  // The current server is matched by id and its fresh record stored, so a changed status reaches
  // the polling decision. `active` counts only when there is no current server or it has left the
  // list.
  if (_serverInfo) {
    const int32_t current = _serverInfo->id;
    for (const ServerInfo& server : serverConfig->servers) {
      if (server.id == current) {
        SetServerInfo(server);
        Messenger::Broadcast(kRefreshServerInfo);
        return;
      }
    }
    // Clears the vanished server and stops its poll before `active` is tried. With current 7,
    // servers 3 and 5 and `active` 5, server 5 takes over; with `active` 9 there is no current
    // server afterwards.
    SetServerInfo(std::nullopt);
  }
  for (const ServerInfo& server : serverConfig->servers) {
    if (server.id == serverConfig->active) {
      SetServerInfo(server);
      break;
    }
  }
  // Sent last, so that listeners already find the new list and the new current server.
  Messenger::Broadcast(kRefreshServerInfo);
}

// ---------------------------------------------------------------- routines

engine::Routine MainServerList::GetServerInfo() {
  // These counters belong to one call: every run started by the poll begins again at zero and can
  // show the tip again on its first failure.
  int attempts = 0;
  int limit = kInitialAttemptLimit;
  bool failedBefore = false;
  while (true) {
    if (SDKInterface::IsBanShuReview()) {
      ServerConfig fromReview;
      // Under this review flag nothing is downloaded. Without psInfo an empty list is applied,
      // which leaves no current server.
      if (psInfo) fromReview.servers = psInfo->Servers;
      Apply(std::move(fromReview));
      co_return;
    }

    // The tick count makes each address different, so a cache cannot answer a retry with an old
    // list.
    std::string url = Qz::Format("{0}/channels/{1}_server_{2}.json?{3}", SDKInterface::UpdateUrlBase(),
                                 engine::WebRequest::EscapeURL(SDKInterface::ServerGroup()),
                                 GetLangStrByChooseLanguaue(), engine::DateTime::UtcNow().Ticks());
    auto request = engine::WebRequest::Get(url);
    // Guard: a server that takes the connection and never answers would
    // hold the start for good, with neither the retry tip nor the box: past
    // this the fetch ends as a failed attempt.
    request->SetTimeout(kFetchTimeoutSeconds);
    co_await request->SendWebRequest();
    std::string body = request->text();
    if (!request->isNetworkError() && !request->isHttpError() && !body.empty()) {
      std::optional<ServerConfig> config;
      try {
        config = ServerConfig::Parse(body);
      } catch (const std::exception& e) {
        Qz::Logger::LogErrorFormat("服务器列表解析失败:{0} {1}", url, e.what());
      }
      if (config) {
        if (WindowManager* manager = WindowManager::Instance().get()) manager->CloseAllTips();
        Apply(std::move(*config));
        co_return;
      }
    }

    // Guard: a body that arrived but does not read as a list (a Wi-Fi login
    // page answers every address with 200) counts as a failed attempt.
    // Fetched again at once and uncounted, it would keep the client asking
    // as fast as answers come, with neither the retry tip nor the box.
    ++attempts;
    if (!failedBefore) {
      failedBefore = true;
      Qz::Logger::LogFormat("获取服务器列表失败:{0} {1}", url, request->error());
      if (WindowManager* manager = WindowManager::Instance().get()) manager->ShowTip(kRetryTip, 0, true, true);
    }
    if (attempts <= limit) {
      static const engine::WaitForSeconds shortWait{2.0f};
      static const engine::WaitForSeconds longWait{5.0f};
      // The ten waits before the first box add up to 41 s (3 x 2 s plus 7 x 5 s), on top of the
      // fetches, each limited to kFetchTimeoutSeconds.
      co_await (attempts < 4 ? shortWait : longWait);
      continue;
    }

    // Past the limit the player decides: ten more attempts, or quit.
    auto pressed = std::make_shared<int>(0);  // 1 OK, 2 Cancel
    // The callbacks hold the shared flag by value, so a press stays valid even if this routine has
    // been stopped while the box is open.
    std::function<void()> onOk = [pressed] { *pressed = 1; };
    std::function<void()> onCancel = [pressed] { *pressed = 2; };
    if (!StartupBoxes::Show("", StartupBoxes::Text(kRetryBoxText), MessageBox::ButtonType::MB_OKCANCEL, onOk,
                            onCancel, StartupBoxes::Text(kRetryBoxOk), StartupBoxes::Text(kRetryBoxCancel))) {
      // No box to ask with: go on as OK would, rather than wait for a press
      // that cannot come.
      Qz::Logger::LogError("No message box to ask whether to go on; the server list keeps trying");
      *pressed = 1;
    }
    static const engine::WaitForSeconds poll{0.1f};
    while (*pressed == 0) co_await poll;
    if (*pressed == 2) {
      engine::Application::Quit();
      // The application ends after this frame; nothing after the list runs.
      while (true) co_await engine::Yield;
    }
    // `attempts` is not reset: after the 11th failure the limit becomes 20, the next fetch starts
    // without a wait, and later waits remain at 5 s.
    limit += 10;
  }
}

// The wait comes first because polling starts from a list just applied. The next wait begins only
// when GetServerInfo has ended, retries and box included, so this loop's fetches do not overlap.
engine::Routine MainServerList::LoopGetServerInfo() {
  static const engine::WaitForSeconds wait{kPollSeconds};
  while (true) {
    co_await wait;
    co_await GetServerInfo();
  }
}
