#pragma once
// The drama tests' stack: the map stack of the world tests (the fake game
// server, the sample package, a logged-in player) on the client's own
// registrations and hook installations (App::Register, so the real HUD),
// the drama tables, a Main that never starts (it holds the camera lock
// counter, the cameras and the launch flag; the loader and the window
// manager are the fixture's own), the drama manager on its object, and
// traces of the drama events 129 and 130.

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boot/main/Main.h"
#include "app/AppRegistration.h"
#include "drama/DramaClips.h"
#include "drama/DramaManager.h"
#include "drama/RegisterDramaTypes.h"
#include "home/WinHome.h"
#include "pets/handbook/NewIllustrationStage.h"
#include "pets/roster/PetShowHooks.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/timeline/RegisterTimelineTypes.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map.pb.h"
#include "protocol/task/task.pb.h"
#include "support/PackedBundle.h"
#include "tables/BattleTables.h"
#include "tables/DialogueTables.h"
#include "tables/EffectTables.h"
#include "tables/TaskTables.h"
#include "tasks/MissonItem.h"
#include "ui/params/RegisterParamTypes.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/MapFixture.h"
#include "world/MapTransferGate.h"
#include "world/PostcardTrigger.h"

namespace dramatest {

// A Main without its start-up: it carries the camera lock counter, the
// cameras, the sounds and the launch flag; the loader and the window
// manager are the fixture's own.
class BareMain : public Main {
 protected:
  void Awake() override { Main::_instance = engine::Ref<Main>(this); }
  void Start() override {}
  void Update() override {}
  void OnDestroy() override {
    if (Main::_instance.get() == this) Main::_instance = {};
  }
};

class DramaFixture : public maptest::MapFixture {
 protected:
  // The client's own registrations and hook installations, as mirvale makes
  // them (the map stack's among them), with the real HUD.
  void RegisterTypes() override { App::Register(); }

  void SetUp() override {
    MapFixture::SetUp();
    if (HasFatalFailure()) return;
    // Plug templates the sample package does not hold yet.
    AllowError("创建WinPlug失败");
    Config::ConfigManager::Load<Config::DramaItem>(false);
    Config::ConfigManager::Load<Config::CGvoice>(false);
    Config::ConfigManager::Load<Config::PlotSpeak>(false);
    Config::ConfigManager::Load<Config::Task>(false);
    // The banks from the package's files, as an installed game has them.
    const std::filesystem::path banks = std::filesystem::path(Main::PersistentBankFolder());
    std::filesystem::create_directories(banks);
    for (const auto& entry : std::filesystem::directory_iterator(package() / "soundbanks"))
      std::filesystem::copy_file(entry.path(), banks / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    engine::SceneObject* mainObject = engine::SceneObject::Create("Main");
    engine::DontDestroyOnLoad(mainObject);
    main_ = mainObject->AddComponent<BareMain>();
    main_->initFinished = true;
    Main::fromLaunch = true;
    // As after the game login: requests may leave.
    ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
    managerObject_ = engine::SceneObject::Create("DramaManager");
    engine::DontDestroyOnLoad(managerObject_);
    managerObject_->AddComponent<DramaManager>();
    listener_.AddListener<int>(GlobalEvent_Type::剧情开始,
                               Messenger::Callback<int>([this](int id) { events_.push_back("129 " + std::to_string(id)); }));
    listener_.AddListener<int>(GlobalEvent_Type::剧情结束,
                               Messenger::Callback<int>([this](int id) { events_.push_back("130 " + std::to_string(id)); }));
  }

  void TearDown() override {
    listener_.RemoveAllListener();
    MapFixture::TearDown();
  }

  // The drama messages the game server received.
  std::vector<int32_t> DramaEnds() const {
    std::vector<int32_t> ids;
    for (const auto& m : server_->ReceivedAs<Pb::DramaInfo>(ClientType::Game, PbID::Message::DramaEnd))
      ids.push_back(m.id());
    return ids;
  }
  std::vector<int32_t> FinishAnims() const {
    std::vector<int32_t> ids;
    for (const auto& m :
         server_->ReceivedAs<Pb::Trigger_FinishDramaAnim>(ClientType::Game, PbID::Message::TriggerFinishDramaAnim))
      ids.push_back(m.dramaanimid());
    return ids;
  }
  // The map's entry prompts' hide flags, in the order gathering, gate,
  // postcard, chest.
  static std::vector<bool> PromptsHidden() {
    return {WinEnterCollection::ishide, WinEnterMapTransfer::ishide, WinEnterPostcard::ishide, WinEnterChest::ishide};
  }
  // The HUD as the map scene opens it.
  WinHome* WiredHome() {
    manager()
        .CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")
        ->SetParam(std::any(int32_t(1)))
        .SetShowCoverBack(false)
        .Open();
    if (!Pump([] { return WinHome::OpenedHome.get() != nullptr; })) return nullptr;
    Step();
    return WinHome::OpenedHome.get();
  }
  // Packs `files` into bundle `name`; a bundle of that name the sample
  // package opened is packed again from its sources with them added.
  void Pack(const std::string& name, const std::map<std::string, std::string>& files) {
    const auto folder = std::filesystem::temp_directory_path() / ("drama-" + name + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    if (auto open = BundleLoader::bundlesLoaded.Get(name)) {
      open->Unload(false);
      const std::filesystem::path sources = std::filesystem::path(MIRVALE_SOURCE_DIR "/content/bundles") / name;
      if (std::filesystem::exists(sources))
        std::filesystem::copy(sources, folder, std::filesystem::copy_options::recursive);
    }
    auto bundle = engine::testing::PackBundle(folder, name, files);
    ASSERT_TRUE(bundle);
    BundleLoader::bundlesLoaded.Set(name, bundle);
  }
  // Frames (with real time for the loopback peer) until `done`.
  bool Until(const std::function<bool()>& done, int frames = 300) { return Pump(done, frames); }

  Main* main_ = nullptr;
  engine::SceneObject* managerObject_ = nullptr;
  Messenger::Listener listener_;
  std::vector<std::string> events_;
};

}  // namespace dramatest
