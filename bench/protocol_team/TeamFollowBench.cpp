// A follow-state notice as it comes off the game connection: a 30219 packet
// naming the three members of the player's team, decoded by the team
// controller's handler, applied to the team record and handed to two
// recording views and the tracker's team tab (which also runs one frame of
// its follow step per notice). Goal: under 10 us a notice on one core, and
// no allocation beyond what protobuf's own decode of the notice makes.
//
// Beside it runs the floor: protobuf decoding the same packet body alone;
// the counters report the handler's ratio to it, and the heap allocations
// per notice of both (this program counts every operator new).

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "model/Pet.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/NetPacket.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/team.pb.h"
#include "support/BenchProcess.h"
#include "tasks/TaskTeamTab.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// All kept out of line, as replacements in a library of their own would be:
// g++ pairs each new-expression with the operator delete it calls, and once
// only one of the two is inlined into a caller it takes the malloc() or the
// free() it sees there for a mismatched allocation.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kPackets = 1024;
constexpr int kViews = 2;
constexpr int64_t kMembers[] = {42, 43, 44};

class RecordingView : public engine::Component {
 public:
  int calls = 0;
  // Takes the notice by reference, as a window does: the call copies nothing.
  void OnTeamFollowStateChanged(const TeamFollowStates& changed) { calls += !changed.states.empty(); }

 protected:
  void Awake() override { Receive("OnTeamFollowStateChanged", &RecordingView::OnTeamFollowStateChanged); }
};


struct Setup {
  engine::Runtime runtime{engine::ManualClock{}};
  NDCTeam* team = nullptr;
  TaskTeamTab* tab = nullptr;
  std::vector<RecordingView*> views;
  std::vector<std::shared_ptr<Net::NetPacket>> packets;

  Setup() {
    GlobalEvent::InitEventStrings();
    Model::User::Me = std::make_shared<Model::User>(kMembers[0]);
    Pb::TeamInfo info;
    info.set_id(7);
    info.set_leaderid(kMembers[0]);
    for (int64_t id : kMembers) {
      Pb::TeamMember* member = info.add_members();
      member->set_userid(id);
      member->set_name("member");
      member->set_isonline(true);
    }
    Model::User::Me->m_TeamInfoData = std::make_shared<Model::TeamInfo>(&info);
    team = engine::SceneObject::Create("NDCTeam")->AddComponent<NDCTeam>();
    // The tab registers itself with the controller as the tracker does.
    tab = engine::SceneObject::Create("Tracker")->AddComponent<TaskTeamTab>();
    runtime.Step(1.0 / 30);
    for (int i = 0; i < kViews; ++i) {
      auto* object = engine::SceneObject::Create("View");
      views.push_back(object->AddComponent<RecordingView>());
      team->AddView("OnTeamFollowStateChanged", object);
    }
    for (int i = 0; i < kPackets; ++i) {
      Pb::Team_FollowStateChanged_Notify notice;
      for (int64_t id : kMembers) (*notice.mutable_followstates())[id] = static_cast<int32_t>((i + id) % 3);
      packets.push_back(Net::NetPacket::NewPBPacket(PbID::Message::TeamFollowStateChanged, notice));
    }
  }
};

Setup& TheSetup() {
  return bench::Shared<Setup>();
}

struct Floor {
  double ns = 0;
  double allocs = 0;
};
// The floor per packet, the mean of a pass over every packet.
Floor FloorOf(const Setup& s) {
  const long before = allocations.load();
  const auto start = std::chrono::steady_clock::now();
  for (const auto& packet : s.packets) benchmark::DoNotOptimize(packet->DecodePB<Pb::Team_FollowStateChanged_Notify>());
  return {std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kPackets,
          static_cast<double>(allocations.load() - before) / kPackets};
}

void BM_FollowStateIntoTeamRecord(benchmark::State& state) {
  Setup& s = TheSetup();
  const Floor floor = FloorOf(s);
  size_t next = 0;
  const long allocatedBefore = allocations.load();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    s.team->OnTeamFollowStateChanged(s.packets[next]);
    s.tab->FollowStep();
    next = (next + 1) % s.packets.size();
  }
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
  state.counters["us_per_notice"] = ns / 1000;
  state.counters["x_protobuf_floor"] = ns / floor.ns;
  state.counters["floor_allocs_per_notice"] = floor.allocs;
  state.counters["allocs_per_notice"] =
      static_cast<double>(allocations.load() - allocatedBefore) / static_cast<double>(state.iterations());
  state.counters["view_calls"] = s.views.front()->calls;
}
BENCHMARK(BM_FollowStateIntoTeamRecord);

void BM_FollowStateDecodeFloor(benchmark::State& state) {
  Setup& s = TheSetup();
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.packets[next]->DecodePB<Pb::Team_FollowStateChanged_Notify>());
    next = (next + 1) % s.packets.size();
  }
}
BENCHMARK(BM_FollowStateDecodeFloor);

}  // namespace
