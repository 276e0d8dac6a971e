/*
 * Checks how stored parameter texts and object references become typed field values. The text
 * tests call ParamText directly. The fixture tests fill a SerializedParam bag with entries keyed
 * by field name, hand it to SerializedParamTools together with a probe or a clip, and then read
 * the fields back. The bag keeps single texts, text arrays, objects, object arrays and exposed
 * references in separate maps, and the kind of a field decides which map is consulted. The last
 * argument of the resolve call is a reference table, which the timeline clip needs for its single
 * object field and the components here do without.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ParamTestTypes.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/SceneObject.h"
#include "qz/Format.h"
#include "support/RuntimeFixture.h"
#include "ui/params/ParamComponent.h"
#include "ui/params/ParamText.h"
#include "ui/params/SerializedParamTools.h"

namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using params_test::Badge;
using params_test::FadeClip;
using params_test::Mood;
using params_test::ParamProbe;
using Strings = std::vector<std::string>;

// SetUp registers the parameter types before each test, so a test that looks up a field list or a
// type name also works when it is run alone.
class SerializedParamToolsTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    params_test::RegisterParamTestTypes();
  }
  // A probe on an inactive object, so that nothing of it has run yet.
  ParamProbe* MakeProbe() {
    auto* holder = SceneObject::Create("Holder");
    // The holder is switched off before the component is added. In the other order the probe would
    // join an active object and could start running inside AddComponent.
    holder->SetActive(false);
    return holder->AddComponent<ParamProbe>();
  }
};

TEST(ParamTextTest, BoolTextsAreTrueOnlyForLowerCaseTrueAndOne) {
  // The match is exact: neither case nor a leading space is forgiven, and a text that is not
  // recognised gives false instead of an error. The integer parser differs on both points, since
  // it trims spaces and throws.
  const std::map<std::string, bool> cases = {{"true", true}, {"1", true},  {"True", false}, {"TRUE", false},
                                             {"0", false},   {"", false},  {"yes", false},  {" true", false}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParamText::ToBool(text), expected) << '"' << text << '"';
}

TEST(ParamTextTest, VectorAndColourTextsFollowTheToolsForms) {
  // Two parts fill x and z and leave y at 0, so "[1,2]" becomes (1, 0, 2) and not (1, 2, 0).
  EXPECT_EQ(ParamText::To<Vector3>("[1,2]"), (Vector3{1, 0, 2}));
  // Round and square brackets are both accepted, and a fourth part is ignored.
  EXPECT_EQ(ParamText::To<Vector3>("(1.5,-2,3,4)"), (Vector3{1.5f, -2, 3}));
  // A single part is too few for a vector and gives zeros without an error.
  EXPECT_EQ(ParamText::To<Vector3>("7"), (Vector3{0, 0, 0}));
  // Three parts give a two-part vector the first and the third, so (1,2,3) becomes (1, 3). With
  // two parts both are taken in order.
  EXPECT_EQ(ParamText::To<Vector2>("(1,2,3)"), (Vector2{1, 3}));
  EXPECT_EQ(ParamText::To<Vector2>("[4,5]"), (Vector2{4, 5}));
  EXPECT_EQ(ParamText::To<Vector2Int>("[4,5,6]"), (Vector2Int{4, 6}));
  // The brackets may be left out altogether.
  EXPECT_EQ(ParamText::To<Vector3Int>("1,2"), (Vector3Int{1, 0, 2}));
  // Hex digits are read in pairs as red, green, blue and alpha, so the final 80 is 128. Without a
  // fourth pair alpha is 255, the leading # is optional, and the three-digit form repeats each
  // digit, F becoming FF.
  EXPECT_EQ(ParamText::To<Color32>("#FF000080"), (Color32{255, 0, 0, 128}));
  EXPECT_EQ(ParamText::To<Color32>("00FF00"), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(ParamText::To<Color32>("#FFF"), (Color32{255, 255, 255, 255}));
  const engine::Color red = ParamText::To<engine::Color>("#FF000080");
  EXPECT_FLOAT_EQ(red.r, 1);
  EXPECT_FLOAT_EQ(red.g, 0);
  // The float colour is the byte colour divided by 255, so alpha 128 is about 0.502 and not
  // exactly one half.
  EXPECT_FLOAT_EQ(red.a, 128 / 255.0f);
  // A wrong number of parts is tolerated, but a part that is not a number throws.
  EXPECT_THROW(ParamText::To<Vector3>("[1,x]"), Qz::FormatException);
}

TEST(ParamTextTest, NumbersParseDecimalWithinTheFieldsRange) {
  // Surrounding spaces are trimmed, and the limits themselves, 32767 and -32768, are still in
  // range.
  EXPECT_EQ(ParamText::ToInteger<int16_t>(" 32767 "), 32767);
  EXPECT_EQ(ParamText::ToInteger<int16_t>("-32768"), -32768);
  EXPECT_EQ(ParamText::ToInteger<int64_t>("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(ParamText::ToInteger<uint64_t>("18446744073709551615"), UINT64_MAX);
  // A minus sign alone does not rule out an unsigned type: "-0" is zero and fits, while "-1"
  // further down is an overflow.
  EXPECT_EQ(ParamText::ToInteger<uint16_t>("-0"), 0);
  EXPECT_EQ(ParamText::ToInt32("+7"), 7);
  // The mask is read as a signed number, so -1 stands for a mask with every bit set.
  EXPECT_EQ(ParamText::ToLayerMask("-1").value, -1);
  EXPECT_FLOAT_EQ(ParamText::ToFloat("1.5"), 1.5f);
  EXPECT_DOUBLE_EQ(ParamText::ToDouble("-2.5e3"), -2500);
  EXPECT_DOUBLE_EQ(ParamText::ToDouble(".25"), 0.25);

  // Nothing may follow or replace the decimal digits: a fraction, a hex prefix, a second sign and
  // a sign without digits are all format errors.
  for (const char* text : {"", " ", "4x", "1.5", "0x10", "--1", "+"})
    EXPECT_THROW(ParamText::ToInt32(text), Qz::FormatException) << '"' << text << '"';
  // The decimal separator is the point alone, so "1,5" is rejected rather than read as 1.5 or 15.
  for (const char* text : {"", "abc", "1,5", "1.5f"})
    EXPECT_THROW(ParamText::ToFloat(text), Qz::FormatException) << '"' << text << '"';
  // The message is compared as well as the type, which EXPECT_THROW cannot do. The ADD_FAILURE
  // after the call catches the case where nothing is thrown. 32768 is one above the 16-bit limit.
  try {
    ParamText::ToInteger<int16_t>("32768");
    ADD_FAILURE() << "no overflow";
  } catch (const std::overflow_error& e) {
    EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int16.");
  }
  // Well-formed digits outside the range raise overflow_error, not FormatException, so callers can
  // tell the two failures apart.
  EXPECT_THROW(ParamText::ToInteger<uint32_t>("-1"), std::overflow_error);
  EXPECT_THROW(ParamText::ToInteger<int64_t>("9223372036854775808"), std::overflow_error);
}

TEST_F(SerializedParamToolsTest, FillsEveryKindOfField) {
  auto* icon = SceneObject::Create("Icon");
  auto* other = SceneObject::Create("Other");
  auto* badge = SceneObject::Create("BadgeHolder")->AddComponent<Badge>();
  auto text = std::make_shared<engine::TextAsset>("story", "once");
  ParamProbe* probe = MakeProbe();

  SerializedParam bag;
  // Everything is stored as text, and the type of the field picks the parser. The values for big
  // and ubig lie outside 32 bits, so a conversion that passed through a narrower integer would
  // show up.
  const std::pair<const char*, const char*> texts[] = {
      {"flag", "1"},       {"small", "-12"},     {"count", "42"},        {"big", "-5000000000"},
      {"usmall", "65535"}, {"ucount", "7"},      {"ubig", "9000000000"}, {"speed", "2.5"},
      {"ratio", "0.125"},  {"title", "Hello"},   {"mask", "288"},        {"v2", "(1,2,3)"},
      {"v3", "[1,2]"},     {"v2i", "[3,4]"},     {"v3i", "5,6,7"},       {"c32", "#FF000080"},
      {"color", "#00FF00"}, {"mood", "2"},
  };
  for (const auto& [name, value] : texts) bag.stringParams.fields.Set(name, value);
  bag.stringArrayParams.fields.Set("counts", {"1", "-2", "3"});
  bag.stringArrayParams.fields.Set("names", {"a", "b"});
  bag.stringArrayParams.fields.Set("points", {"[1,2,3]", "[4,5]"});
  // Array elements follow the same rules as single texts, so "True" in the middle becomes false.
  bag.stringArrayParams.fields.Set("switches", {"true", "True", "1"});
  // Happy is number 2, as the mood entry above shows. The 3 stored here would therefore give
  // another value, and the Happy expected below can only be what the probe held beforehand.
  bag.stringArrayParams.fields.Set("moods", {"3"});
  // A ParamObject can hold a scene object, a component or a shared asset. The three entries here
  // cover one of each.
  bag.objectParams.fields.Set("target", ParamObject(icon));
  bag.objectParams.fields.Set("badge", ParamObject(badge));
  bag.objectParams.fields.Set("text", ParamObject(text));
  // The objects are listed in the reverse of their creation order, so the checks on targets[0] and
  // targets[1] prove that the stored order is kept.
  bag.objectArrayParams.fields.Set("targets", {ParamObject(other), ParamObject(icon)});

  SerializedParamTools::ResolveSerializedParam(*probe, bag, nullptr);

  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->small, -12);
  EXPECT_EQ(probe->count, 42);
  EXPECT_EQ(probe->big, -5000000000);
  EXPECT_EQ(probe->usmall, 65535);
  EXPECT_EQ(probe->ucount, 7u);
  EXPECT_EQ(probe->ubig, 9000000000u);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_DOUBLE_EQ(probe->ratio, 0.125);
  EXPECT_EQ(probe->title, "Hello");
  EXPECT_EQ(probe->mask.value, 288);
  EXPECT_EQ(probe->v2, (Vector2{1, 3}));
  EXPECT_EQ(probe->v3, (Vector3{1, 0, 2}));
  EXPECT_EQ(probe->v2i, (Vector2Int{3, 4}));
  EXPECT_EQ(probe->v3i, (Vector3Int{5, 6, 7}));
  EXPECT_EQ(probe->c32, (Color32{255, 0, 0, 128}));
  EXPECT_EQ(probe->color, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(probe->mood, Mood::Happy);
  EXPECT_EQ(probe->counts, (std::vector<int32_t>{1, -2, 3}));
  EXPECT_EQ(probe->names, (Strings{"a", "b"}));
  // Elements are parsed one by one, so forms may be mixed: the three-part text gives (1, 2, 3) and
  // the two-part text (4, 0, 5).
  EXPECT_EQ(probe->points, (std::vector<Vector3>{{1, 2, 3}, {4, 0, 5}}));
  EXPECT_EQ(probe->switches, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(probe->moods, std::vector<Mood>{Mood::Happy}) << "enumeration arrays are not filled";
  EXPECT_EQ(probe->target.get(), icon);
  EXPECT_EQ(probe->badge.get(), badge);
  EXPECT_EQ(probe->text, text);
  ASSERT_EQ(probe->targets.size(), 2u);
  EXPECT_EQ(probe->targets[0].get(), other);
  EXPECT_EQ(probe->targets[1].get(), icon);
}

TEST_F(SerializedParamToolsTest, MissingEntriesKeepTextsAndClearObjectsAndEnumerations) {
  ParamProbe* probe = MakeProbe();
  // The fields start with values other than their empty defaults. Otherwise a field that was kept
  // could not be told from one that was cleared.
  probe->title = "kept";
  probe->count = 5;
  probe->names = {"kept"};
  probe->mood = Mood::Angry;
  probe->target = SceneObject::Create("Old");
  probe->targets = {probe->target};
  probe->text = std::make_shared<engine::TextAsset>("old", "");

  // With an empty bag the text fields are skipped, while object fields and the single enumeration
  // are still assigned. Resolving again with a smaller bag therefore drops references set earlier.
  SerializedParamTools::ResolveSerializedParam(*probe, SerializedParam{}, nullptr);

  EXPECT_EQ(probe->title, "kept");
  EXPECT_EQ(probe->count, 5);
  EXPECT_EQ(probe->names, Strings{"kept"});
  EXPECT_EQ(probe->mood, Mood::Calm) << "an enumeration without an entry becomes 0";
  EXPECT_EQ(probe->target, nullptr);
  EXPECT_TRUE(probe->targets.empty()) << "an object array without an entry is set to nothing";
  EXPECT_EQ(probe->text, nullptr);
}

TEST_F(SerializedParamToolsTest, FormerNamesAreLookedUpAfterTheFieldsOwnName) {
  auto* icon = SceneObject::Create("Icon");
  auto* other = SceneObject::Create("Other");
  ParamProbe* probe = MakeProbe();
  SerializedParam bag;
  // The weaker name is stored first here, and again for the names array below, so the order of
  // insertion cannot be what decides the winner.
  bag.stringParams.fields.Set("olderCount", "2");
  bag.stringParams.fields.Set("oldCount", "1");  // the first former name wins over the second
  bag.stringArrayParams.fields.Set("oldNames", {"x"});
  bag.stringArrayParams.fields.Set("names", {"own"});  // the own name wins
  bag.objectParams.fields.Set("oldTarget", ParamObject(icon));
  bag.objectArrayParams.fields.Set("oldTargets", {ParamObject(other)});

  SerializedParamTools::ResolveSerializedParam(*probe, bag, nullptr);
  EXPECT_EQ(probe->count, 1);
  EXPECT_EQ(probe->names, Strings{"own"});
  EXPECT_EQ(probe->target.get(), icon);
  ASSERT_EQ(probe->targets.size(), 1u);
  EXPECT_EQ(probe->targets[0].get(), other);
}

TEST_F(SerializedParamToolsTest, HiddenAndUnlistedFieldsAreNeverTouched) {
  ParamProbe* probe = MakeProbe();
  SerializedParam bag;
  // The bag does hold a text for each of the three names, so a field that keeps its value was
  // passed over by the resolver and not merely missing from the bag.
  bag.stringParams.fields.Set("hiddenCount", "1");
  bag.stringParams.fields.Set("unregisteredCount", "1");
  bag.stringParams.fields.Set("speedAtAwake", "1");
  SerializedParamTools::ResolveSerializedParam(*probe, bag, nullptr);
  EXPECT_EQ(probe->hiddenCount, 7);
  EXPECT_EQ(probe->unregisteredCount, 9);
  EXPECT_FLOAT_EQ(probe->speedAtAwake, -1);
}

TEST_F(SerializedParamToolsTest, DestroyedReferencesReadAsNone) {
  auto* gone = SceneObject::Create("Gone");
  auto text = std::make_shared<engine::TextAsset>("story", "once");
  ParamProbe* probe = MakeProbe();
  // The field starts with a live object, so the null expected below shows that none was written
  // and not that the field was skipped.
  probe->target = SceneObject::Create("Old");
  SerializedParam bag;
  bag.objectParams.fields.Set("target", ParamObject(gone));
  bag.objectParams.fields.Set("text", ParamObject(text));
  // The objects are destroyed after they were stored, so the bag still has entries for them and
  // the resolver has to notice that their contents are gone.
  engine::DestroyImmediate(gone);
  // The test and the bag still share ownership of this asset, so its memory stays valid. Being
  // marked as destroyed is what makes it read as none.
  text->Destroy();

  SerializedParamTools::ResolveSerializedParam(*probe, bag, nullptr);
  EXPECT_EQ(probe->target, nullptr);
  EXPECT_EQ(probe->text, nullptr);
}

TEST_F(SerializedParamToolsTest, StoredValuesThatDoNotFitThrow) {
  auto* plain = SceneObject::Create("Plain");  // not a Badge
  struct Case {
    SerializedParam bag;
    const char* what;
  };
  // The three cases fail in different ways: a text that is no number, a number above the 16-bit
  // limit of 32767, and an object of the wrong kind.
  std::vector<Case> cases(3);
  cases[0].bag.stringParams.fields.Set("count", "many");
  cases[0].what = "Input string was not in a correct format.";
  cases[1].bag.stringParams.fields.Set("small", "40000");
  cases[1].what = "Value was either too large or too small for an Int16.";
  cases[2].bag.objectParams.fields.Set("badge", ParamObject(plain));
  cases[2].what = "cannot be converted to type 'params_test::Badge'";
  for (const auto& c : cases) {
    // Each case gets a new probe, so a fill broken off by one exception cannot influence the next
    // case.
    ParamProbe* probe = MakeProbe();
    try {
      SerializedParamTools::ResolveSerializedParam(*probe, c.bag, nullptr);
      ADD_FAILURE() << "no error for " << c.what;
    } catch (const std::exception& e) {
      // The expected words are searched for inside the message, which may carry more text around
      // them. The catch takes std::exception because the failures have different types.
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
}

// An exposed-reference table with fixed entries.
class Table : public ExposedReferenceResolver {
 public:
  // The transparent comparison lets find take the string_view directly, without building a
  // std::string for each look-up.
  std::map<std::string, ParamObject, std::less<>> entries;
  // The result travels apart from the found flag, so an entry that holds none differs from a
  // missing entry. The resolver falls back to the default stored in the bag when found is false.
  ParamObject GetReferenceValue(std::string_view name, bool& found) const override {
    auto it = entries.find(name);
    found = it != entries.end();
    return found ? it->second : ParamObject{};
  }
};

TEST_F(SerializedParamToolsTest, TimelineBehavioursTakeObjectsFromExposedReferences) {
  auto* hero = SceneObject::Create("Hero");
  auto* stand_in = SceneObject::Create("StandIn");
  auto* extra = SceneObject::Create("Extra");
  // The clip is not a component, so it is made through the create function of its registered type
  // and resolved through its type description as well as through the typed call.
  const ParamType* type = ParamTypes::Find("Tests.FadeClip");
  ASSERT_NE(type, nullptr);
  ASSERT_NE(type->create, nullptr);
  // The owner returned by create must stay in scope for the whole test, since clip is just a
  // reference into it. The cast holds because the FadeClip type itself made the object.
  auto created = type->create();
  auto& clip = *static_cast<FadeClip*>(created.get());

  SerializedParam bag;
  bag.stringParams.fields.Set("duration", "0.5");
  bag.objectParams.fields.Set("actor", ParamObject(hero));  // not read for a timeline behaviour
  // An exposed entry pairs a slot name for the table with a default object. It is stored under the
  // former name of the field, so the look-up by former names is covered here too.
  bag.exposedObjectParams.fields.Set("oldActor", {ExposedReference{"hero_slot", ParamObject(stand_in)}});
  bag.objectArrayParams.fields.Set("extras", {ParamObject(extra)});

  // Without a table: logged, and the single object field keeps its value.
  clip.actor = extra;
  SerializedParamTools::ResolveSerializedParam(*type, &clip, bag, nullptr);
  // A count of one shows that actor alone is reported. The text field and the object array need no
  // table and are filled in the same call.
  EXPECT_EQ(log().Count("没有resolver无法解析FadeClip的Object属性actor"), 1u);
  log().Clear();
  EXPECT_EQ(clip.actor.get(), extra);
  EXPECT_FLOAT_EQ(clip.duration, 0.5f);
  ASSERT_EQ(clip.extras.size(), 1u) << "arrays come from the object arrays all the same";

  Table table;
  // The slot now leads to hero while the default is stand_in, so the next check proves that the
  // table takes precedence.
  table.entries["hero_slot"] = ParamObject(hero);
  SerializedParamTools::ResolveSerializedParam(clip, bag, &table);  // found under its former name
  EXPECT_EQ(clip.actor.get(), hero);

  table.entries.clear();
  SerializedParamTools::ResolveSerializedParam(clip, bag, &table);
  EXPECT_EQ(clip.actor.get(), stand_in) << "a name the table lacks gives the default";

  // With a table present, a missing exposed entry clears the field. This differs from the call
  // without a table, which left the old value alone.
  SerializedParamTools::ResolveSerializedParam(clip, SerializedParam{}, &table);
  EXPECT_EQ(clip.actor, nullptr) << "no exposed entry gives none";
}

TEST_F(SerializedParamToolsTest, ResolveComponentParamUsesTheCarrierNamedAfterTheClass) {
  ParamProbe* probe = MakeProbe();
  SceneObject* holder = probe->gameObject();
  auto* other = holder->AddComponent<ParamComponent>();
  other->serializedParam.typeName = "Other";
  // The three carriers hold different counts, so the result names the one that was used: 1 would
  // mean the first carrier of whatever name, 3 the last match, and the expected 2 the first match.
  other->serializedParam.stringParams.fields.Set("count", "1");
  auto* mine = holder->AddComponent<ParamComponent>();
  mine->serializedParam.typeName = "ParamProbe";  // the short class name
  mine->serializedParam.stringParams.fields.Set("count", "2");
  auto* second = holder->AddComponent<ParamComponent>();
  second->serializedParam.typeName = "ParamProbe";
  second->serializedParam.stringParams.fields.Set("count", "3");

  SerializedParamTools::ResolveComponentParam(*probe);
  EXPECT_EQ(probe->count, 2);

  // An object without a carrier is accepted quietly, and the field stays at 0.
  ParamProbe* alone = MakeProbe();
  SerializedParamTools::ResolveComponentParam(*alone);
  EXPECT_EQ(alone->count, 0);
}

}  // namespace
