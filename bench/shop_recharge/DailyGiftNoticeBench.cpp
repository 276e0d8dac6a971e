// The main-thread cost of one recharge notice (2040000) for a daily-gift row
// (type 10) while the recharge centre shows its daily-gift page of 20 packs:
// the notice decoded, the pack's purchase tag stored, events 145 and the
// view call, and the page rebuilt (every pack's texts, reward cells and
// buttons, the short lists' layout callbacks) as the centre rebuilds it.
// Goal: under 1 ms a notice. Beside it the floor of protobuf parsing the
// same notice; the counter "ratio" reports notice / parse.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/ReRecharge.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/NetPacket.h"
#include "protocol/activity/NDCRechargesRecord.h"
#include "protocol/activity/recharge.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "shop/recharge/ShopRecharge.h"
#include "shop/recharge/WinReChargeXG.h"
#include "tables/ItemTables.h"
#include "tables/RechargeTables.h"
#include "tables/TableHooks.h"

namespace {

using namespace engine;

constexpr int kPacks = 20;
constexpr int32_t kFirstPack = 5000;

// The centre's part: a notice redraws the page.
class CentreStandIn : public Component {
 public:
  Ref<WinReChargeXG> page;
  int calls = 0;
  void Redraw() {
    ++calls;
    if (WinReChargeXG* live = page.get()) live->InitXGData();
  }

 protected:
  void Awake() override { Receive(NDCRechargesRecord::kRechargeView, &CentreStandIn::Redraw); }
};

SceneObject* Node(const char* name, SceneObject* parent) {
  SceneObject* node = SceneObject::Create(name, parent);
  node->AddComponent<RectTransform>()->SetSizeDelta({100, 40});
  return node;
}

void Label(const char* name, SceneObject* parent) { Node(name, parent)->AddComponent<Text>(); }

SceneObject* RewardList(const char* name, SceneObject* cell) {
  SceneObject* list = Node("list", Node(name, cell));
  list->AddComponent<HorizontalLayoutGroup>();
  list->AddComponent<ContentSizeFitter>();
  SceneObject* item = Node("item", list);
  Node("icon", item);
  Label("num", item);
  return list;
}

SceneObject* GiftPage() {
  SceneObject* page = Node("recharge_xg", nullptr);
  SceneObject* bg = Node("bg", page);
  SceneObject* btn = Node("btn", bg);
  Node("btn0", btn);
  Node("btn1", btn);
  SceneObject* list = Node("list", Node("scroll", bg));
  SceneObject* cell = Node("item", list);
  for (const char* name : {"name", "num0", "num1"}) Label(name, cell);
  Node("icon", cell);
  Node("icon1", cell);
  Node("icon", cell->Find("num0"));
  Node("icon", cell->Find("num1"));
  RewardList("scroll0", cell);
  RewardList("scroll1", cell);
  SceneObject* buttons = Node("btn", cell);
  Node("btn0", buttons);
  Node("btn1", buttons);
  return page;
}

Config::Rows<Config::GameRecharge> Packs() {
  Config::Rows<Config::GameRecharge> rows;
  for (int i = 0; i < kPacks; ++i) {
    auto row = std::make_shared<Config::GameRecharge>();
    row->recharge_id = kFirstPack + i;
    row->Name = "每日特惠礼包";
    row->recharge_type = Config::GameRecharge::每日限购;
    row->currency_type = 1;
    row->spend = {0, 6};
    row->gift = {0, 2, 60};
    row->show_1 = {{2, 10030001, 3}, {2, 10030002, 1}};
    row->show_2 = {{2, 2, 60}, {2, 10030001, 2}, {2, 10030002, 2}, {2, 10030003, 1}};
    row->show_3 = {0, 2, 120};
    rows.push_back(row);
  }
  return rows;
}

void Items() {
  Config::Rows<Config::PropData> rows;
  for (int32_t id : {2, 10030001, 10030002, 10030003}) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    row->prop_icon = "icon";
    rows.push_back(row);
  }
  Config::PropData::InitConfigs(rows);
}

double ParseFloorNs(const std::string& bytes) {
  constexpr int kRounds = 20000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    Pb::Recharge_Response parsed;
    parsed.ParseFromString(bytes);
    benchmark::DoNotOptimize(parsed.rechargeid());
  }
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_DailyGiftNoticeWithThePageOpen(benchmark::State& state) {
  Runtime runtime{ManualClock{}};
  Screen::SetSize(1280, 720);
  RegisterUiTypes();
  GlobalEvent::InitEventStrings();
  Messenger::ResetForTesting();
  ShopRecharge::Register();
  Config::TableHooks::loadAllConfig = true;
  Config::TableHooks::channelCurrency = [] { return 1; };
  auto rows = Packs();
  Config::GameRecharge::InitConfigs(rows);
  Items();
  Model::User::Me = std::make_shared<Model::User>(1);
  Model::User::Me->m_ReRechargeData = std::make_shared<Model::ReRecharge>();
  Model::User::Me->m_ReRechargeData->SetIsHadRechargeInTotalGame(true);

  auto* controller = SceneObject::Create("NDCRechargesRecord")->AddComponent<NDCRechargesRecord>();
  SceneObject* page = GiftPage();
  auto* gifts = page->AddComponent<WinReChargeXG>();
  SceneObject* centreObject = SceneObject::Create("WinReCharge");
  auto* centre = centreObject->AddComponent<CentreStandIn>();
  centre->page = Ref<WinReChargeXG>(gifts);
  controller->AddView(NDCRechargesRecord::kRechargeView, centreObject);
  runtime.Step(1.0 / 30);
  runtime.Step(1.0 / 30);
  if (!gifts->IsInit) state.SkipWithError("the page did not start");

  Pb::Recharge_Response notice;
  notice.set_rechargeid(kFirstPack + 7);
  notice.mutable_limitdailybuytag()->set_boughttime(1773115200);
  notice.mutable_limitdailybuytag()->set_times(1);
  auto packet = Net::NetPacket::NewPBPacket(PbID::ToUInt(PbID::Message::RechargeReq), notice);
  packet->Pack();
  packet->DecodeHeader();
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    controller->RevRechargeResponse(packet);
    spent += std::chrono::steady_clock::now() - start;
    state.PauseTiming();
    runtime.Step(1.0 / 30);  // the layout routine's frames, outside the notice
    state.ResumeTiming();
  }
  if (centre->calls != static_cast<int>(state.iterations())) state.SkipWithError("the centre was not told");
  if (page->Find("bg/scroll/list")->childCount() != kPacks + 1) state.SkipWithError("the page lost packs");
  const double perNoticeNs =
      std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(state.iterations());
  const double floorNs = ParseFloorNs(notice.SerializeAsString());
  state.counters["notice_us"] = perNoticeNs / 1000.0;
  state.counters["floor_ns"] = floorNs;
  state.counters["ratio"] = perNoticeNs / floorNs;
  Model::User::Me = nullptr;
  Config::TableHooks::channelCurrency = nullptr;
}
BENCHMARK(BM_DailyGiftNoticeWithThePageOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
