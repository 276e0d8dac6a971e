// The collect-all answer as it comes off the game connection: a 60007
// packet naming 500 mails, handled by the mail controller on a box of 500
// mails: every entry marked read and taken, two recording views told (the
// mail page and the notice strip), then the unread-mail event to its
// listener, which recounts the unread mails as the strip does. Goal: under
// 200 us an answer on one core.
//
// Beside it runs the floor: protobuf decoding the same packet body alone;
// the counter reports the handler's ratio to it.

#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "model/Mail.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/NetPacket.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/NDCMail.h"
#include "protocol/social/mail.pb.h"
#include "support/BenchProcess.h"

namespace {

constexpr int kMails = 500;
constexpr int kViews = 2;

class RecordingView : public engine::Component {
 public:
  int calls = 0;
  void RecMailTakeAttachMultiple(const Pb::Mail_TakeAttachMultiple_Response& answer) { calls += answer.ids_size() > 0; }

 protected:
  void Awake() override { Receive("RecMailTakeAttachMultiple", &RecordingView::RecMailTakeAttachMultiple); }
};

struct Setup {
  engine::Runtime runtime{engine::ManualClock{}};
  NDCMail* mail = nullptr;
  std::vector<RecordingView*> views;
  std::shared_ptr<Net::NetPacket> packet;
  int unreadSeen = 0;

  Setup() {
    GlobalEvent::InitEventStrings();
    Model::User::Me = std::make_shared<Model::User>(1);
    google::protobuf::RepeatedPtrField<Pb::SimpleMail> list;
    Pb::Mail_TakeAttachMultiple_Response answer;
    for (int32_t id = 1; id <= kMails; ++id) {
      Pb::SimpleMail* summary = list.Add();
      summary->set_id(id);
      summary->set_title("gift");
      summary->set_sendername("System");
      summary->set_hasattach(true);
      summary->set_sendtime(1'700'000'000 + id);
      answer.add_ids(id);
    }
    Model::User::Me->m_MailData = std::make_shared<Model::SimpleMail>(list);
    mail = engine::SceneObject::Create("NDCMail")->AddComponent<NDCMail>();
    for (int i = 0; i < kViews; ++i) {
      auto* object = engine::SceneObject::Create("View");
      views.push_back(object->AddComponent<RecordingView>());
      mail->AddView("RecMailTakeAttachMultiple", object);
    }
    Messenger::AddGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::消息通知_未读邮件更新),
                                   Messenger::Callback<>([this] {
                                     unreadSeen = Model::User::Me->m_MailData->GetNotReadEmailCount();
                                   }));
    packet = Net::NetPacket::NewPBPacket(PbID::Message::MailTakeAttachMultiple, answer);
  }
};

Setup& TheSetup() {
  return bench::Shared<Setup>();
}

// Nanoseconds per decode of the floor, the mean of a pass of many.
double FloorNs(const Setup& s) {
  constexpr int kPasses = 2000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kPasses; ++i) benchmark::DoNotOptimize(s.packet->DecodePB<Pb::Mail_TakeAttachMultiple_Response>());
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kPasses;
}

void BM_CollectAllAnswerOnAFullBox(benchmark::State& state) {
  Setup& s = TheSetup();
  const double floorNs = FloorNs(s);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) s.mail->RecMailTakeAttachMultiple(s.packet);
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(state.iterations());
  state.counters["us_per_answer"] = ns / 1000;
  state.counters["x_protobuf_floor"] = ns / floorNs;
  state.counters["view_calls"] = s.views.front()->calls;
  state.counters["unread_after"] = s.unreadSeen;
}
BENCHMARK(BM_CollectAllAnswerOnAFullBox);

void BM_CollectAllDecodeFloor(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) benchmark::DoNotOptimize(s.packet->DecodePB<Pb::Mail_TakeAttachMultiple_Response>());
}
BENCHMARK(BM_CollectAllDecodeFloor);

}  // namespace
