/*
 * Prepares the world a side task window reads, opens the window and observes what it asks of the
 * server. The state helpers write straight into the global config tables and Model::User::Me
 * without telling an open window, so a test normally calls them before opening one. Taps then
 * produce requests that the task script in tasks_ logs and answers; Sent and WaitSent count that
 * log, while Answer and Unanswered choose the reply and have to come before the tap they concern.
 * Reward tips and chat lines are caught through hooks that point back at the fixture, which is why
 * TearDown has a fixed order.
 */
#pragma once
// The side task windows' fixture (security rounds, camp experience tasks,
// family rounds and the reward choice): the task windows' fixture (the NPC
// map of the fake game and map servers, the package's "task_ui") with the
// package's "camp_ui" and "guild_ui", the windows registered as the app
// registers them, the fake server's task script answering every request,
// and small tables: three security rounds, the medal kinds (multiples 1, 3
// and 3), the rewards, a camp row and two family level bands.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/TaskScript.h"
#include "model/Camp.h"
#include "model/Chat.h"
#include "net/Messenger.h"
#include "net/MessengerListener.h"
#include "ui/windows/tips/TipHooks.h"
#include "model/ItemBase.h"
#include "model/TaskStates.h"
#include "protocol/camp/camp_records.pb.h"
#include "protocol/ids/CampIds.h"
#include "protocol/task/task.pb.h"
#include "protocol/task/task_records.pb.h"
#include "protocol/ids/TaskIds.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskRingTables.h"
#include "tasks/MissonItem.h"
#include "tasks/WinTask.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "protocol/camp/NDCCamp.h"
#include "tasks/WinCampTask.h"
#include "tasks/WinGuildTask.h"
#include "tasks/WinSecurityTask.h"
#include "tasks/WinTaskChoosePet.h"
#include "tasks/TaskWindowsFixture.h"

namespace sidetasks {

namespace M = PbID::Message;
using namespace std::chrono_literals;

constexpr int32_t kPass = 10070001;  // the package's Police_quick item (2 needed)
// These task ids are reused as reward ids in SetUp: 9701 is both the first security task and the
// row for an ordinary round's reward. The two live in separate tables, so the numbers do not
// collide.
constexpr int32_t kSecurityTask = 9701;
constexpr int32_t kCampTask = 9801;
constexpr int32_t kFamilyTask = 9901;

class SideTasksTest : public taskwindows::TaskWindowsTest {
 protected:
  // The click kind of the control's tap (it picks the click's sound).
  static UIPointerEventTrigger::UIType ClickKind(engine::SceneObject* control) {
    // Only a PointerClick entry counts, and the first one found decides. A null control, a missing
    // trigger and a trigger without a click all reach the failure below.
    auto* trigger = control ? control->GetComponent<UIPointerEventTrigger>() : nullptr;
    if (trigger)
      for (const auto& entry : trigger->delegates)
        if (entry.eventID == engine::EventTriggerType::PointerClick) return entry.uiType;
    // ADD_FAILURE records the failure without stopping the test, so a value still has to be
    // returned. PullDownBtn is only that filler.
    ADD_FAILURE() << "no tap on " << (control ? control->name() : "<none>");
    return UIPointerEventTrigger::UIType::PullDownBtn;
  }
  void RegisterTypes() override {
    TaskWindowsTest::RegisterTypes();
    // As the app registers them.
    WinSecurityTask::Register();
    WinCampTask::Register();
    NDCCamp::Register();
    WinGuildTask::Register();
    WinTaskChoosePet::Register();
    // The tracker's registration: the tracked row (MissonItem::SelectTask)
    // the windows set goes back with the one reset.
    WinTask::Register();
  }
  void SetUp() override {
    TaskWindowsTest::SetUp();
    // A fatal assertion in the base's SetUp returns from that function alone. Without this check
    // the code below would go on and dereference a server_ that may not have been made.
    if (HasFatalFailure()) return;
    for (const char* bundle : {"camp_ui", "guild_ui"}) {
      // bundlesLoaded is global, so a copy from an earlier test may still be held. It is unloaded
      // before the package's own copy takes over the entry; a missing or null entry is skipped.
      if (const auto* held = BundleLoader::bundlesLoaded.Find(bundle); held && *held) (*held)->Unload(false);
      auto own = engine::AssetBundle::LoadFromFile((package() / bundle).string());
      ASSERT_TRUE(own) << bundle;
      BundleLoader::bundlesLoaded.Set(bundle, own);
    }
    Config::ConfigManager::Load<Config::PropData>(false);
    Config::ConfigManager::Load<Config::MessageContent>(false);  // the chat lines' templates
    AllowError("没有找到Bundle");  // icons and sprites the sample lacks
    AllowError("不存在");
    tasks_ = std::make_unique<fixtures::TaskScript>(*server_);
    Rounds();
    Reward(9701, {{2, 10030001, 2}});
    Reward(9702, {{2, 10030002, 1}});
    Reward(9801, {{2, 10020001, 2}});
    Reward(9901, {{2, 10030001, 1}});
    Reward(9902, {{2, 10030002, 1}});
    // The multiple scales the pool shares, and the exchange preview uses it less one. With 2 easy
    // items per unit, two units of kind 1 preview 2 × 0 × 2 = 0, while three units of kind 2
    // preview 3 × 2 × 2 = 12.
    Vip(1, 1);
    Vip(2, 3);
    Vip(3, 3);
    // What the player is told: reward tips (the HUD's queue) and chat lines.
    TipHooks::queueRewardItem = [this](const RewardTipEntry& entry, int) { rewardTips_.push_back(entry.id); };
    listener_.AddListener<>(Model::Chat::CreateChatStr, Messenger::Callback<>([this] { ++chats_; }));
  }
  void TearDown() override {
    // The script was built on the base's server_, so it goes before the base tears down. The
    // listener and the tip hook hold this and are dropped early too, so that closing windows
    // cannot call into them.
    tasks_.reset();
    listener_.RemoveAllListener();
    TipHooks::queueRewardItem = nullptr;
    // The windows still open redraw while the base closes them: the
    // tables go after.
    TaskWindowsTest::TearDown();
    Config::TaskSecurity::TaskSecurityConfigDic.Clear();
    Config::TaskSecurityVip::TaskSecurityVipConfigDic.Clear();
    Config::Game_Reward::GameRewardConfigDic.Clear();
    Config::CampExpTaskData::CampExpTaskDataConfigDic.Clear();
    Config::FamilyTask_ID::FamilyTask_IDConfigDic.Clear();
  }

  // --- Tables ---
  static void Rounds(int n = 3) {
    // Clearing first lets a smaller n shrink the table. With the default of 3, round 4 lies past
    // the rows and the security window shows its finished view.
    Config::TaskSecurity::TaskSecurityConfigDic.Clear();
    for (int32_t id = 1; id <= n; ++id) {
      auto row = std::make_shared<Config::TaskSecurity>();
      row->id = id;
      // A round of difficulty 1 draws the first reward and difficulty 2 the hard one, so
      // Security(1, kSecurityTask, 2) lists item 10030002 from reward 9702.
      row->awardId = 9701;
      row->hardawardId = 9702;
      Config::TaskSecurity::TaskSecurityConfigDic.Set(id, row);
    }
  }
  // Each entry is a triple whose middle number is the item id: {2, 10030002, 1} gives a cell named
  // 10030002.
  static void Reward(int32_t id, std::vector<std::vector<int32_t>> entries) {
    auto row = std::make_shared<Config::Game_Reward>();
    row->reward_id = id;
    std::vector<Config::Array<int32_t>> list;
    for (auto& entry : entries) list.push_back(Config::Array<int32_t>(std::move(entry)));
    row->props_id = Config::Array<Config::Array<int32_t>>(std::move(list));
    Config::Game_Reward::GameRewardConfigDic.Set(id, row);
  }
  static void Vip(int32_t kind, int32_t multiple) {
    auto row = std::make_shared<Config::TaskSecurityVip>();
    row->id = kind;
    row->Multiple = multiple;
    Config::TaskSecurityVip::TaskSecurityVipConfigDic.Set(kind, row);
  }
  static void Hold(int32_t item, int32_t count) {
    auto stack = std::make_shared<Model::ItemBase>();
    // The stack is replaced, not added to: Hold(kPass, 2) followed by Hold(kPass, 1) leaves one
    // pass held.
    stack->Num = count;
    Model::User::Me->PileItemsDic_ConfigID.Set(item, stack);
  }

  // --- States ---
  static void Security(int32_t round, int32_t taskId, int32_t difficult = 1,
                       std::map<int32_t, int32_t> medals = {{1, 2}}, std::map<int32_t, int32_t> pools = {{1, 15}}) {
    // The whole state object is replaced, so nothing carries over from an earlier call. By default
    // two medals of kind 1 are held and pool 1 stands at 15.
    Pb::TaskSecurityState record;
    record.set_round(round);
    record.set_taskid(taskId);
    record.set_difficult(difficult);
    for (const auto& [kind, count] : medals) (*record.mutable_medalcount())[kind] = count;
    for (const auto& [kind, count] : pools) (*record.mutable_pooldata())[kind] = count;
    Model::User::Me->m_TaskSecurityStateData = std::make_shared<Model::TaskSecurityState>(record);
  }
  // Builds the push only; the caller sends it. It carries no pool data, always names difficulty 1
  // and repeats the two kind 1 medals of Security's defaults.
  static Pb::Task_SecurityTaskStateChanged_Notify SecurityNotice(int32_t round, int32_t taskId) {
    Pb::Task_SecurityTaskStateChanged_Notify notice;
    notice.mutable_state()->set_round(round);
    notice.mutable_state()->set_taskid(taskId);
    notice.mutable_state()->set_difficult(1);
    (*notice.mutable_state()->mutable_medalcount())[1] = 2;
    return notice;
  }
  static std::shared_ptr<Model::Task> Held(int32_t id, Model::Task::TaskStateType state, Config::Task::TaskType type) {
    auto task = MakeTask(id, state, type);
    // The name is built from the id so that a test can tell which task a window has drawn, such as
    // "task 9702" after the round moves on.
    task->TaskName = "task " + std::to_string(id);
    return task;
  }

  // A camp member who has done `done` camp tasks today (the model counts the
  // current one: done + 1).
  static void JoinCamp(int32_t done, int32_t taskId, int32_t campId = 1) {
    Pb::UserCampData record;
    record.set_campid(campId);
    record.mutable_taskdata()->set_count(done);
    record.mutable_taskdata()->set_taskid(taskId);
    Model::User::Me->m_CampData = std::make_shared<Model::UserCampData>(record);
  }
  static void CampRow(int32_t taskNumber = 10) {
    auto row = std::make_shared<Config::CampExpTaskData>();
    row->id = 1;
    row->task_number = taskNumber;
    row->task_Multiple = Config::Array<Config::Array<double>>({Config::Array<double>({1, 1.5})});
    row->Refresh_consume = Config::Array<int32_t>({1, 1, 500});
    row->quick_consume = Config::Array<int32_t>({1, 2, 20});
    row->double_consume = Config::Array<int32_t>({2, kPass, 1});
    Config::CampExpTaskData::CampExpTaskDataConfigDic.Set(1, row);
  }
  static void Bands() {
    auto low = std::make_shared<Config::FamilyTask_ID>();
    low->id = 1;
    low->Lvl_paragraph = Config::Array<int32_t>({1, 29});
    // The first two places lead to reward 9901 (item 10030001) and the last three to 9902 (item
    // 10030002), as SetUp defines them.
    low->reward = Config::Array<int32_t>({9901, 9901, 9902, 9902, 9902});
    Config::FamilyTask_ID::FamilyTask_IDConfigDic.Set(1, low);
  }
  static void Family(int32_t round, int32_t taskId) {
    Pb::TaskFamilyState record;
    record.set_round(round);
    record.set_taskid(taskId);
    Model::User::Me->m_TaskFamilyStateData = std::make_shared<Model::TaskFamilyState>(record);
  }

  // --- Windows ---
  template <class T>
  T* OpenWindow(const char* bundle, const char* asset, const char* type, std::any param = {}) {
    Windows().CreateWindow(bundle, asset, type)->SetShowCoverBack(false).SetParam(std::move(param)).Open();
    T* win = nullptr;
    // The cast also yields null for a window of another class, so the wait goes on until a T is
    // there. If it runs out, null is returned and the caller has to check it.
    Pump([&] { return (win = dynamic_cast<T*>(Windows().GetWindow(type))) != nullptr; });
    Step();
    return win;
  }
  WinSecurityTask* OpenSecurity() {
    auto* win = OpenWindow<WinSecurityTask>("task_ui", "SecurityTask", "WinSecurityTask");
    // A tracked task's continuation waits about a second, so it has run out by the time this
    // returns. A test that needs it still pending calls OpenWindow directly.
    StepFor(1.1);  // the slide in
    return win;
  }
  bool Gone(const char* type) {
    // Waits for the window to go instead of looking once, since closing takes time. It is also
    // true at once for a window that was never opened.
    return Pump([&] { return Windows().GetWindow(type) == nullptr; });
  }

  // --- Requests ---
  size_t Sent(PbID::MessageId id) const {
    size_t n = 0;
    // Matching the end of the line keeps ids apart: "up 12" is not found in "up 123". The whole
    // log is counted, so a test that loops notes the count first and waits for that plus one.
    for (const auto& line : tasks_->Log())
      if (line.ends_with("up " + std::to_string(PbID::ToUInt(id)))) ++n;
    return n;
  }
  // The answers the script sent under `id`.
  size_t Answered(PbID::MessageId id) const {
    size_t n = 0;
    // Here more text follows the id, so the trailing space does the separating: "down 12 " does
    // not match "down 123 ".
    for (const auto& line : tasks_->Log())
      if (line.find("down " + std::to_string(PbID::ToUInt(id)) + " ") != std::string::npos) ++n;
    return n;
  }
  bool WaitSent(PbID::MessageId id, size_t n) {
    // True for n or more. A test that wants exactly n checks Sent again after letting time pass.
    return Pump([&] { return Sent(id) >= n; });
  }
  void Answer(PbID::MessageId id, const google::protobuf::Message& body, uint32_t errcode = 0,
              std::vector<fixtures::TaskScript::FollowUp> then = {}) {
    fixtures::TaskScript::Answer answer;
    // The body is encoded now, so later changes to the message have no effect. A nonzero errcode
    // makes the answer a refusal, and the follow-ups in then are pushed after it. Setting an id
    // again replaces its earlier answer, including a silent one.
    answer.body = fixtures::GameServer::Encode(body);
    answer.errcode = errcode;
    answer.then = std::move(then);
    tasks_->SetAnswer(PbID::ToUInt(id), std::move(answer));
  }

  // The server takes the request and answers nothing.
  void Unanswered(PbID::MessageId id) {
    fixtures::TaskScript::Answer answer;
    answer.silent = true;
    tasks_->SetAnswer(PbID::ToUInt(id), std::move(answer));
  }

  // A node under a hidden parent counts as hidden even if its own flag is on. A null reference
  // does too, so expecting false also passes when the node is missing.
  static bool Shown(const engine::Ref<engine::SceneObject>& node) { return node && node->activeInHierarchy(); }
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }
  static std::string LabelOf(engine::SceneObject* node) {
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    // The marker keeps a missing node or text component apart from a label that is merely empty.
    return text ? text->text() : "<none>";
  }
  // An id without a string comes back as itself.
  static std::string Text(const char* id) { return Localization::GetString(id).value_or(id); }

  std::unique_ptr<fixtures::TaskScript> tasks_;
  std::vector<int64_t> rewardTips_;
  int chats_ = 0;
  MessengerListener listener_;
};

}  // namespace sidetasks
