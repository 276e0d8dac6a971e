/*
 * Runs the pop-up chain as one cursor, index, over two queues: the table rows in WaiteForOpen,
 * then the downloaded adverts in ads. ShowAds waits for both downloads, fills and sorts the queues
 * and calls ShowNext, which opens at most one entry and then listens for the focus change.
 * FocusMainWinChanged drops that listener and calls ShowNext again, until a call finds nothing to
 * open. The downloaded adverts stay in ads afterwards, where ShowGivenAd looks them up by id.
 */
#include "boot/ads/AdManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "boot/ads/WinAdvert.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ActivityTables.h"
#include "tables/RewardTables.h"
#include "tables/TableHooks.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

// The ad_win_type of rows whose open_time counts days from the server's opening.
constexpr int kOpenServerType = 2;
constexpr int64_t kDaySeconds = 86400;

// The key is per role, so each role on a device has its own cooldown; without a user the id is 0.
std::string CooldownKey() {
  const int64_t roleId = Model::User::Me ? Model::User::Me->ID : 0;
  return AdManager::kCooldownKey + std::to_string(roleId);
}

// std::stoll throws on text that is no number or is too large; the start then reads as 0, the same
// as for a role with no stored chain.
int64_t StoredChainStart() {
  try {
    return std::stoll(engine::PlayerPrefs::GetString(CooldownKey(), "0"));
  } catch (const std::exception&) {
    return 0;
  }
}

int64_t NowSeconds() { return static_cast<int64_t>(std::floor(Qz::Tools::ServerTime())); }

// One list file: its adverts, or none when the fetch failed, the body was
// empty or it did not read as a list (logged).
engine::Routine FetchAds(std::string url, std::optional<AllAds>& out) {
  Qz::Logger::Log(url);
  auto request = engine::WebRequest::Get(url);
  co_await request->SendWebRequest();
  const std::string body = request->text();
  // out stays unset on failure, which lets GetAdvert tell a failed fetch from a list without
  // adverts.
  if (request->isNetworkError() || request->isHttpError() || body.empty()) co_return;
  try {
    out = AllAds::Parse(body);
  } catch (const std::exception& e) {
    Qz::Logger::LogError("广告解析失败: " + url + " " + e.what());
  }
}

}  // namespace

AdManager::AdManager() = default;
// Copies only the component base: the queues, the listener, index and the flags of the copy start
// at their defaults.
AdManager::AdManager(const AdManager& other) : engine::Component(other) {}

void AdManager::Register() {
  engine::ComponentRegistry::Register<AdManager>("AdManager");
  engine::ComponentRegistry::Register<WinAdvert>("WinAdvert");
  // The map controller's answer, wired by the client.
  engine::RegisterStaticReset(
      "AdManager::hooks", [] { hooks.Reset(); }, [] { return !hooks.pendingBattleType; });
}

void AdManager::Awake() { Instance = this; }

void AdManager::OnDestroy() {
  listener.RemoveAllListener();
  // Only the current instance clears the pointer, so destroying an older one does not unset a
  // newer one.
  if (Instance.get() == this) Instance = nullptr;
}

void AdManager::ShowAd() {
  if (IsHadShowAd) return;
  // Drops an earlier download, so ShowGivenAd opens nothing until GetAdvert has filled ads again.
  ads.reset();
  StartRoutine(ShowAds());
}

void AdManager::ShowGivenAd(int adId) {
  if (SDKInterface::IsBanShuReview() || !ads) return;
  for (const auto& advert : ads->ads) {
    if (advert->id == adId) {
      OpenAdvert(advert);
      return;
    }
  }
}

void AdManager::SetOverAd() {
  WaiteForOpen.clear();
  index = -1;
}

// Fetches the group list, then the server list, each into its own optional so that a failed fetch
// cannot overwrite what is already held.
engine::Routine AdManager::GetAdvert() {
  std::optional<AllAds> group;
  engine::Routine first = FetchAds(SDKInterface::ChanelAdUrl(), group);
  co_await first;
  if (group) ads = std::move(group);

  std::string serverUrl;
  try {
    serverUrl = SDKInterface::ChanelServerAdUrl();
  } catch (const std::exception& e) {
    // Without a server address the group list alone is kept.
    Qz::Logger::LogWarning(e.what());
    co_return;
  }
  std::optional<AllAds> server;
  engine::Routine second = FetchAds(serverUrl, server);
  co_await second;
  if (!server) co_return;
  // A group list without "ads" gives way to the server list as a whole.
  if (!ads || !ads->hasAds) {
    ads = std::move(server);
  } else {
    for (auto& advert : server->ads) ads->ads.push_back(std::move(advert));
  }
}

engine::Routine AdManager::ShowAds() {
  engine::Routine download = GetAdvert();
  co_await download;
  // The level is tested after the download, so ShowGivenAd has its adverts below kMinLevel too.
  if (!Model::User::Me || Model::User::Me->Lv() < kMinLevel) co_return;

  WaiteForOpen.clear();
  for (const auto& [id, row] : Config::AdbouncedData::adbouncedData) {
    if (ads && std::find(ads->close_ad.begin(), ads->close_ad.end(), row->ad_id) != ads->close_ad.end()) continue;
    WaiteForOpen.push_back(row);
  }
  // Higher priority comes first. The stable sort keeps table order among equal rows, and group
  // adverts ahead of server adverts of the same priority.
  static constexpr auto byPriority = [](const auto& a, const auto& b) { return a->priority > b->priority; };
  std::stable_sort(WaiteForOpen.begin(), WaiteForOpen.end(), byPriority);
  if (ads) std::stable_sort(ads->ads.begin(), ads->ads.end(), byPriority);
  index = -1;
  // With a battle about to start the queues are ready but nothing opens, and no chain start is
  // stored, so the cooldown does not begin.
  if (hooks.pendingBattleType && hooks.pendingBattleType() != 0) co_return;

  ShowNext();
  // Must follow ShowNext: stored earlier, this chain's own start would put its first step under
  // the cooldown. It is stored even when ShowNext opened nothing.
  engine::PlayerPrefs::SetString(CooldownKey(), std::to_string(NowSeconds()));
  engine::PlayerPrefs::Save();
}

bool AdManager::RowCanOpen(const Config::AdbouncedData& row, int64_t now) const {
  if (row.open_time.empty()) return true;
  if (row.ad_win_type != kOpenServerType || row.open_time.size() < 2) return false;
  // The tables' reading of the server's opening time, as the activity rows use it.
  const int64_t opened = Config::TableHooks::openServerTime ? Config::TableHooks::openServerTime() : 0;
  // Days count from 1 and both ends are excluded: open_time {1, 3} runs from the opening to 2 *
  // 86400 = 172800 seconds after it.
  const int64_t from = opened + (row.open_time[0] - 1) * kDaySeconds;
  const int64_t to = opened + (row.open_time[1] - 1) * kDaySeconds;
  return from < now && now < to;
}

void AdManager::ShowNext() {
  if (SDKInterface::IsBanShuReview()) return;
  // Read at every step: from the second step of a chain on it is this
  // chain's own start.
  const int64_t cooldownEnd = StoredChainStart() + kCooldownSeconds;
  const int64_t now = NowSeconds();
  const engine::LocalParts serverLocal = engine::LocalTime::ToLocal(now);

  while (true) {
    ++index;
    if (index < static_cast<int>(WaiteForOpen.size())) {
      const auto& row = *WaiteForOpen[static_cast<size_t>(index)];
      // TestLimitCondits returning true bars the row; only the first win_limit entry is tested.
      const bool limited = !row.win_limit.empty() && Config::GameLimitItem::TestLimitCondits(row.win_limit[0], serverLocal);
      if (limited || !RowCanOpen(row, now) || (row.ad_id != 0 && now < cooldownEnd)) continue;
      HyperLinkManager::Instance().OpenWindow(row.win_id, 0, HyperLinkManager::Action());
      break;
    }
    // Moves the cursor from the rows to the adverts: with 3 rows index 3 becomes 0, the first
    // advert. Clearing the rows makes later calls go straight to the adverts, and keeps this
    // subtraction from happening twice.
    if (!WaiteForOpen.empty()) {
      index -= static_cast<int>(WaiteForOpen.size());
      WaiteForOpen.clear();
    }
    // Returning here adds no listener, which is what ends the chain.
    if (!ads || index >= static_cast<int>(ads->ads.size())) return;
    const auto& advert = ads->ads[static_cast<size_t>(index)];
    // An advert runs strictly between its two times; at exactly start_time or end_time it is
    // passed over.
    if (now >= advert->end_time || now <= advert->start_time || now < cooldownEnd) continue;
    OpenAdvert(advert);
    break;
  }
  // The flag keeps a second direct call of ShowNext from registering the callback twice.
  if (!listening_) {
    listener.AddListener<>(WindowManager::kFocusChangedEvent, Messenger::Callback<>(this, &AdManager::FocusMainWinChanged));
    listening_ = true;
  }
}

void AdManager::FocusMainWinChanged() {
  WindowManager* manager = WindowManager::Instance().get();
  MainWin* focused = manager ? manager->FocusNormalWin() : nullptr;
  // Other focus changes leave the listener in place, so the chain waits until the home window is
  // in front.
  if (!focused || focused != manager->GetWindow("WinHome")) return;
  // Removed before ShowNext, which adds it again only if it opens something.
  listener.RemoveAllListener();
  listening_ = false;
  ShowNext();
}

void AdManager::OpenAdvert(const std::shared_ptr<Advert>& advert) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  manager->CreateWindow(WinAdvert::kBundle, WinAdvert::kTemplate, "WinAdvert")->SetParam(advert).Open();
}
