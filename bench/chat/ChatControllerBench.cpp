// A chat line as it comes off the game connection: a 20403 packet with two
// attachments (an item and a pet) decoded by the chat controller's handler,
// filed into a chat store whose channel queues and lists are full, and
// handed to five recording views (the chat page, the strip, the social
// window, the banner and the battle window listen to it). Goal: under 15 us
// a line on one core.
//
// Beside it runs the floor: protobuf decoding the same packet body and its
// two payloads alone; the counter reports the handler's ratio to it.

#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "model/ChatMessageManager.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/NetPacket.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/NDCChat.h"
#include "protocol/social/chat_records.pb.h"
#include "support/BenchProcess.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/TableHooks.h"

namespace {

constexpr int kPackets = 4096;
constexpr int kViews = 5;

class RecordingView : public engine::Component {
 public:
  int calls = 0;
  // Takes the line as the chat windows do: by reference, where the
  // controller holds it.
  void RevChatMsgRequest(const std::any& param) {
    calls += param.has_value();
  }

 protected:
  void Awake() override { Receive("RevChatMsgRequest", &RecordingView::RevChatMsgRequest); }
};

Pb::ChatResponse Line(int64_t id) {
  Pb::ChatResponse line;
  line.set_snapshotid(id);
  line.set_msgtime(id);
  line.set_chattype(4 + id % 3);
  line.set_chatcontent("look at {0} and {1}");
  line.mutable_chatuserinfo()->set_userid(9);
  line.mutable_chatuserinfo()->set_nick("Ann");
  Pb::ChatAttachItem item;
  item.set_id(5);
  item.set_protoid(3001);
  *line.add_chatattaches() = NDCChat::PackAttach(item, 1);
  Pb::ChatAttachPet pet;
  pet.set_id(6);
  pet.set_quality(1);
  pet.set_protoid(20);
  *line.add_chatattaches() = NDCChat::PackAttach(pet, 2);
  return line;
}

struct Setup {
  engine::Runtime runtime{engine::ManualClock{}};
  NDCChat* chat = nullptr;
  std::vector<RecordingView*> views;
  std::vector<std::shared_ptr<Net::NetPacket>> packets;

  Setup() {
    GlobalEvent::InitEventStrings();
    Config::TableHooks::loadAllConfig = true;
    auto row = [](int32_t id, const char* name, int32_t type) {
      auto prop = std::make_shared<Config::PropData>();
      prop->prop_id = id;
      prop->prop_type = type;
      prop->prop_quality = 2;
      prop->name = name;
      prop->Localization_name = true;
      Config::PropData::PropConfigDic.Set(id, prop);
    };
    row(3001, "Claw", 3);
    row(20, "Pup", 5);
    auto constants = std::make_shared<Config::GameConstant>();
    constants->prop_quality = {"q1", "q2"};
    constants->pet_score2name = {"G0", "G1"};
    constants->pet_score2color = {{"#c0"}, {"#c1"}};
    Config::GameConstant::GameConstantConfigDic.Set(1, constants);
    LocalizationData::LangData.Set("-1005413", "{0}{1}");
    // The pet promotion texts the player record reads when it is made.
    for (int i = 0; i < 11; ++i) LocalizationData::LangData.Set(std::to_string(-1000086 - i), "promotion");
    Model::User::Me = std::make_shared<Model::User>(1);
    chat = engine::SceneObject::Create("NDCChat")->AddComponent<NDCChat>();
    for (int i = 0; i < kViews; ++i) {
      auto* object = engine::SceneObject::Create("View");
      views.push_back(object->AddComponent<RecordingView>());
      chat->AddView("RevChatMsgRequest", object);
    }
    // A full store: every channel queue and list at its limit.
    auto& store = *Model::User::Me->m_ChatData;
    for (int64_t id = 1; id <= 400; ++id) store.OnNewMessage(Line(id), -1, false);
    for (int64_t i = 0; i < kPackets; ++i)
      packets.push_back(Net::NetPacket::NewPBPacket(PbID::Message::ChatChatRequest, Line(1000 + i)));
  }
};

Setup& TheSetup() {
  return bench::Shared<Setup>();
}

void DecodeOnce(const Net::NetPacket& packet) {
  auto line = packet.DecodePB<Pb::ChatResponse>();
  Pb::ChatAttachItem item;
  item.ParseFromString(line.chatattaches(0).extradata());
  Pb::ChatAttachPet pet;
  pet.ParseFromString(line.chatattaches(1).extradata());
  benchmark::DoNotOptimize(item);
  benchmark::DoNotOptimize(pet);
}

// Nanoseconds per packet of the floor, the mean of a pass over every packet.
double FloorNs(const Setup& s) {
  const auto start = std::chrono::steady_clock::now();
  for (const auto& packet : s.packets) DecodeOnce(*packet);
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kPackets;
}

void BM_ChatLineIntoFullStore(benchmark::State& state) {
  Setup& s = TheSetup();
  const double floorNs = FloorNs(s);
  size_t next = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    s.chat->RevChatMsgRequest(s.packets[next]);
    next = (next + 1) % s.packets.size();
  }
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
  state.counters["us_per_line"] = ns / 1000;
  state.counters["x_protobuf_floor"] = ns / floorNs;
  state.counters["view_calls"] = s.views.front()->calls;
}
BENCHMARK(BM_ChatLineIntoFullStore);

void BM_ChatLineDecodeFloor(benchmark::State& state) {
  Setup& s = TheSetup();
  size_t next = 0;
  for (auto _ : state) {
    DecodeOnce(*s.packets[next]);
    next = (next + 1) % s.packets.size();
  }
}
BENCHMARK(BM_ChatLineDecodeFloor);

}  // namespace
