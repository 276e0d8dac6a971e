// The client's packet handlers fed arbitrary bodies. The client runs once
// per process, on its map (HandlerSession); each input is one packet:
//
//   byte 0      the link: 0 game, 1 battle, 2 map (modulo 3)
//   bytes 1-4   the message id, little-endian. An id with no handler on the
//               link stands for the handled id at (id modulo their number),
//               so every input reaches a handler and a seed keeps its id
//               when handlers are added
//   bytes 5-8   the header's error code, little-endian
//   the rest    the body
//
// Missing header bytes count as zero. After each packet the frames run, the
// windows it opened close and the client is back on its map (or the
// process aborts, saying it did not come back).
//
//   fuzz_handlers --write-seeds=DIR [--crafted=FILE]...
//       writes the seed corpus into DIR and exits: one body per handled id
//       (the fake servers' answer where the road to the map brought one,
//       else the id's message with every field set), and the bodies of
//       each FILE, each named there (crafted.txt beside this file, the
//       bodies that once stopped the client; trees.txt, its deep trees).
//       The fake servers' answers carry the run's ports and clock, so those
//       seeds differ from run to run.
//   fuzz_handlers --list-ids
//       prints the handled ids, "link id", and exits.
//   fuzz_handlers --sweep-seconds=S [--sweep-start=K] [--sweep-input=FILE]
//                 [--sweep-skip=ID,...]
//       the sweep (Sweep below): the body kinds of BodyKinds.h over every
//       handled id in turn, from the K-th on, for at most S seconds, then
//       exits; FILE holds the body under way, an input a rerun takes. The
//       ids of --sweep-skip (reports already known) are left out.
//
// Under libFuzzer the inputs change mostly as messages of their id's class
// (LLVMFuzzerCustomMutator: the same kinds, picked at random), partly byte
// by byte.

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>

#include "BodyKinds.h"
#include "HandlerSession.h"
#include "protocol/PbID.h"
#include "protocol/PbMessage.h"
#include "protocol/PbPairing.h"
#include "protocol/common/account.pb.h"
#include "protocol/common/item.pb.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/ids/CommonIds.h"

namespace {

using fuzzhandlers::Extreme;
using fuzzhandlers::FillOnce;
using fuzzhandlers::HandlerSession;
using fuzzhandlers::kExtremes;
using fuzzhandlers::Target;
namespace fs = std::filesystem;
namespace pb = google::protobuf;

constexpr size_t kHeader = 9;

uint32_t ReadLE32(const uint8_t* data, size_t size, size_t at) {
  uint8_t bytes[4] = {};
  for (size_t i = 0; i < 4; ++i)
    if (at + i < size) bytes[i] = data[at + i];
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

std::string Input(ClientType link, uint32_t id, uint32_t errcode, const std::string& body) {
  std::string out(kHeader, '\0');
  out[0] = static_cast<char>(link);
  for (int i = 0; i < 4; ++i) {
    out[1 + i] = static_cast<char>((id >> (8 * i)) & 0xff);
    out[5 + i] = static_cast<char>((errcode >> (8 * i)) & 0xff);
  }
  return out + body;
}

// The handled link and id an input stands for (header above).
std::optional<Target> Resolve(HandlerSession& session, const uint8_t* data, size_t size) {
  ClientType link = static_cast<ClientType>(size > 0 ? data[0] % 3 : 0);
  uint32_t id = ReadLE32(data, size, 1);
  const std::vector<uint32_t>* ids = &session.ids(link);
  if (ids->empty()) {
    link = ClientType::Game;
    ids = &session.ids(link);
  }
  if (ids->empty()) return std::nullopt;
  if (!std::binary_search(ids->begin(), ids->end(), id)) id = (*ids)[id % ids->size()];
  return Target{link, id};
}

// Classes the pairing table does not name, of handled ids that crafted.txt
// and the deep trees need: the login road's answers (the login, the role
// creation, the entry with the player's record), the power notice and the
// chest's answer. Without one a crafted body would be written empty.
const pb::Message* UnpairedPrototypeOf(uint32_t id) {
  namespace M = PbID::Message;
  switch (static_cast<PbID::MessageId>(id)) {
    case M::Login: return &Pb::LoginResponse::default_instance();
    case M::CreateUser: return &Pb::CreateUser_Response::default_instance();
    case M::EnterGame: return &Pb::EnterGame_Response::default_instance();
    case M::UserPowerChanged: return &Pb::UserPowerChanged_Notify::default_instance();
    case M::ItemOpenChest: return &Pb::ItemOpenChest_Response::default_instance();
    default: return nullptr;
  }
}

// The class a handler of `id` reads: the answer's, else the request's.
const pb::Message* PrototypeOf(uint32_t id) {
  for (auto direction : {PbPairing::Direction::Down, PbPairing::Direction::Up})
    if (const PbPairing::Pairing* pairing = PbPairing::Find(id, direction)) return pairing->prototype;
  return UnpairedPrototypeOf(id);
}

bool WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bool(out);
}

ClientType LinkNamed(std::string_view name) {
  if (name == "battle") return ClientType::Battle;
  if (name == "map") return ClientType::Map;
  if (name == "game") return ClientType::Game;
  std::fprintf(stderr, "fuzz_handlers: no link \"%.*s\"\n", static_cast<int>(name.size()), name.data());
  std::exit(2);
}

// The rows the trees of the fake servers' answers belong to (their tasks):
// the rows NestTrees gives a tree's holder, so that the handler reads the
// tree instead of dropping its holder as unknown.
const std::set<int64_t>& TreeRows() {
  static const std::set<int64_t> rows = [] {
    std::set<int64_t> found;
    for (const auto& [target, body] : HandlerSession::Get().answers()) {
      const pb::Message* prototype = PrototypeOf(target.second);
      if (!prototype || !fuzzhandlers::HoldsTree(prototype->GetDescriptor())) continue;
      std::unique_ptr<pb::Message> message(prototype->New());
      if (message->ParsePartialFromArray(body.data(), static_cast<int>(body.size())))
        fuzzhandlers::CollectTreeRows(*message, found);
    }
    return found;
  }();
  return rows;
}

// The crafted bodies: lines "NAME LINK ID [errcode=N] [depth=N] TEXT", ID a
// number or a message name, TEXT the body in protobuf's text format, as the
// class the id's handler reads; depth=N sets the body's trees to groups N
// levels deep (NestTrees, the groups' kinds in turn); '#' starts a comment
// line.
int WriteCrafted(const fs::path& file, const fs::path& folder) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "fuzz_handlers: cannot read %s\n", file.c_str());
    return 2;
  }
  int written = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, link, idWord;
    uint32_t id = 0, errcode = 0;
    int depth = 0;
    words >> name >> link >> idWord;
    // The id by number or by its name (CampJoined).
    if (!idWord.empty() && std::isdigit(static_cast<unsigned char>(idWord[0]))) {
      id = static_cast<uint32_t>(std::stoul(idWord));
    } else {
      const auto entries = PbID::MessageEntries();
      const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == idWord; });
      if (it == entries.end()) {
        std::fprintf(stderr, "fuzz_handlers: %s: no message id named %s\n", name.c_str(), idWord.c_str());
        return 2;
      }
      id = PbID::ToUInt(it->value);
    }
    std::string rest;
    std::getline(words, rest);
    rest.erase(0, rest.find_first_not_of(' '));
    for (bool option = true; option;) {
      option = false;
      for (const std::string_view key : {"errcode=", "depth="}) {
        if (!rest.starts_with(key)) continue;
        const auto value = std::stoul(rest.substr(key.size()));
        key == "depth=" ? depth = static_cast<int>(value) : errcode = static_cast<uint32_t>(value);
        const size_t space = rest.find(' ');
        rest = space == std::string::npos ? "" : rest.substr(space + 1);
        option = true;
      }
    }
    std::string body;
    if (const pb::Message* prototype = PrototypeOf(id)) {
      std::unique_ptr<pb::Message> message(prototype->New());
      if (!pb::TextFormat::ParseFromString(rest, message.get())) {
        std::fprintf(stderr, "fuzz_handlers: %s: the body does not read as %s\n", name.c_str(),
                     prototype->GetDescriptor()->full_name().c_str());
        return 2;
      }
      if (depth > 0 && fuzzhandlers::NestTrees(*message, depth, fuzzhandlers::kGroupKindsInTurn, TreeRows()) == 0) {
        std::fprintf(stderr, "fuzz_handlers: %s: %s holds no tree\n", name.c_str(),
                     prototype->GetDescriptor()->full_name().c_str());
        return 2;
      }
      body = PbMessage::SerializeDeterministic(*message);
    } else if (!rest.empty() || depth > 0) {
      // A body would be written empty: the line would not be what it says.
      std::fprintf(stderr, "fuzz_handlers: %s: no class is known for id %u\n", name.c_str(), id);
      return 2;
    }
    const std::string fileName = link + "-" + std::to_string(id) + "-" + name;
    if (!WriteFile(folder / fileName, Input(LinkNamed(link), id, errcode, body))) return 2;
    ++written;
  }
  std::printf("fuzz_handlers: %d crafted bodies\n", written);
  return 0;
}

int WriteSeeds(const fs::path& folder, const std::vector<std::string>& crafted) {
  HandlerSession& session = HandlerSession::Get();
  fs::create_directories(folder);
  int answered = 0, filled = 0;
  for (const Target& target : session.targets()) {
    std::string body;
    if (auto it = session.answers().find(target); it != session.answers().end()) {
      body.assign(it->second.begin(), it->second.end());
      ++answered;
    } else if (const pb::Message* prototype = PrototypeOf(target.second)) {
      std::unique_ptr<pb::Message> message(prototype->New());
      FillOnce(*message);
      body = PbMessage::SerializeDeterministic(*message);
      ++filled;
    }
    const std::string name = std::string(fuzzhandlers::LinkName(target.first)) + "-" + std::to_string(target.second);
    if (!WriteFile(folder / name, Input(target.first, target.second, 0, body))) return 2;
  }
  std::printf("fuzz_handlers: %zu seeds (%d answers of the fake servers, %d filled messages)\n",
              session.targets().size(), answered, filled);
  for (const std::string& file : crafted)
    if (const int failed = WriteCrafted(file, folder)) return failed;
  return 0;
}

// The depths of the deep trees: just past any task's, thousands, and 40,000
// (about half a megabyte), which a decoder that takes a stack frame or a
// copy of the levels below per level cannot take.
constexpr int kTreeDepths[] = {40, 6000, 40000};
constexpr int kTreeGroupKinds[] = {fuzzhandlers::kGroupKindsInTurn, 0, 1};

// `message`'s trees nested `depth` deep, or as deep as `room` bytes allow;
// false when it holds none or no depth fits.
bool NestTreesWithin(pb::Message& message, int depth, int groupKind, size_t room) {
  const size_t before = message.ByteSizeLong();
  for (int tries = 0; tries < 4 && depth >= 2; ++tries) {
    std::unique_ptr<pb::Message> nested(message.New());
    nested->CopyFrom(message);
    if (!fuzzhandlers::NestTrees(*nested, depth, groupKind, TreeRows())) return false;
    const size_t size = nested->ByteSizeLong();
    if (size <= room) {
      message.CopyFrom(*nested);
      return true;
    }
    // The bytes grow with the depth: the depth that fits, with some slack.
    if (room <= before) return false;
    depth = static_cast<int>(static_cast<double>(depth) * static_cast<double>(room - before) /
                             static_cast<double>(size - before) * 0.9);
  }
  return false;
}

// One body kind of BodyKinds.h applied to `message`, picked by `rng`, the
// body at most `room` bytes long where a kind makes it long (the deep
// trees); a kind with nothing to change (no integer, no repeated field, no
// tree) gives a random body instead.
void MakeKind(pb::Message& message, std::mt19937& rng, size_t room) {
  static constexpr int kLengths[] = {16, 64, 256};
  const Extreme extreme = kExtremes[rng() % std::size(kExtremes)];
  switch (rng() % 6) {
    case 0:
      if (const int n = fuzzhandlers::CountIntegers(message)) {
        fuzzhandlers::SetIntegerExtreme(message, static_cast<int>(rng() % n), extreme);
        return;
      }
      break;
    case 1:
      if (fuzzhandlers::CountIntegers(message)) {
        fuzzhandlers::SetAllIntegers(message, extreme);
        return;
      }
      break;
    case 2:
      if (const int n = fuzzhandlers::CountRepeated(message)) {
        fuzzhandlers::EmptyRepeated(message, static_cast<int>(rng() % n));
        return;
      }
      break;
    case 3:
      if (const int n = fuzzhandlers::CountRepeated(message)) {
        fuzzhandlers::LengthenRepeated(message, static_cast<int>(rng() % n), kLengths[rng() % std::size(kLengths)],
                                       rng);
        return;
      }
      break;
    case 4:
      if (fuzzhandlers::HoldsTree(message.GetDescriptor())) {
        // The sweep's depths, or any up to the deepest.
        const int depth = rng() % 2 ? kTreeDepths[rng() % std::size(kTreeDepths)]
                                    : 2 + static_cast<int>(rng() % kTreeDepths[std::size(kTreeDepths) - 1]);
        if (NestTreesWithin(message, depth, kTreeGroupKinds[rng() % std::size(kTreeGroupKinds)], room)) return;
      }
      break;
    default: break;
  }
  fuzzhandlers::FillRandom(message, rng);
}

// The sweep: every handled id, from the `start`-th on and round, gets its
// base body (the fake servers' answer, else a filled message), then each of
// its integers (the first kSweepSlots) at each extreme, every integer at
// each extreme, each repeated field (the first kSweepSlots) empty and 64
// long, its trees (where it holds any) at each depth of kTreeDepths with
// the groups of each kind and of the kinds in turn, and six random bodies;
// each is delivered as an input is, until `seconds` have passed or every id
// is done. The body under way is written to `current` first, so that the
// process's end on a report leaves it for a rerun (fuzz_handlers FILE).
constexpr int kSweepSlots = 48;
constexpr int kSweepRandom = 6;
constexpr double kSweepHangSeconds = 10;

int Sweep(double seconds, size_t start, const std::string& current, const std::set<uint32_t>& skip) {
  HandlerSession& session = HandlerSession::Get();
  const auto& targets = session.targets();
  if (targets.empty()) return 1;
  const auto began = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
  size_t bodies = 0, ids = 0;
  // The first pass makes every kind; later ones, while time is left, six
  // new random bodies an id.
  for (size_t n = 0; elapsed() < seconds; ++n) {
    const size_t pass = n / targets.size();
    const Target& target = targets[(start + n) % targets.size()];
    const auto [link, id] = target;
    if (skip.contains(id)) {
      if (n + 1 >= targets.size() * 64) break;  // nothing but skipped ids
      continue;
    }
    std::vector<std::string> kinds;
    std::string base;
    if (auto it = session.answers().find(target); it != session.answers().end())
      base.assign(it->second.begin(), it->second.end());
    if (const pb::Message* prototype = PrototypeOf(id)) {
      std::unique_ptr<pb::Message> valid(prototype->New());
      if (base.empty() || !valid->ParsePartialFromString(base)) {
        valid->Clear();
        FillOnce(*valid);
        base = valid->SerializePartialAsString();
      }
      if (pass == 0) kinds.push_back(base);
      auto variant = [&](const std::function<bool(pb::Message&)>& change) {
        std::unique_ptr<pb::Message> copy(valid->New());
        copy->CopyFrom(*valid);
        if (change(*copy)) kinds.push_back(copy->SerializePartialAsString());
      };
      const int integers = pass ? 0 : std::min(fuzzhandlers::CountIntegers(*valid), kSweepSlots);
      for (int slot = 0; slot < integers; ++slot)
        for (Extreme e : kExtremes)
          variant([&](pb::Message& m) { return fuzzhandlers::SetIntegerExtreme(m, slot, e); });
      if (integers > 0)
        for (Extreme e : kExtremes) variant([&](pb::Message& m) { return fuzzhandlers::SetAllIntegers(m, e), true; });
      std::mt19937 rng(static_cast<uint32_t>(id + pass * 7919));
      const int repeated = pass ? 0 : std::min(fuzzhandlers::CountRepeated(*valid), kSweepSlots);
      for (int slot = 0; slot < repeated; ++slot) {
        variant([&](pb::Message& m) { return fuzzhandlers::EmptyRepeated(m, slot); });
        variant([&](pb::Message& m) { return fuzzhandlers::LengthenRepeated(m, slot, 64, rng); });
      }
      if (pass == 0 && fuzzhandlers::HoldsTree(valid->GetDescriptor()))
        for (int depth : kTreeDepths)
          for (int groupKind : kTreeGroupKinds)
            variant([&](pb::Message& m) { return fuzzhandlers::NestTrees(m, depth, groupKind, TreeRows()) > 0; });
      for (int i = 0; i < kSweepRandom; ++i) {
        std::unique_ptr<pb::Message> random(prototype->New());
        fuzzhandlers::FillRandom(*random, rng);
        kinds.push_back(random->SerializePartialAsString());
      }
    } else if (pass == 0) {
      kinds.push_back(base);
    }
    for (const std::string& body : kinds) {
      if (elapsed() >= seconds) break;
      if (!current.empty()) WriteFile(current, Input(link, id, 0, body));
      const double before = elapsed();
      session.Deliver(link, id, 0,
                      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
      session.Settle();
      // libFuzzer's -timeout=10, for the sweep's own inputs.
      if (elapsed() - before > kSweepHangSeconds) {
        std::fprintf(stderr, "fuzz_handlers: sweep: %s %u took %.1f s: a hang\n", fuzzhandlers::LinkName(link), id,
                     elapsed() - before);
        std::abort();
      }
      ++bodies;
    }
    ids = std::max(ids, std::min(n + 1, targets.size()));
  }
  if (!current.empty()) fs::remove(current);
  std::fprintf(stderr, "fuzz_handlers: sweep: %zu bodies over %zu of %zu ids from id %zu in %.0f s\n", bodies, ids,
               targets.size(), start % targets.size(), elapsed());
  return 0;
}

}  // namespace

// The sanitizers' settings for this harness: every report stops the run; a
// client that lives for the whole run keeps its caches, which are no leak.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:strict_string_checks=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::string seeds, current;
  std::vector<std::string> crafted;
  std::set<uint32_t> skip;
  bool list = false;
  double sweepSeconds = 0;
  size_t sweepStart = 0;
  for (int i = 1; i < *argc; ++i) {
    const std::string_view arg = (*argv)[i];
    if (arg.starts_with("--write-seeds=")) seeds = arg.substr(14);
    if (arg.starts_with("--crafted=")) crafted.emplace_back(arg.substr(10));
    if (arg == "--list-ids") list = true;
    if (arg.starts_with("--sweep-seconds=")) sweepSeconds = std::stod(std::string(arg.substr(16)));
    if (arg.starts_with("--sweep-start=")) sweepStart = std::stoul(std::string(arg.substr(14)));
    if (arg.starts_with("--sweep-input=")) current = arg.substr(14);
    if (arg.starts_with("--sweep-skip=")) {
      std::istringstream ids{std::string(arg.substr(13))};
      for (std::string id; std::getline(ids, id, ',');)
        if (!id.empty()) skip.insert(static_cast<uint32_t>(std::stoul(id)));
    }
  }
  if (!seeds.empty()) std::exit(WriteSeeds(seeds, crafted));
  // protobuf's own complaints (texts that are not UTF-8, the random bodies'
  // doing) would bury libFuzzer's lines; MIRVALE_FUZZ_VERBOSE keeps them.
  if (!std::getenv("MIRVALE_FUZZ_VERBOSE"))
    pb::SetLogHandler([](pb::LogLevel, const char*, int, const std::string&) {});
  HandlerSession& session = HandlerSession::Get();
  if (list) {
    for (const Target& target : session.targets())
      std::printf("%s %u\n", fuzzhandlers::LinkName(target.first), target.second);
    std::exit(0);
  }
  std::fprintf(stderr, "fuzz_handlers: %zu ids (game %zu, battle %zu, map %zu)\n", session.targets().size(),
               session.ids(ClientType::Game).size(), session.ids(ClientType::Battle).size(),
               session.ids(ClientType::Map).size());
  if (sweepSeconds > 0) std::exit(Sweep(sweepSeconds, sweepStart, current, skip));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HandlerSession& session = HandlerSession::Get();
  const auto target = Resolve(session, data, size);
  if (!target) return 0;
  const auto [link, id] = *target;
  const uint32_t errcode = ReadLE32(data, size, 5);
  const std::span<const uint8_t> body = size > kHeader ? std::span<const uint8_t>(data + kHeader, size - kHeader)
                                                       : std::span<const uint8_t>();
  session.Deliver(link, id, errcode, body);
  session.Settle();
  return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Three inputs in four change as a message of their id's class (a kind of
// BodyKinds.h: an integer at an extreme, every integer at one, a repeated
// field emptied or made long, deep trees, a random body); the fourth gets
// libFuzzer's byte-level changes, which also reach bodies that do not decode.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::mt19937 rng(seed);
  if (rng() % 4 == 0 || maxSize <= kHeader) return LLVMFuzzerMutate(data, size, maxSize);
  HandlerSession& session = HandlerSession::Get();
  const auto target = Resolve(session, data, size);
  const pb::Message* prototype = target ? PrototypeOf(target->second) : nullptr;
  if (!prototype) return LLVMFuzzerMutate(data, size, maxSize);
  const auto [link, id] = *target;
  std::unique_ptr<pb::Message> message(prototype->New());
  if (size <= kHeader || !message->ParsePartialFromArray(data + kHeader, static_cast<int>(size - kHeader)))
    FillOnce(*message);
  MakeKind(*message, rng, maxSize - kHeader);
  const std::string input = Input(link, id, ReadLE32(data, size, 5), message->SerializePartialAsString());
  if (input.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, input.data(), input.size());
  return input.size();
}
