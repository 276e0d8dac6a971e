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
//   fuzz_handlers --write-seeds=DIR [--crafted=FILE]
//       writes the seed corpus into DIR and exits: one body per handled id
//       (the fake servers' answer where the road to the map brought one,
//       else the id's message with every field set), and the bodies of
//       FILE, each named there (crafted.txt beside this file, the bodies
//       that once stopped the client). The fake servers' answers carry
//       the run's ports and clock, so those seeds differ from run to run.
//   fuzz_handlers --list-ids
//       prints the handled ids, "link id", and exits.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include "HandlerSession.h"
#include "protocol/PbID.h"
#include "protocol/PbMessage.h"
#include "protocol/PbPairing.h"

namespace {

using fuzzhandlers::HandlerSession;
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

// The class a handler of `id` reads: the answer's, else the request's.
const pb::Message* PrototypeOf(uint32_t id) {
  for (auto direction : {PbPairing::Direction::Down, PbPairing::Direction::Up})
    if (const PbPairing::Pairing* pairing = PbPairing::Find(id, direction)) return pairing->prototype;
  return nullptr;
}

// Every field set once: numbers 1, texts "1", the first non-zero enum
// value, one element of each repeated field, the first member of each
// oneof, messages three deep.
void Fill(pb::Message& message, int depth) {
  const pb::Descriptor* d = message.GetDescriptor();
  const pb::Reflection* r = message.GetReflection();
  std::set<const pb::OneofDescriptor*> oneofs;
  for (int i = 0; i < d->field_count(); ++i) {
    const pb::FieldDescriptor* f = d->field(i);
    if (const pb::OneofDescriptor* oneof = f->containing_oneof(); oneof && !oneofs.insert(oneof).second) continue;
    const bool repeated = f->is_repeated();
    switch (f->cpp_type()) {
      case pb::FieldDescriptor::CPPTYPE_MESSAGE:
        if (depth >= 3) break;
        Fill(repeated ? *r->AddMessage(&message, f) : *r->MutableMessage(&message, f), depth + 1);
        break;
      case pb::FieldDescriptor::CPPTYPE_INT32:
        repeated ? r->AddInt32(&message, f, 1) : r->SetInt32(&message, f, 1);
        break;
      case pb::FieldDescriptor::CPPTYPE_INT64:
        repeated ? r->AddInt64(&message, f, 1) : r->SetInt64(&message, f, 1);
        break;
      case pb::FieldDescriptor::CPPTYPE_UINT32:
        repeated ? r->AddUInt32(&message, f, 1) : r->SetUInt32(&message, f, 1);
        break;
      case pb::FieldDescriptor::CPPTYPE_UINT64:
        repeated ? r->AddUInt64(&message, f, 1) : r->SetUInt64(&message, f, 1);
        break;
      case pb::FieldDescriptor::CPPTYPE_FLOAT:
        repeated ? r->AddFloat(&message, f, 1) : r->SetFloat(&message, f, 1);
        break;
      case pb::FieldDescriptor::CPPTYPE_DOUBLE:
        repeated ? r->AddDouble(&message, f, 1) : r->SetDouble(&message, f, 1);
        break;
      case pb::FieldDescriptor::CPPTYPE_BOOL:
        repeated ? r->AddBool(&message, f, true) : r->SetBool(&message, f, true);
        break;
      case pb::FieldDescriptor::CPPTYPE_ENUM: {
        const pb::EnumDescriptor* e = f->enum_type();
        const pb::EnumValueDescriptor* value = e->value(e->value_count() > 1 ? 1 : 0);
        repeated ? r->AddEnum(&message, f, value) : r->SetEnum(&message, f, value);
        break;
      }
      case pb::FieldDescriptor::CPPTYPE_STRING:
        repeated ? r->AddString(&message, f, "1") : r->SetString(&message, f, "1");
        break;
    }
  }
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

// The crafted bodies: lines "NAME LINK ID [errcode=N] TEXT", ID a number or
// a message name, TEXT the body
// in protobuf's text format, as the class the id's handler reads; '#'
// starts a comment line.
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
    if (rest.starts_with("errcode=")) {
      errcode = static_cast<uint32_t>(std::stoul(rest.substr(8)));
      const size_t space = rest.find(' ');
      rest = space == std::string::npos ? "" : rest.substr(space + 1);
    }
    std::string body;
    if (const pb::Message* prototype = PrototypeOf(id)) {
      std::unique_ptr<pb::Message> message(prototype->New());
      if (!pb::TextFormat::ParseFromString(rest, message.get())) {
        std::fprintf(stderr, "fuzz_handlers: %s: the body does not read as %s\n", name.c_str(),
                     prototype->GetDescriptor()->full_name().c_str());
        return 2;
      }
      body = PbMessage::SerializeDeterministic(*message);
    }
    const std::string fileName = link + "-" + std::to_string(id) + "-" + name;
    if (!WriteFile(folder / fileName, Input(LinkNamed(link), id, errcode, body))) return 2;
    ++written;
  }
  std::printf("fuzz_handlers: %d crafted bodies\n", written);
  return 0;
}

int WriteSeeds(const fs::path& folder, const std::string& crafted) {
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
      Fill(*message, 0);
      body = PbMessage::SerializeDeterministic(*message);
      ++filled;
    }
    const std::string name = std::string(fuzzhandlers::LinkName(target.first)) + "-" + std::to_string(target.second);
    if (!WriteFile(folder / name, Input(target.first, target.second, 0, body))) return 2;
  }
  std::printf("fuzz_handlers: %zu seeds (%d answers of the fake servers, %d filled messages)\n",
              session.targets().size(), answered, filled);
  return crafted.empty() ? 0 : WriteCrafted(crafted, folder);
}

}  // namespace

// The sanitizers' settings for this harness: every report stops the run; a
// client that lives for the whole run keeps its caches, which are no leak.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:strict_string_checks=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::string seeds, crafted;
  bool list = false;
  for (int i = 1; i < *argc; ++i) {
    const std::string_view arg = (*argv)[i];
    if (arg.starts_with("--write-seeds=")) seeds = arg.substr(14);
    if (arg.starts_with("--crafted=")) crafted = arg.substr(10);
    if (arg == "--list-ids") list = true;
  }
  if (!seeds.empty()) std::exit(WriteSeeds(seeds, crafted));
  HandlerSession& session = HandlerSession::Get();
  if (list) {
    for (const Target& target : session.targets())
      std::printf("%s %u\n", fuzzhandlers::LinkName(target.first), target.second);
    std::exit(0);
  }
  std::fprintf(stderr, "fuzz_handlers: %zu ids (game %zu, battle %zu, map %zu)\n", session.targets().size(),
               session.ids(ClientType::Game).size(), session.ids(ClientType::Battle).size(),
               session.ids(ClientType::Map).size());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HandlerSession& session = HandlerSession::Get();
  ClientType link = static_cast<ClientType>(size > 0 ? data[0] % 3 : 0);
  uint32_t id = ReadLE32(data, size, 1);
  const uint32_t errcode = ReadLE32(data, size, 5);
  const std::vector<uint32_t>* ids = &session.ids(link);
  if (ids->empty()) {
    link = ClientType::Game;
    ids = &session.ids(link);
  }
  if (ids->empty()) return 0;
  if (!std::binary_search(ids->begin(), ids->end(), id)) id = (*ids)[id % ids->size()];
  const std::span<const uint8_t> body = size > kHeader ? std::span<const uint8_t>(data + kHeader, size - kHeader)
                                                       : std::span<const uint8_t>();
  session.Deliver(link, id, errcode, body);
  session.Settle();
  return 0;
}
