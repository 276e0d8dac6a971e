#pragma once
// The game-server list and the part of the root object Main that keeps it.
//
// MainServerList is a base of Main (class Main : public engine::Component,
// public MainServerList, ...), so that Main::ServerInfo, Main::ServerConfig,
// Main::PSInfo, Main::psInfo, main->serverConfig, main->serverInfo() and
// main->GetServerInfo() are the names the rest of the client uses. The
// deriving object must also be an engine::Component: the polling routine
// runs on it.
//
// The list is one JSON file per server group and language on the update
// server ("{UpdateUrlBase}/channels/{group}_server_{lang}.json?{ticks}");
// under publication review it is the servers of Main::psInfo instead. A
// review build keeps only the review servers (status 2104), any other build
// drops them. The current server is the one of the same id as before, else
// the list's `active` one, else none; "RefreshServerInfo" is broadcast after
// every successful fetch.
//
// Failures (an HTTP or network error, an empty body, or a body that does not
// read as a server list) count as one failed attempt each: the first shows
// the tip "-400277" with moving dots and no time-out, attempts 1-3 wait 2 s
// and later ones 5 s before the next fetch; once the count passes the limit
// (10) a box "-400278" asks OK ("-400279": ten more attempts, at once) or
// Cancel ("-400280": quit). The box thus comes at the 11th, 21st, ...
// failure in a row. The tip stays until a successful fetch closes all tips.
//
// While the current server is not open yet (2101) or closed to entry
// (2105), the list is fetched again every 10 s.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RoutineFwd.h"

namespace engine {
class Component;
}

class MainServerList {
 public:
  // One game server (JSON keys are the field names, case-sensitive).
  struct ServerInfo {
    uint16_t IPPort = 0;
    std::string IP;
    std::string name;
    int32_t id = 0;
    // 2101 not open, 2102/2103 open, 2104 review server, 2105 closed to entry.
    int32_t status = 0;
    // 2201 recommended, 2202 new.
    int32_t tag = 0;
    // Unix seconds.
    int64_t openingTime = 0;
    // SDK ids separated by "|"; empty: every SDK.
    std::string reviewSdkIDs;
  };

  // The server list file.
  struct ServerConfig {
    int32_t active = 0;
    std::vector<ServerInfo> servers;

    // Throws std::invalid_argument when the text is not a server list.
    static ServerConfig Parse(std::string_view text);

    // The first server with that id, else GetNewestServer().
    const ServerInfo* FindServer(int32_t id) const;
    // The last server, or none for an empty list.
    const ServerInfo* GetNewestServer() const;
    // False when `id` is not a whole number; else whether a server has it.
    bool ContainServer(std::string_view id) const;
    // Index of the first server with that id, else the last index (-1 when empty).
    int GetThisSeverIndex(int32_t id) const;
    // The state marker of a row: 1, 2 or 3.
    static int GetSeverState(int32_t status);
    // The state text (looked up by its text id).
    static std::string GetSeverStateDes(int32_t status);
    static bool CheckRightReviewServer(const ServerInfo& server, std::string_view sdkId);
  };

  // The publication-review record ("P", "Servers", "V").
  struct PSInfo {
    bool P = false;
    std::vector<ServerInfo> Servers;
    std::string V;

    // Throws std::invalid_argument when the text is not such a record.
    static PSInfo Parse(std::string_view text);
  };

  static constexpr const char* kRefreshServerInfo = "RefreshServerInfo";
  static constexpr int kInitialAttemptLimit = 10;
  static constexpr float kPollSeconds = 10;

  MainServerList() = default;
  MainServerList(const MainServerList&) = delete;
  MainServerList& operator=(const MainServerList&) = delete;
  virtual ~MainServerList() = default;

  // Written by the launch routine; read by the fetch under publication review.
  static inline std::optional<PSInfo> psInfo;

  // The current list; none before the first successful fetch.
  std::optional<ServerConfig> serverConfig;
  std::optional<ServerInfo> _serverInfo;

  const std::optional<ServerInfo>& serverInfo() const { return _serverInfo; }
  // Stores the server; starts polling for status 2101/2105 (unless it runs),
  // stops it for any other status and for none.
  void SetServerInfo(std::optional<ServerInfo> value);
  bool IsPolling() const;

  // The fetch routine (to its end: a successful fetch, or Cancel in the box).
  engine::Routine GetServerInfo();
  // Forever: wait 10 s, run GetServerInfo().
  engine::Routine LoopGetServerInfo();

  // "chinese", "traditional" or "english" for the current text language.
  static std::string GetLangStrByChooseLanguaue();

 private:
  engine::Component* Host();
  void Apply(ServerConfig config);

  engine::RoutineHandle loopGetServerInfo_;
};
