/*
 * Loads two notice files one after the other, merges them, drops notices outside their period and
 * broadcasts what is left. LoadAllNotice drives it: FetchNotices fills an optional through
 * AllNotices::Parse and leaves it empty on failure, so one failed file does not stop the other.
 * Listeners receive a pointer into the stored record, which the next load resets.
 */
#include "boot/update/Notices.h"

#include <exception>

#include "boot/sdk/SDKInterface.h"
#include "boot/update/JsonFields.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"
#include "engine/web/WebRequest.h"
#include "net/Messenger.h"
#include "qz/Logger.h"

namespace {

// A field of the wrong type throws through Parse, so a single bad notice makes its whole file
// count as unreadable.
Notice ReadNotice(const nlohmann::json& item) {
  Notice notice;
  startup_json::Read(item, "title", notice.title);
  startup_json::Read(item, "content", notice.content);
  startup_json::Read(item, "id", notice.id);
  startup_json::Read(item, "priority", notice.priority);
  startup_json::Read(item, "start_time", notice.start_time);
  startup_json::Read(item, "end_time", notice.end_time);
  return notice;
}

// One notice file: its record, or none when the fetch failed or the body
// does not read as notices (logged).
engine::Routine FetchNotices(std::string url, std::optional<AllNotices>& out) {
  Qz::Logger::Log(url);
  auto request = engine::WebRequest::Get(url);
  co_await request->SendWebRequest();
  std::string body = request->text();
  if (request->isNetworkError() || request->isHttpError() || body.empty()) {
    Qz::Logger::Log("公告获取失败: " + url + " " + request->error());
    co_return;
  }
  try {
    out = AllNotices::Parse(body);
  } catch (const std::exception& e) {
    Qz::Logger::Log("公告解析失败: " + url + " " + e.what());
  }
}

}  // namespace

AllNotices AllNotices::Parse(std::string_view text) {
  nlohmann::json object = startup_json::ParseObject(text);
  AllNotices all;
  startup_json::Read(object, "id", all.id);
  startup_json::ReadArray(object, "notices", all.notices, ReadNotice);
  return all;
}

void AllNotices::DropOutOfTime(int64_t nowSeconds) {
  std::vector<Notice> kept;
  kept.reserve(notices.size());
  for (Notice& notice : notices) {
    // Both ends belong to the period: with start 100 and end 200 a notice is kept at 100 and at
    // 200 and dropped at 201.
    if (notice.start_time <= nowSeconds && nowSeconds <= notice.end_time) {
      kept.push_back(std::move(notice));
    } else {
      Qz::Logger::Log("不在期限内的公告：" + notice.title);
    }
  }
  notices = std::move(kept);
}

MainNotices::MainNotices() = default;
MainNotices::~MainNotices() = default;

MainNotices* MainNotices::Current() { return currentSource_ ? currentSource_() : nullptr; }

void MainNotices::SetCurrentSource(std::function<MainNotices*()> source) {
  currentSource_ = std::move(source);
}

const AllNotices* MainNotices::CurrentNotice() {
  MainNotices* current = Current();
  // Points into the stored optional, so it holds only until the next load.
  return current && current->notice ? &*current->notice : nullptr;
}

engine::Routine MainNotices::LoadAllNotice() {
  notice.reset();
  // FetchNotices writes through a reference after it has been suspended; the optional lives in
  // this coroutine's frame and outlasts the awaited fetch.
  std::optional<AllNotices> general;
  engine::Routine first = FetchNotices(SDKInterface::NoticeUrl(), general);
  co_await std::move(first);
  notice = std::move(general);

  std::optional<AllNotices> channel;
  engine::Routine second = FetchNotices(SDKInterface::ChannelNoticeUrl(), channel);
  co_await std::move(second);
  if (channel) {
    if (!notice) {
      notice = std::move(channel);
    } else {
      // Channel notices go behind the general ones, and the merged record keeps the general id.
      for (Notice& item : channel->notices) notice->notices.push_back(std::move(item));
    }
  }

  if (notice) {
    // Ticks are 100 nanoseconds, so 10,000,000 make one second; the result is Unix time in
    // seconds, as the notice periods are compared.
    const int64_t now = (engine::DateTime::UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) / 10'000'000;
    notice->DropOutOfTime(now);
    // An emptied record becomes none, so null is the one sign for nothing to show.
    if (notice->notices.empty()) notice.reset();
  }
  if (SDKInterface::IsBanShuReview()) notice.reset();
  // Also sent, with null, when both fetches failed, so listeners waiting for the load to end still
  // hear of it.
  Messenger::Broadcast(kLoadAllNoticeComplate, static_cast<const AllNotices*>(notice ? &*notice : nullptr));
}
