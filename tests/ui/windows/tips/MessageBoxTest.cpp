// Message boxes: set-up, buttons tapped by path, reactions, closing.

#include <gtest/gtest.h>

#include <stdexcept>

#include "TipsTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "net/Messenger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/Picture.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/tips/WindowTip.h"

namespace {

using Layer = WindowManager::WindowLayer;
using ButtonType = MessageBox::ButtonType;
using tipstest::TipsTest;

// A component that records the named operation a box sends it.
class Recorder : public engine::Component {
 public:
  // Ties the name "OnConfirm" to the method, which is how a box that was given only a target
  // object and a string reaches it.
  Recorder() { Receive("OnConfirm", &Recorder::OnConfirm); }
  // Only the base part is copied. log falls back to its nullptr initialiser, so a copied recorder
  // writes nowhere until it is given a log of its own.
  Recorder(const Recorder& other) : engine::Component(other) {}
  void OnConfirm() {
    if (log) log->push_back("operation");
  }
  std::vector<std::string>* log = nullptr;
};

// An empty window is enough: the recharge test registers it by name and only checks that a window
// of that name opens.
class WinReCharge : public MainWin {};

class MessageBoxTest : public TipsTest {
 protected:
  // The path of a box's child, from the scene root.
  static std::string PathOf(MessageBox* box, const std::string& child) {
    return box->gameObject()->GetPath() + "/" + child;
  }
  // Reads the child's own active flag, not whether its parents are active too. The child must
  // exist, because the result of Find is used unchecked.
  static bool Shown(MessageBox* box, const char* child) { return box->gameObject()->Find(child)->activeSelf(); }
};

// Follows one box from creation to removal: it sits on the Top layer, is listed in _winMsgBoxs and
// not in _winInfoList, and a single tap on OK runs one reaction and removes it.
TEST_F(MessageBoxTest, OkClosesTheBoxAndRunsItsActionOnce) {
  MessageBox* box = manager().ShowMessageBox("标题", "内容", ButtonType::MB_OKCANCEL);
  ASSERT_NE(box, nullptr);
  // The raw box pointer cannot tell that its object is gone. The Ref turns false on destruction,
  // so it is what the test examines after the tap; box itself must not be used from then on.
  engine::Ref<engine::SceneObject> object(box->gameObject());
  EXPECT_EQ(object->parent(), layer(Layer::Top));
  EXPECT_FALSE(manager().Mask->activeSelf()) << "boxes do not move the cover";
  EXPECT_TRUE(manager()._winInfoList.empty()) << "boxes are not windows";
  EXPECT_EQ(box->title(), "标题");
  EXPECT_EQ(box->message(), "内容");
  ASSERT_EQ(manager()._winMsgBoxs.size(), 1u);

  int confirmed = 0;
  int cancelled = 0;
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([&] { ++confirmed; }));
  box->SetButtonMessage(MessageBox::IDCANCEL, Dialog::ClickCallback([&] { ++cancelled; }));
  const std::string okPath = PathOf(box, "group/btn_ok");
  EXPECT_TRUE(ui().Tap(okPath));
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(object) << "the box is gone after the tap";
  EXPECT_TRUE(manager()._winMsgBoxs.empty());
  // Three further frames give a repeated or delayed reaction the chance to show up; the count must
  // stay at 1.
  ui().Frames(3);
  EXPECT_EQ(confirmed, 1);
}

// The mirror of the OK case: both reactions are set, so a mix-up of the two button ids would raise
// the wrong counter.
TEST_F(MessageBoxTest, CancelRunsTheCancelReaction) {
  MessageBox* box = manager().ShowMessageBox(std::nullopt, std::nullopt, ButtonType::MB_OKCANCEL);
  int confirmed = 0, cancelled = 0;
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([&] { ++confirmed; }));
  box->SetButtonMessage(MessageBox::IDCANCEL, Dialog::ClickCallback([&] { ++cancelled; }));
  engine::Ref<engine::SceneObject> object(box->gameObject());
  EXPECT_TRUE(ui().Tap(PathOf(box, "group/btn_cancel")));
  EXPECT_EQ(confirmed, 0);
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(object);
}

// Each row pairs a button type with the expected visibility of OK and cancel. MB_CLOSEONLY shows
// neither, while MB_OK and MB_OKONLY give the same picture.
TEST_F(MessageBoxTest, ButtonTypesShowTheirButtons) {
  struct Case {
    ButtonType type;
    bool ok, cancel;
  };
  for (const Case& c : {Case{ButtonType::MB_OK, true, false}, Case{ButtonType::MB_CANCEL, false, true},
                        Case{ButtonType::MB_OKCANCEL, true, true}, Case{ButtonType::MB_CLOSEONLY, false, false},
                        Case{ButtonType::MB_OKONLY, true, false}}) {
    MessageBox* box = manager().ShowMessageBox("t", "m", c.type);
    EXPECT_EQ(Shown(box, "group/btn_ok"), c.ok) << static_cast<int>(c.type);
    EXPECT_EQ(Shown(box, "group/btn_cancel"), c.cancel) << static_cast<int>(c.type);
  }
  // Boxes do not replace one another: one per row is still open here, five in all, which gives
  // CloseAllDialog several to remove.
  EXPECT_EQ(manager()._winMsgBoxs.size(), 5u);
  manager().CloseAllDialog();
  // The list and the layer are checked after a frame, since destruction of scene objects can be
  // pending until then.
  Step();
  EXPECT_TRUE(manager()._winMsgBoxs.empty());
  EXPECT_TRUE(ChildNames(layer(Layer::Top)).empty());
}

// A missing title and an empty one are different inputs: std::nullopt leaves the template's text
// "title" in place, whereas "" is replaced by "提示". For the message, std::nullopt likewise keeps
// the template's text, which happens to be empty.
TEST_F(MessageBoxTest, NullTitleKeepsTheTemplatesAndEmptyTitleShowsTheNoticeEntry) {
  MessageBox* kept = manager().ShowMessageBox(std::nullopt, "m", ButtonType::MB_OK);
  EXPECT_EQ(kept->title(), "title");
  EXPECT_EQ(kept->message(), "m");
  MessageBox* notice = manager().ShowMessageBox("", std::nullopt, ButtonType::MB_OK);
  EXPECT_EQ(notice->title(), "提示");
  EXPECT_EQ(notice->message(), "") << "the template's message";
  notice->Settitle("x");
  notice->Settext_ok("好");
  notice->Settext_cancel("不");
  EXPECT_EQ(notice->title(), "x");
  EXPECT_EQ(notice->text_ok(), "好");
  EXPECT_EQ(notice->text_cancel(), "不");
}

// One button can hold a target operation and a delegate together; setting the second does not
// displace the first. The log fixes their order, and the delegate samples the box's state while it
// runs.
TEST_F(MessageBoxTest, OkRunsTheTargetOperationThenTheDelegateAfterTheBoxWasScheduledToGo) {
  std::vector<std::string> log;
  engine::SceneObject* target = engine::SceneObject::Create("Target");
  target->AddComponent<Recorder>()->log = &log;
  MessageBox* box = manager().ShowMessageBox("t", "m", ButtonType::MB_OKCANCEL);
  engine::Ref<engine::SceneObject> object(box->gameObject());
  ASSERT_TRUE(box->SetButtonMessage(MessageBox::IDOK, target, "OnConfirm"));
  // These are filled in inside the delegate because the state in question exists only during the
  // call; by the time Tap returns the object has been destroyed.
  size_t pendingAtCall = 0;
  bool aliveAtCall = false;
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([&] {
                          log.push_back("delegate");
                          aliveAtCall = static_cast<bool>(object);
                          pendingAtCall = runtime().pendingDestroyCount();
                        }));
  ui().Tap(PathOf(box, "group/btn_ok"));
  EXPECT_EQ(log, (std::vector<std::string>{"operation", "delegate"}));
  EXPECT_TRUE(aliveAtCall) << "the box's data is usable in its reactions";
  // At least one rather than exactly one, as other objects may be waiting for destruction in the
  // same frame.
  EXPECT_GE(pendingAtCall, 1u) << "the box was already scheduled to go";
  EXPECT_FALSE(object);
}

TEST_F(MessageBoxTest, AReactionThatThrowsIsLoggedAndTheBoxStillCloses) {
  // Announced before the tap, so that the logged text of the exception counts as expected output
  // and does not fail the test.
  ExpectError("reaction failed");
  MessageBox* box = manager().ShowMessageBox("t", "m", ButtonType::MB_OK);
  engine::Ref<engine::SceneObject> object(box->gameObject());
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([] { throw std::runtime_error("reaction failed"); }));
  ui().Tap(PathOf(box, "group/btn_ok"));
  EXPECT_FALSE(object);
}

// A refused registration returns false and must leave nothing behind. Refused here are a null
// target, an empty operation name, and the button ids 2 and -1, the latter through the delegate
// overload.
TEST_F(MessageBoxTest, ReactionsAreRecordedOnlyForRealButtonsAndTargets) {
  MessageBox* box = manager().ShowMessageBox("t", "m", ButtonType::MB_OK);
  engine::SceneObject* target = engine::SceneObject::Create("Target");
  EXPECT_FALSE(box->SetButtonMessage(MessageBox::IDOK, nullptr, "OnConfirm"));
  EXPECT_FALSE(box->SetButtonMessage(MessageBox::IDOK, target, ""));
  EXPECT_FALSE(box->SetButtonMessage(2, target, "OnConfirm"));
  EXPECT_FALSE(box->SetButtonMessage(-1, Dialog::ClickCallback([] {})));
  // Three of the calls above named a target or operation for IDOK or id 2; the first slot still
  // being empty shows that the refusals came before any storing.
  EXPECT_FALSE(box->mDelegateData[0].mTarget);
  // A button without a reaction only closes the box.
  box->CallBack(MessageBox::IDCANCEL);
  // No expectation follows: an id that matches no button passes simply by returning without an
  // error.
  box->CallBack(7);
}

// SetWindowBgWH sizes the inner children from the outer size with fixed margins. For 800 x 500,
// bg_main loses 100 and 180 to become 700 x 320, and txt_message loses 120 and 200 to become 680 x
// 300.
TEST_F(MessageBoxTest, LayoutOperationsSizeAndPlaceTheChildren) {
  MessageBox* box = manager().ShowMessageBox("t", "m", ButtonType::MB_OK);
  auto rect = [&](const char* child) {
    return box->gameObject()->Find(child)->GetComponent<engine::RectTransform>();
  };
  box->SetWindowBgWH(800, 500);
  EXPECT_EQ(rect("bg")->sizeDelta(), engine::Vector2(800, 500));
  EXPECT_EQ(rect("bg_main")->sizeDelta(), engine::Vector2(700, 320));
  EXPECT_EQ(rect("txt_message")->sizeDelta(), engine::Vector2(680, 300));
  // The third argument is a depth; the checks compare only the two-dimensional anchored position.
  box->SetBtnPos(0, -200, 0);
  box->SetIconPos(10, 20, 0);
  box->SetMsgTextStyle(engine::TextAnchor::UpperLeft, 30, true, 10, 40);
  EXPECT_EQ(rect("group")->anchoredPosition(), engine::Vector2(0, -200));
  EXPECT_EQ(rect("icon")->anchoredPosition(), engine::Vector2(10, 20));
  EXPECT_EQ(box->alignment(), engine::TextAnchor::UpperLeft);
  EXPECT_EQ(box->txt_message->fontSize(), 30);
  EXPECT_TRUE(box->txt_message->resizeTextForBestFit());
}

// Callers have to be ready for a null result: without a template nothing is created, and no empty
// entry is left in _winMsgBoxs.
TEST_F(MessageBoxTest, WithoutItsTemplateThereIsNoBox) {
  manager().MessageBoxTemplate = nullptr;
  EXPECT_EQ(manager().ShowMessageBox("t", "m", ButtonType::MB_OK), nullptr);
  EXPECT_TRUE(manager()._winMsgBoxs.empty());
}

TEST_F(MessageBoxTest, DiamondShortageClosesTipsAndOffersTheRechargeWindow) {
  // Must precede the tap on OK, since the window's component is looked up by this name when the
  // window is built.
  engine::ComponentRegistry::Register<WinReCharge>("WinReCharge");
  // Held as a Ref because the call below is expected to destroy the tip, after which a plain
  // pointer could not be examined.
  engine::Ref<engine::SceneObject> tip(manager().ShowTip("x", 0)->gameObject());
  manager().DiamondShortageJumpRecharge();
  ASSERT_EQ(manager()._winMsgBoxs.size(), 1u);
  MessageBox* box = manager()._winMsgBoxs[0].get();
  EXPECT_EQ(box->title(), "提示");
  EXPECT_EQ(box->message(), "钻石不足，是否前往充值？");
  EXPECT_TRUE(Shown(box, "group/btn_cancel"));
  // The tip's removal is checked only after a frame has run, unlike the box, which is listed at
  // once.
  Step();
  EXPECT_FALSE(tip);

  // The recharge window opens from the sample package's recharge bundle.
  bool opened = false;
  Messenger::Listener listener;
  listener.AddListener<>(WindowManager::kFocusChangedEvent, Messenger::Callback<>([&] { opened = true; }));
  ui().Tap(PathOf(box, "group/btn_ok"));
  // The window comes from a bundle, so it may take several frames to appear; the focus broadcast
  // must have arrived by then.
  EXPECT_TRUE(StepUntil([&] { return manager().GetWindow("WinReCharge") != nullptr; }));
  EXPECT_TRUE(opened);
  // The callback refers to the local variable opened, so it has to be detached before the test
  // returns.
  listener.RemoveAllListener();
}

}  // namespace

namespace {

// Checks rendered pixels instead of component values. The colour limits are deliberately loose and
// test the hue: gold means much red and little blue, and the cancel button the reverse.
TEST_F(MessageBoxTest, ABoxLooksLikeAPanelWithItsTitleMessageAndButtons) {
  engine::testing::PictureAlbum album;
  MessageBox* box = manager().ShowMessageBox("提示", "网络连接失败，请检查网络后重试。", ButtonType::MB_OKCANCEL);
  ASSERT_NE(box, nullptr);
  engine::SceneObject* root = box->gameObject();
  // The panel's cream fill, the gold OK button and the blue cancel button.
  const auto middleOf = [](const engine::testing::Picture& p) { return p.At(p.width() / 10, p.height() / 2); };
  // Samples a tenth of the way across at half height, for example (20, 30) in a picture of 200 x
  // 60, which avoids both the border and the centre.
  const engine::Color32 panel = middleOf(album.Of(root->Find("bg"), "panel"));
  EXPECT_GT(panel.r, 220);
  EXPECT_GT(panel.g, 200);
  EXPECT_GT(panel.b, 160);
  const engine::Color32 ok = middleOf(album.Of(root->Find("group/btn_ok"), "ok"));
  EXPECT_GT(ok.r, 200);
  EXPECT_LT(ok.b, 140);
  const engine::Color32 cancel = middleOf(album.Of(root->Find("group/btn_cancel"), "cancel"));
  EXPECT_GT(cancel.b, 150);
  EXPECT_LT(cancel.r, 140);
  // The message is drawn in its dark colour on the panel.
  const engine::testing::Picture message = album.Of(root->Find("txt_message"), "message");
  // Pixel (2, 2) serves as the background. More than 300 pixels must differ from it beyond the
  // tolerance of 60, so a blank message or one in nearly the panel's colour fails.
  EXPECT_GT(message.CountDiffering(message.At(2, 2), 60), 300);
}

}  // namespace
