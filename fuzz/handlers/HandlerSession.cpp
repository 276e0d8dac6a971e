#include "HandlerSession.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/AppRegistration.h"
#include "boot/login/WinLogin.h"
#include "boot/main/Launcher.h"
#include "boot/main/Main.h"
#include "boot/sdk/ServerAddresses.h"
#include "boot/update/UILoading.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/host/EngineHost.h"
#include "engine/platform/Application.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Screen.h"
#include "engine/system/Random.h"
#include "engine/ui/Button.h"
#include "engine/web/WebRequest.h"
#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/MapObjectScript.h"
#include "fixtures/gameserver/SandboxWorld.h"
#include "fixtures/http/UpdateServer.h"
#include "fixtures/http/WebBackend.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/NetClient.h"
#include "net/NetClock.h"
#include "net/NetSettle.h"
#include "protocol/NetPacket.h"
#include "protocol/PbID.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map.pb.h"
#include "qz/Logger.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace fuzzhandlers {

namespace fs = std::filesystem;

namespace {

constexpr double kFrameSeconds = 1.0 / 30;
// Frames the client gets to reach the map at the start, and to come back to
// it after an input took it away (a kick, another map, a closed link).
constexpr int kRoadFrames = 3000;
constexpr int kSelfRecoverFrames = 300;
constexpr int kRecoverFrames = 1800;
// Frames after each delivery, before the windows it opened are closed.
constexpr int kFramesPerInput = 4;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "fuzz_handlers: %s\n", why.c_str());
  std::fflush(stderr);
  std::abort();
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The log stays quiet unless MIRVALE_FUZZ_VERBOSE is set: a body that is
// refused says so on every input, and libFuzzer's own lines must stay
// readable.
class QuietSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel, std::string_view text) override {
    if (!verbose_) return;
    std::fprintf(stderr, "f%lld %.*s\n", static_cast<long long>(engine::Time::frameCount()),
                 static_cast<int>(text.size()), text.data());
  }

 private:
  bool verbose_ = std::getenv("MIRVALE_FUZZ_VERBOSE") != nullptr;
};

// The sandbox's update tree copied to `to`, its server lists naming the game
// server on `gamePort`.
void CopyUpdateTree(const fs::path& from, const fs::path& to, uint16_t gamePort) {
  fs::copy(from, to, fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(to)) {
    if (!entry.is_regular_file() || entry.path().filename().string().find("_server_") == std::string::npos) continue;
    const std::string text = std::regex_replace(ReadAll(entry.path()), std::regex("\"IPPort\": *9100"),
                                                "\"IPPort\": " + std::to_string(gamePort));
    std::ofstream(entry.path()) << text;
  }
}

void LoadBackendScript(fixtures::WebBackend& backend, const fs::path& file) {
  std::ifstream in(file);
  const auto json = nlohmann::json::parse(in);
  for (const auto& [path, value] : json.items()) {
    fixtures::ScriptedAnswer answer;
    answer.status = value.value("status", 200);
    answer.body = value.value("body", std::string());
    answer.contentType = value.value("contentType", std::string("application/json"));
    backend.SetAnswer(path, answer);
  }
}

// What the client shows, for a failure's message.
std::string Describe() {
  std::string text = "loading window " + std::string(UILoading::isShow ? "shown" : "hidden");
  const MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  text += scene ? std::string(", on a map scene") + (scene->mapClient && scene->mapClient->authenticated ? "" : " without its map login")
                : ", no map scene";
  ClientNetManager* net = ClientNetManager::Instance();
  const auto game = net ? net->FindClient(ClientType::Game) : nullptr;
  text += game && game->authenticated ? ", logged in" : ", not logged in";
  text += "; windows:";
  if (WindowManager* manager = WindowManager::Instance().get())
    for (const auto& info : manager->_winInfoList)
      if (info) text += " " + info->Type();
  return text;
}

// A box waits for the player.
bool BoxShown() {
  WindowManager* manager = WindowManager::Instance().get();
  engine::SceneObject* top = manager ? manager->TopUI.get() : nullptr;
  for (int i = 0; top && i < top->childCount(); ++i) {
    engine::SceneObject* child = top->GetChild(i);
    if (!child->isBeingDestroyed() && child->activeInHierarchy() && child->GetComponent<MessageBox>()) return true;
  }
  return false;
}

// Logged in, yet no map, no loading, no window and no box: the player sees
// nothing and can do nothing (the frame counter is no window of the game).
bool BlankScreen() {
  ClientNetManager* net = ClientNetManager::Instance();
  const auto game = net ? net->FindClient(ClientType::Game) : nullptr;
  if (!game || !game->authenticated || MapSceneManager::Sington().nowMapScene || UILoading::isShow || BoxShown())
    return false;
  if (WindowManager* manager = WindowManager::Instance().get())
    for (const auto& info : manager->_winInfoList)
      if (info && info->Type() != "FPS") return false;
  return true;
}

bool OnMap() {
  const Main* main = Main::Existing();
  const MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  const auto game = ClientNetManager::Instance() ? ClientNetManager::Instance()->FindClient(ClientType::Game) : nullptr;
  return main && game && game->authenticated && scene && scene->mapClient && scene->mapClient->authenticated &&
         !UILoading::isShow;
}

}  // namespace

struct HandlerSession::State {
  fs::path folder;
  fixtures::GameServer server;
  std::unique_ptr<fixtures::SandboxWorld> world;
  std::unique_ptr<fixtures::MapObjectScript> mapObjects;
  std::unique_ptr<fixtures::UpdateServer> update;
  std::unique_ptr<fixtures::WebBackend> backend;
  std::unique_ptr<engine::Runtime> runtime;
  // The sessions the answer recorder listens on, by link.
  std::weak_ptr<Net::NetSession> watched[3];
  bool recording = true;
  // The window types open on the map before any input.
  std::set<std::string> baseline;
  uint64_t inputs = 0;
  engine::Ref<WinLogin> pressedLogin;
};

const char* LinkName(ClientType link) {
  switch (link) {
    case ClientType::Game: return "game";
    case ClientType::Battle: return "battle";
    case ClientType::Map: return "map";
  }
  return "?";
}

HandlerSession& HandlerSession::Get() {
  static HandlerSession* session = [] {
    auto* s = new HandlerSession();
    s->Start();
    return s;
  }();
  return *session;
}

void HandlerSession::Start() {
  char pattern[] = "/tmp/mirvale-fuzz-handlers-XXXXXX";
  if (!::mkdtemp(pattern)) Fail("no temporary folder");
  state_ = new State();
  State& s = *state_;
  s.folder = pattern;
  // The folder goes when the process does, however it ends.
  static std::string folderToRemove = s.folder.string();
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(folderToRemove, ignored);
  });

  // The fake servers: the game server playing the sandbox world with its map
  // objects, the update tree naming it, the web back-end's standing answers.
  const fs::path sandbox = MIRVALE_SANDBOX_DIR;
  try {
    s.world = std::make_unique<fixtures::SandboxWorld>(
        s.server, fixtures::SandboxWorld::Load((sandbox / "world.json").string()), true);
    s.mapObjects = std::make_unique<fixtures::MapObjectScript>(s.server);
    CopyUpdateTree(sandbox / "update", s.folder / "update", s.server.port(ClientType::Game));
    s.update = std::make_unique<fixtures::UpdateServer>((s.folder / "update").string());
    s.backend = std::make_unique<fixtures::WebBackend>();
    LoadBackendScript(*s.backend, sandbox / "backend.json");
  } catch (const std::exception& e) {
    Fail(std::string("the fake servers did not start: ") + e.what());
  }

  // The platform as the executable sets it from its command line.
  fs::create_directories(s.folder / "persistent");
  const engine::LaunchOptions options = engine::LaunchOptions::Parse(std::vector<std::string>{
      "--package", MIRVALE_FUZZ_PACKAGE_DIR, "--persistent", (s.folder / "persistent").string(), "--update-url",
      s.update->baseUrl(), "--gm-url", s.backend->baseUrl(), "--time-zone", "UTC", "--screen", "1280x720"});
  options.Apply();
  ServerAddresses::Configure(options);

  // The executable's start on the stepped clock (its --stepped).
  engine::Log::SetSink(std::make_shared<QuietSink>());
  s.runtime = std::make_unique<engine::Runtime>(engine::ManualClock{});
  Net::NetClock::FollowRuntime(*s.runtime);
  engine::Random::FixDefaultSeed(1);
  // Loopback answers come within a few milliseconds even under the
  // sanitizers; a short quiet time keeps the inputs fast.
  Net::NetSettle::Enable(std::chrono::milliseconds(3), std::chrono::milliseconds(500));
  engine::WebRequest::SetSettledPumps(true);
  Qz::Logger::Init();
  engine::EngineHost::Install(*s.runtime);
  App::Register();

  // The answers the fake servers send on the way to the map: the first body
  // of each id and link is kept as a seed.
  s.runtime->AddFrameHook(engine::FramePhase::EndOfFrame, [this] {
    State& st = *state_;
    if (!st.recording) return;
    ClientNetManager* net = ClientNetManager::Instance();
    if (!net) return;
    for (ClientType link : {ClientType::Game, ClientType::Battle, ClientType::Map}) {
      const auto client = net->FindClient(link);
      const auto session = client ? client->session() : nullptr;
      if (!session || st.watched[static_cast<int>(link)].lock() == session) continue;
      st.watched[static_cast<int>(link)] = session;
      session->PacketEvent += engine::Delegate<void(const std::shared_ptr<Net::NetPacket>&)>(
          [this, link](const std::shared_ptr<Net::NetPacket>& packet) {
            if (!state_->recording) return;
            const auto body = packet->Body();
            answers_.try_emplace(Target{link, packet->m_opcode}, body.begin(), body.end());
          });
    }
  });

  if (!Launcher::CreateScene()) Fail("the launcher scene did not start");
  // The game's own log too, when asked for (the launcher turns it off).
  if (std::getenv("MIRVALE_FUZZ_VERBOSE")) Qz::Logger::SetEnabled(true);
  // Login is pressed once the login window shows a server, as the
  // executable's --press-login does.
  for (int frame = 0; frame < kRoadFrames && !OnMap(); ++frame) StepOffMap();
  if (!OnMap()) Fail("the client did not reach the map");
  // A few frames on the map, so the HUD and what it asks for are there.
  s.runtime->StepFrames(30, kFrameSeconds);
  s.recording = false;

  if (WindowManager* manager = WindowManager::Instance().get())
    for (const auto& info : manager->_winInfoList)
      if (info) s.baseline.insert(info->Type());

  ClientNetManager& net = ClientNetManager::Singleton();
  for (ClientType link : {ClientType::Game, ClientType::Battle, ClientType::Map}) {
    const auto client = net.FindClient(link);
    if (!client) continue;
    auto& ids = ids_[static_cast<int>(link)];
    for (const auto& [id, handlers] : client->Handlers)
      if (std::any_of(handlers.begin(), handlers.end(), [](const auto& h) { return h.IsAlive(); })) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (uint32_t id : ids) targets_.emplace_back(link, id);
  }
  s.server.ClearReceived();

  // The end of the process ends the client as the executable ends it: the
  // player goes while the event bus it listens on still exists, and the
  // links close before the statics they use are gone.
  std::atexit([] {
    engine::Application::NotifyQuitting();
    Model::User::Me.reset();
    ClientNetManager::Shutdown();
    Net::NetClock::UseSteadyClock();
    std::fflush(nullptr);
  });
}

// One frame off the map: login is pressed once the login window takes it,
// and boxes are answered with OK, as a player does.
void HandlerSession::StepOffMap() {
  State& s = *state_;
  s.runtime->Step(kFrameSeconds);
  WinLogin* login = WinLogin::Instance.get();
  engine::Button* button = login ? login->clickBtn.get() : nullptr;
  if (button && button->interactable() && Main::Existing() && Main::Existing()->serverInfo() &&
      s.pressedLogin.get() != login) {
    s.pressedLogin = login;
    button->onClick.Invoke();
  }
  if (WindowManager* manager = WindowManager::Instance().get()) {
    engine::SceneObject* top = manager->TopUI.get();
    for (int i = 0; top && i < top->childCount(); ++i) {
      engine::SceneObject* child = top->GetChild(i);
      if (child->isBeingDestroyed() || !child->activeInHierarchy()) continue;
      if (auto* box = child->GetComponent<MessageBox>()) box->OnClickOK();
    }
  }
}

void HandlerSession::Recover() {
  State& s = *state_;
  // The client comes back by itself (a scene that loads, a link that
  // reconnects, a login the answer asked for), or at least shows what it
  // waits for: a blank screen ten seconds on is a fault of the client ...
  for (int frame = 0; frame < kSelfRecoverFrames && !OnMap(); ++frame) StepOffMap();
  // ... or the game server sends the map entry of the road again, as a
  // server does for a player it knows to stand nowhere: a map entry the
  // input made up (an address that does not answer) leaves the client
  // waiting for a map that never comes.
  if (!OnMap() && (BlankScreen() || std::getenv("MIRVALE_FUZZ_NO_HELP"))) Fail("off the map: " + Describe());
  if (!OnMap()) {
    const auto entry = answers_.find(Target{ClientType::Game, PbID::ToUInt(PbID::Message::MapEnter)});
    Pb::Map_Enter message;
    if (entry != answers_.end() && message.ParseFromArray(entry->second.data(), static_cast<int>(entry->second.size())))
      s.world->map()->SendEnter(message);
    for (int frame = 0; frame < kRecoverFrames && !OnMap(); ++frame) StepOffMap();
  }
  if (!OnMap()) Fail("the client did not come back to the map: " + Describe());
}

void HandlerSession::Deliver(ClientType link, uint32_t id, uint32_t errcode, std::span<const uint8_t> body) {
  State& s = *state_;
  ClientNetManager* net = ClientNetManager::Instance();
  const auto client = net ? net->FindClient(link) : nullptr;
  if (!client) return;
  // Outside a battle the battle link is closed; its handlers (the capture
  // course's) then get their packets on a link to the fake server's battle
  // listener, as they would in a battle.
  if (link == ClientType::Battle && !(client->session() && client->connected())) {
    client->Connect("127.0.0.1", s.server.port(ClientType::Battle));
    for (int frame = 0; frame < 30 && !client->connected(); ++frame) s.runtime->Step(kFrameSeconds);
    if (!client->connected()) Fail("the battle link did not connect to the fake battle server");
  }
  // The fake server sends the packet on the link's connection: the session
  // reads it and the network pump of the next frame hands it to the
  // handlers, as every packet of a server.
  if (body.size() > static_cast<size_t>(Net::NetPacket::MaxBodyLength)) body = body.first(Net::NetPacket::MaxBodyLength);
  s.server.Send(link, id, body, errcode);
}

void HandlerSession::Settle() {
  State& s = *state_;
  s.runtime->StepFrames(kFramesPerInput, kFrameSeconds);

  // What the input opened goes: windows beyond the map's own, and the
  // boxes (answered as a player answers them, with OK). Off the map the
  // windows stay: the road back to it (the updater, the login) runs in them.
  if (WindowManager* manager = OnMap() ? WindowManager::Instance().get() : nullptr) {
    std::vector<std::shared_ptr<WindowInfo>> extra;
    for (const auto& info : manager->_winInfoList)
      if (info && !s.baseline.contains(info->Type())) extra.push_back(info);
    for (const auto& info : extra) info->Close();
    engine::SceneObject* top = manager->TopUI.get();
    for (int i = 0; top && i < top->childCount(); ++i) {
      engine::SceneObject* child = top->GetChild(i);
      if (child->isBeingDestroyed() || !child->activeInHierarchy()) continue;
      if (auto* box = child->GetComponent<MessageBox>()) box->OnClickOK();
    }
  }
  s.runtime->Step(kFrameSeconds);
  if (!OnMap()) Recover();
  // The fake server keeps what the client sent; a long run must not pile it up.
  if (++s.inputs % 256 == 0) s.server.ClearReceived();
}

}  // namespace fuzzhandlers
