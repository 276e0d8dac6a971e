// A world line on the open chat page, built from the sample package's
// "chat_ui"/"chat_page" template over a chat store whose world list is full
// (30 lines): the store files the line (the oldest falls off), the page's
// view call redraws the list, reusing the row of the line that fell off,
// and one frame runs. Goal: under 300 us a line on one core.
// The page draws on no outside library here, so no floor runs beside it
// (the chat controller's decode has its own benchmark, bench_chat_controller).

#include <benchmark/benchmark.h>

#include <any>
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
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/social/chat_records.pb.h"
#include "qz/Logger.h"
#include "social/chat/RegisterChat.h"
#include "social/chat/WinChatPage.h"
#include "support/BenchProcess.h"
#include "support/Bundles.h"
#include "tables/ConstantTables.h"
#include "ui/controls/RegisterControlTypes.h"
#include "ui/pointer/UiPointerTypes.h"

namespace {

constexpr int kWorld = 4;
constexpr int kFull = 30;

Pb::ChatResponse Line(int64_t snapshot, int64_t sender) {
  Pb::ChatResponse line;
  line.set_snapshotid(snapshot);
  line.set_msgtime(1'700'000'000 + snapshot);
  line.set_chatcontent("line " + std::to_string(snapshot));
  line.set_chattype(kWorld);
  line.mutable_chatuserinfo()->set_userid(sender);
  line.mutable_chatuserinfo()->set_sendername("Bo");
  return line;
}

struct Page {
  engine::Runtime runtime{engine::ManualClock{}};
  WinChatPage* win = nullptr;
  int64_t next = 1;

  Page() {
    Qz::Logger::Init();
    GlobalEvent::InitEventStrings();
    engine::RegisterUiTypes();
    RegisterUiPointerTypes();
    RegisterControlTypes();
    SocialChat::Register();
    engine::SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
    // The channels' rows, the emoji list the page opens from its bundle and
    // the rows' head icons.
    for (int32_t id = 1; id <= 8; ++id) {
      auto channel = std::make_shared<Config::Channel>();
      channel->id = id;
      channel->max_length = 100;
      Config::Channel::ChannelConfigDic.Set(id, channel);
    }
    std::ifstream emoji(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/social_ui/templates/EmojiList.json");
    bench::PackBundle("social_ui", {{"templates/EmojiList.json", {std::istreambuf_iterator<char>(emoji), {}}}});
    bench::PackPictures("prop_icon", {"0"});  // the head icon of a sender without one
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->ID = 1;
    Model::User::Me->m_ChatData = std::make_shared<Model::ChatMessageManager>();
    for (int i = 0; i < kFull; ++i) Push();
    std::ifstream in(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/chat_ui/templates/chat_page.json");
    const std::string json{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto tree = engine::TemplateTree::ParseTemplate(json, &error);
    auto tpl = std::make_shared<engine::SceneObjectTemplate>("chat_page", std::move(*tree));
    engine::SceneObject* root = engine::Instantiate(tpl, nullptr);
    win = root->AddComponent<WinChatPage>();
    runtime.StepFrames(40, 1.0f / 30);
  }
  Pb::ChatResponse Push() {
    Pb::ChatResponse line = Line(next++, 2);
    Model::User::Me->m_ChatData->OnNewMessage(line, -1, false);
    return line;
  }
};

Page& ThePage() {
  return bench::Shared<Page>();
}

void BM_WorldLineOnTheOpenChatPage(benchmark::State& state) {
  Page& p = ThePage();
  for (auto _ : state) {
    const Pb::ChatResponse line = p.Push();
    p.win->RevChatMsgRequest(std::any(line));
    p.runtime.StepFrames(1, 1.0f / 30);
  }
  state.counters["rows"] = static_cast<double>(p.win->ShownRows());
}
BENCHMARK(BM_WorldLineOnTheOpenChatPage)->Unit(benchmark::kMicrosecond);

}  // namespace
