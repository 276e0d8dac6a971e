#pragma once
// Notices (announcements) shown before the game starts, and the part of the
// root object Main that fetches them.
//
// MainNotices is a base of Main (class Main : public engine::Component,
// public MainNotices, ...), so that Main::notice and Main::LoadAllNotice()
// are the names the rest of the client uses. The routine runs on whatever
// starts it (Main starts it on itself once it is ready).
//
// LoadAllNotice: fetches the general notice file (SDKInterface::NoticeUrl)
// and then the channel group's (SDKInterface::ChannelNoticeUrl), each once,
// without retry; a readable body becomes `notice` (the first file) or has its
// notices appended (the second; the first file's id stays). Then every notice
// whose validity [start_time, end_time] (Unix seconds, inclusive) does not
// hold the device's present second is logged "不在期限内的公告：<title>" and
// dropped; an empty result, or the publication-review flag, gives none.
// Finally "LoadAllNoticeComplate" is broadcast with the result (const
// AllNotices*, null for none) in every case.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RoutineFwd.h"

struct Notice {
  std::string title;
  std::string content;
  int64_t id = 0;
  int32_t priority = 0;
  int64_t start_time = 0;
  int64_t end_time = 0;
};

struct AllNotices {
  int64_t id = 0;
  std::vector<Notice> notices;

  // Throws std::invalid_argument when the text is not a notice file (keys
  // not named above are ignored; a named key of the wrong type fails).
  static AllNotices Parse(std::string_view text);
  // Drops (and logs) the notices not valid at `nowSeconds`, keeping the
  // order of the others.
  void DropOutOfTime(int64_t nowSeconds);
};

class MainNotices {
 public:
  // The broadcast with the result (argument type const AllNotices*).
  static constexpr const char* kLoadAllNoticeComplate = "LoadAllNoticeComplate";

  MainNotices();
  virtual ~MainNotices();

  // The current notices, or none.
  std::optional<AllNotices> notice;

  engine::Routine LoadAllNotice();

  // The Main whose notices (and server list) the updater and login windows
  // show: the live root object, looked up on every call through the source
  // that Main installs (tests install their stand-in's); null without a
  // source or a live Main. Looked up, not remembered: the root object can be
  // replaced while the client runs.
  static MainNotices* Current();
  static void SetCurrentSource(std::function<MainNotices*()> source);
  // Whether a source is installed.
  static bool HasCurrentSource() { return static_cast<bool>(currentSource_); }
  // `notice` of Current(), or null.
  static const AllNotices* CurrentNotice();

 private:
  static inline std::function<MainNotices*()> currentSource_;
};
