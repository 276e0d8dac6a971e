/*
 * Runs photo mode: borrows shared game state on the way in, captures on the shutter and gives the
 * state back on the way out. Start hides the prompts and the HUD, wires the controls and starts
 * loading the overlay; until LoadOverlay has finished with SetUpOverlay, PhotoLogoCamera is empty
 * and OnTakePhoto returns without a picture. OnTakePhoto hands the two cameras to CaptureCamera
 * and passes the result to the preview window. ClosePhoto restores the prompts and the camera
 * distance before closing, while OnDestroy restores the rest and repeats the prompt release for
 * the other ways out.
 */
#include "social/photo/WinPhotograph.h"

#include <string>

#include "actors/CharacterManager.h"
#include "actors/NpcEnterMenu.h"
#include "actors/Player.h"
#include "actors/RideMount.h"
#include "actors/ThirdCamera.h"
#include "actors/WinPlayerEnter.h"
#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/RichText.h"
#include "home/WinHome.h"
#include "home/WinRoleAction.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "social/photo/PhotoParts.h"
#include "social/photo/WinPhotoPreview.h"
#include "tables/DialogueTables.h"
#include "ui/controls/SmallControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/GraphicSettings.h"
#include "world/PostcardTrigger.h"
#include "world/WinJoyStick.h"
#include "world/WinMinMap.h"

namespace {

using templateparts::Child;
using templateparts::SetLabel;
using templateparts::Show;

constexpr const char* kOverlayBundle = "photograph_ui";
constexpr const char* kOverlayAsset = "LogoCamera";

// The five kinds of floating prompt photo mode keeps hidden.
HideFlag* const kPrompts[] = {&NpcEnterMenu::ishide, &WinPlayerEnter::ishide, &WinEnterPostcard::ishide,
                              &WinEnterChest::ishide, &WinEnterCollection::ishide};

}  // namespace

void WinPhotograph::HoldPrompts() {
  if (holding_) return;
  holding_ = true;
  for (HideFlag* flag : kPrompts) *flag = true;
}

void WinPhotograph::ReleasePrompts() {
  // ClosePhoto and OnDestroy both come here. Without this test the second call would clear the
  // flags again, and with them the hold of a photo window opened in between.
  if (!holding_) return;
  holding_ = false;
  for (HideFlag* flag : kPrompts) *flag = false;
}

// A narration talk leaves photo mode as the back button does; the receiver
// is there from creation, so a talk opened in photo mode's first frame
// reaches it too.
WinPhotograph::WinPhotograph() { Receive("ClosePhoto", &WinPhotograph::ClosePhoto); }

void WinPhotograph::Start() {
  MainWin::Start();
  HoldPrompts();
  engine::SceneObject* root = gameObject();
  Back = engine::Ref<engine::SceneObject>(Child(root, "Root/Back"));
  Deep = templateparts::PartRef<engine::Slider>(root, "Root/ViewDeep/Slider");
  AnimationTab = engine::Ref<engine::SceneObject>(Child(root, "Root/TabGroup/Action"));
  ActionList = engine::Ref<engine::SceneObject>(Child(root, "Root/TabGroup/Action/ActionList"));
  ActionContent = engine::Ref<engine::SceneObject>(Child(root, "Root/TabGroup/Action/ActionList/ViewPort/Content"));
  TakePhoto = engine::Ref<engine::SceneObject>(Child(root, "Root/TabGroup/TakePhoto"));
  DisplayTab = engine::Ref<engine::SceneObject>(Child(root, "Root/TabGroup/Display"));
  DisplaySet = engine::Ref<engine::SceneObject>(Child(root, "Root/TabGroup/Display/DisplaySet"));
  ShowSelf = templateparts::PartRef<engine::Toggle>(root, "Root/TabGroup/Display/DisplaySet/ShowSelf");
  ShowNPC = templateparts::PartRef<engine::Toggle>(root, "Root/TabGroup/Display/DisplaySet/ShowNPC");
  ShowPasserby =
      templateparts::PartRef<engine::Toggle>(root, "Root/TabGroup/Display/DisplaySet/ShowPasserby");

  const auto click = engine::EventTriggerType::PointerClick;
  engine::Ref<WinPhotograph> self(this);
  AddEventCallBack(Back.get(), click, UIPointerCallback(self, [this](engine::PointerEventData&) { ClosePhoto(); }),
                   UIType::CommonButton);
  AddEventCallBack(TakePhoto.get(), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnTakePhoto(); }),
                   UIType::CommonButton);
  // The tabs' own buttons take their taps, as a template's binding would:
  // no click kind, so no click sound.
  if (auto* button = AnimationTab ? AnimationTab->GetComponent<engine::Button>() : nullptr)
    button->onClick.AddListener(this, &WinPhotograph::OnAnimation);
  if (auto* button = DisplayTab ? DisplayTab->GetComponent<engine::Button>() : nullptr)
    button->onClick.AddListener(this, &WinPhotograph::OnDisplay);
  if (engine::Toggle* toggle = ShowSelf.get()) toggle->onValueChanged.AddListener(this, &WinPhotograph::OnShowSelf);
  if (engine::Toggle* toggle = ShowNPC.get()) toggle->onValueChanged.AddListener(this, &WinPhotograph::OnShowNPC);
  if (engine::Toggle* toggle = ShowPasserby.get())
    toggle->onValueChanged.AddListener(this, &WinPhotograph::OnShowPasserby);

  if (WinHome::OpenedHome) WinHome::OpenedHome->ControlHomeActive(false, false);
  if (FixedJoystick* joystick = WinJoyStick::Joystick.get()) joystick->SetAutoFadeout(true);
  InitRoleAction();
  StartRoutine(LoadOverlay());

  // InitialDistance is the very field the slider changes, so its opening value is kept first.
  // distanceKept_ tells a real kept value from the default InitDis of 0 when there is no follow
  // camera.
  if (ThirdCamera* camera = ThirdCamera::Instance.get()) {
    InitDis = camera->InitialDistance;
    distanceKept_ = true;
    if (engine::Slider* slider = Deep.get()) {
      slider->SetMinValue(camera->MinDistance);
      slider->SetMaxValue(camera->MaxDistance);
      slider->SetValueWithoutNotify(camera->InitialDistance);
    }
  }
  // Added after the start value, so setting it moves nothing.
  if (engine::Slider* slider = Deep.get()) slider->onValueChanged.AddListener(this, &WinPhotograph::SetCameraDeep);
}

// Builds the action list by cloning the cell named Action inside ActionContent, one clone per
// non-null row. The cell itself stays as a hidden sibling, so each clone has to be switched on
// explicitly.
void WinPhotograph::InitRoleAction() {
  engine::SceneObject* list = ActionContent.get();
  engine::SceneObject* cell = Child(list, "Action");
  if (!list || !cell) return;
  Show(cell, false);
  for (const auto& [name, row] : Config::ActionTalkData::ActionTalkDataConfigDic) {
    if (!row) continue;
    engine::SceneObject* copy = engine::Instantiate(cell, list);
    copy->SetName(row->Action_name);
    copy->SetActive(true);
    auto* action = copy->AddComponent<WinRoleAction>();
    action->InitData(*row);
  }
}

engine::Routine WinPhotograph::LoadOverlay() {
  // The callback and this routine share the box through its shared_ptr, so the callback has
  // somewhere valid to write whenever it runs, even if the routine's frame has gone.
  auto answer = std::make_shared<std::shared_ptr<engine::Asset>>();
  BundleLoader::AssetCallback store = [answer](std::shared_ptr<engine::Asset> asset) { *answer = std::move(asset); };
  auto load = BundleLoader::LoadAssetAsync(kOverlayBundle, kOverlayAsset, store, engine::AssetKind::SceneObjectTemplate);
  co_await load;
  auto overlay = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(*answer);
  if (!overlay) {
    Qz::Logger::LogError(Qz::Format("{0}/{1} 未找到，拍照不可用", kOverlayBundle, kOverlayAsset));
    co_return;
  }
  SetUpOverlay(engine::Instantiate(*overlay));
}

void WinPhotograph::SetUpOverlay(engine::SceneObject* overlay) {
  auto* camera = overlay ? overlay->GetComponentInChildren<engine::Camera>(true) : nullptr;
  if (!camera) {
    // overlay_ is not set yet at this point, so OnDestroy would not find this object; it has to be
    // destroyed here.
    if (overlay) engine::DestroyImmediate(overlay);
    Qz::Logger::LogError(Qz::Format("{0} 没有相机，拍照不可用", kOverlayAsset));
    return;
  }
  overlay_ = engine::Ref<engine::SceneObject>(overlay);
  overlay->SetPosition({2000, 0, 0});
  PhotoLogoCamera = engine::Ref<engine::Camera>(camera);
  if (const auto& me = Model::User::Me) {
    // The nick comes from the server: drawn as text, never as markup.
    SetLabel(Child(overlay, "Canvas/name"), engine::RichText::Escape(me->Nick));
    SetLabel(Child(overlay, "Canvas/name/Lv"), Qz::Format("Lv{0}", me->Lv()));
  }
  if (engine::SceneObject* logo = Child(overlay, "Canvas/Logo")) {
    Logo = engine::Ref<engine::Image>(logo->GetComponent<engine::Image>());
    // The logo is chosen in this order: hidden under IsBanShuReview, else the sprite from
    // GetLogoSprite, else the language bundle's sprite, else the image already in the overlay.
    if (SDKInterface::IsBanShuReview()) {
      logo->SetActive(false);
    } else if (engine::Image* image = Logo.get()) {
      if (auto sprite = Qz::Tools::GetLogoSprite()) {
        image->SetSprite(sprite);
      } else {
        // A missing "{sdk}_logo" keeps the overlay's own image.
        auto kept = image->sprite();
        ChangeSpriteSync(Localization::GetLangBundle(), Qz::Format("{0}_logo", SDKInterface::SDK_Id()), image);
        if (!image->sprite()) image->SetSprite(kept);
      }
    }
  }
  WinHome* home = WinHome::OpenedHome.get();
  WinMinMap* miniMap = WinMinMap::Instance.get();
  if (home && miniMap) SetLabel(Child(overlay, "Canvas/Adress"), Qz::Format("{0}", miniMap->CityName()));
  // Inactive except during a shot, so that the overlay camera does not render on its own between
  // shots.
  overlay->SetActive(false);
}

// Serves the slider while the window is open and ClosePhoto on the way out. If the window opened
// at 8 and the slider moved to 3, ClosePhoto passes 8 again.
void WinPhotograph::SetCameraDeep(float dis) {
  if (ThirdCamera* camera = ThirdCamera::Instance.get()) camera->InitialDistance = dis;
}

void WinPhotograph::OnShowPasserby(bool state) {
  if (CharacterManager::Exists()) CharacterManager::Singleton().ShowOrHideAllPlayer(state, true);
}

void WinPhotograph::OnShowNPC(bool state) {
  if (CharacterManager::Exists()) CharacterManager::Singleton().ShowOrHideNPCExceptBuiding(state);
}

// The player is made of up to three parts here: the body, the mount while riding, and the
// followers. Each gets the same state, or a hidden player would leave a mount or a follower in the
// picture.
void WinPhotograph::OnShowSelf(bool state) {
  if (!CharacterManager::Exists()) return;
  Player* me = CharacterManager::Singleton().myCharacter.get();
  if (!me) return;
  if (engine::SceneObject* body = me->mainBody.get()) body->SetActive(state);
  if (me->IsRideMount() && me->m_RideMount)
    if (engine::SceneObject* mount = me->m_RideMount->MainObj.get()) mount->SetActive(state);
  me->ShowOrHideFollows(state);
}

// The two panels exclude each other: each tab toggles its own and closes the other. A second tap
// on the same tab finds its panel active and closes it.
void WinPhotograph::OnAnimation() {
  if (engine::SceneObject* panel = ActionList.get()) panel->SetActive(!panel->activeSelf());
  Show(DisplaySet.get(), false);
}

void WinPhotograph::OnDisplay() {
  Show(ActionList.get(), false);
  if (engine::SceneObject* panel = DisplaySet.get()) panel->SetActive(!panel->activeSelf());
}

void WinPhotograph::OnTakePhoto() {
  engine::Camera* overlayCamera = PhotoLogoCamera.get();
  engine::SceneObject* overlay = overlay_.get();
  if (!overlayCamera || !overlay) return;
  // The overlay is switched on only for the capture. There is no return between here and
  // SetActive(false) at the end, so a failed shot hides it again too.
  overlay->SetActive(true);
  const engine::Rect rect{0, 0, static_cast<float>(GraphicSettings::screenOriginWidth),
                          static_cast<float>(GraphicSettings::screenOriginHeight)};
  engine::Camera* main = engine::Camera::main();
  // Without a current main camera the one kept by Main is tried; if that is missing too,
  // CaptureCamera gets null and returns no picture.
  if (!main) {
    Main* root = Main::Existing();
    main = root ? root->DefaultMainCamera.get() : nullptr;
  }
  std::shared_ptr<engine::PixelTexture2D> picture = CaptureCamera(main, overlayCamera, rect);
  if (picture) {
    if (WindowManager* manager = WindowManager::Instance().get()) {
      auto info = manager->CreateWindow(BundlePath::photograph_ui, MainWinFile::PhotoPreview,
                                        WinPhotoPreview::kClassName);
      info->SetShowCoverBack(false).SetParam(std::move(picture));
      info->Open();
    }
  } else {
    Qz::Logger::LogError("拍照失败：没有主相机或屏幕尺寸为零");
  }
  overlay->SetActive(false);
}

std::shared_ptr<engine::PixelTexture2D> WinPhotograph::CaptureCamera(engine::Camera* camera, engine::Camera* camera2,
                                                                     engine::Rect rect) {
  // The casts drop fractions, so a rect 0.9 wide counts as width 0 and is refused below.
  const int width = static_cast<int>(rect.width), height = static_cast<int>(rect.height);
  if (!camera || width <= 0 || height <= 0) return nullptr;
  auto target = CaptureScreenToRenderTexture(camera, rect);
  if (!target) return nullptr;
  // camera2 renders second and into the same target, so it lands on top of the scene. Its own
  // target is put back afterwards, or the overlay camera would stay bound to a target that is
  // released below.
  if (camera2) {
    auto kept = camera2->targetTexture();
    camera2->SetTargetTexture(target);
    camera2->Render();
    camera2->SetTargetTexture(kept);
  }
  // The active target is global state, so the former one is kept and restored. The pixels are read
  // before Release, while the target still has its contents.
  auto previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(target);
  std::shared_ptr<engine::PixelTexture2D> picture = ShotOf(*target, rect, engine::TextureFormat::RGB24);
  picture->Apply();
  engine::RenderTexture::SetActive(previous);
  target->Release();
  return picture;
}

void WinPhotograph::ClosePhoto() {
  // The back button and the ClosePhoto message can both arrive; the second finds the window
  // closing and stops, so the restoring and the close run once.
  if (closedOrClosing) return;
  ReleasePrompts();
  if (distanceKept_) SetCameraDeep(InitDis);
  distanceKept_ = false;
  MainWin::Close();
}

void WinPhotograph::OnDestroy() {
  // Guard: a window closed otherwise than by ClosePhoto (an NPC dialogue,
  // the window manager closing every window, a scene change) would leave
  // the NPC menus and the chest, collection, postcard and player prompts
  // hidden for good; the flags are cleared here too.
  ReleasePrompts();
  OnShowPasserby(true);
  OnShowNPC(true);
  OnShowSelf(true);
  if (WinHome::OpenedHome) WinHome::OpenedHome->ControlHomeActive(true, false);
  // The overlay was instantiated without a parent, so it does not go with the window's own objects
  // and has to be destroyed here.
  if (engine::SceneObject* overlay = overlay_.get()) engine::DestroyImmediate(overlay);
  overlay_ = {};
  PhotoLogoCamera = {};
  if (FixedJoystick* joystick = WinJoyStick::Joystick.get()) joystick->SetAutoFadeout(false);
  MainWin::OnDestroy();
}
