/*
 * Builds the surroundings of a start before each test and takes them down afterwards. SetUp starts
 * two loopback servers, points the client's addresses at them, fills the served tree and registers
 * the types; a test then starts the launcher and steps frames. The tree lies in "www" beside the
 * persistent folder. WriteUpdateFile and RequestsFor take the same relative names, so a test can
 * serve a file and later count the requests for it.
 */
#include "BootTestSupport.h"

#include <fstream>
#include <sstream>

#include "boot/main/Launcher.h"
#include "boot/main/Main.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/ServerAddresses.h"
#include "boot/update/Updater.h"
#include "app/AppRegistration.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/web/WebRequest.h"
#include "net/ClientNetManager.h"
#include "tables/ConfigManager.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowManager.h"

namespace boottest {

namespace {

// Both entries share one address and differ in name, id and status. The port only fills the field:
// the login tests overwrite IPPort with their game server's before pressing the button.
constexpr const char* kServerList = R"({"active": 2, "servers": [
  {"IP": "127.0.0.1", "IPPort": 9100, "name": "one", "id": 1, "status": 2103},
  {"IP": "127.0.0.1", "IPPort": 9100, "name": "two", "id": 2, "status": 2102}]})";

}  // namespace

void BootTest::SetUp() {
  SamplePackageFixture::SetUp();
  // Comes before the served files are written, since the served version file is read from
  // package() below.
  UsePackage(PackageFolder::Copied);
  const std::filesystem::path root = persistentFolder().parent_path();

  update_ = std::make_unique<fixtures::UpdateServer>((root / "www").string());
  backend_ = std::make_unique<fixtures::WebBackend>();
  backend_->SetAnswer("/api/track/server", fixtures::ScriptedAnswer(200, "{}"));
  // The servers have to exist by now, because their base URLs are known only from the objects.
  ASSERT_TRUE(ServerAddresses::SetUpdateServer(update_->baseUrl()));
  ASSERT_TRUE(ServerAddresses::SetWebBackend(backend_->baseUrl()));

  WriteUpdateFile(kReviewFile, "99.0.0");
  WriteUpdateFile(kVersionFile, ReadFile(package() / "checkversion.json"));
  for (const char* language : {"chinese", "english", "traditional"}) {
    WriteUpdateFile(std::string("channels/test_server_") + language + ".json", kServerList);
    WriteUpdateFile(std::string("channels/notice_") + language + ".json", R"({"id": 1, "notices": []})");
    WriteUpdateFile(std::string("channels/test_notice_") + language + ".json", R"({"id": 2, "notices": []})");
  }

  engine::RegisterRenderTypes();
  engine::RegisterUiEventTypes();
  WindowManager::RegisterTipTypes();
  RPP::RedPointManager::Register();
  // The start-up and login road as the app wires it.
  App::RegisterStartUp();
}

// Requests are aborted before the servers stop, and the server objects outlive the base teardown.
// The null checks cover a SetUp that ended before making them.
void BootTest::TearDown() {
  engine::WebRequest::AbortAll();
  if (update_) update_->Stop();
  if (backend_) backend_->Stop();
  SamplePackageFixture::TearDown();
  update_.reset();
  backend_.reset();
}

void BootTest::ResetStatics() {
  ClientNetManager::Shutdown();
  SamplePackageFixture::ResetStatics();
  Config::ConfigManager::Clear();
}

// Overwriting a file here in a test body changes what the next request for it gets.
void BootTest::WriteUpdateFile(const std::string& relative, const std::string& text) {
  update_->WriteFile("Tumlo/update/Android/" + relative, text);
}

size_t BootTest::RequestsFor(const std::string& relative) const {
  return update_->RequestsFor(UpdatePath(relative)).size();
}

Launcher* BootTest::StartLauncher() { return Launcher::CreateScene(); }

bool BootTest::WindowOpen(const std::string& type) {
  // No manager yet counts as not open, so this can be asked at any point of the start.
  WindowManager* manager = WindowManager::Instance().get();
  return manager && manager->GetWindow(type) != nullptr;
}

std::string BootTest::ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps comparisons exact to the byte. A file that cannot be opened reads as an
  // empty string, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BootTest::WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // caller goes on.
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace boottest
