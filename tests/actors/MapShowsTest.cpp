// The map's show models and pets: family-leader figures and statues with
// their city check and dressing, and the battle-field pets' walks, rests and
// speech, as the registry makes them.
#include <gtest/gtest.h>

#include <cmath>

#include "ActorTestSupport.h"
#include "actors/CharacterMotionManager.h"
#include "actors/MapPet.h"
#include "actors/MapPlayerShow.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "net/Messenger.h"
#include "protocol/common/user_base_info.pb.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/BossTables.h"
#include "tables/HandbookTables.h"
#include "tables/PetTables.h"

namespace actortest {
namespace {

constexpr int32_t kCity = 3;

// Supplies the table rows and bundles that the shows and pets are built from. Pet 77 points to
// unit 900, whose model is the template "20001", and the hall row gives the places for city 3,
// where the fake world starts. Tests make family leaders through the registry, and pets either
// through the registry's scan or directly with MakePet.
class MapShowsTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    // A fixed seed makes the random walks, rests and speaking times the same on every run.
    Qz::Tools::CRandom() = engine::Random(11);
    auto files = RoleFiles();
    files["templates/statuedizuo.json"] = R"({"name": "statuedizuo"})";
    files["templates/15001.json"] = R"({"name": "necklace"})";
    BundleLoader::bundlesLoaded.Set("characters", nullptr);
    AddBundle("characters", files);
    AddBundle("pets", {{"templates/20001.json", R"({"name": "20001"})"}});
    AddUnit(900, "20001", 1);
    Config::UnitItem::GetItem(900)->scale_show = 1.5f;
    auto pet = std::make_shared<Config::PetData>();
    pet->pet_id = 77;
    pet->pet_model = 900;
    pet->run_speed = 6;
    Config::PetData::PetDataConfigDic.Set(77, pet);
    auto hall = std::make_shared<Config::RoadHall>();
    hall->Hall_id = 1;
    hall->city_id = kCity;
    // The first three numbers of a stance are the position: the leader stands at (10, 0, 10), the
    // statue at (20, 1, 20) and the pet at (12, 0, 10).
    hall->Patriarchal_Stance = {10, 0, 10, 0, 90, 0, 2};
    hall->statue_Stance = {20, 1, 20, 0, 180, 0, 3};
    hall->pet_Stance = {12, 0, 10, 0, 45, 0, 1};
    Config::RoadHall::RoadHallConfigDic.Set(1, hall);
    world_->city = kCity;
  }
  void TearDown() override {
    // These tables are static, so rows left here would be seen by whichever test runs next in the
    // process.
    Config::PetData::PetDataConfigDic.Clear();
    Config::RoadHall::RoadHallConfigDic.Clear();
    Config::BattleField::BattleFields.Clear();
    Config::BattleField::MapFields.Clear();
    ActorTest::TearDown();
  }
  static Pb::UserBaseInfo Leader(int32_t followPet) {
    Pb::UserBaseInfo info;
    info.set_roleid(4242);
    info.set_nick("Ada");
    info.set_familyname("Owls");
    info.set_sex(1);
    info.set_followpetid(followPet);
    return info;
  }
  // Steps until a frame whose count mod 15 is 7 has run the city check.
  void StepToCityCheck() {
    // The first step is taken unconditionally, so a call made on a frame with remainder 7 moves on
    // to the next such frame, 15 later, and sees a new check.
    Step();
    while (engine::Time::frameCount() % 15 != 7) {
      Step();
      CharacterManager::Singleton().Update();
    }
  }
  static Config::Ptr<Config::BattleField> Field(int64_t id, engine::Vector3 centre, int32_t fieldId,
                                                bool speaks = true) {
    auto field = std::make_shared<Config::BattleField>();
    field->battle_id = id;
    field->monster_center = {centre.x, centre.y, centre.z};
    field->core_pet = 77;
    field->field_id = fieldId;
    // A field without speaking lines leaves the list empty, which keeps its pets silent.
    if (speaks) field->air_speak = {"-1"};
    Config::BattleField::BattleFields.Set(id, field);
    return field;
  }
  // Builds a pet without the registry, so a test can have one at any time whatever the player's
  // distance or the frame count. The rows for pet 77 and unit 900 must exist, since the unit row
  // is dereferenced.
  MapPet* MakePet(const Config::Ptr<Config::BattleField>& field) {
    auto* object = engine::SceneObject::Create("77");
    auto* pet = object->AddComponent<MapPet>();
    pet->Init(field, Config::PetData::GetPetData(77), *Config::UnitItem::GetItem(900));
    return pet;
  }
};

TEST_F(MapShowsTest, AStatueStandsOnItsPedestalAndOnlyAStandingLeaderWithAPetGetsOne) {
  engine::ScopedLogCapture log;  // leaders without an outfit: each dress slot is logged
  struct Case {
    int32_t followPet;
    bool statue;
    float bodyHeight;
    bool pet;
    engine::Vector3 place;
  };
  // In order: a standing leader with a pet, a statue of that same leader, and a standing leader
  // whose pet id is 0. Only the first may show a pet, and only the statue's body is raised, by
  // 0.53, above its pedestal.
  const Case cases[] = {{77, false, 0, true, {10, 0, 10}}, {77, true, 0.53f, false, {20, 1, 20}},
                        {0, false, 0, false, {10, 0, 10}}};
  for (const auto& c : cases) {
    MapPlayerShow* show = CharacterManager::Singleton().AddFamilyLeader(Leader(c.followPet), kCity, c.statue);
    StepUntil([&] { return show->mainBody.get() != nullptr; });
    // The extra frames give a follow pet time to load, so that a missing one in the last two cases
    // means none was asked for.
    StepFrames(3);
    EXPECT_EQ(show->gameObject()->name(), "4242");
    ASSERT_EQ(show->followPetBody.get() != nullptr, c.pet) << "pet " << c.followPet << " statue " << c.statue;
    EXPECT_EQ(show->gameObject()->parent(), CharacterManager::Singleton().mapShowPlayerHolder());
    EXPECT_EQ(show->gameObject()->position(), c.place);
    EXPECT_FLOAT_EQ(show->mainBody->localPosition().y, c.bodyHeight) << "statue " << c.statue;
    EXPECT_EQ(show->gameObject()->Find("statuedizuo") != nullptr, c.statue);
    if (c.pet) {
      EXPECT_EQ(show->followPetBody->position(), (engine::Vector3{12, 0, 10}));
      EXPECT_EQ(show->followPetBody->parent(), CharacterManager::Singleton().mapShowPlayerHolder());
    }
    // One line for each of the six dress slots, as the leader has no outfit. The log is cleared
    // after the count so that each case starts from zero.
    EXPECT_EQ(log->Count("has no row, no part"), 6u);
    log->Clear();
    EXPECT_EQ(show->nickName, "Ada");
    EXPECT_EQ(show->familyName, "Owls");
  }
  CharacterManager::Singleton().ClearMapPlayerShow();
  Step();
  // The follow pet hangs on this holder beside its leader, not under it, so a count of 0 shows
  // that the pets went as well.
  EXPECT_EQ(CharacterManager::Singleton().mapShowPlayerHolder()->childCount(), 0);
}

TEST_F(MapShowsTest, ACityChangeHidesTheOldCitysShowsAtTheNextCheck) {
  engine::ScopedLogCapture log;
  MapPlayerShow* show = CharacterManager::Singleton().AddFamilyLeader(Leader(77), kCity, false);
  StepUntil([&] { return show->followPetBody.get() != nullptr; });
  world_->city = kCity + 1;
  // Before the 15th-frame check nothing changes.
  Step();
  // The single step may itself land on the check frame, and then the show may rightly be hidden
  // already.
  if (engine::Time::frameCount() % 15 != 7) {
    EXPECT_TRUE(show->gameObject()->activeSelf());
  }
  StepToCityCheck();
  EXPECT_FALSE(show->gameObject()->activeSelf());
  // The pet isn't a child of the show, so hiding the show doesn't hide it; it has to be switched
  // off and on along with its leader.
  EXPECT_FALSE(show->followPetBody->activeSelf());
  world_->city = kCity;
  StepToCityCheck();
  EXPECT_TRUE(show->gameObject()->activeSelf());
  EXPECT_TRUE(show->followPetBody->activeSelf());
}

TEST_F(MapShowsTest, DressSlotsWithoutARowGiveNoPartAndRepeatedAdornmentsAreSkipped) {
  AddClothes(101, "top", {1}, 1);
  AddClothes(102, "hair", {2}, 1);
  AddClothes(15001, "15001", {8}, 1, 1, "NeckPoint");
  AddClothes(15002, "hair", {9}, 1, 1, "NeckPoint");  // the same model as a dress part
  engine::ScopedLogCapture log;
  struct Case {
    std::vector<int32_t> fashions;
    std::vector<std::string> dress;
    std::vector<std::string> adorn;
    size_t logged;
  };
  // The first six ids are dress and the rest adornments. Repeated dress parts stay, but 15002
  // shares the model "hair" with a dress part and becomes "0", as does the empty ninth slot,
  // without a log line. In the short list the four lines come from id 0, id 999 and the two absent
  // dress slots, and there are no adornment entries at all.
  const Case cases[] = {
      {{101, 102, 101, 102, 101, 102, 15001, 15002, 0}, {"top", "hair", "top", "hair", "top", "hair"}, {"15001", "0", "0"}, 0},
      {{101, 0, 999, 102}, {"top", "hair"}, {}, 4},  // id 0, no row, and two slots short
  };
  for (const auto& c : cases) {
    log->Clear();
    const auto dress = MapPlayerShow::DressParts(c.fashions);
    EXPECT_EQ(dress, c.dress);
    EXPECT_EQ(MapPlayerShow::AdornParts(c.fashions, dress), c.adorn);
    EXPECT_EQ(log->Count("has no row, no part"), c.logged);
  }
  // The adornment hangs on its bone of a real body.
  MapPlayerShow* show = CharacterManager::Singleton().AddFamilyLeader(Leader(0), kCity, false);
  StepUntil([&] { return show->mainBody.get() != nullptr; });
  MapPlayerShow::UpdateAbornFashion({"15001", "0"}, show->mainBody.get());
  StepUntil([&] { return show->mainBody->FindDescendant("15001") != nullptr; });
  EXPECT_EQ(show->mainBody->FindDescendant("15001")->parent()->name(), "NeckPoint");
}

TEST_F(MapShowsTest, MapPetsWalkInTheirSquareAtAThirdOfTheirRunSpeed) {
  EXPECT_FLOAT_EQ(MapPet::WalkSpeed(6), 2);
  // Walking goes at a third of the run speed plus a small margin: 6 units at 6 / 3 = 2 per second
  // take 3 s, and 0.001 is added. A run speed of 0 gives an endless walk instead of a division
  // error.
  EXPECT_FLOAT_EQ(MapPet::WalkSeconds(6, 6), 3.001f);
  EXPECT_TRUE(std::isinf(MapPet::WalkSeconds(6, 0)));
  auto field = Field(1, {100, 0, 200}, 5, false);
  // Start and target are drawn at random, so twenty pets sample the ranges.
  for (int i = 0; i < 20; ++i) {
    MapPet* pet = MakePet(field);
    const engine::Vector3 start = pet->position();
    EXPECT_LE(Qz::Tools::DistanceWithoutY(start, field->Center()), 8.0001f);
    const engine::Vector3 target = pet->nextPos();
    const float dx = target.x - 100, dz = target.z - 200;
    // The target is the centre plus whole steps of 0 to 9 on x and z, so the square lies on the
    // positive side of the centre and isn't centred on it.
    EXPECT_TRUE(dx >= 0 && dx <= 9 && dz >= 0 && dz <= 9 && dx == std::floor(dx) && dz == std::floor(dz))
        << dx << ", " << dz;
    EXPECT_FLOAT_EQ(pet->Speed(), 2);
    EXPECT_NEAR(pet->arrivalTime() - engine::Time::time(), engine::Vector3::Distance(start, target) / 2 + 0.001f,
                1e-4f);
    EXPECT_EQ(pet->gameObject()->localScale(), engine::Vector3::one() * 1.5f);
    engine::DestroyImmediate(pet->gameObject());
  }
}

TEST_F(MapShowsTest, ARestStunsUntilFiveSecondsBeforeItsEndOnlyAfterAnEvenFirstWait) {
  // The stun fills what is left of the rest, less five seconds: 60 - 20.4 - 5 = 34.6. Evenness is
  // judged on the whole seconds cut off, not rounded: 20.4 counts as 20, while 21.7 counts as 21
  // and gives no stun.
  EXPECT_FLOAT_EQ(*MapPet::StunSeconds(60, 20.4f), 34.6f);
  EXPECT_FALSE(MapPet::StunSeconds(60, 21.7f));
  // A whole rest as the routine runs it: disabled, the pet is put at its
  // target at once and rests there.
  auto field = Field(1, {0, 0, 0}, 5, false);
  MapPet* pet = MakePet(field);
  pet->SetEnabled(false);
  Step();
  EXPECT_EQ(pet->position(), pet->nextPos());
  bool stunned = false;
  // A rest with an odd first wait has no stun, so several rests may pass before one is seen. The
  // frame limit ends the loop if none ever comes, and the check after it then fails.
  for (int frame = 0; frame < 30 * 400 && !stunned; ++frame) {
    Step(0.1);
    for (const auto& a : pet->motionManager->unitAnimations) {
      if (a.animation != MapPet::kStun) continue;
      stunned = true;
      EXPECT_FALSE(a.interruptable);
      EXPECT_GT(a.duration, 0);
      EXPECT_LE(a.duration, 105000);
    }
  }
  EXPECT_TRUE(stunned);
}

TEST_F(MapShowsTest, TwoPetsOfOneFieldNeverSpeakTogether) {
  auto field = Field(1, {0, 0, 0}, 5);
  // The scene name window as a stand-in: a bubble shows for 4 s.
  std::map<int32_t, double> bubbleUntil;
  // Speech is tracked by field id and not by pet, so a bubble of one pet also holds back the
  // other.
  MapPetHooks::isBattleFieldSpeaking = [&](int32_t fieldId) {
    auto it = bubbleUntil.find(fieldId);
    return it != bubbleUntil.end() && engine::Time::time() < it->second;
  };
  std::vector<double> spoke;
  Messenger::Listener listener;
  listener.AddListener<MapPet*>(MapPet::kSpeakEvent, engine::Delegate<void(MapPet*)>([&](MapPet* pet) {
                                  ASSERT_FALSE(MapPetHooks::isBattleFieldSpeaking(pet->battleField->field_id));
                                  bubbleUntil[pet->battleField->field_id] = engine::Time::time() + 4;
                                  spoke.push_back(engine::Time::time());
                                }));
  MapPet* a = MakePet(field);
  MapPet* b = MakePet(field);
  EXPECT_GE(a->nextSpeakTime() - engine::Time::time(), 2);
  EXPECT_LT(a->nextSpeakTime() - engine::Time::time(), 10);
  for (int i = 0; i < 30 * 120; ++i) Step();
  // A minimum number of speeches is needed, or the spacing check below could pass with nothing to
  // compare.
  EXPECT_GE(spoke.size(), 4u);
  for (size_t i = 1; i < spoke.size(); ++i) EXPECT_GE(spoke[i] - spoke[i - 1], 4 - 1e-6);
  // Without lines no pet speaks.
  spoke.clear();
  auto quiet = Field(2, {50, 0, 0}, 6, false);
  MakePet(quiet);
  // The two speaking pets are removed, so any new entry could only come from the quiet field's
  // pet.
  engine::DestroyImmediate(a->gameObject());
  engine::DestroyImmediate(b->gameObject());
  for (int i = 0; i < 30 * 60; ++i) Step();
  EXPECT_TRUE(spoke.empty());
  // The callback refers to this test's local variables, so it must be off the messenger before
  // they go out of scope.
  listener.RemoveAllListener();
}

TEST_F(MapShowsTest, TheRegistryPutsPetsOnNearFieldsAndTakesThemAwayWhenFar) {
  world_->mapId = 9;
  auto near = Field(1, {10, 0, 0}, 5);
  near->map_id = 9;
  auto far = Field(2, {200, 0, 0}, 6);
  far->map_id = 9;
  Player* me = AddMe();
  auto& registry = CharacterManager::Singleton();
  auto scan = [&] {
    // Steps at least once, so each scan runs on to a new multiple of 21 even when the last one
    // ended on such a frame.
    do {
      Step();
      registry.Update();
    } while (engine::Time::frameCount() % 21 != 0);
    registry.Update();
    StepFrames(3);
  };
  scan();
  ASSERT_EQ(registry.createComplateFields.size(), 1u);
  const size_t pets = registry.allShowPets.size();
  EXPECT_TRUE(pets == 2 || pets == 3) << pets;
  for (const auto& pet : registry.allShowPets) EXPECT_EQ(pet->gameObject()->name(), "77");
  // A battle only hides the pets' bodies; the pets stay in the registry's list.
  registry.BattleStart();
  for (const auto& pet : registry.allShowPets) EXPECT_FALSE(pet->mainBody->activeSelf());
  scan();
  EXPECT_EQ(registry.allShowPets.size(), pets);  // not created twice
  // From x = 300 the near field is 290 away and the other one 100, and both are too far, so
  // nothing takes the place of the removed pets.
  me->SetPositionNow({300, 0, 0});
  scan();
  EXPECT_TRUE(registry.allShowPets.empty());
  EXPECT_TRUE(registry.createComplateFields.empty());
}

TEST_F(MapShowsTest, AFieldCentreOfTwoValuesIsItsXAndZ) {
  world_->mapId = 9;
  auto near = Field(1, {}, 5);
  near->monster_center = {0, 10};  // (0, 0, 10)
  near->map_id = 9;
  auto far = Field(2, {}, 6);
  far->monster_center = {0, 100};  // (0, 0, 100), not (0, 100, 0)
  far->map_id = 9;
  AddMe();
  auto& registry = CharacterManager::Singleton();
  do {
    Step();
    registry.Update();
  } while (engine::Time::frameCount() % 21 != 0);
  StepFrames(3);
  // The player stands at the origin, 10 from one centre and 100 from the other. Exactly one field
  // may therefore have pets, and it must be the near row itself.
  ASSERT_EQ(registry.createComplateFields.size(), 1u);
  EXPECT_EQ(registry.createComplateFields.front(), near);
  EXPECT_FALSE(registry.allShowPets.empty());
}

}  // namespace
}  // namespace actortest
