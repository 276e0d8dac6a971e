#pragma once
// The handbook windows' test fixture: the pet windows' fixture (the fake
// game server, role 42 with pets 5 to 8 of kinds 1 and 2) with the handbook
// windows registered first, and a small handbook world on loose tables:
//
//   kind  first kind  second kind  story   pop group
//   1     1 (Init)    -            "No.1"  1
//   2     2           1 (Super)    "No.2"  1
//   3     3           -            "No.3"  2
//   4     -           2 (Ultimate) "No.4"  2
//   5     1           -            "No.5"  1
//
// Handbook levels 1 to 5 need 10, 20, 30, 40 and 50 experience; group 1
// gives attack (property 2) 10 x level, group 2 hit points (1) 5 x level.
// The player's handbook: kind 1 unlocked at level 2 with 3 experience,
// kind 2 unlocked at level 1, the others locked.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Handbook.h"
#include "model/User.h"
#include "protocol/pet/NDCIllustration.h"
#include "engine/core/SceneObject.h"
#include "pets/handbook/HandbookWindows.h"
#include "pets/handbook/WinIllustration.h"
#include "pets/handbook/WinIllustrationPetInforSingle.h"
#include "pets/handbook/WinSingleIllustration.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "pets/roster/RosterWindowTest.h"
#include "protocol/pet/pet_records.pb.h"
#include "tables/HandbookTables.h"
#include "tables/PetTables.h"
#include "tables/TableHooks.h"

namespace handbooktest {

class HandbookWindowTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    HandbookWindows::Register();
    NDCIllustration::Register();
    rostertest::RosterWindowTest::SetUp();
    if (HasFatalFailure()) return;
    ClearTables();
    Model::User::InstallTableHooks();
    for (int32_t kind : {3, 4, 5}) Item(kind, "pet" + std::to_string(kind));
    Kind(1, 1, 0, 1);
    Kind(2, 2, 1, 1);
    Kind(3, 3, 0, 2);
    Kind(4, 0, 2, 2);
    Kind(5, 1, 0, 1);
    for (int32_t lv = 1; lv <= 5; ++lv) {
      auto row = std::make_shared<Config::PetIllustrationsLvData>();
      row->level = lv;
      row->Exp = 10 * lv;
      Config::PetIllustrationsLvData::PetIllustrationsLvDataConfigDic.Set(lv, row);
    }
    Config::Rows<Config::PetIllustrationsPopData> pop;
    for (int32_t group : {1, 2})
      for (int32_t lv = 1; lv <= 5; ++lv) {
        auto row = std::make_shared<Config::PetIllustrationsPopData>();
        row->Pop_ID = group;
        row->Level = lv;
        row->add_prop = Config::Array<Config::Array<int32_t>>(std::vector<Config::Array<int32_t>>{
            Config::Array<int32_t>(std::vector<int32_t>{1, group == 1 ? 2 : 1, (group == 1 ? 10 : 5) * lv})});
        pop.push_back(row);
      }
    Config::PetIllustrationsPopData::InitConfigs(pop);
    Handbook({{1, true, 2, 3}, {2, true, 1, 0}, {3, false, 1, 0}, {4, false, 1, 0}, {5, false, 1, 0}});
  }
  void TearDown() override {
    rostertest::RosterWindowTest::TearDown();
    Config::TableHooks::currentPlayer = nullptr;
    ClearTables();
  }
  static void ClearTables() {
    Config::PetData::PetDataConfigDic.Clear();
    Config::PetIllustrationsLvData::PetIllustrationsLvDataConfigDic.Clear();
    Config::PetIllustrationsPopData::PetIllustrationsPopDataConfigDic.Clear();
    Config::PetIllustrationsData::PetIllustrationsDataConfigDic.Clear();
    Config::BattleField::BattleFields.Clear();
    Config::BattleField::BattleFields_2.Clear();
    Config::BattleField::MapFields.Clear();
  }
  // A pet kind with its two evolution kinds (0: none) and bonus group.
  static Config::PetData& Kind(int32_t id, int32_t first, int32_t second, int32_t group) {
    auto row = std::make_shared<Config::PetData>();
    row->pet_id = id;
    row->pet_name = "kind" + std::to_string(id);
    row->pet_StoryId = "No." + std::to_string(id);
    row->pet_quality = 2;
    row->pet_stage = 1;
    row->Pop_ID = group;
    using Rows = Config::Array<Config::Array<int32_t>>;
    auto evo = [](int32_t kind) {
      return kind == 0 ? Rows() : Rows(std::vector<Config::Array<int32_t>>{Config::Array<int32_t>(std::vector<int32_t>{0, kind})});
    };
    row->pet_evo1 = evo(first);
    row->pet_evo2 = evo(second);
    Config::PetData::PetDataConfigDic.Set(id, row);
    return *row;
  }
  // Opens the handbook (with a quick-open index when given) and steps until
  // it stands.
  WinIllustration* OpenHandbook(std::optional<std::vector<int32_t>> index = std::nullopt) {
    auto info = manager().CreateWindow(BundlePath::illustration_ui, MainWinFile::Illustration, "WinIllustration");
    if (index) info->SetParam(*index);
    info->SetShowCoverBack(false).Open();
    StepUntil([&] { return info->Win() != nullptr; });
    Step();
    return dynamic_cast<WinIllustration*>(info->Win());
  }
  // The cells of a page, in order.
  static std::vector<WinIllustrationPetInforSingle*> Cells(WinIllustration* win, int page) {
    std::vector<WinIllustrationPetInforSingle*> out;
    engine::SceneObject* parent = win->_petGroup[page].get();
    for (int i = 0; parent && i < parent->childCount(); ++i)
      if (auto* cell = parent->GetChild(i)->GetComponent<WinIllustrationPetInforSingle>()) out.push_back(cell);
    return out;
  }
  static std::vector<std::string> CellNames(WinIllustration* win, int page) {
    std::vector<std::string> out;
    for (auto* cell : Cells(win, page)) out.push_back(cell->gameObject()->name());
    return out;
  }
  static WinSingleIllustration* EntryWindow() {
    auto manager = WindowManager::Instance();
    return manager ? dynamic_cast<WinSingleIllustration*>(manager->GetWindow("WinSingleIllustration")) : nullptr;
  }
  // Steps `seconds` in frames of `frame` seconds.
  void StepSeconds(double seconds, double frame = 0.02) {
    for (double t = 0; t < seconds - 1e-9; t += frame) Step(frame);
  }

  // A capture area featuring `kind` on `map`.
  static Config::Ptr<Config::BattleField> Area(int64_t id, int32_t kind, int32_t map) {
    auto row = std::make_shared<Config::BattleField>();
    row->battle_id = id;
    row->core_pet = kind;
    row->map_id = map;
    row->capture_level = 20;
    row->monster_center = Config::Array<float>{1, 0, 2};
    row->gain_method = "-9001";
    return row;
  }
  static void Areas(Config::Rows<Config::BattleField> rows) { Config::BattleField::InitConfigs(rows); }
  // Opens the entry window of the first cell of kind `kind` on `page` and
  // steps until it has started.
  WinSingleIllustration* OpenEntry(WinIllustration* win, int page, int32_t kind) {
    if (win->_correspondencesPanel[page] && !win->_correspondencesPanel[page]->activeSelf()) win->SwitchPanel(page);
    StepSeconds(0.3);
    for (auto* cell : Cells(win, page))
      if (cell->gameObject()->name() == std::to_string(kind)) {
        cell->OnClick(cell->gameObject());
        break;
      }
    StepSeconds(1.2);
    StepWithIo(2);
    return EntryWindow();
  }

  struct Entry {
    int32_t id;
    bool unlock;
    int32_t lv, exp;
  };
  // Replaces the player's handbook.
  static void Handbook(const std::vector<Entry>& entries) {
    Pb::UserPetIllData data;
    for (const auto& e : entries) {
      auto* s = data.add_illstates();
      s->set_id(e.id);
      s->set_unlock(e.unlock);
      s->set_lv(e.lv);
      s->set_exp(e.exp);
    }
    Model::User::Me->m_PetIllustrationData = std::make_shared<Model::UserPetIllData>(&data);
  }
};

}  // namespace handbooktest
