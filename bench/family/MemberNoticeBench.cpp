// The family hall's member page holding 200 members, built from the sample
// package's "guild_ui"/"guild_main" template: a 2030164 notice of 50
// updated members decoded, applied to the model by the controller's edit and
// redrawn by the page (filter, the six-key sort, every row refilled).
// Goal: under 1 ms on one core. Beside it, protobuf's own decode of the same
// notice bytes (the floor of the part that stands on the library); the
// "ratio" counter is the whole path over that floor.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RegisterUiTypes.h"
#include "family/WinGuildMain.h"
#include "model/Family.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/family/NDCFamily.h"
#include "qz/Logger.h"
#include "support/BenchProcess.h"
#include "tables/ConstantTables.h"
#include "ui/pointer/UiPointerTypes.h"

namespace {

// Builds a hall page with its model and a serialized notice, then times two paths over the same
// bytes: the parse alone, and parse, model edit and page redraw together. Both benchmarks fetch
// the page from TheHall() before their clocks start, so building it is not measured. The first
// leaves its time per iteration in floorNanos for the second to divide by, so their registration
// order matters.
constexpr int kMembers = 200;
constexpr int kChanged = 50;

// Derives every field but the level from the id, so a member rebuilt for the notice differs from
// the listed one in level only. Id 4 gives position 5, offline, loginouttime 3908, contrvalue 124
// and wfund 68.
Pb::Family_Member_list_Item Member(int64_t id, int32_t level) {
  Pb::Family_Member_list_Item m;
  m.set_roleid(id);
  m.set_name("Member " + std::to_string(id));
  m.set_level(level);
  m.set_position(1 + static_cast<int32_t>(id % 5));
  m.set_isonline(id % 3 == 0);
  m.set_loginouttime(id % 3 == 0 ? 0 : static_cast<int32_t>(id * 977 % 3000000));
  m.set_contrvalue(static_cast<int32_t>(id * 31 % 500));
  m.set_wfund(static_cast<int32_t>(id * 17 % 800));
  return m;
}

struct Hall {
  // Declared first so that the runtime exists before the constructor body creates scene objects,
  // and outlives the other members.
  engine::Runtime runtime{engine::ManualClock{}};
  WinGuildMain* hall = nullptr;
  std::string noticeBytes;

  Hall() {
    Qz::Logger::Init();
    GlobalEvent::InitEventStrings();
    engine::RegisterUiTypes();
    RegisterUiPointerTypes();
    Config::GameConstant::GameConstantConfigDic.Set(1, std::make_shared<Config::GameConstant>());
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->ID = 1;
    Pb::Family_All all;
    all.mutable_info()->set_fid(8001);
    all.mutable_info()->set_myposition(1);
    for (int i = 1; i <= kMembers; ++i) *all.mutable_memberlist()->add_item() = Member(i, 10 + i % 40);
    Model::FamilyTab* family = NDCFamily::Family();
    // The model gets its own copy of the list; the notices edit this copy, not the message handed
    // to OnInit.
    family->FamilyMemberList.assign(all.memberlist().item().begin(), all.memberlist().item().end());
    family->FamilyID = 8001;
    family->m_GuildMemberType = Model::FamilyTab::GuildMemberType::GT_ZZ;
    std::ifstream in(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/guild_ui/templates/guild_main.json");
    const std::string json{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto tree = engine::TemplateTree::ParseTemplate(json, &error);
    auto tpl = std::make_shared<engine::SceneObjectTemplate>("guild_main", std::move(*tree));
    engine::SceneObject* root = engine::Instantiate(tpl, nullptr);
    hall = root->AddComponent<WinGuildMain>();
    hall->OnInit(std::vector<std::any>{1, 0, 0, all});
    runtime.StepFrames(3, 1.0f / 30);
    Pb::Family_MemberItem_Change_Notify notice;
    notice.set_changetype(3);
    // Ids 1, 5, 9 up to 197 all lie within the list's 1 to 200, so every item names a listed
    // member. Level 60 is above the 10 to 49 they start with.
    for (int i = 0; i < kChanged; ++i) *notice.add_memberitems() = Member(1 + i * 4, 60);
    noticeBytes = notice.SerializeAsString();
  }
};

Hall& TheHall() {
  return bench::Shared<Hall>();
}

double floorNanos = 0;

void BM_ProtobufDecodeFloor(benchmark::State& state) {
  Hall& h = TheHall();
  Pb::Family_MemberItem_Change_Notify notice;
  const auto start = std::chrono::steady_clock::now();
  int64_t n = 0;
  for (auto _ : state) {
    notice.ParseFromString(h.noticeBytes);
    benchmark::DoNotOptimize(notice);
    ++n;
  }
  // The library may call this function several times with growing iteration counts; each call
  // overwrites the value, so the last one stands.
  floorNanos = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / n;
}
BENCHMARK(BM_ProtobufDecodeFloor)->Unit(benchmark::kMicrosecond);

void BM_MemberNoticeOnTheOpenMemberPage(benchmark::State& state) {
  Hall& h = TheHall();
  Model::FamilyTab* family = NDCFamily::Family();
  const auto start = std::chrono::steady_clock::now();
  int64_t n = 0;
  for (auto _ : state) {
    // A fresh message each time, so its construction and destruction count here, while the floor
    // reuses one message.
    Pb::Family_MemberItem_Change_Notify notice;
    notice.ParseFromString(h.noticeBytes);
    NDCFamily::ApplyMemberItems(family->FamilyMemberList, notice);
    h.hall->RevFamilyMemberItemChangeNotify(notice);
    ++n;
  }
  const double nanos = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / n;
  state.counters["rows"] = static_cast<double>(h.hall->MemberList.size());
  // Zero means the floor was not measured, and no ratio is given. 900 us over a floor of 30 us
  // would give 30.
  if (floorNanos > 0) state.counters["ratio"] = nanos / floorNanos;
}
BENCHMARK(BM_MemberNoticeOnTheOpenMemberPage)->Unit(benchmark::kMicrosecond);

}  // namespace
