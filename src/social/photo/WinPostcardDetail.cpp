/*
 * Fills the postcard detail window and runs its buttons, driven by one config row and the state
 * StateOf derives for it. OnInit stores the row; Start looks up the nodes, binds the clicks and
 * signs up for the share replies, then InitPanel writes the texts and shows the nodes for Locked,
 * Owned or Missing. The button handlers read the same postCardData and return early without it,
 * except the close click. OnDestroy takes the window off the probe and clears
 * PostcardTrigger::IsShowing, a static flag that outlives the window.
 */
#include "social/photo/WinPostcardDetail.h"

#include <filesystem>

#include "boot/sdk/SDKInterface.h"
#include "boot/tools/PhotoTool.h"
#include "boot/tools/ShareTool.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/WinHome.h"
#include "model/Explore.h"
#include "model/User.h"
#include "protocol/activity/ExploreControllers.h"
#include "protocol/activity/explore.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "social/photo/PhotoParts.h"
#include "social/photo/PostcardPicture.h"
#include "tables/MapTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapGround.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/PostcardTrigger.h"

namespace {

using templateparts::Child;
using photoparts::ImageOf;
using templateparts::SetLabel;
using templateparts::Show;
using photoparts::TextOf;

constexpr const char* kExploreClass = "WinExplore";
constexpr float kTipSeconds = 2;

WindowManager* DetailManager() { return WindowManager::Instance().get(); }

void Whiten(engine::SceneObject* node) {
  if (auto* label = node ? node->GetComponent<engine::Text>() : nullptr) label->SetColor(engine::Color::white());
}

}  // namespace

// Locked covers a user whose explore data is absent as well as a postcard not unlocked. An
// unlocked one is Owned when its photo file is on this device and Missing when it is not.
WinPostcardDetail::State WinPostcardDetail::StateOf(const Config::PostCardData& row) {
  const Model::Explore* explore = Model::User::Me ? Model::User::Me->m_ExploreData.get() : nullptr;
  if (!explore || !explore->postcardInfo || !explore->postcardInfo->IsUnlock(row.Postcard_id)) return State::Locked;
  std::error_code error;
  // The error_code overload reports instead of throwing; a path that cannot be examined gives
  // false and counts as Missing.
  return std::filesystem::exists(PostcardTrigger::PhotoPathOf(row.Postcard_id), error) ? State::Owned
                                                                                        : State::Missing;
}

// Looks for entries whose first number is 1 and takes x from index 1 and z from index 3. An entry
// {1, 120, 5, 80} gives x 120 and z 80. With several matches the last one wins, and with none x
// and z stay as the caller set them.
bool WinPostcardDetail::SpotOf(const Config::PostCardData& row, float& x, float& z) {
  bool found = false;
  for (const auto& entry : row.Position) {
    // Guard: an entry of fewer than four numbers is passed over, not read out of range.
    if (entry.size() < 4 || entry[0] != 1) continue;
    x = entry[1];
    z = entry[3];
    found = true;
  }
  return found;
}

void WinPostcardDetail::OnInit(std::any param) {
  if (auto* row = engine::ParamCast<Config::Ptr<Config::PostCardData>>(&param)) postCardData = *row;
}

void WinPostcardDetail::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  Receive(NDCProbe::kShareView, &WinPostcardDetail::RecPorbeSharePostcardResponse);
  Mask = templateparts::NodeRef(root, "Mask");
  Icon = templateparts::NodeRef(root, "Bg/Top/Icon");
  Lock = templateparts::NodeRef(root, "Bg/Top/Lock");
  Missing = templateparts::NodeRef(root, "Bg/Top/Missing");
  DescribeText = templateparts::NodeRef(root, "Bg/Top/Describe/Text");
  Name = templateparts::NodeRef(root, "Bg/Top/Describe/Name");
  Award = templateparts::NodeRef(root, "Bg/Top/Describe/Award");
  AwardCount = templateparts::NodeRef(root, "Bg/Top/Describe/Award/AwardCount");
  AwardIcon = templateparts::NodeRef(root, "Bg/Top/Describe/Award/AwardCount/Image");
  AwardText = templateparts::NodeRef(root, "Bg/Top/Describe/Award/AwardCount/Image/Text");
  GetWay = templateparts::NodeRef(root, "Bg/Bottom/GetWay");
  BottomDescribe = templateparts::NodeRef(root, "Bg/Bottom/Describe");
  Share = templateparts::NodeRef(root, "Bg/Bottom/Share");
  FirstReward = templateparts::NodeRef(root, "Bg/Bottom/FirstReward");
  Xunlu = templateparts::NodeRef(root, "Bg/Bottom/Xunlu");
  engine::SceneObject* logoNode = Child(Icon.get(), "Image/Logo");
  logo = engine::Ref<engine::Image>(logoNode ? logoNode->GetComponent<engine::Image>() : nullptr);

  const auto click = engine::EventTriggerType::PointerClick;
  const engine::Ref<WinPostcardDetail> self(this);
  // One binder serves all the buttons: a node the window lacks is skipped, and the callback checks
  // the ref before calling the member, since the click may come after the window has gone.
  const auto bind = [&](engine::SceneObject* node, void (WinPostcardDetail::*action)()) {
    if (!node) return;
    AddEventCallBack(node, click, UIPointerCallback(self, [self, action](engine::PointerEventData&) {
                       if (WinPostcardDetail* window = self.get()) (window->*action)();
                     }),
                     UIType::CommonButton);
  };
  bind(Mask.get(), &WinPostcardDetail::OnClickClose);
  bind(Xunlu.get(), &WinPostcardDetail::OnXunlu);
  bind(Share.get(), &WinPostcardDetail::OnShare);
  bind(FirstReward.get(), &WinPostcardDetail::OnFirstReward);

  if (engine::Image* image = logo.get()) {
    if (auto sprite = Qz::Tools::GetLogoSprite()) {
      image->SetSprite(sprite);
    } else {
      ChangeSpriteSync(Localization::GetLangBundle(), Qz::Format("{0}_logo", SDKInterface::SDK_Id()), image);
    }
  }
  // Paired with RemoveView in OnDestroy, which names the view by the same root object.
  if (NDCProbe* probe = NDCProbe::Instance()) probe->AddView(NDCProbe::kShareView, root);
  if (postCardData) InitPanel(postCardData);
}

void WinPostcardDetail::InitPanel(const Config::Ptr<Config::PostCardData>& PI) {
  if (!PI) return;
  const std::string name = TextOf(PI->Postcard_name);
  // Follows the same rule as SpotOf, the last match winning, so the coordinates shown are those
  // OnXunlu walks to, cut to whole numbers for the label.
  for (const auto& entry : PI->Position) {
    // Guard: an entry of fewer than four numbers is passed over, not read out of range.
    if (entry.size() < 4 || entry[0] != 1) continue;
    SetLabel(GetWay.get(), Localization::StrFormat("-300053", name, static_cast<int32_t>(entry[1]),
                                                  static_cast<int32_t>(entry[3])));
  }
  SetLabel(Name.get(), Qz::Format("<color=#FFFFFF>{0}</color>", name));
  // Guard: a share cost the row lacks reads 0 instead of out of range.
  const int32_t shareItem = PI->share.size() >= 1 ? PI->share[0] : 0;
  const int32_t shareCount = PI->share.size() >= 2 ? PI->share[1] : 0;
  SetLabel(AwardCount.get(), Localization::StrFormat("-300054", shareCount));
  Whiten(AwardText.get());
  SetLabel(DescribeText.get(), TextOf(PI->describe));
  if (engine::SceneObject* icon = AwardIcon.get())
    ChangeSpriteAsync("prop_icon", std::to_string(shareItem), icon->GetComponent<engine::Image>());

  const Model::Explore* explore = Model::User::Me ? Model::User::Me->m_ExploreData.get() : nullptr;
  // The texts above need only the row. Without user data the state nodes stay as the window's
  // template has them.
  if (!explore || !explore->postcardInfo) {
    Qz::Logger::Log(kNoUserData);
    return;
  }
  state_ = StateOf(*PI);
  if (state_ != State::Locked) {
    Show(Share.get(), true);
    Show(FirstReward.get(), false);
    // The Missing case hides Share again, which the lines above had shown, and returns early; of
    // the nodes that depend on the state only the Missing mark and the route button are left on.
    if (state_ == State::Missing) {
      for (engine::SceneObject* node : {Share.get(), Icon.get(), DescribeText.get(), Lock.get(), FirstReward.get(),
                                        Award.get()})
        Show(node, false);
      Show(Missing.get(), true);
      Show(Xunlu.get(), true);
      return;
    }
    Whiten(Name.get());
    Whiten(AwardCount.get());
    Whiten(AwardText.get());
    for (engine::SceneObject* node : {Icon.get(), DescribeText.get(), Award.get()}) Show(node, true);
    for (engine::SceneObject* node : {Lock.get(), Missing.get(), Xunlu.get()}) Show(node, false);
    engine::SceneObject* iconNode = Icon.get();
    if (auto* image = iconNode ? iconNode->GetComponent<engine::Image>() : nullptr)
      StartRoutine(PostcardPicture::ShowInto(PI->Postcard_id, PostcardTrigger::PhotoPathOf(PI->Postcard_id),
                                             engine::Ref<engine::Image>(image)));
    return;
  }
  // Only Locked gets here. Its picture is the bundle preview named after Photo_id, while the owned
  // case reads the photo file found by Postcard_id.
  Show(Share.get(), false);
  Show(FirstReward.get(), true);
  for (engine::SceneObject* node : {Icon.get(), DescribeText.get(), Award.get(), Missing.get()}) Show(node, false);
  Show(Lock.get(), true);
  Show(Xunlu.get(), true);
  if (engine::SceneObject* preview = Child(Lock.get(), "PreviewIcon"))
    ChangeSpriteAsync(kPreviewBundle, std::to_string(PI->Photo_id), preview->GetComponent<engine::Image>());
}

// The listeners run before the flag is read, so one that clears IsShowing lets this same click
// close the window. While the flag stays set, the click only notifies.
void WinPostcardDetail::OnClickClose() {
  OnConfirmDelegate.Invoke();
  if (!PostcardTrigger::IsShowing) Close();
}

// Sends the player walking to the spot. Both refusals come before anything is changed, so a tip
// leaves this window, the book and the HUD as they were.
void WinPostcardDetail::OnXunlu() {
  if (!postCardData) return;
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (scene && scene->mapConfig && scene->mapConfig->map_type == 2) {
    templateparts::Tip(TextOf("-300041"), kTipSeconds, false);
    return;
  }
  if (postCardData->Scenes != 1) {
    templateparts::Tip(TextOf("-300052"), kTipSeconds, false);
    return;
  }
  float x = 0, z = 0;
  SpotOf(*postCardData, x, z);
  engine::Vector3 target{x, 0, z};
  // The row's own height is not used: y starts at 0 and is then taken from the ground at that x
  // and z.
  target.y = MapGround::GetGroundPos(target, false);
  if (WinHome* home = WinHome::OpenedHome.get()) home->ControlHomeActive(true, false);
  if (auto path = MapPath::CreatePath(target, nullptr)) path->SetStopDis(0).Go();
  if (WindowManager* manager = DetailManager())
    if (MainWin* book = manager->GetWindow(kExploreClass)) book->Close();
  // The listeners are told here as on a close click, but the window then closes without asking
  // IsShowing.
  OnConfirmDelegate.Invoke();
  Close();
}

void WinPostcardDetail::OnFirstReward() {
  if (!postCardData) return;
  if (WindowManager* manager = DetailManager())
    manager->CreateWindow(BundlePath::explore_ui, MainWinFile::BaoxiangDetail, "WinRewardDetail")
        ->SetParam(Config::Game_Reward::GetGameReward(postCardData->First_reward))
        .SetShowCoverBack(true)
        .Open();
}

void WinPostcardDetail::OnShare() {
  if (!postCardData) return;
  const int32_t id = postCardData->Postcard_id;
  const std::string albumPath = PostcardTrigger::AlbumPathOf(id);
  std::error_code error;
  // Sharing uses the album copy, so when that is absent it is first made from the postcard's own
  // file; a later share that finds it skips the copy.
  if (!std::filesystem::exists(albumPath, error)) {
    const std::string own = PostcardTrigger::PhotoPathOf(id);
    Qz::Logger::Log("明信片不存在！！！");
    Qz::Logger::Log("PostcardPath: " + own);
    PhotoTool::SavePhoto(own, PostcardTrigger::AlbumFolder());
  }
  StartRoutine(ShareTool::ShareImage(albumPath));
  // Sent right after the routine is started, without waiting for its end. The reply arrives at
  // RecPorbeSharePostcardResponse through the receiver set in Start.
  if (NDCProbe* probe = NDCProbe::Instance()) probe->ProbeSharePostcard(id);
}

void WinPostcardDetail::RecPorbeSharePostcardResponse(const std::shared_ptr<Pb::PorbeSharePostcard_Response>&) {
  templateparts::Tip(TextOf("-300055"), kTipSeconds, false);
}

void WinPostcardDetail::OnDestroy() {
  if (NDCProbe* probe = NDCProbe::Instance()) probe->RemoveView(gameObject());
  // A detail gone while its spot still presents it must not leave every
  // later detail unable to close.
  PostcardTrigger::IsShowing = false;
  MainWin::OnDestroy();
}
