// The activity controller's login list (240001) on the main thread: 60
// activities of kinds 3 to 13 (the kinds without a class of their own are
// made as the plain base), each with a common configuration of about 8 KB
// (icon, display group and a text table of 40 entries) and a kind
// configuration, a global and a user state each; decoded, built, registered
// and told to one view.
// Goal: under 10 ms a list on one core. Beside it, the libraries' own
// floors on the same input: protobuf parsing the list, and simdjson
// walking every configuration text (the common one and its text table);
// the counter "ratio" reports controller / (protobuf + simdjson).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/NetPacket.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "tables/Simdjson.h"

namespace {

class CountingView : public engine::Component {
 public:
  int calls = 0;
  void Got(std::any) { ++calls; }

 protected:
  void Awake() override { Receive(NDCActivity::kRecDynamicActivities, &CountingView::Got); }
};

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

std::string CommonConfig(int id) {
  std::string entries = "[";
  for (int i = 0; i < 40; ++i) {
    if (i) entries += ",";
    const std::string key = "text_" + std::to_string(id) + "_" + std::to_string(i);
    entries += R"({"key":")" + key + R"(","chinese":"活动说明文本活动说明文本活动说明文本活动说明文本活动说明文本)" +
               std::to_string(i) + R"(","english":"An activity text of some length, as the server sends it )" +
               std::to_string(i) + R"(","chineseTraditional":"活動說明文本活動說明文本活動說明文本)" + std::to_string(i) + R"("})";
  }
  entries += "]";
  return R"({"IconUrl":"activity/icon_)" + std::to_string(id) + R"(.png","ActivityType":)" + std::to_string(id % 4) +
         R"(,"adId":3,"Localization":")" + Escaped(entries) + R"("})";
}

Pb::DynamicActivity_LoginActivityDatas_Notify List() {
  Pb::DynamicActivity_LoginActivityDatas_Notify list;
  for (int i = 0; i < 60; ++i) {
    const int32_t id = 1000 + i;
    const int32_t kind = 3 + i % 11;
    Pb::DynamicActivity& record = *list.add_activities();
    record.set_id(id);
    record.set_type(kind);
    record.set_name("text_" + std::to_string(id) + "_0");
    record.set_desc("text_" + std::to_string(id) + "_1");
    record.set_starttime(1700000000);
    record.set_endtime(1800000000);
    record.set_removetime(1800100000);
    record.set_clientcfgdata(CommonConfig(id));
    record.set_extradata(R"({"scoreRate": 1.5, "Days": [1, 2, 3]})");
    Pb::DynamicActivityGlobalState& global = *list.add_globalstates();
    global.set_activityid(id);
    global.set_state(2);
    global.set_updatetime(5);
    Pb::DynamicActivityUserState& user = *list.add_userstates();
    user.set_activityid(id);
    user.set_type(kind);
    user.set_updatetime(6);
    if (kind == 8) {
      Pb::totalRechargeUserStateChange tiers;
      for (int32_t tier = 1; tier <= 3; ++tier) (*tiers.mutable_info())[tier].set_day(tier);
      user.set_data(tiers.SerializeAsString());
    }
  }
  return list;
}

double FloorNs(const Pb::DynamicActivity_LoginActivityDatas_Notify& list) {
  const std::string bytes = list.SerializeAsString();
  simdjson::ondemand::parser parser;
  constexpr int kRounds = 50;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    Pb::DynamicActivity_LoginActivityDatas_Notify parsed;
    parsed.ParseFromString(bytes);
    for (const auto& record : parsed.activities()) {
      simdjson::padded_string config(record.clientcfgdata());
      auto doc = parser.iterate(config);
      std::string_view localization;
      if (doc["Localization"].get_string().get(localization)) continue;
      simdjson::padded_string texts(localization);
      auto entries = parser.iterate(texts);
      size_t n = 0;
      for (auto entry : entries.get_array()) {
        std::string_view text;
        if (!entry["chinese"].get_string().get(text)) n += text.size();
      }
      benchmark::DoNotOptimize(n);
    }
  }
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_LoginListOf60Activities(benchmark::State& state) {
  engine::Runtime runtime{engine::ManualClock{}};
  GlobalEvent::InitEventStrings();
  Messenger::ResetForTesting();
  auto* controller = engine::SceneObject::Create("NDCActivity")->AddComponent<NDCActivity>();
  auto* object = engine::SceneObject::Create("view");
  auto* view = object->AddComponent<CountingView>();
  controller->AddView(NDCActivity::kRecDynamicActivities, object);
  const auto list = List();
  auto pkt = Net::NetPacket::NewPBPacket(PbID::ToUInt(PbID::Message::DynamicActivityLoginActivityDatas), list);
  pkt->Pack();
  pkt->DecodeHeader();
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    controller->RecLoginDynamicActivities(pkt);
    spent += std::chrono::steady_clock::now() - start;
  }
  if (view->calls != static_cast<int>(state.iterations())) state.SkipWithError("the view was not called");
  if (controller->dynamicActivities.size() != 60) state.SkipWithError("not every activity was registered");
  const double perListNs =
      std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(state.iterations());
  const double floorNs = FloorNs(list);
  state.counters["list_bytes"] = static_cast<double>(list.ByteSizeLong());
  state.counters["floor_ns"] = floorNs;
  state.counters["ratio"] = perListNs / floorNs;
}
BENCHMARK(BM_LoginListOf60Activities)->Unit(benchmark::kMillisecond);

}  // namespace
