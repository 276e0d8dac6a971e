// The name-plate window over the sample "scenename" template with every
// plate kind: pooling and reuse, what each subject's event makes, where the
// plate stands, the near scaling and the draw order, the group switches and
// what closing leaves, and the own plate's details (air drops, camp icon,
// blood bar, monster-area marker, seat anchors, team logo).

#include <gtest/gtest.h>

#include <functional>

#include "actors/CampTrans.h"
#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/FollowSummon.h"
#include "actors/MapPet.h"
#include "actors/MapPlayerShow.h"
#include "actors/Player.h"
#include "actors/RideMount.h"
#include "actors/ThirdCamera.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Family.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "support/InertMarkup.h"
#include "support/sample/SamplePackageFixture.h"
#include "tables/AppearanceTables.h"
#include "tables/HandbookTables.h"
#include "tables/LocalizationData.h"
#include "world/Collection.h"
#include "world/OwnPlayerFixture.h"
#include "world/StandingBattle.h"
#include "world/WinSceneName.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Shared fixture: one plate window cloned from the packaged template, two fixed cameras and a
// player with id 1. Tests announce subjects through Messenger or call the window's methods
// directly, then read the public record lists. Many call LateUpdate by hand, which runs the
// placing pass at once without stepping the engine a frame.
class ScenePlatesTest : public engine::testing::SamplePackageFixture {
 protected:
  void SetUp() override {
    SamplePackageFixture::SetUp();
    UsePackage(PackageFolder::Build);
    RegisterWindowTypes();
    GlobalEvent::InitEventStrings();
    LocalizationData::Init();
    // A fatal assertion inside a called function returns from that function alone, so the macro is
    // needed to stop SetUp here as well when the loader does not start.
    ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
    auto model = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("commonui", "scenename");
    ASSERT_NE(model, nullptr);
    window_ = engine::Instantiate(model);
    names_ = window_->AddComponent<WinSceneName>();
    // The main camera looks along +z from z = -10; the follow camera stands
    // beside it, far enough for plates at full scale. Neither moves.
    auto* eye = SceneObject::Create("eye");
    eye->SetTag("MainCamera");
    eye->SetPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>();
    auto* follow = SceneObject::Create("follow");
    follow->SetPosition({0, 0, -10});
    auto* third = follow->AddComponent<ThirdCamera>();
    third->SetEnabled(false);
    FirstControl::thirdCamera = engine::Ref<ThirdCamera>(third);
    // The user record and the player made next share the id 1. That match is what makes this
    // player's plate the own one, so the two ids must change together.
    Model::User::Me = std::make_shared<Model::User>(1);
    me_ = MakePlayer(1);
    CharacterManager::Singleton().myCharacter = engine::Ref<Player>(me_);
  }
  // These holders are static and outlive a test. The references, the player map and the table rows
  // that some tests add are emptied while the scene still exists, so the next test doesn't meet
  // stale players or rows.
  void TearDown() override {
    FirstControl::thirdCamera = {};
    CharacterManager::Singleton().myCharacter = {};
    CharacterManager::Singleton().players.clear();
    Config::DecorateItem::DecorateItemDic.Clear();
    Config::BattleField::BattleFields.Clear();
    SamplePackageFixture::TearDown();
  }
  // The id doubles as the userid, and the player is entered in the character manager's map under
  // it. Making a second player with the same id replaces the first one's entry. No model is
  // attached; a test that needs one sets mainBody itself.
  Player* MakePlayer(int64_t id) {
    auto* player = SceneObject::Create("player" + std::to_string(id))->AddComponent<Player>();
    player->id = player->userid = id;
    player->nickName = "p" + std::to_string(id);
    CharacterManager::Singleton().players[id] = engine::Ref<Player>(player);
    return player;
  }
  // A non-player actor without a model.
  Character* Actor(int64_t id) {
    // Unlike MakePlayer this leaves the character manager untouched, so the actor is known to the
    // window solely through the event or call that passes it.
    auto* actor = SceneObject::Create("actor" + std::to_string(id))->AddComponent<Character>();
    actor->id = id;
    actor->nickName = "n" + std::to_string(id);
    actor->type = Character::CharacterType::Monster;
    return actor;
  }
  // A model under `owner` at `at` with a drawable part and a "HUD" child one
  // unit above.
  template <class Part = engine::MeshRenderer>
  static SceneObject* Model(SceneObject* owner, Vector3 at) {
    // Both positions are in world space. For a model at (1, 0, 1) the anchor stands at (1, 1, 1),
    // and that is where tests expect the plate. The Part parameter lets summons carry a skinned
    // renderer while the other subjects use a plain one.
    auto* model = SceneObject::Create("model", owner);
    model->SetPosition(at);
    model->AddComponent<Part>();
    SceneObject::Create("HUD", model)->SetPosition(at + Vector3{0, 1, 0});
    return model;
  }
  // The plate of the first record in use of a list, or null.
  template <class List>
  static SceneObject* PlateInUse(const List& list) {
    for (const auto& plate : list)
      if (plate.data->isUsing) return plate.data->uiObj.get();
    return nullptr;
  }
  static engine::Text* TextAt(SceneObject* plate, const char* path) {
    // A missing plate, child or Text component all come back as null, so a caller can check once
    // before it reads the label.
    SceneObject* at = plate ? plate->Find(path) : nullptr;
    return at ? at->GetComponent<engine::Text>() : nullptr;
  }
  SceneObject* window_ = nullptr;
  WinSceneName* names_ = nullptr;
  Player* me_ = nullptr;
};

// Hours appear without padding from 3600 s on: 3725 = 1 * 3600 + 2 * 60 + 5 gives "1:02:05". Below
// that the hours are dropped, and below a minute the minutes too, so 60 still reads "01:00" but 5
// reads "05".
TEST_F(ScenePlatesTest, CountdownTexts) {
  const std::pair<int64_t, const char*> cases[] = {{3725, "1:02:05"}, {3605, "1:00:05"}, {605, "10:05"},
                                                   {5, "05"},         {60, "01:00"},     {0, "00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(WinSceneName::CountdownText(seconds), text) << seconds;
}

TEST_F(ScenePlatesTest, AFreedPlateIsReusedByTheNextSubjectWithoutANewClone) {
  // Any actor that announces its model gets a role plate, not only players.
  Character* first = Actor(1);
  Messenger::Broadcast(Character::kCreatedEvent, first);
  ASSERT_EQ(names_->rolenamelist.size(), 1u);
  engine::SceneObject* plate = names_->rolenamelist[0].data->uiObj.get();
  ASSERT_NE(plate, nullptr);
  // The clone must hang outside the holder of the template it was copied from.
  EXPECT_NE(plate->parent(), window_->Find("rolenames/templete"));
  Messenger::Broadcast(Character::kDestroyedEvent, first);
  // Freeing keeps the record and its plate in the list and merely clears the flag. The list's size
  // therefore counts plates ever made, which is what the size checks below rely on.
  EXPECT_FALSE(names_->rolenamelist[0].data->isUsing);
  Character* second = Actor(2);
  names_->CreateRoleName(second);
  ASSERT_EQ(names_->rolenamelist.size(), 1u);
  EXPECT_EQ(names_->rolenamelist[0].data->uiObj.get(), plate);
  // Reuse has to rebind the record as well; otherwise the old plate would go on following the
  // first actor.
  EXPECT_EQ(names_->rolenamelist[0].actor.get(), second);
  // A third subject while the only record is in use gets a new plate.
  names_->CreateRoleName(Actor(3));
  EXPECT_EQ(names_->rolenamelist.size(), 2u);
}

// The scale grows linearly up to a distance of 4 and stays full beyond it: 2 / 4 gives 0.5, 1 / 4
// gives 0.25, and both 4 and 9 give 1.
TEST_F(ScenePlatesTest, PlatesNearTheFollowCameraShrink) {
  auto* cameraObject = engine::SceneObject::Create("follow");
  FirstControl::thirdCamera = engine::Ref<ThirdCamera>(cameraObject->AddComponent<ThirdCamera>());
  ASSERT_TRUE(FirstControl::thirdCamera);
  // With the camera at the origin, a plate at (0, 0, z) is exactly z away, so the z values in the
  // table are the distances themselves.
  cameraObject->SetPosition({0, 0, 0});
  names_->CreateRoleName(Actor(1));
  auto& record = *names_->rolenamelist[0].data;
  // The factor applies to the scale the plate was made with, so the expected values are built from
  // that and not from 1.
  const float base = record.initScale.x;
  const std::pair<float, float> cases[] = {{2, 0.5f}, {1, 0.25f}, {4, 1}, {9, 1}};
  for (auto [distance, factor] : cases) {
    names_->SetNameUIPos(record, {0, 0, distance});
    EXPECT_FLOAT_EQ(record.uiObj->localScale().x, base * factor) << distance;
    EXPECT_EQ(record.uiObj->position().z, distance);
  }
}

TEST_F(ScenePlatesTest, GroupSwitchesHideLivePlatesAndClosingDestroysThem) {
  names_->CreateRoleName(Actor(1));
  // An engine reference turns false once its object is destroyed, which the check after closing
  // depends on. A raw pointer could not show that.
  engine::Ref<engine::SceneObject> plate = names_->rolenamelist[0].data->uiObj;
  plate->SetActive(true);
  // The actor is of type Monster, so the switch for NPC and pet names must leave its plate alone;
  // the switch for all scene names then hides it.
  names_->ShowNpcAndPetNames(false);
  EXPECT_TRUE(plate->activeSelf());
  names_->ShowSceneNames(false);
  EXPECT_FALSE(plate->activeSelf());
  EXPECT_FALSE(window_->Find("rolenames")->activeSelf());
  // The placing pass normally shows plates again, so it must respect the switch and leave this one
  // hidden.
  names_->LateUpdate();
  EXPECT_FALSE(plate->activeSelf());
  // Destroy takes effect during the following step. Afterwards the plate is gone along with the
  // window, and the window no longer listens: a listener left behind would be called on a
  // destroyed component.
  engine::Destroy(window_);
  Step();
  EXPECT_FALSE(plate);
  EXPECT_EQ(Messenger::ListenerCount(Character::kCreatedEvent), 0u);
}

// One plate kind: how a subject at `at` is announced, how it goes, and the
// kind's list as (records made, plate in use).
struct Kind {
  const char* name;
  std::function<void(Vector3 at)> make;
  std::function<void()> free;
  std::function<std::pair<size_t, SceneObject*>(const WinSceneName&)> list;
  // True if the plate is expected one unit above the subject, at its HUD position. False for camp
  // goods, whose plate stands at the box itself.
  bool anchorIsHud;
};

// Adds an own role plate to the base scene, so placing passes reach the other plate kinds, and
// remembers the latest subject of each kind so that the step freeing it can find what the making
// step created.
class PlateKindsTest : public ScenePlatesTest {
 protected:
  void SetUp() override {
    ScenePlatesTest::SetUp();
    // An assertion that fails in the base SetUp returns from there alone. Without this check the
    // next line would use a window that may not have been created.
    if (HasFatalFailure()) return;
    names_->CreateRoleName(me_);  // the pass runs only with a role, NPC or collection plate
  }
  FollowSummon* summon_ = nullptr;
  MapPlayerShow* show_ = nullptr;
  MapPet* pet_ = nullptr;
  SceneObject* box_ = nullptr;
  Collection* point_ = nullptr;
};

// Pairs the number of records, free ones included, with the first plate in use. A pair of 1 and
// the old plate thus proves in one comparison that a freed record was taken again and no second
// one was made.
template <class List>
std::pair<size_t, SceneObject*> Of(const List& list) {
  for (const auto& plate : list)
    if (plate.data->isUsing) return {list.size(), plate.data->uiObj.get()};
  return {list.size(), nullptr};
}

TEST_F(PlateKindsTest, EachKindFollowsItsSubjectAndAFreedPlateIsReused) {
  auto field = std::make_shared<Config::BattleField>();
  // The pet below looks its battle field up by this id, so the row must be in the table before the
  // speech bubble case runs.
  field->battle_id = field->field_id = 61;
  Config::BattleField::BattleFields.Set(61, field);
  const Kind kinds[] = {
      {"follow summon",
       [this](Vector3 at) {
         auto* summon = SceneObject::Create("summon")->AddComponent<FollowSummon>();
         summon->nickName = "buddy";
         summon->mainBody = engine::Ref<SceneObject>(Model<engine::SkinnedMeshRenderer>(summon->gameObject(), at));
         summon_ = summon;
         Messenger::Broadcast(FollowSummon::kCreatedEvent, summon);
       },
       [this] {
         Messenger::Broadcast(FollowSummon::kDestroyedEvent, summon_);
       },
       [](const WinSceneName& w) { return Of(w.playerFollowlist); }, true},
      {"player show",
       [this](Vector3 at) {
         auto* show = SceneObject::Create("show")->AddComponent<MapPlayerShow>();
         show->nickName = "statue";
         show->mainBody = engine::Ref<SceneObject>(Model(show->gameObject(), at));
         show_ = show;
         Messenger::Broadcast(MapPlayerShow::kCreatedEvent, show);
       },
       [this] { Messenger::Broadcast(MapPlayerShow::kDestroyedEvent, show_); },
       [](const WinSceneName& w) { return Of(w.mapPlayerShowlist); }, true},
      {"speech bubble",
       [this](Vector3 at) {
         auto* pet = SceneObject::Create("pet")->AddComponent<MapPet>();
         pet->battleField = Config::BattleField::GetBattleField(61);
         pet->mainBody = engine::Ref<SceneObject>(Model(pet->gameObject(), at));
         pet_ = pet;
         Messenger::Broadcast(MapPet::kSpeakEvent, pet);
       },
       [this] { StepFrames(1, 6.1); },  // a bubble frees itself after 6 s
       [](const WinSceneName& w) { return Of(w.mapMonsterSpeaklist); }, true},
      {"camp goods",
       [this](Vector3 at) {
                  box_ = SceneObject::Create("box");
         box_->SetPosition(at);
         Messenger::Broadcast(CampTrans::kBoxReadyEvent, me_, box_);
       },
       [this] {
         // The box is really gone after the step, so the step has to come before the check that
         // its plate was freed.
         engine::Destroy(box_);  // goods plates free themselves with their box
         Step();
       },
       [](const WinSceneName& w) { return Of(w.rideGoodNamelist); }, false},
      {"collection point",
       [this](Vector3 at) {
         auto row = std::make_shared<Config::CollectionData>();
         row->collection_id = 71;
         row->collection_name = "herb";
         auto* object = SceneObject::Create("point");
         auto* point = object->AddComponent<Collection>();
         point->SetEnabled(false);  // no gathering, no model loads
         point->collection = row;
         point->collection_id = 71;
         point->collection_pos = at;
         // A collection point gives its anchor as a stored position and not as a "HUD" child, but
         // the expected height is the same one unit above.
         point->Name_HUD_POS = at + Vector3{0, 1, 0};
         auto* fx = SceneObject::Create("fx", object);
         fx->SetPosition(at);
         fx->AddComponent<engine::MeshRenderer>();
         point->CollectionFxNormal = engine::Ref<SceneObject>(fx);
         point_ = point;
         Messenger::Broadcast(Collection::kCreatedEvent, point);
       },
       [this] {
         engine::Destroy(point_->gameObject());  // announces "CollectionDestory"
         Step();
       },
       [](const WinSceneName& w) { return Of(w.CollectionNamelist); }, true},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const Vector3 at{2, 0, 3};
    kind.make(at);
    // Announcing a subject makes its plate, and this pass puts it in place and shows it. Position
    // and visibility are therefore read after the pass.
    names_->LateUpdate();
    auto [made, plate] = kind.list(*names_);
    ASSERT_EQ(made, 1u);
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->activeSelf());
    EXPECT_EQ(plate->position(), (kind.anchorIsHud ? at + Vector3{0, 1, 0} : at));
    // The plate faces the way the camera looks.
    EXPECT_NEAR((plate->rotation() * Vector3::forward()).z, 1, 1e-5);
    kind.free();
    names_->LateUpdate();
    EXPECT_EQ(kind.list(*names_).second, nullptr);
    EXPECT_FALSE(plate->activeSelf());
    // The next subject of the kind takes the freed plate.
    kind.make({-1, 0, 1});
    names_->LateUpdate();
    EXPECT_EQ(kind.list(*names_), (std::pair<size_t, SceneObject*>{1u, plate}));
    EXPECT_TRUE(plate->activeSelf());
    // Hidden with the scene's plates and shown again by the next pass.
    names_->ShowSceneNames(false);
    EXPECT_FALSE(plate->activeSelf());
    names_->ShowSceneNames(true);
    names_->LateUpdate();
    EXPECT_TRUE(plate->activeSelf());
  }
}

// Nicknames and family names are the players' own choice: a plate draws
// their tags as text.
TEST_F(PlateKindsTest, NamesAndFamiliesHoldingMarkupAreDrawnAsText) {
  // The same markup string goes into names and family names alike, so a label that missed the
  // treatment shows up under its own trace name below.
  const std::string hostile = engine::testing::kMarkupName;
  Player* other = MakePlayer(2);
  other->nickName = hostile;
  other->honourID = 5;
  other->FamilyID = 70;
  other->FamilyPosition = 1;
  other->FamilyName = hostile;
  Messenger::Broadcast(Character::kCreatedEvent, static_cast<Character*>(other));
  SceneObject* role = nullptr;
  // The fixture's own player already holds the first role plate, so the search goes by actor;
  // taking the first plate in use would return the wrong one.
  for (const auto& plate : names_->rolenamelist)
    if (plate.actor.get() == other) role = plate.data->uiObj.get();
  auto* summon = SceneObject::Create("summon")->AddComponent<FollowSummon>();
  summon->nickName = hostile;
  Messenger::Broadcast(FollowSummon::kCreatedEvent, summon);
  auto* show = SceneObject::Create("show")->AddComponent<MapPlayerShow>();
  show->nickName = hostile;
  show->familyName = hostile;
  Messenger::Broadcast(MapPlayerShow::kCreatedEvent, show);
  SceneObject* summoned = Of(names_->playerFollowlist).second;
  SceneObject* statue = Of(names_->mapPlayerShowlist).second;
  const struct {
    const char* name;
    SceneObject* plate;
    const char* path;
  } cases[] = {
      {"a player's name", role, "name"},       {"a player's family", role, "Up/sociaty"},
      {"a summon's owner", summoned, "name"},  {"a statue's name", statue, "name"},
      {"a statue's family", statue, "sociaty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Null here means that the plate was not made or that the path does not exist in the template,
    // so the case fails before the label is read.
    engine::Text* label = TextAt(c.plate, c.path);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(label->text()));
  }
}

// The pass places the other kinds only when a role, NPC or collection plate is in use. The
// summon's plate stays where it was made until a role plate exists, then moves to the model's (1,
// 0, 1) plus the anchor's (0, 1, 0).
TEST_F(ScenePlatesTest, WithoutRoleNpcOrCollectionPlatesNothingElseIsPlaced) {
  auto* summon = SceneObject::Create("summon")->AddComponent<FollowSummon>();
  summon->mainBody = engine::Ref<SceneObject>(Model<engine::SkinnedMeshRenderer>(summon->gameObject(), {1, 0, 1}));
  names_->FollowSummonCreate(summon);
  SceneObject* plate = PlateInUse(names_->playerFollowlist);
  ASSERT_NE(plate, nullptr);
  const Vector3 before = plate->position();
  names_->LateUpdate();
  EXPECT_EQ(plate->position(), before);
  EXPECT_TRUE(names_->allUIObjs.empty());
  names_->CreateRoleName(me_);
  names_->LateUpdate();
  EXPECT_EQ(plate->position(), (Vector3{1, 1, 1}));
}

TEST_F(ScenePlatesTest, ACollectionPlateWithoutAnAnchorStandsOnTheGroundOnceAndIsFreedOnlyForItsOwnPoint) {
  names_->CreateRoleName(me_);
  auto row = std::make_shared<Config::CollectionData>();
  row->collection_id = 71;
  // Builds points that share collection id 71 and have no Name_HUD_POS set. Since the id is the
  // same for all of them, the place is what tells one from another.
  auto point = [&](Vector3 at) {
    auto* object = SceneObject::Create("point");
    auto* c = object->AddComponent<Collection>();
    c->SetEnabled(false);
    c->collection = row;
    c->collection_id = 71;
    c->collection_pos = at;
    auto* fx = SceneObject::Create("fx", object);
    fx->SetPosition(at);
    fx->AddComponent<engine::MeshRenderer>();
    c->CollectionFxNormal = engine::Ref<SceneObject>(fx);
    return c;
  };
  Collection* near = point({1, 0, 2});
  Collection* twin = point({4, 0, 2});
  names_->CreatCollectionName(near);
  names_->CreatCollectionName(twin);
  ASSERT_EQ(names_->CollectionNamelist.size(), 2u);
  SceneObject* plate = names_->CollectionNamelist[0].data->uiObj.get();
  plate->SetPosition({0, 5, 0});  // a height already taken from the ground is kept
  names_->LateUpdate();
  // x and z come from the point at (1, 0, 2), while the 5 set above is kept as the height, so the
  // point's own y of 0 must not show up here.
  EXPECT_EQ(plate->position(), (Vector3{1, 5, 2}));
  // The same id elsewhere frees nothing; a point at the same place frees the
  // plate bound there.
  names_->DestoryCollectionName(point({9, 0, 9}));
  EXPECT_TRUE(names_->CollectionNamelist[0].data->isUsing);
  EXPECT_TRUE(names_->CollectionNamelist[1].data->isUsing);
  // This is a new object, not the twin itself, yet it frees the twin's plate. Plates are matched
  // by id and place, so the point passed in need not be the one the plate was made for.
  names_->DestoryCollectionName(point({4, 0, 2}));
  EXPECT_TRUE(names_->CollectionNamelist[0].data->isUsing);
  EXPECT_FALSE(names_->CollectionNamelist[1].data->isUsing);
  (void)twin;
  // Hidden with its effect.
  near->CollectionFxNormal->SetActive(false);
  names_->LateUpdate();
  EXPECT_FALSE(plate->activeSelf());
}

TEST_F(ScenePlatesTest, TheOwnPlateShowsAirDropsTheCampIconTheBloodBarAndTheMonsterAreaMarker) {
  me_->SetIsHideFlag(true);  // shown without a model
  // A new plate of a player in a camp battle starts with its blood bar.
  me_->isInCampBattle = true;
  // The bar must take its fill from the player's stored share when the plate is made, as no blood
  // event has been sent yet.
  me_->SettotalHpPer(0.5f);
  names_->CreateRoleName(me_);
  ASSERT_NE(names_->myRole, nullptr);
  SceneObject* plate = names_->myRole->uiObj.get();
  EXPECT_TRUE(plate->Find("Up/blood")->activeSelf());
  EXPECT_FLOAT_EQ(plate->Find("Up/blood/Image")->GetComponent<engine::Image>()->fillAmount(), 0.5f);
  me_->isInCampBattle = false;
  names_->LateUpdate();
  ASSERT_TRUE(plate->activeSelf());
  // Without a model there is no anchor to use, and the plate stands two units above the player's
  // own position.
  EXPECT_EQ(plate->position(), (me_->position() + Vector3{0, 2, 0}));
  SceneObject* airDrop = plate->Find("Up/AirDrop");
  EXPECT_FALSE(airDrop->activeSelf());
  // Kinds 1..4 go to Image0..3; a count of 0 stays hidden.
  me_->MapAirDropItemDic = {{1, 3}, {3, 0}, {4, 12}};
  names_->LateUpdate();
  ASSERT_TRUE(airDrop->activeSelf());
  const std::pair<int, const char*> images[] = {{0, "3"}, {1, nullptr}, {2, nullptr}, {3, "12"}};
  for (auto [index, count] : images) {
    SceneObject* image = airDrop->Find("Image" + std::to_string(index));
    EXPECT_EQ(image->activeSelf(), count != nullptr) << index;
    if (count) { EXPECT_EQ(TextAt(image, "Text")->text(), count); }
  }
  // With no entries left the whole group is hidden, not just its images.
  me_->MapAirDropItemDic.clear();
  names_->LateUpdate();
  EXPECT_FALSE(airDrop->activeSelf());

  // The camp icon sits half the name's width plus 10 to the right.
  me_->CampID = 2;
  // The width is fixed at 80 so the offsets can be computed: the camp icon lands at 80 / 2 + 10 =
  // 50. The marker check further down uses the same width.
  plate->Find("name")->GetComponent<engine::RectTransform>()->SetSizeDelta({80, 24});
  names_->LateUpdate();
  SceneObject* camp = plate->Find("Camp");
  EXPECT_TRUE(camp->activeSelf());
  EXPECT_EQ(camp->GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vector2{50, 0}));

  // The blood bar shows below full only in camp and family battles.
  SceneObject* bar = plate->Find("Up/blood");
  struct Blood {
    bool camp, family;
    float value;
    bool shown;
  } blood[] = {{false, false, 0.5f, false}, {true, false, 0.5f, true}, {true, false, 1, false},
               {false, true, 0.25f, true}};
  // The same half-full value is hidden outside battle and shown in a camp battle, and a full bar
  // is hidden even there. Each case sets both flags, so none depends on the one before.
  for (const Blood& b : blood) {
    me_->isInCampBattle = b.camp;
    me_->SetIsInFamilyBattle(b.family);
    Messenger::Broadcast(Player::kBloodEvent, me_, b.value);
    EXPECT_EQ(bar->activeSelf(), b.shown) << b.camp << b.family << b.value;
    if (b.shown) { EXPECT_FLOAT_EQ(bar->Find("Image")->GetComponent<engine::Image>()->fillAmount(), b.value); }
  }
  // "+value" rises over a second and clears.
  Messenger::Broadcast(Player::kBloodGainEvent, me_, int32_t{35});
  auto* number = plate->Find("Up/blood/addnum");
  EXPECT_EQ(number->GetComponent<engine::Text>()->text(), "+35");
  // Fifteen frames fall within the rise; with the twenty that follow, the one-second rise is over,
  // and both the offset and the text must be back to empty for the next gain.
  StepFrames(15);
  EXPECT_GT(number->GetComponent<engine::RectTransform>()->anchoredPosition().y, 0);
  StepFrames(20);
  EXPECT_EQ(number->GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vector2{0, 0}));
  EXPECT_EQ(number->GetComponent<engine::Text>()->text(), "");

  // The monster-area marker: left of the name by half its width plus 20.
  Messenger::Broadcast(GlobalEvent_Type::地图_进入刷怪区域);
  SceneObject* marker = plate->Find("battle");
  EXPECT_TRUE(marker->activeSelf());
  // 80 / 2 + 20 = 60, negative because it lies to the left.
  EXPECT_EQ(marker->localPosition(), (Vector3{-60, 0, 0}));
  Messenger::Broadcast(GlobalEvent_Type::地图_离开刷怪区域);
  EXPECT_FALSE(marker->activeSelf());
}

// The player record says whose plate is the own one and which family is the
// player's: the own name is green, and in a family battle the own family's
// members are blue and the others red.
TEST_F(ScenePlatesTest, NameColoursFollowThePlayerRecordsIdAndFamily) {
  Model::User::Me->m_FamilyData->FamilyID = 70;
  Player* ally = MakePlayer(2);
  Player* foe = MakePlayer(3);
  ally->FamilyID = 70;
  foe->FamilyID = 71;
  // Finds the plate by its actor and converts the colour to whole byte channels, so it can be
  // compared exactly. If no plate matches, the failure is recorded and a default colour returned,
  // which lets the test go on.
  auto colour = [&](Player* player) {
    for (const auto& plate : names_->rolenamelist)
      if (plate.actor.get() == player)
        return engine::Color32::FromColor(TextAt(plate.data->uiObj.get(), "name")->color());
    ADD_FAILURE() << "no plate for " << player->id;
    return engine::Color32{};
  };
  for (Player* player : {me_, ally, foe}) Messenger::Broadcast(Character::kCreatedEvent, static_cast<Character*>(player));
  ASSERT_EQ(names_->rolenamelist.size(), 3u);
  EXPECT_EQ(colour(me_), NamePlates::Colors::green);
  // Outside a family battle both others are white, even though the ally already shares the family:
  // the battle flag is needed as well.
  EXPECT_EQ(colour(ally), NamePlates::Colors::white);
  EXPECT_EQ(colour(foe), NamePlates::Colors::white);
  // The colours are read straight afterwards with no placing pass between, so changing the flag
  // must itself recolour the plate.
  for (Player* player : {me_, ally, foe}) player->SetIsInFamilyBattle(true);
  EXPECT_EQ(colour(me_), NamePlates::Colors::green);
  EXPECT_EQ(colour(ally), NamePlates::Colors::blue);
  EXPECT_EQ(colour(foe), NamePlates::Colors::red);
}

// The plate's anchor is chosen anew in each pass: first the model's HUD at (0, 1, 0), then the
// cart's HUD_1 at (3, 4, 5) while the transport is on, and the model's again when the cart has no
// such child.
TEST_F(ScenePlatesTest, ACampTransportCarriesThePlateAtItsHud1) {
  Model(me_->gameObject(), {0, 0, 0});
  me_->mainBody = engine::Ref<SceneObject>(me_->gameObject()->Find("model"));
  names_->CreateRoleName(me_);
  names_->LateUpdate();
  SceneObject* plate = names_->myRole->uiObj.get();
  EXPECT_EQ(plate->position(), (Vector3{0, 1, 0}));
  me_->m_CampTransData = std::make_unique<CampTrans>(me_);
  me_->m_CampTransData->IsInCampTrans = true;
  auto* cart = SceneObject::Create("cart");
  SceneObject::Create("HUD_1", cart)->SetPosition({3, 4, 5});
  me_->m_CampTransData->mainObj = engine::Ref<SceneObject>(cart);
  names_->LateUpdate();
  EXPECT_EQ(plate->position(), (Vector3{3, 4, 5}));
  // Without the anchor the plate keeps the model's.
  engine::DestroyImmediate(cart->Find("HUD_1"));
  names_->LateUpdate();
  EXPECT_EQ(plate->position(), (Vector3{0, 1, 0}));
}

// Seat s has its anchor at x = 10 + s, so a plate's position tells which seat was used. Seat 2 of
// owner 7 gives (12, 3, 0). As a passenger in seat 0, or in seat 6 where seats end at 5, the rider
// keeps its own model's anchor at (0, 1, 0). On its own mount, seat 0 counts and gives (10, 3, 0).
TEST_F(ScenePlatesTest, ARiderTakesItsSeatsAnchorOnTheOwnersMountButNotInSeat0OfAnothers) {
  Player* owner = MakePlayer(7);
  owner->m_RideMount = std::make_unique<RideMount>(owner);
  auto* mount = SceneObject::Create("mount");
  for (int seat = 0; seat < 6; ++seat)
    SceneObject::Create(WinSceneName::MountTeamPosHUD[seat], mount)->SetPosition({10.0f + seat, 3, 0});
  owner->m_RideMount->MainObj = engine::Ref<SceneObject>(mount);
  me_->mainBody = engine::Ref<SceneObject>(Model(me_->gameObject(), {0, 0, 0}));
  names_->CreateRoleName(me_);
  SceneObject* plate = names_->myRole->uiObj.get();
  struct Case {
    const char* rider;
    int64_t ownerId;
    int32_t seat;
    Vector3 at;
  } cases[] = {
      {"passenger in seat 2", 7, 2, {12, 3, 0}},
      {"passenger in seat 0 keeps its own", 7, 0, {0, 1, 0}},
      {"seat 6 does not exist", 7, 6, {0, 1, 0}},
      {"owner in seat 0", 1, 0, {10, 3, 0}},
  };
  for (const Case& c : cases) {
    me_->MountTeamOwnerID = c.ownerId;
    me_->MountTeamPos = c.seat;
    // Drops a mount left from an earlier case, so the player has one of its own solely when it is
    // the owner.
    me_->m_RideMount.reset();
    if (c.ownerId == me_->id) {
      me_->m_RideMount = std::make_unique<RideMount>(me_);
      me_->m_RideMount->MainObj = engine::Ref<SceneObject>(mount);
    }
    names_->LateUpdate();
    EXPECT_EQ(plate->position(), c.at) << c.rider;
  }
}

TEST_F(ScenePlatesTest, EveryTenthFrameNearerPlatesDrawOverFartherOnes) {
  names_->CreateRoleName(me_);
  std::vector<SceneObject*> plates;
  // Seen from the camera at z = -10 these are 15, 35 and 25 away. They are made in neither sorted
  // order, so the order they were created in cannot pass for a sorted one.
  for (float z : {5.0f, 25.0f, 15.0f}) {
    auto* summon = SceneObject::Create("summon")->AddComponent<FollowSummon>();
    summon->SetEnabled(false);
    summon->mainBody = engine::Ref<SceneObject>(Model<engine::SkinnedMeshRenderer>(summon->gameObject(), {0, 0, z}));
    names_->FollowSummonCreate(summon);
    plates.push_back(names_->playerFollowlist.back().data->uiObj.get());
  }
  // Made in the order near, far, middle; drawn far first.
  for (int i = 0; i < 10 && engine::Time::frameCount() % 10 != 0; ++i) Step();
  ASSERT_EQ(engine::Time::frameCount() % 10, 0);
  // A lower sibling index is drawn earlier and so lies beneath. The order must be the far plate,
  // then the middle one, then the near one.
  EXPECT_LT(plates[1]->GetSiblingIndex(), plates[2]->GetSiblingIndex());
  EXPECT_LT(plates[2]->GetSiblingIndex(), plates[0]->GetSiblingIndex());
}

TEST_F(ScenePlatesTest, TeamLogosLoadOnlyIntoAnEmptyHolder) {
  auto logo = std::make_shared<Config::DecorateItem>();
  logo->Decorate_id = 4001;
  logo->prop_icon = "logo_1";
  Config::DecorateItem::DecorateItemDic.Set(4001, logo);
  Player* captain = MakePlayer(7);
  // The captain's decoration entry 4 holds the id of the table row added above, and that row names
  // the icon to load.
  captain->DecorateDataDic[4] = 4001;
  names_->CreateRoleName(captain);
  SceneObject* holder = names_->rolenamelist[0].data->uiObj->Find("Up/TeamLogo");
  ASSERT_NE(holder, nullptr);
  Messenger::Broadcast(Player::kCreateTeamLogoEvent, int64_t{7});
  Messenger::Broadcast(Player::kCreateTeamLogoEvent, int64_t{7});  // both loads find the holder empty; one logo joins
  ASSERT_TRUE(StepUntil([&] { return holder->childCount() > 0; }));
  // The wait above ends with the first logo. These extra frames give the second load time to
  // finish too, so a duplicate would be counted.
  StepFrames(10);
  EXPECT_EQ(holder->childCount(), 1);
  EXPECT_EQ(holder->GetChild(0)->localScale(), (Vector3{1, 1, 1}));
  Messenger::Broadcast(Player::kCreateTeamLogoEvent, int64_t{7});  // a filled holder loads nothing
  StepFrames(10);
  EXPECT_EQ(holder->childCount(), 1);
  // The holder is checked with no step in between, so clearing must remove the logo immediately.
  Messenger::Broadcast(Player::kClearTeamLogoEvent, int64_t{7});
  EXPECT_EQ(holder->childCount(), 0);
  // Another captain's id leaves the holder alone.
  Messenger::Broadcast(Player::kCreateTeamLogoEvent, int64_t{8});
  StepFrames(10);
  EXPECT_EQ(holder->childCount(), 0);
}

TEST_F(ScenePlatesTest, BattleFieldSpeakingIsAnsweredThroughTheMapPetHookWhileTheWindowLives) {
  auto field = std::make_shared<Config::BattleField>();
  field->battle_id = field->field_id = 62;
  Config::BattleField::BattleFields.Set(62, field);
  auto* pet = SceneObject::Create("pet")->AddComponent<MapPet>();
  pet->battleField = field;
  pet->mainBody = engine::Ref<SceneObject>(Model(pet->gameObject(), {0, 0, 0}));
  // The hook is set while the window lives and answers by battle field id: false before the pet
  // speaks, then true for 62 and still false for 63.
  ASSERT_TRUE(MapPetHooks::isBattleFieldSpeaking);
  EXPECT_FALSE(MapPetHooks::isBattleFieldSpeaking(62));
  Messenger::Broadcast(MapPet::kSpeakEvent, pet);
  EXPECT_TRUE(MapPetHooks::isBattleFieldSpeaking(62));
  EXPECT_FALSE(MapPetHooks::isBattleFieldSpeaking(63));
  engine::Destroy(window_);
  Step();
  // Closing must leave the hook empty, or a later call would reach a destroyed window. Callers
  // therefore have to test the hook before using it.
  EXPECT_FALSE(MapPetHooks::isBattleFieldSpeaking);
}

// A model without a "HUD" child puts the plate at its subject, not at the
// model (which may stand apart from it).
TEST_F(ScenePlatesTest, AModelWithoutAHudAnchorPutsThePlateAtItsSubject) {
  // The two places differ in x and in z, so a plate put at the model could not be mistaken for one
  // put at the subject.
  const Vector3 subject{5, 0, 1}, model{2, 0, 3};
  auto bare = [&](SceneObject* owner, bool skinned) {
    auto* body = SceneObject::Create("model", owner);
    body->SetPosition(model);
    if (skinned)
      body->AddComponent<engine::SkinnedMeshRenderer>();
    else
      body->AddComponent<engine::MeshRenderer>();
    return engine::Ref<SceneObject>(body);
  };
  // The subject stands at `subject` with a bare model; its announcement and
  // the next placing pass give it a plate from `list`.
  auto place = [&](auto* owner, const auto& event, bool skinned, const auto& list) {
    owner->gameObject()->SetPosition(subject);
    owner->mainBody = bare(owner->gameObject(), skinned);
    Messenger::Broadcast(event, owner);
    names_->LateUpdate();
    return PlateInUse(list);
  };
  struct Case {
    const char* name;
    std::function<SceneObject*()> make;
  };
  const Case cases[] = {
      {"player show",
       [&] {
         return place(SceneObject::Create("show")->AddComponent<MapPlayerShow>(), MapPlayerShow::kCreatedEvent, false,
                      names_->mapPlayerShowlist);
       }},
      {"follow summon",
       [&] {
         return place(SceneObject::Create("summon")->AddComponent<FollowSummon>(), FollowSummon::kCreatedEvent, true,
                      names_->playerFollowlist);
       }},
      {"speech bubble",
       [&] {
         return place(SceneObject::Create("pet")->AddComponent<MapPet>(), MapPet::kSpeakEvent, false,
                      names_->mapMonsterSpeaklist);
       }},
  };
  // An own role plate, so that the pass places the other kinds.
  Messenger::Broadcast(Character::kCreatedEvent, static_cast<Character*>(me_));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* plate = c.make();
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->activeSelf());
    // The plate stands exactly at the subject: the fallback adds no height.
    EXPECT_EQ(plate->position(), subject);
  }
}

}  // namespace

namespace maptest {
namespace {

// On the sample world map, with the plate window the map scene opens.
class MapPlatesTest : public OwnPlayerFixture {};

TEST_F(MapPlatesTest, TheOwnPlateHidesWhileTheSceneIsInBattle) {
  // The window is opened by the map scene and not by the test, so frames are pumped until it
  // exists, and then until the own plate has been made and shown. Hiding can be judged only from
  // that state.
  ASSERT_TRUE(Pump([] { return WinSceneName::Instance.get() != nullptr; }));
  WinSceneName* names = WinSceneName::Instance.get();
  ASSERT_TRUE(Pump([&] { return names->myRole && names->myRole->uiObj && names->myRole->uiObj->activeSelf(); }));
  engine::Ref<engine::SceneObject> plate = names->myRole->uiObj;
  // Setting the scene's battle is all the test does; the window has to notice it within one frame,
  // and notice its removal just as quickly, without an event from here.
  Scene()->battle = std::make_shared<StandingBattle>();
  Step();
  EXPECT_FALSE(plate->activeSelf());
  Scene()->battle = nullptr;
  Step();
  EXPECT_TRUE(plate->activeSelf());
}

}  // namespace
}  // namespace maptest
