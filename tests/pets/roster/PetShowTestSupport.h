/*
 * Sets up the state a growth or reveal window test starts from and records the calls the windows
 * make upwards. SetUp registers types, starts the base fixture, points static hooks at one shared
 * list and at three answer flags, then fills static tables with two kinds of one family; TearDown
 * empties those tables again. A test changes a flag or adds rows, sends notices with Push or
 * Created, moves time with StepSeconds, and checks the list directly or through Count. Hooks and
 * tables are static, so what a test leaves in them outlives its fixture object.
 */
#pragma once
// The growth and reveal windows' fixture: the pet windows' fixture with the
// kinds, units, evolution families and constants those windows read, the
// hooks of the layers above them recorded into one list, and helpers that
// push the fake server's notices.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "HudStandIn.h"
#include "RosterWindowTest.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "net/Messenger.h"
#include "protocol/pet/ControlGetNewIllustrationData.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "engine/anim/Animator.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "model/User.h"
#include "pets/roster/PetShowHooks.h"
#include "tables/BattleTables.h"
#include "tables/PetEvoTables.h"
#include "tables/PetTables.h"
#include "ui/windows/WindowHooks.h"

namespace rostertest {

class PetShowTest : public RosterWindowTest {
 protected:
  void SetUp() override {
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    RegisterHudStandIns();
    RosterWindowTest::SetUp();
    // A fatal failure inside the base SetUp only returns from that function, so without this check
    // the lines below would go on with a half-built fixture. TearDown still runs afterwards.
    if (HasFatalFailure()) return;
    // The recording hooks capture this copy of the shared pointer, so the list stays alive for as
    // long as a hook holds it.
    auto calls = calls_;
    ControlGetNewPetData::Hooks::checkRewardQueue = [calls] { calls->push_back("CheckRewardQueue"); };
    // A handbook entry waits for its announcement, which the reveal queue
    // asks for once it is done.
    ControlGetNewIllustrationData::Instance().IllustrationQueue.push_back(Pb::PetIllState{});
    Messenger::AddGlobalListener<>(ControlGetNewIllustrationData::kShowEvent,
                                   Messenger::Callback<>([calls] { calls->push_back("ShowIllustration"); }));
    ControlGetNewPetData::Hooks::doGC = [calls] { calls->push_back("DoGC"); };
    // The flags are read at call time through the fixture, so a test can change an answer midway.
    // This hook and the drama one leave no entry in the list, while checkRoleState records itself
    // before it answers.
    ControlGetNewPetData::Hooks::guideRunning = [this] { return guide_; };
    ControlGetNewPetData::Hooks::myDramaPlaying = [this] { return drama_; };
    ControlGetNewPetData::Hooks::checkRoleState = [this, calls] {
      calls->push_back("CheckRoleState");
      return roleFree_;
    };
    PetShowHooks::startGuide = [calls](int id) { calls->push_back("StartGuide " + std::to_string(id)); };
    PetShowHooks::changePostProcess = [calls](const std::string& p, engine::Camera*) {
      calls->push_back("ChangePostProcess " + p);
    };
    PetShowHooks::recoverPostProcess = [calls] { calls->push_back("RecoverPostProcess"); };
    PetShowHooks::showHomeInterface = [calls](bool on) { calls->push_back(on ? "ShowHome" : "HideHome"); };
    WindowHooks::playUISound = [calls](const std::string& path) { calls->push_back("Sound " + path); };
    // Kinds 1 (stage 1, model 101) and 2 (stage 2, model 102), one family.
    Kind(1, 1, 101, 501);
    Kind(2, 2, 102, 501);
    Unit(101);
    Unit(102);
    // Both kinds name row 501 and that row names group 9, the default group of Chains, so one
    // Chains call serves both kinds.
    Config::PetEvoData::PetEvoDataConfigDic.Set(501, Evo(501, 9));
  }
  // The tables are emptied only after the base has torn down, so its tear-down still finds the
  // rows. The list includes tables SetUp leaves empty, such as PetStarup and PetConsume, so rows a
  // test adds do not reach the next one.
  void TearDown() override {
    RosterWindowTest::TearDown();
    Config::PetData::PetDataConfigDic.Clear();
    Config::UnitItem::UnitConfigDic.Clear();
    Config::PetEvoData::PetEvoDataConfigDic.Clear();
    Config::PetEvoData::PetEvoItemDataListDic.Clear();
    Config::PetEvoConstant::ConfigDic.Clear();
    Config::PetStarup::PetStarupConfigDic.Clear();
    Config::StarupBreach::StarupBreachConfigDic.Clear();
    Config::PetConsume::PetConsumeConfigDic.Clear();
    engine::SystemInfo::SetDescription({});
  }

  static std::shared_ptr<Config::PetData> Kind(int32_t id, int32_t stage, int32_t model, int32_t evo) {
    auto row = std::make_shared<Config::PetData>();
    row->pet_id = id;
    row->pet_stage = stage;
    row->pet_model = model;
    row->pet_name = "kind" + std::to_string(id);
    row->illus_desc = "about " + std::to_string(id);
    row->team_role = 1;
    row->pet_depa_1 = 3;
    row->pet_depa_2 = 0;
    // Star rows start at 1000 for kind 1 and at 2000 for kind 2, so a test can number its rows
    // without the two kinds overlapping.
    row->pet_starup = 1000 * id;
    // An evo of 0 leaves pet_evo1 unset, which makes a kind without a family.
    if (evo) row->pet_evo1 = {{evo}};
    Config::PetData::PetDataConfigDic.Set(id, row);
    // The item with the kind's own id has to exist before the next line looks it up and writes
    // through the result. Model 101 is stored there as the text "101", the same text Unit(101)
    // uses as its model name.
    Item(id, "pet" + std::to_string(id));
    Config::PropData::GetItem(id)->prop_model = std::to_string(model);
    return row;
  }
  static std::shared_ptr<Config::UnitItem> Unit(int64_t id) {
    auto row = std::make_shared<Config::UnitItem>();
    row->id = id;
    row->modelName = std::to_string(id);
    row->UI_scale = 2;
    row->dissolve_StarTime = 0.2f;
    row->dissolve_EndTime = 0.8f;
    row->gashapon_scale = 1.5f;
    row->gashapon_height = 0.3f;
    Config::UnitItem::UnitConfigDic.Set(id, row);
    return row;
  }
  static std::shared_ptr<Config::PetEvoData> Evo(int32_t id, int32_t group) {
    auto row = std::make_shared<Config::PetEvoData>();
    row->evo_id = id;
    row->group = group;
    return row;
  }
  // Sets the chains of family `group` (kinds refer to it through row 501).
  static void Chains(Config::PetEvoData::Chains chains, int32_t group = 9) {
    Config::PetEvoData::PetEvoItemDataListDic.Set(group, std::move(chains));
  }

  template <class M>
  bool Push(uint32_t id, const M& msg) {
    // Only the result of Send comes back: nothing here steps frames or waits for the client,
    // unlike Created.
    const std::string bytes = msg.SerializeAsString();
    return server_->Send(ClientType::Game, id, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
  // A new-pet notice with pets (id, kind), delivered.
  bool Created(std::vector<std::array<int32_t, 2>> pets, int32_t getType = 300609) {
    Pb::Pet_Created_Notify notice;
    // Each pair becomes a level 1 pet: {7, 2} is pet 7 of kind 2.
    for (const auto& p : pets) *notice.add_pets() = fixtures::PetRecord(p[0], p[1], 1);
    notice.set_gettype(getType);
    return SendUntilView(30028, notice, NDCPet::kRevPetCreatedNotify);
  }
  // Rounding to the nearest frame matters because the quotient can land just under a whole number:
  // with frames of 0.1 s, 0.3 / 0.1 is slightly below 3 and a plain cast would step only 2.
  void StepSeconds(double seconds) { StepFrames(static_cast<int>(std::lround(seconds / kFrameSeconds))); }
  // Compares whole entries, arguments included: "StartGuide" does not count an entry "StartGuide
  // 7".
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : *calls_) n += c == call ? 1 : 0;
    return n;
  }

  // One list for all recording hooks, so the order of calls across different hooks can be checked
  // too.
  std::shared_ptr<std::vector<std::string>> calls_ = std::make_shared<std::vector<std::string>>();
  bool guide_ = false;
  bool drama_ = false;
  bool roleFree_ = true;
};

}  // namespace rostertest
