// The social window's friends page holding 300 friends (a third online,
// twenty with new messages) and 50 strangers, built from the sample
// package's "social_ui"/"WinSocial" template:
// - one friend's online notice (the model changed first, as the social
//   controller does), handled by the open page and followed by one frame:
//   the cell's state and the section count redrawn (goal under 2 ms);
// - the friend order over the 300 (RankFriendByMSG).
// The page draws on no outside library here, so no floor runs beside it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RegisterUiTypes.h"
#include "model/ChatMessageManager.h"
#include "model/Friend.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/social/friend.pb.h"
#include "qz/Logger.h"
#include "social/friends/FriendItem.h"
#include "social/chat/WinEmojiPanle.h"
#include "social/friends/WinSocial.h"
#include "support/BenchProcess.h"
#include "support/Bundles.h"
#include "ui/pointer/UiPointerTypes.h"

namespace {

constexpr int kFriends = 300;
constexpr int kStrangers = 50;

struct Page {
  engine::Runtime runtime{engine::ManualClock{}};
  WinSocial* win = nullptr;
  Pb::Friend_Online_Notify notice;
  bool online = false;

  Page() {
    Qz::Logger::Init();
    GlobalEvent::InitEventStrings();
    engine::RegisterUiTypes();
    RegisterUiPointerTypes();
    WinEmojiPanle::Register();
    engine::SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->ID = 1;
    auto friends = std::make_shared<Model::FriendsData>();
    auto chats = std::make_shared<Model::ChatMessageManager>();
    for (int i = 0; i < kFriends; ++i) {
      auto mate = std::make_shared<Model::Friend>();
      mate->id = 1000 + i;
      mate->name = "Friend " + std::to_string(i);
      mate->favor = (i * 37) % 100;
      mate->isOnline = i % 3 == 0;
      friends->friends[mate->id] = mate;
      if (i % 15 == 0) chats->FriendChatMSG[mate->id].NewUnreadMsgCount = 2;
    }
    for (int i = 0; i < kStrangers; ++i) {
      auto stranger = std::make_shared<Model::Friend>();
      stranger->id = 5000 + i;
      stranger->name = "Stranger " + std::to_string(i);
      friends->strangers[stranger->id] = stranger;
    }
    Model::User::Me->m_FriendsData = friends;
    Model::User::Me->m_ChatData = chats;
    // The mail rows' icons and the friend sections' fold arrows, pictures of
    // the window's own bundle.
    bench::PackPictures("social_ui", {"mail_unread", "mail_read", "mail_attach", "arrow_friend"});
    std::ifstream in(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/social_ui/templates/WinSocial.json");
    const std::string json{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto tree = engine::TemplateTree::ParseTemplate(json, &error);
    auto tpl = std::make_shared<engine::SceneObjectTemplate>("WinSocial", std::move(*tree));
    engine::SceneObject* root = engine::Instantiate(tpl, nullptr);
    win = root->AddComponent<WinSocial>();
    runtime.StepFrames(40, 1.0f / 30);
    notice.mutable_data()->set_id(1001);
    notice.set_isfriend(true);
  }
};

Page& ThePage() {
  return bench::Shared<Page>();
}

void BM_OnlineNoticeOnTheOpenFriendsPage(benchmark::State& state) {
  Page& p = ThePage();
  auto& record = Model::User::Me->m_FriendsData->friends[1001];
  for (auto _ : state) {
    p.online = !p.online;
    auto changed = std::make_shared<Model::Friend>(*record);
    changed->isOnline = p.online;
    record = changed;
    p.win->RecFriend_Online_Notify(p.notice);
    p.runtime.StepFrames(1, 1.0f / 30);
  }
  state.counters["friend cells"] = static_cast<double>(p.win->friends.size());
  state.counters["stranger cells"] = static_cast<double>(p.win->strangers.size());
}
BENCHMARK(BM_OnlineNoticeOnTheOpenFriendsPage)->Unit(benchmark::kMicrosecond);

void BM_FriendOrderOfThreeHundred(benchmark::State& state) {
  ThePage();
  const auto& friends = Model::User::Me->m_FriendsData->friends;
  for (auto _ : state) benchmark::DoNotOptimize(WinSocial::RankFriendByMSG(friends));
  state.counters["friends"] = static_cast<double>(friends.size());
}
BENCHMARK(BM_FriendOrderOfThreeHundred)->Unit(benchmark::kMicrosecond);

}  // namespace
