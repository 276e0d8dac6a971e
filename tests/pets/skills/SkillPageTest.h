#pragma once
// The skill page's test fixture: the pet controller's fixture with the real
// pet window and skill pages registered, the role entering with the skill
// script's roster (pet 21, a baby, first in the attack line-up, and pet 22,
// not a baby, second), the fake server answering the skill requests, and
// helpers that open the page through the pet window's skill menu and tap by
// path.

#include <gmock/gmock.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/core/SceneObject.h"
#include "home/WinGetWay.h"
#include "engine/render/RegisterRenderTypes.h"
#include "fixtures/gameserver/PetSkillScript.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetItemInfo.h"
#include "pets/skills/PetSkillPages.h"
#include "pets/skills/WinPetMainSkill.h"
#include "protocol/common/NDCBag.h"
#include "protocol/pet/PetTestSupport.h"
#include "support/UiDriver.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/JsonLoader.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "tables/TableHooks.h"
#include "ui/localization/Localization.h"
#include "items/Rewards.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "support/SampleTables.h"

namespace skilltest {

using engine::SceneObject;
using Script = fixtures::PetSkillScript;

class SkillPageTest : public pettest::PetTest {
 protected:
  Pb::User EnterUser() override {
    Pb::User user = FixtureUser();
    Script::AddRoster(user);
    fixtures::PlayerRecordBuilder lineUp(42, "Ash");
    lineUp.LineUp(1, {Script::kBabyPet, Script::kWildPet, -1});
    *user.mutable_battlecon() = lineUp.Build().battlecon();
    return user;
  }
  void SetUp() override {
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    // As the app does: cost checks read the player's currencies.
    Model::User::InstallTableHooks();
    NDCBag::Register();
    Rewards::Register();  // the reward windows, as the app registers them
    WinPet::Register();
    PetSkillPages::Register();
    WinGetWay::Register();
    RPP::RedPointManager::Register();
    // The bag's items of the enter-game record are looked up as they arrive.
    LoadSampleTables();
    pettest::PetTest::SetUp();
    if (HasFatalFailure()) return;
    Constants().esoteric_pos = Config::Array<int32_t>(std::vector<int32_t>{10, 20, 40});
    script = std::make_unique<Script>(*server_, EnterUser());
    script->SetClock([this] { return now_.load(); });
    WindowHooks::playUISound = [this](const std::string& path) { sounds.push_back(path); };
  }
  void TearDown() override {
    WindowHooks::playUISound = nullptr;
    StepWithIo(10);
    script.reset();
    pettest::PetTest::TearDown();
    ClearTables();
    Config::TableHooks::currentPlayer = nullptr;
  }

  // The sample package's rows of the tables the page reads.
  template <class T>
  static Config::Rows<T> SampleRows(const std::string& asset) {
    return engine::testing::SampleRows<T>(asset);
  }
  void LoadSampleTables() {
    for (auto& row : SampleRows<Config::SkillInfoItem>("skills")) Config::SkillInfoItem::SkillConfigDic.Set(row->id, row);
    for (auto& row : SampleRows<Config::EsotericPos>("esoteric_pos")) Config::EsotericPos::EsotericPosConfigDic.Set(row->pos_id, row);
    auto lvls = SampleRows<Config::SkillLvl>("skill_lvl");
    Config::SkillLvl::InitConfigs(lvls);
    auto limits = SampleRows<Config::PetLimit>("pet_limit");
    Config::PetLimit::InitConfigs(limits);
    auto books = SampleRows<Config::EsotericSkill>("esoteric_skill");
    Config::EsotericSkill::InitConfigs(books);
    auto kinds = SampleRows<Config::PetData>("pet_main");
    Config::PetData::InitConfigs(kinds);
    auto props = SampleRows<Config::PropData>("game_prop");
    Config::PropData::InitConfigs(props);
    auto previews = SampleRows<Config::UnlockPreviewData>("Unlock_Preview");
    Config::UnlockPreviewData::InitConfigs(previews);
  }
  static void ClearTables() {
    Config::SkillInfoItem::SkillConfigDic.Clear();
    Config::EsotericPos::EsotericPosConfigDic.Clear();
    Config::Rows<Config::SkillLvl> lvls;
    Config::SkillLvl::InitConfigs(lvls);
    Config::Rows<Config::PetLimit> limits;
    Config::PetLimit::InitConfigs(limits);
    Config::Rows<Config::EsotericSkill> books;
    Config::EsotericSkill::InitConfigs(books);
    Config::Rows<Config::PetData> kinds;
    Config::PetData::InitConfigs(kinds);
    Config::Rows<Config::PropData> props;
    Config::PropData::InitConfigs(props);
    Config::Rows<Config::UnlockPreviewData> previews;
    Config::UnlockPreviewData::InitConfigs(previews);
  }

  // The pet window, then a tap on its skill menu; the page once it stands.
  WinPetMainSkill* OpenPage() {
    auto info = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    info->Open();
    StepUntil([&] { return info->Win() != nullptr; });
    hub = dynamic_cast<WinPet*>(info->Win());
    if (!hub) return nullptr;
    StepWithIo(3);
    if (!Tap(hub->gameObject()->Find("bg/left/menu/btn_skill"))) return nullptr;
    StepUntil([&] { return hub->GetWinPlug<WinPetMainSkill>() != nullptr; }, 300);
    StepWithIo(3);
    return hub->GetWinPlug<WinPetMainSkill>();
  }
  SceneObject* At(const std::string& path) const {
    SceneObject* page = hub ? hub->pet_menu_detail[1].get() : nullptr;
    return page ? page->Find(path) : nullptr;
  }
  bool Tap(SceneObject* object) {
    if (!object) return false;
    engine::testing::UiDriver ui(runtime(), kFrameSeconds);
    if (const auto at = engine::testing::UiDriver::ScreenPointOf(object)) {
      SceneObject* hit = engine::testing::UiDriver::ObjectAt(*at);
      if (!hit || !hit->IsChildOf(object))
        ADD_FAILURE() << object->GetPath() << " is covered by " << (hit ? hit->GetPath() : std::string("nothing"))
                      << " at " << at->x << "," << at->y;
    }
    const bool tapped = ui.Tap(object);
    StepWithIo(2);
    return tapped;
  }
  bool TapAt(const std::string& path) { return Tap(At(path)); }
  // The requests of `id` the fake has logged.
  int Logged(uint32_t id) const {
    int n = 0;
    for (uint32_t logged : script->LoggedIds()) n += logged == id ? 1 : 0;
    return n;
  }
  template <class T>
  T LastLogged(uint32_t id) const {
    T message;
    for (const auto& entry : script->Log())
      if (entry.id == id) message.ParseFromArray(entry.body.data(), static_cast<int>(entry.body.size()));
    return message;
  }
  static std::string Text(const std::string& id) { return Localization::GetString(id).value_or(id); }
  std::string LastTip() {
    const auto tips = TipTexts();
    return tips.empty() ? std::string() : tips.back();
  }
  static Model::Pet* Baby() { return Model::User::Me->GetPet(Script::kBabyPet); }
  // Opens the tab `tab` (0 battle, 1 study, 2 esoteric) by its button.
  bool ChooseTab(int tab) {
    static const char* kTabs[3] = {"bg/menu/btn_skill", "bg/menu/btn_skill_study", "bg/menu/btn_esoteric"};
    return TapAt(kTabs[tab]);
  }
  std::vector<int32_t> GetWayParam() {
    auto* way = dynamic_cast<WinGetWay*>(manager().GetWindow("WinGetWay"));
    return way ? way->_rewards : std::vector<int32_t>{};
  }

  std::unique_ptr<Script> script;
  WinPet* hub = nullptr;
  std::vector<std::string> sounds;
  // The test's clock as the fake stamps its log (read on the io thread).
  std::atomic<double> now_{100};
};

}  // namespace skilltest
