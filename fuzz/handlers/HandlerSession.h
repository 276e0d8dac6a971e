#pragma once
// The client the handler harness feeds: started as the executable starts it
// (the engine host, the client's own registration, the launcher scene, a
// stepped clock), logged in against the fake servers of tests/fixtures on
// loopback (the sandbox's update server and web back-end, the game server
// playing the sandbox world) and on its map. One per process, kept across
// inputs.
//
// Deliver has the fake server send a body under one id on one link: the
// client reads it and its network pump hands it to the handlers of the id,
// the dispatch every server packet goes through; Settle then runs the
// frames that let views and routines act on it, closes the windows and boxes
// the body opened, and brings the client back onto the map when the body
// took it off (a kick, a map change, a closed link): every input starts from
// a client on the map, its HUD up, with no window of an earlier input left.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "protocol/ClientType.h"

namespace fuzzhandlers {

// A link and a message id.
using Target = std::pair<ClientType, uint32_t>;

class HandlerSession {
 public:
  // The session, started on first use; aborts the process with a message
  // when the client cannot reach the map.
  static HandlerSession& Get();

  // Every (link, id) with a live handler once the client stood on the map,
  // in (link, id) order.
  const std::vector<Target>& targets() const { return targets_; }
  // The ids of one link among them.
  const std::vector<uint32_t>& ids(ClientType link) const { return ids_[static_cast<int>(link)]; }

  // The first body each (link, id) brought during the login and the map
  // entry, as the fake servers sent it.
  const std::map<Target, std::vector<uint8_t>>& answers() const { return answers_; }

  // The packet (id, header error code, body) sent to the client on `link`;
  // the next frame hands it to the handlers of `id`.
  void Deliver(ClientType link, uint32_t id, uint32_t errcode, std::span<const uint8_t> body);
  // The frames after a delivery, then the client made ready for the next.
  void Settle();

 private:
  HandlerSession() = default;
  void Start();
  void StepOffMap();
  // Brings the client back onto the map; aborts when it does not come.
  void Recover();
  ~HandlerSession() = delete;
  struct State;
  State* state_ = nullptr;
  std::vector<Target> targets_;
  std::vector<uint32_t> ids_[3];
  std::map<Target, std::vector<uint8_t>> answers_;
};

// "game", "battle", "map".
const char* LinkName(ClientType link);

}  // namespace fuzzhandlers
