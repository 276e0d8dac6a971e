// Named calls: Receive / Invoke / SendMessage and their dispatch rules.

#include "TestSupport.h"

#include <any>
#include <vector>

#include "engine/core/AnyParam.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using MessageTest = EngineTest;

// A bare payload. The mismatch test looks for this type's name in the logged error, so renaming
// the struct breaks that check.
struct Reward {
  int id = 0;
};

// The receivers cover the parameter shapes a named call can meet: const reference, no parameter,
// value, the std::any itself and a pointer. Each notes what it got, so the tests read dispatch
// results from Trace().
class WinGashapon : public Component {
 public:
  WinGashapon() {
    Receive("RecOnGashaponLotResponse", &WinGashapon::RecOnGashaponLotResponse);
    Receive("Refresh", &WinGashapon::Refresh);
    Receive("SetTitle", &WinGashapon::SetTitle);
    Receive("Raw", &WinGashapon::Raw);
    Receive("Pointer", &WinGashapon::Pointer);
  }
  // Runs once, in the middle of a "Refresh" dispatch, which lets a test change the object while
  // its receivers are being visited.
  std::function<void()> on_refresh;

 private:
  void RecOnGashaponLotResponse(const Reward& reward) { Note(objectName() + " reward " + std::to_string(reward.id)); }
  void Refresh() {
    Note(objectName() + " refresh");
    // The exchange empties the member before the call, so the action cannot run again on the next
    // send. The callable itself lives in a temporary until the call returns, so it outlasts this
    // component even when the action destroys the object. Nothing after the call may touch
    // members.
    if (on_refresh) std::exchange(on_refresh, nullptr)();
  }
  void SetTitle(std::string title) { Note("title " + title); }
  void Raw(const std::any& arg) { Note(std::string("raw ") + (arg.has_value() ? "value" : "empty")); }
  void Pointer(Reward* reward) { Note(reward ? "pointer" : "null pointer"); }
};

// Shares the name "Refresh" with WinGashapon, so one send can reach both. The object's name in the
// note tells which object answered.
class Quiet : public Component {
 public:
  Quiet() { Receive("Refresh", &Quiet::Refresh); }
  void Refresh() { Note(objectName() + " quiet"); }
};

TEST_F(MessageTest, ReceiversGetTheArgumentCastToTheirParameter) {
  auto* win = SceneObject::Create("Win")->AddComponent<WinGashapon>();
  EXPECT_TRUE(win->Invoke("RecOnGashaponLotResponse", Reward{7}));
  EXPECT_TRUE(win->Invoke("Refresh", 123));  // extra argument ignored
  // The argument is a character literal while SetTitle takes a std::string, so the dispatch has to
  // convert it.
  EXPECT_TRUE(win->Invoke("SetTitle", "literal"));
  EXPECT_TRUE(win->Invoke("Raw"));
  // With no argument, a pointer parameter arrives as null, whereas Raw above gets an empty
  // std::any.
  EXPECT_TRUE(win->Invoke("Pointer"));
  EXPECT_THAT(Trace(), ElementsAre("Win reward 7", "Win refresh", "title literal", "raw empty", "null pointer"));
  EXPECT_TRUE(win->HasReceiver("Refresh"));

  // A call that no receiver takes is an error naming the component, the
  // name and what was sent.
  EXPECT_FALSE(win->Invoke("Unknown", std::string("x")));
  auto missed = log->Matching("\"Unknown\"");
  ASSERT_EQ(missed.size(), 1u);
  EXPECT_EQ(missed[0].level, LogLevel::Error);
  EXPECT_NE(missed[0].text.find("on \"Win\": no receiver \"Unknown\""), std::string::npos) << missed[0].text;
  EXPECT_NE(missed[0].text.find("(sent std::string)"), std::string::npos) << missed[0].text;

  // A mismatch is logged, not thrown.
  EXPECT_FALSE(win->Invoke("RecOnGashaponLotResponse", 5));
  // The earlier successful call under this name logged nothing, so the single match comes from
  // sending an int where a Reward is taken.
  auto lines = log->Matching("RecOnGashaponLotResponse");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_NE(lines[0].text.find("Reward"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find("int"), std::string::npos) << lines[0].text;
}

// A receiver that takes the std::any itself reads it by the types it takes
// (ParamCast): a value that fits none of them, at the top or inside a list,
// is an error with the type sent and the types taken; an empty value, or one
// that fits, is not, and neither is a cast outside any reading.
class Opened : public Component {
 public:
  Opened() { Receive("Open", &Opened::Open); }
  int id = 0;

 private:
  void Open(const std::any& param) {
    // A failed cast here is not yet an error. A list holding 34 misses both integer types, fits
    // the vector below, and its first element then sets id to 34 with nothing logged.
    if (const auto* one = ParamCast<int32_t>(&param))
      id = *one;
    else if (const auto* wide = ParamCast<int64_t>(&param))
      id = static_cast<int>(*wide);
    // The emptiness test must come before front(), which is undefined on an empty vector. The
    // element is read as a value of its own, so a misfit there is reported with just the type
    // tried on it.
    if (const auto* list = ParamCast<std::vector<std::any>>(&param); list && !list->empty())
      if (const auto* first = ParamCast<int32_t>(&list->front())) id = *first;
  }
};

TEST_F(MessageTest, AnArgumentThatFitsNoTypeItsReceiverReadsIsAnError) {
  auto* opened = SceneObject::Create("Boss")->AddComponent<Opened>();
  EXPECT_TRUE(opened->Invoke("Open", int32_t{33}));
  EXPECT_TRUE(opened->Invoke("Open", std::vector<std::any>{int32_t{34}}));
  EXPECT_TRUE(opened->Invoke("Open"));
  EXPECT_TRUE(opened->Invoke("Open", std::vector<std::any>{std::any{}}));
  // The first call set 33 and the second 34; the two empty values after them leave id alone.
  EXPECT_EQ(opened->id, 34);
  EXPECT_TRUE(log->Matching("takes").empty());

  opened->Invoke("Open", std::string("33"));
  opened->Invoke("Open", std::vector<std::any>{std::string("35")});
  auto lines = log->Matching("takes");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  // The types appear in the order Open tried them. int64_t shows as "long", which is what it is on
  // 64-bit Linux.
  EXPECT_NE(lines[0].text.find("Opened on \"Boss\": Open takes int or long or std::vector<std::any> but was sent "
                               "std::string"),
            std::string::npos)
      << lines[0].text;
  EXPECT_NE(lines[1].text.find("Opened on \"Boss\": Open takes int but was sent std::string"), std::string::npos)
      << lines[1].text;
  EXPECT_EQ(opened->id, 34);

  // No receiver is running here, so the failed cast just returns null and the count of logged
  // lines stays at two.
  std::any loose = std::string("outside");
  EXPECT_EQ(ParamCast<int32_t>(&loose), nullptr);
  EXPECT_EQ(log->Matching("takes").size(), 2u);
}

TEST_F(MessageTest, SendMessageBroadcastAndUpwardsVisitActiveObjectsInOrder) {
  auto* root = SceneObject::Create("Root");
  root->AddComponent<Quiet>();
  auto* child = SceneObject::Create("Child", root);
  child->AddComponent<WinGashapon>();
  child->AddComponent<Quiet>();
  auto* hidden = SceneObject::Create("Hidden", root);
  hidden->AddComponent<Quiet>();
  hidden->SetActive(false);
  auto* grandchild = SceneObject::Create("Grand", child);
  grandchild->AddComponent<Quiet>()->SetEnabled(false);  // disabled components still receive

  // Reaches only this object's own components, in the order they were added.
  EXPECT_TRUE(child->SendMessage("Refresh"));
  EXPECT_THAT(Trace(), ElementsAre("Child refresh", "Child quiet"));
  Trace().clear();
  // Goes parent first, then down each branch. Hidden has a receiver too, but is passed over
  // because it is inactive.
  EXPECT_TRUE(root->BroadcastMessage("Refresh"));
  EXPECT_THAT(Trace(), ElementsAre("Root quiet", "Child refresh", "Child quiet", "Grand quiet"));
  Trace().clear();
  EXPECT_TRUE(grandchild->SendMessageUpwards("Refresh"));
  EXPECT_THAT(Trace(), ElementsAre("Grand quiet", "Child refresh", "Child quiet", "Root quiet"));
  Trace().clear();
  // False has two causes here: Hidden is inactive although it has a receiver, and Root is active
  // but has no receiver of that name.
  EXPECT_FALSE(hidden->SendMessage("Refresh"));
  EXPECT_FALSE(root->SendMessage("Nobody"));
  EXPECT_TRUE(Trace().empty());
}

TEST_F(MessageTest, SendMessageSurvivesChangesDuringDispatch) {
  auto* object = SceneObject::Create("Win");
  auto* win = object->AddComponent<WinGashapon>();
  Ref<Quiet> quiet = object->AddComponent<Quiet>();

  // Adding a receiver during dispatch: reached from the next send.
  win->on_refresh = [object] { object->AddComponent<Quiet>(); };
  object->SendMessage("Refresh");
  EXPECT_THAT(Trace(), ElementsAre("Win refresh", "Win quiet"));

  // Removing (destroying) the next receiver during dispatch: skipped.
  Trace().clear();
  // The object now holds the original Quiet and the one added by the first send. Destroying the
  // original leaves the later one to answer, so the trace looks the same as before but comes from
  // a different component.
  win->on_refresh = [quiet] { DestroyImmediate(quiet.get()); };
  object->SendMessage("Refresh");
  EXPECT_THAT(Trace(), ElementsAre("Win refresh", "Win quiet"));
  EXPECT_EQ(object->componentCount(), 2);

  // Destroying the object (the sender's own) mid-dispatch ends it safely.
  Trace().clear();
  // After the send the raw pointer dangles, so the outcome is checked through a Ref.
  Ref<SceneObject> ref = object;
  win->on_refresh = [object] { DestroyImmediate(object); };
  // Still true, since one receiver took the call before the object went. The remaining Quiet is
  // not reached.
  EXPECT_TRUE(object->SendMessage("Refresh"));
  EXPECT_THAT(Trace(), ElementsAre("Win refresh"));
  EXPECT_FALSE(ref);
}

class ThrowingReceiver : public Component {
 public:
  ThrowingReceiver() { Receive("Refresh", &ThrowingReceiver::Refresh); }
  void Refresh() { throw std::runtime_error("receiver failed"); }
};

// The thrower is added first, so the note from Quiet shows that dispatch went on past the
// exception.
TEST_F(MessageTest, ThrowingReceiverIsLoggedAndTheNextStillRuns) {
  auto* object = SceneObject::Create("Obj");
  object->AddComponent<ThrowingReceiver>();
  object->AddComponent<Quiet>();
  object->SendMessage("Refresh");
  EXPECT_THAT(Trace(), ElementsAre("Obj quiet"));
  EXPECT_TRUE(log->Contains(".Refresh on \"Obj\": receiver failed"));
}

// A value that counts the copies made of it; a moved-from one says so.
struct Tracked {
  static inline int copies = 0;
  std::string text = "full";
  Tracked() = default;
  // Assignment is deleted and moves do not count, so this constructor sees each copy made.
  Tracked(const Tracked& other) : text(other.text) { ++copies; }
  Tracked(Tracked&& other) noexcept : text(std::exchange(other.text, "moved")) {}
  Tracked& operator=(const Tracked&) = delete;
};

class Reader : public Component {
 public:
  Reader() { Receive("Take", &Reader::Read); }
  // Holds the address of the argument, not its value, so a test can tell whether the receiver was
  // lent the sender's own object.
  const Tracked* seen = nullptr;

 private:
  void Read(const Tracked& value) {
    seen = &value;
    Note("read " + value.text);
  }
};

class Taker : public Component {
 public:
  Taker() { Receive("Take", &Taker::Take); }

 private:
  void Take(Tracked&& value) {
    // Moving out leaves "moved" in the parameter. Were that the lent value, the Reader behind
    // would note "read moved".
    const Tracked mine(std::move(value));
    Note("took " + mine.text);
  }
};

class Changer : public Component {
 public:
  Changer() { Receive("Take", &Changer::Change); }

 private:
  void Change(Tracked& value) {
    value.text = "changed";
    Note("changed");
  }
};

TEST_F(MessageTest, TheArgumentIsLentAndOnlyReceiversThatMayChangeItGetCopies) {
  auto* object = SceneObject::Create("Obj");
  auto* first = object->AddComponent<Reader>();
  object->AddComponent<Taker>();
  object->AddComponent<Changer>();
  auto* last = object->AddComponent<Reader>();
  const std::any arg = Tracked{};
  // Reset after the any is built, so that only copies made by the dispatch are counted.
  Tracked::copies = 0;

  EXPECT_TRUE(object->SendMessage("Take", arg));
  // Neither the taker nor the changer spoils what the receivers behind them get.
  EXPECT_THAT(Trace(), ElementsAre("read full", "took full", "changed", "read full"));
  // One copy each for Taker and Changer, none for the two Readers.
  EXPECT_EQ(Tracked::copies, 2);
  // The pointer form of any_cast gives the address of the value inside arg, so equality means the
  // Reader saw that very object.
  EXPECT_EQ(first->seen, std::any_cast<Tracked>(&arg));
  EXPECT_EQ(last->seen, std::any_cast<Tracked>(&arg));

  // Every object of a broadcast reads the same value.
  Trace().clear();
  Tracked::copies = 0;
  auto* child = SceneObject::Create("Child", object);
  auto* reader = child->AddComponent<Reader>();
  EXPECT_TRUE(object->BroadcastMessage("Take", arg));
  // The child adds only a Reader, so the count is again two.
  EXPECT_EQ(Tracked::copies, 2);
  EXPECT_EQ(reader->seen, std::any_cast<Tracked>(&arg));
  EXPECT_EQ(std::any_cast<const Tracked&>(arg).text, "full");
}

TEST_F(MessageTest, ReceiversTravelWithCopies) {
  auto* templ = SceneObject::Create("Tmpl");
  templ->AddComponent<WinGashapon>();
  SceneObject* copy = Instantiate(templ);
  copy->SendMessage("RecOnGashaponLotResponse", Reward{3});
  // The note carries the clone's name, so the receiver ran on the copy and not on the template it
  // came from.
  EXPECT_THAT(Trace(), ElementsAre("Tmpl(Clone) reward 3"));
}

}  // namespace
}  // namespace engine::test
