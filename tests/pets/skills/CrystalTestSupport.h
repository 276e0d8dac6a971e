#pragma once
// The crystal windows' fixture: the pet windows' fixture entered with the
// crystal script's roster (pet 5, a baby, wears two crystals; pet 6 one),
// the crystal pages registered as the client registers them, crystal rows
// whose scores are easy to read, and helpers that open the pet window on
// its crystal menu and find the windows and cells.

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/PetCrystalScript.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/RosterWindowTest.h"
#include "pets/roster/WinPet.h"
#include "pets/skills/PetCrystalPages.h"
#include "pets/skills/WinPetCrystalZ.h"
#include "support/UiDriver.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/ZCrystalTables.h"
#include "ui/controls/ScrollPool.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace crystaltest {

using Script = fixtures::PetCrystalScript;

class CrystalTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    // The client registers the crystal pages before the pet window, whose
    // stand-ins fill only the names still free.
    PetCrystalPages::Register();
    RosterWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // The windows' own error lines: packets without a row, the empty crystal,
    // an intensify window opened from the detail (no bag records), the
    // intensify request's trace, the rule prompts the tables lack.
    for (const char* line : {"ZCrystaAdd is null", "Z纯晶数量为0", "save_item_bags is null", "需要升级的Z纯晶id=",
                             "需要消耗的Z纯晶id=", "GamePrompt id is no find id=1000"})
      AllowError(line);
    crystals_ = std::make_unique<Script>(*server_, EnterUser());
    crystals_->SetClock([this] { return now_.load(); });
    runtime().AddFrameHook(engine::FramePhase::BeginFrame, [this] { now_ = engine::Time::unscaledTime(); });
    // combat_power 1.06 and 2.07: one crystal of kind 2001 scores 10.6, one
    // of 2002 20.7.
    Constants().combat_power = {1.06, 2.07, 3.0};
    Constants().zcrystal_power = {10.0, 20.0, 30.0, 40.0};
    Constants().prop_quality = {"aaaaaa", "bbbbbb"};
    Constants().zcrystal_color = {"#111111"};
    // The lists by position and series follow these rows.
    for (const auto& [id, crystal] : Model::User::Me->ZCrystalItemsDic) {
      Model::User::Me->RemoveZCrystalFromLists(id);
      Model::User::Me->AddZCrystalToLists(crystal);
    }
  }
  void TearDown() override {
    crystals_.reset();
    RosterWindowTest::TearDown();
    Config::ZCrystalLvl::ZCrystalLvlConfigDic.Clear();
    Config::ZCrystalAuit::ZCrystalAuitConfigDic.Clear();
    Config::ZCrystalAuit::ZCrystalAuitList.clear();
  }
  // The crystal and item rows; set before the role enters, so that its
  // crystals land in the store and its lists.
  static void Rows() {
    Config::ZCrystalMain::ZCrystalMainConfigDic.Clear();
    Kind(Script::kKindSlot1, 3, 1, 1, {0, 1, 10, 0, 0}, 60, 100);
    Kind(Script::kKindSlot2, 3, 1, 2, {0, 2, 10, 0, 0}, 60, 100);
    Kind(Script::kKindSlot3, 2, 2, 3, {0, 3, 1, 0, 0}, 150, 100);
    Kind(Script::kKindSlot4, 5, 2, 4, {0, 1, 1, 0, 0}, 60, 100);
    Kind(Script::kKindSeries10, 2, 10, 1, {0, 1, 0, 0, 0}, 200, 100);
    Config::ZCrystaAdd::ZCrystaAddConfigDic.Clear();
    auto add = std::make_shared<Config::ZCrystaAdd>();
    add->zcrystal_add_id = 3002;
    add->star_3 = {{0, 1, 5}};
    Config::ZCrystaAdd::ZCrystaAddConfigDic.Set(3002, add);
    // Level L needs 50 × L by three stars (level 4: 200... see Level()).
    Config::ZCrystalLvl::ZCrystalLvlConfigDic.Clear();
    for (int lv = 0; lv <= 5; ++lv) Level(lv, lv == 4 ? 100 : lv == 5 ? 200 : 50, lv == 3);
    for (int32_t kind : {Script::kKindSlot1, Script::kKindSlot2, Script::kKindSlot3, Script::kKindSlot4,
                         Script::kKindSeries10}) {
      auto row = std::make_shared<Config::PropData>();
      row->prop_id = kind;
      row->prop_type = 4;
      row->prop_icon = "icon";
      LocalizationData::LangData["name" + std::to_string(kind)] = "crystal" + std::to_string(kind);
      row->Setprop_name(Config::Text("name" + std::to_string(kind)));
      Config::PropData::PropConfigDic.Set(kind, row);
    }
  }
  Pb::User EnterUser() override {
    Rows();
    Pb::User user = FixtureUser();
    for (auto& pet : *user.mutable_pets())
      if (pet.id() == 5 || pet.id() == 6 || pet.id() == 7) pet.set_isbaby(true);
    Script::AddRoster(user, 5, 6);
    return user;
  }
  static void Kind(int32_t id, int32_t star, int32_t depa, int32_t pos, std::vector<int32_t> attribute, int32_t exp,
                   int32_t gold) {
    auto row = std::make_shared<Config::ZCrystalMain>();
    row->zcrystal_id = id;
    row->zcrystal_icon = "icon";
    row->zcrystal_star = star;
    row->zcrystal_depa = depa;
    row->zcrystal_pos = pos;
    row->zcrystal_lv_max = 10;
    row->zcrystal_exp = exp;
    row->zcrystal_gold = gold;
    row->zcrystal_attribute = {Config::Array<int32_t>(attribute)};
    Config::ZCrystalMain::ZCrystalMainConfigDic.Set(id, row);
  }
  // Level `lv`: `need` experience from lv - 1 for every star count, nothing
  // given when eaten.
  static void Level(int32_t lv, int32_t need, bool unlocks) {
    auto row = std::make_shared<Config::ZCrystalLvl>();
    row->zcrystal_lv = lv;
    row->star_exp1 = row->star_exp2 = row->star_exp3 = row->star_exp4 = row->star_exp5 = need;
    row->is_add = unlocks ? 1 : 0;
    Config::ZCrystalLvl::ZCrystalLvlConfigDic.Set(lv, row);
  }
  static Model::ItemPtr Crystal(int32_t instance) { return Model::User::Me->GetZCrystal(instance); }

  // The pet window on pet 5, switched to its crystal page by a tap on the
  // menu.
  WinPetCrystalZ* OpenPage() {
    auto hub = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    hub->SetParam(std::vector<std::any>{WinPet::PET_MENU::btn_property, 0, 0, 0});
    hub->Open();
    if (!StepUntil([&] { return WinPet::Find() != nullptr; })) return nullptr;
    StepWithIo(3);
    Ui().Tap(WinPet::Find()->gameObject()->Find("bg/center/btn_shuijing"));
    StepUntil([&] { return WinPet::Find()->GetWinPlug<WinPetCrystalZ>() != nullptr; }, 300);
    StepWithIo(3);
    return WinPet::Find()->GetWinPlug<WinPetCrystalZ>();
  }
  engine::testing::UiDriver& Ui() {
    if (!ui_) ui_ = std::make_unique<engine::testing::UiDriver>(runtime(), kFrameSeconds);
    return *ui_;
  }
  bool Tap(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* target = root ? root->Find(path) : nullptr;
    EXPECT_NE(target, nullptr) << path;
    if (!target) return false;
    const bool hit = Ui().Tap(target);
    StepWithIo(2);
    return hit;
  }
  template <class T>
  T* Window(const char* type) {
    StepUntil([&] { return dynamic_cast<T*>(manager().GetWindow(type)) != nullptr; }, 120);
    StepWithIo(3);
    return dynamic_cast<T*>(manager().GetWindow(type));
  }
  static std::string Text(engine::SceneObject* root, const std::string& path) {
    return LabelOf(root ? root->Find(path) : nullptr);
  }
  static std::string Format(const char* id, int64_t value) { return Localization::StrFormat(id, value); }
  // A text id as a tip or label shows it.
  static std::string Tr(const char* id) { return Localization::GetString(id).value_or(id); }
  // The drawn list cells under `list` by the row they show.
  static engine::SceneObject* Cell(engine::SceneObject* list, int index) {
    for (int c = 0; list && c < list->childCount(); ++c) {
      engine::SceneObject* child = list->GetChild(c);
      auto* pooled = child->GetComponent<SG::PoolObject>();
      if (pooled && pooled->index == index && child->activeSelf()) return child;
    }
    return nullptr;
  }
  template <class M>
  std::vector<M> Sent(uint32_t id) const {
    return server_->ReceivedAs<M>(ClientType::Game, id);
  }

  std::unique_ptr<Script> crystals_;
  std::unique_ptr<engine::testing::UiDriver> ui_;
  std::atomic<double> now_{0};
};

}  // namespace crystaltest
