/*
 * Tests the parameter bag by itself, without templates or timelines. Each container has two forms:
 * a live map from name to value, and a stored form of parallel arrays with labels, values and, for
 * array containers, lengths. The tests flatten maps into arrays, rebuild maps from arrays, and
 * feed in arrays that do not fit together. A refused container must end up empty and be named in
 * the log without stopping the rebuilding of the others.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/SceneObject.h"
#include "support/RuntimeFixture.h"
#include "ui/params/SerializedParam.h"

namespace {

using Strings = std::vector<std::string>;

class SerializedParamTest : public engine::testing::RuntimeFixture {
 protected:
  // Error lines in order, without the logger's "(at ...)" tail.
  std::vector<std::string> ErrorTexts() {
    std::vector<std::string> texts;
    for (const auto& line : log().Lines()) {
      if (line.level != engine::LogLevel::Error) continue;
      // The text is cut at the first " (at ". A line without that tail stays whole, because find
      // then returns npos and substr takes everything.
      texts.push_back(line.text.substr(0, line.text.find(" (at ")));
    }
    return texts;
  }
  template <class Map>
  static Strings Keys(const Map& map) {
    return map.Keys();
  }
};

// Copies only the stored form, as a store would keep it.
SerializedParam StoredCopy(const SerializedParam& bag) {
  // The live maps of the copy stay empty, so whatever a test later finds in them was rebuilt from
  // the arrays. A stored array added to the bag must be copied here too, or it is lost in the
  // round trip.
  SerializedParam copy;
  copy.typeName = bag.typeName;
  copy.stringParams.labels = bag.stringParams.labels;
  copy.stringParams.values = bag.stringParams.values;
  copy.stringArrayParams.labels = bag.stringArrayParams.labels;
  copy.stringArrayParams.lens = bag.stringArrayParams.lens;
  copy.stringArrayParams.values = bag.stringArrayParams.values;
  copy.objectParams.labels = bag.objectParams.labels;
  copy.objectParams.values = bag.objectParams.values;
  copy.objectArrayParams.labels = bag.objectArrayParams.labels;
  copy.objectArrayParams.lens = bag.objectArrayParams.lens;
  copy.objectArrayParams.values = bag.objectArrayParams.values;
  copy.exposedObjectParams.labels = bag.exposedObjectParams.labels;
  copy.exposedObjectParams.values = bag.exposedObjectParams.values;
  return copy;
}

TEST_F(SerializedParamTest, EveryContainerSurvivesFlattenAndRebuildInMapOrder) {
  auto* hero = engine::SceneObject::Create("Hero");
  auto* pet = engine::SceneObject::Create("Pet");
  auto script = std::make_shared<engine::TextAsset>("script", "hello");

  SerializedParam bag;
  bag.typeName = "WinTip";
  // "zeta" is set before "alpha" so that insertion order and alphabetical order differ; the checks
  // below expect insertion order.
  bag.stringParams.fields.Set("zeta", "1");
  bag.stringParams.fields.Set("alpha", "[1,2,3]");
  bag.stringArrayParams.fields.Set("steps", {"1", "2"});
  bag.stringArrayParams.fields.Set("none", {});
  bag.stringArrayParams.fields.Set("colours", {"#FF0000"});
  // A ParamObject can hold a scene object or a shared asset. They are read back through different
  // accessors, `object()` and `asset()`, so both kinds are stored here.
  bag.objectParams.fields.Set("hero", ParamObject(hero));
  bag.objectParams.fields.Set("script", ParamObject(script));
  bag.objectArrayParams.fields.Set("team", {ParamObject(pet), ParamObject(hero)});
  bag.exposedObjectParams.fields.Set("actor", {ExposedReference{"hero_slot", ParamObject(pet)}});

  bag.OnBeforeSerialize();
  EXPECT_TRUE(bag.stringParams.labels.empty()) << "OnBeforeSerialize leaves the stored form alone";
  // On the whole bag, this second method is the one that writes the maps into the arrays. Calling
  // only the first would leave StoredCopy with no labels or values to take.
  bag.OnBeforeSerialize2();
  EXPECT_EQ(bag.stringParams.labels, (Strings{"zeta", "alpha"}));
  // The lengths follow label order: steps has 2, none has 0, colours has 1. They add up to the 3
  // entries in `values`, where the empty array leaves no trace, so only its label and its 0
  // preserve it.
  EXPECT_EQ(bag.stringArrayParams.lens, (std::vector<int32_t>{2, 0, 1}));
  EXPECT_EQ(bag.stringArrayParams.values, (Strings{"1", "2", "#FF0000"}));

  SerializedParam loaded = StoredCopy(bag);
  ASSERT_TRUE(loaded.OnAfterDeserialize());
  EXPECT_EQ(loaded.typeName, "WinTip");
  EXPECT_EQ(Keys(loaded.stringParams.fields), (Strings{"zeta", "alpha"}));
  EXPECT_EQ(*loaded.stringParams.GetField("alpha"), "[1,2,3]");
  EXPECT_EQ(Keys(loaded.stringArrayParams.fields), (Strings{"steps", "none", "colours"}));
  EXPECT_EQ(*loaded.stringArrayParams.GetField("steps"), (Strings{"1", "2"}));
  ASSERT_NE(loaded.stringArrayParams.GetField("none"), nullptr) << "an empty array is still an entry";
  EXPECT_TRUE(loaded.stringArrayParams.GetField("none")->empty());
  EXPECT_EQ(loaded.objectParams.GetField("hero")->object(), hero);
  EXPECT_EQ(loaded.objectParams.GetField("script")->asset(), script);
  const auto* team = loaded.objectArrayParams.GetField("team");
  ASSERT_NE(team, nullptr);
  ASSERT_EQ(team->size(), 2u);
  EXPECT_EQ((*team)[0].object(), pet);
  EXPECT_EQ((*team)[1].object(), hero);
  const auto* actor = loaded.exposedObjectParams.GetField("actor");
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->eobject.exposedName, "hero_slot");
  EXPECT_EQ(actor->eobject.defaultValue.object(), pet);
}

TEST_F(SerializedParamTest, ArrayStoredFormConcatenatesInLabelOrder) {
  SerializedParam::TypeParams_StringArray params;
  params.fields.Set("a", {"x", "y"});
  params.fields.Set("b", {"z"});
  // On a single container, OnBeforeSerialize does fill the arrays, unlike the bag's method of the
  // same name.
  ASSERT_TRUE(params.OnBeforeSerialize());
  EXPECT_EQ(params.labels, (Strings{"a", "b"}));
  EXPECT_EQ(params.lens, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(params.values, (Strings{"x", "y", "z"}));

  // Lengths [2, 0, 3]: two, none, the last three.
  params.labels = {"first", "second", "third"};
  params.lens = {2, 0, 3};
  params.values = {"1", "2", "3", "4", "5"};
  ASSERT_TRUE(params.OnAfterDeserialize());
  EXPECT_EQ(*params.GetField("first"), (Strings{"1", "2"}));
  EXPECT_EQ(*params.GetField("second"), Strings{});
  EXPECT_EQ(*params.GetField("third"), (Strings{"3", "4", "5"}));
}

TEST_F(SerializedParamTest, EmptyBagStoresNoArraysAndRebuildsEmpty) {
  SerializedParam bag;
  // Left-over arrays with no matching map entries; flattening an empty map has to clear them, or
  // the next rebuild would bring old values back.
  bag.stringParams.labels = {"stale"};
  bag.stringParams.values = {"stale"};
  bag.stringArrayParams.lens = {3};
  // False means here that there was nothing to store. It is no failure, unlike a false from
  // OnAfterDeserialize.
  EXPECT_FALSE(bag.stringParams.OnBeforeSerialize());
  EXPECT_FALSE(bag.stringArrayParams.OnBeforeSerialize());
  EXPECT_FALSE(bag.objectParams.OnBeforeSerialize());
  EXPECT_FALSE(bag.objectArrayParams.OnBeforeSerialize());
  EXPECT_FALSE(bag.exposedObjectParams.OnBeforeSerialize());
  EXPECT_TRUE(bag.stringParams.labels.empty());
  EXPECT_TRUE(bag.stringParams.values.empty());
  EXPECT_TRUE(bag.stringArrayParams.lens.empty());

  // The arrays are empty by now, so labels and values agree at zero entries and the rebuild
  // succeeds without logging.
  EXPECT_TRUE(bag.OnAfterDeserialize());
  EXPECT_TRUE(bag.stringParams.fields.empty());
  EXPECT_TRUE(bag.exposedObjectParams.fields.empty());
  EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(SerializedParamTest, RepeatedNameKeepsLastValueAndAbsentNameIsNull) {
  SerializedParam::TypeParams_String params;
  params.labels = {"speed", "size", "speed"};
  params.values = {"1", "2", "3"};
  ASSERT_TRUE(params.OnAfterDeserialize());
  EXPECT_EQ(*params.GetField("speed"), "3");
  // The repeated label takes the value of its last occurrence, "3", but keeps the place of its
  // first, so "speed" still comes before "size".
  EXPECT_EQ(params.fields.Keys(), (Strings{"speed", "size"}));
  // A missing name gives a null pointer, not an empty value, so a caller has to check before
  // dereferencing.
  EXPECT_EQ(params.GetField("colour"), nullptr);

  SerializedParam::TypeParams_ObjectArray arrays;
  EXPECT_EQ(arrays.GetField("team"), nullptr);
}

TEST_F(SerializedParamTest, MismatchedStoredArraysLeaveOnlyThatContainerEmpty) {
  SerializedParam bag;
  bag.stringParams.labels = {"speed", "size"};
  bag.stringParams.values = {"1"};
  bag.stringArrayParams.labels = {"steps"};
  bag.stringArrayParams.lens = {1};
  bag.stringArrayParams.values = {"go"};
  // Two labels with one length. That length is 0 and there are no values, so these two agree and
  // only the missing second length makes the container unfit.
  bag.objectArrayParams.labels = {"team", "pets"};
  bag.objectArrayParams.lens = {0};

  // One unfit container is enough for the bag to report false, even though the string arrays were
  // rebuilt. False therefore does not mean that the whole bag is empty.
  EXPECT_FALSE(bag.OnAfterDeserialize());
  EXPECT_TRUE(bag.stringParams.fields.empty());
  EXPECT_TRUE(bag.objectArrayParams.fields.empty());
  EXPECT_EQ(*bag.stringArrayParams.GetField("steps"), Strings{"go"}) << "later containers are still rebuilt";
  // Each refused container logs a heading and then one line per label. The plain heading belongs
  // to the label and value mismatch, the one ending in 2 to the label and length mismatch, and the
  // string container reports before the object arrays.
  EXPECT_EQ(ErrorTexts(), (Strings{"解析SerializedParam出错", "speed", "size", "解析SerializedParam出错2", "team", "pets"}));
  EXPECT_TRUE(log().Contains("(at TypeParams.OnAfterDeserialize():")) << "logged where the container is rebuilt";
  log().Clear();  // every error line was checked above
}

// A store whose values are fewer than its lengths ask for is corrupt: the
// container is refused whole instead of reading past the values.
TEST_F(SerializedParamTest, CorruptArrayLengthsAreRefused) {
  struct Case {
    // One length per label; `values` below is only how many filler strings are stored.
    std::vector<int32_t> lens;
    size_t values;
    bool ok;
  };
  // The negative row shows why comparing totals is not enough: -1 and 2 add up to 1, well within 5
  // values, yet the container must be refused.
  const Case cases[] = {
      {{2, 3}, 4, false},   // one short
      {{-1, 2}, 5, false},  // a negative length
      {{2, 3}, 5, true},    // exact
      {{1, 1}, 4, true},    // extra values are not read
  };
  for (const auto& c : cases) {
    // Clears the lines of the previous case, so the error count below covers this case alone.
    log().Clear();
    SerializedParam::TypeParams_StringArray params;
    params.labels = {"a", "b"};
    params.lens = c.lens;
    params.values.assign(c.values, "v");
    EXPECT_EQ(params.OnAfterDeserialize(), c.ok) << c.lens[0] << "," << c.lens[1] << " of " << c.values;
    if (c.ok) {
      // The second label's length is checked because its slice starts where the first one ends: 3
      // elements for lengths 2 and 3, and 1 element for lengths 1 and 1.
      EXPECT_EQ(params.GetField("b")->size(), static_cast<size_t>(c.lens[1]));
      EXPECT_TRUE(ErrorTexts().empty());
    } else {
      EXPECT_TRUE(params.fields.empty());
      const auto errors = ErrorTexts();
      // One heading plus one line for each of the two labels. This must be an ASSERT, since the
      // lines below index into the vector.
      ASSERT_EQ(errors.size(), 3u);
      EXPECT_NE(errors[0].find("解析SerializedParam出错3"), std::string::npos) << errors[0];
      EXPECT_EQ(errors[1], "a");
      EXPECT_EQ(errors[2], "b");
    }
  }
  log().Clear();  // every error line above was checked
}

}  // namespace
