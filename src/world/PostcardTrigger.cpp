/*
 * Turns a spot on the map into a photo scene that plays as a chain of coroutines. Photograph asks
 * for the unlock or starts Making, which loads the stamp, brings the character over and calls
 * AdjustPose; a camera glide or rig then leads through CaptionAfter to Caption, TakePhoto and
 * Preview. References such as PhotoLogoCamera, VirtualCamera and MainCamera carry results from
 * stage to stage. Preview ends the chain by restoring the view and destroying the spot, while
 * Abort restores the view and leaves the spot in place. WinEnterPostcard supplies the tap, and
 * WinPhotoMask the bars and text that Caption drives.
 */
#include "world/PostcardTrigger.h"
#include "engine/core/AnyParam.h"
#include "engine/ui/RichText.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinBase.h"
#include "ui/localization/Localization.h"
#include "boot/sdk/SDKInterface.h"

#include <filesystem>

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/HomeWindow.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "boot/tools/PhotoTool.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "model/Explore.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/explore.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "protocol/activity/ExploreControllers.h"
#include "world/GraphicSettings.h"
#include "world/MapGround.h"
#include "world/MapObjectHooks.h"
#include "world/MapDramas.h"
#include "world/MapTravel.h"
#include "world/WinJoyStick.h"
#include "world/WinMinMap.h"
#include "world/WinSceneName.h"

using engine::Vector3;

namespace {
const engine::WaitForSeconds kHudGone{0.5f};
const engine::WaitForSeconds kStampPoll{0.1f};
const engine::WaitForSeconds kTypeStep{0.1f};
const engine::WaitForSeconds kCaptionHold{0.5f};
const engine::WaitForSeconds kPreviewPoll{0.01f};
constexpr float kTurnSeconds = 0.8f;
constexpr float kGlideSeconds = 0.8f;
// Counted from the start of the glide, not its end: with 0.8 seconds of movement the picture
// stands still for 1.2 seconds before the caption starts.
constexpr float kGlideToCaption = 2;
constexpr const char* kRig = "ziyuanta_cam";

// Gives null both when the load delivered nothing and when the asset has another type, so callers
// test one result for both failures.
std::shared_ptr<engine::SceneObjectTemplate> AsTemplate(const std::shared_ptr<engine::Asset>& asset) {
  return std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
}

WindowManager* Manager() { return WindowManager::Instance().get(); }
}  // namespace

// --- set-up --------------------------------------------------------------------

void PostcardTrigger::Awake() {
  Qz::Tools::ChangeLayers(gameObject(), Qz::Tools::Layers().IgnoreRaycast);
  Receive(engine::Physics::kOnTriggerEnter, &PostcardTrigger::OnTriggerEnter);
  Receive(engine::Physics::kOnTriggerExit, &PostcardTrigger::OnTriggerExit);
  Receive(NDCProbe::kUnlockView, &PostcardTrigger::OnRecProbeUnlockPostcardResponse);
}

void PostcardTrigger::Start() {
  _NDCProbe = engine::Ref<NDCProbe>(NetDataControllerManager::Singleton().GetModel<NDCProbe>());
  // Registers this object as a receiver of the unlock answer. Preview and OnDestroy take the
  // registration back with RemoveView.
  if (NDCProbe* probe = _NDCProbe.get()) probe->AddView(NDCProbe::kUnlockView, gameObject());
}

// Places and equips the spot for its table row. The marker and the capsule are created only when
// they are missing, so a further call does not stack a second one on the object.
void PostcardTrigger::Init(Config::Ptr<Config::PostCardData> row) {
  postcard = std::move(row);
  if (!postcard) return;
  // The shared marker dies with its bundle's unload; a dead one is loaded again.
  if (!engine::IsAlive(markerTemplate))
    markerTemplate = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("fx_tip", "FX_jiepin");
  // Without the marker template the set-up stops here: the spot is not placed, gets no capsule,
  // and kCreatedEvent is not sent.
  if (!engine::IsAlive(markerTemplate)) {
    Qz::Logger::LogError(Qz::Format("明信片预制件 {0} 未找到！！", "fx_tip > FX_jiepin"));
    return;
  }
  engine::SceneObject* spot = gameObject();
  if (!FX_Tip) {
    if (engine::SceneObject* marker = engine::Instantiate(*markerTemplate, spot)) {
      marker->SetLocalPosition({0, 0.1f, 0});
      FX_Tip = engine::Ref<engine::SceneObject>(marker);
    }
  }
  // Entries whose first value is not 1 are skipped, and if several match, the last one decides.
  // The values used are x, z and the heading; the height comes from the ground under x and z, not
  // from the entry's third value.
  for (const auto& entry : postcard->Position) {
    // Guard: an entry of fewer than five values would be read out of range.
    if (entry.size() < 5 || entry[0] != 1) continue;
    const float x = entry[1], z = entry[3];
    spot->SetLocalPosition({x, MapGround::GetGroundPos({x, 0, z}, false), z});
    spot->SetLocalEulerAngles({0, entry[4], 0});
  }
  if (!spot->GetComponent<engine::CapsuleCollider>()) {
    auto* capsule = spot->AddComponent<engine::CapsuleCollider>();
    // One unit smaller than the region. A region of 5 gives a capsule radius of 4, while
    // OpenWinEnterCallBack closes the window from a distance of 5, so a player who has just
    // touched the edge is still well inside that limit.
    capsule->SetRadius(static_cast<float>(postcard->region) - 1);
    capsule->SetHeight(8);
    capsule->SetIsTrigger(false);
  }
  Messenger::Broadcast(kCreatedEvent, this);
}

// --- the volume and the button ---------------------------------------------------------

void PostcardTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player") || IsCheckPostcard || IsPaizhao) return;
  WindowManager* manager = Manager();
  if (!manager) return;
  // Stays set until OpenWinEnterCallBack runs, so entering again while the window is still opening
  // does not request a second one.
  IsPaizhao = true;
  auto info = manager->CreateWindow<WinEnterPostcard>(BundlePath::collection_model, MainWinFile::postcardEnter);
  info->SetParam(engine::Ref<PostcardTrigger>(this))
      .SetLayer(WindowManager::WindowLayer::SceneUI)
      .SetShowCoverBack(false)
      .SetOpenWindowCallBack(WindowManager::Winopencallback(this, &PostcardTrigger::OpenWinEnterCallBack));
  info->Open();
}

// The player may have walked off while the window was opening, when OnTriggerExit had no window to
// close yet. The distance check makes up for that. Without a postcard row the radius is 0, which
// every distance reaches, so the window closes again.
void PostcardTrigger::OpenWinEnterCallBack(MainWin* window) {
  IsPaizhao = false;
  enterPostcard = engine::Ref<WinEnterPostcard>(dynamic_cast<WinEnterPostcard*>(window));
  Player* me = MapObjectHooks::Me();
  const float radius = postcard ? static_cast<float>(postcard->region) : 0;
  if (me && Vector3::Distance(me->gameObject()->position(), gameObject()->position()) >= radius) {
    if (WinEnterPostcard* win = enterPostcard.get()) win->Close();
    enterPostcard = {};
  }
}

void PostcardTrigger::OnTriggerExit(engine::Collider*) {
  if (WinEnterPostcard* win = enterPostcard.get()) win->Close();
  enterPostcard = {};
}

// --- the tap and the unlock ------------------------------------------------------------

std::string PostcardTrigger::PhotoPathOf(int32_t postcardId) {
  const int64_t roleId = Model::User::Me ? Model::User::Me->ID : 0;
  return engine::Application::persistentDataPath() + "/" + std::to_string(roleId) + "/" +
         std::to_string(postcardId) + ".jpg";
}

std::string PostcardTrigger::AlbumFolder() { return PhotoTool::ALBUM_PATH + "/Postcards"; }

std::string PostcardTrigger::AlbumPathOf(int32_t postcardId) {
  return AlbumFolder() + "/" + std::to_string(postcardId) + ".jpg";
}

std::string PostcardTrigger::PhotoPath() const { return PhotoPathOf(postcard ? postcard->Postcard_id : 0); }

// Decides what a tap leads to. A locked postcard only sends the request, and the scene then starts
// from OnRecProbeUnlockPostcardResponse; an unlocked one starts at once unless its photo file is
// already there.
void PostcardTrigger::Photograph() {
  Player* me = MapObjectHooks::Me();
  if (!me || !postcard) return;
  if (me->IsCampTrans()) {
    MapObjectHooks::Tip("-300317", 5);
    return;
  }
  Model::Explore* explore = Model::User::Me ? Model::User::Me->m_ExploreData.get() : nullptr;
  const bool unlocked = explore && explore->postcardInfo && explore->postcardInfo->IsUnlock(postcard->Postcard_id);
  if (!unlocked) {
    if (NDCProbe* probe = _NDCProbe.get()) probe->ProbeUnlockPostcard(postcard->Postcard_id);
    return;
  }
  // With the error code passed in, a failed lookup does not throw but counts as "no file", so the
  // scene goes ahead.
  std::error_code error;
  if (std::filesystem::exists(PhotoPath(), error)) {
    MapObjectHooks::Tip("-300370", 5);
    return;
  }
  StartMaking();
}

void PostcardTrigger::OnRecProbeUnlockPostcardResponse(std::shared_ptr<Pb::ProbeUnlockPostcard_Response> packet) {
  // The answer may name the postcard of another spot, so the id has to match before this one
  // starts.
  if (packet && postcard && packet->postcardid() == postcard->Postcard_id) StartMaking();
}

void PostcardTrigger::StartMaking() { StartRoutine(Making()); }

// --- making the postcard ----------------------------------------------------------------

engine::Routine PostcardTrigger::Making() {
  HomeWindow::ControlHomeActive(false);
  if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(false);
  if (engine::SceneObject* marker = FX_Tip.get()) marker->SetActive(false);
  co_await kHudGone;
  photoPlace_ = gameObject()->position();
  // Reset before the load starts, since a failure left over from an earlier attempt would end this
  // one on the first pass of the loop.
  stampFailed_ = false;
  StartRoutine(LoadStamp());
  while (!PhotoLogoCamera) {
    if (stampFailed_) {
      Abort("明信片 LogoCamera 未找到，拍照结束");
      co_return;
    }
    co_await kStampPoll;
  }
  Player* me = MapObjectHooks::Me();
  FirstControl* control = me ? me->m_ftControl.get() : nullptr;
  if (control && control->CanFindGroundPath()) {
    // The walk can outlast the spot, so the arrival callback holds a reference and does nothing if
    // the spot has gone.
    engine::Ref<PostcardTrigger> self(this);
    control->MoveToDestination(
        photoPlace_,
        [self] {
          if (PostcardTrigger* spot = self.get()) spot->AdjustPose();
        },
        0);
  } else {
    // With no controller or no ground path the scene still goes on, from wherever the character
    // stands.
    AdjustPose();
  }
}

engine::Routine PostcardTrigger::LoadStamp() {
  // The loader's callback shares ownership of this holder, so writing the answer stays valid
  // however long the callback is kept.
  auto answer = std::make_shared<std::shared_ptr<engine::Asset>>();
  auto store = [answer](std::shared_ptr<engine::Asset> asset) { *answer = std::move(asset); };
  auto load = BundleLoader::LoadAssetAsync("photograph_ui", "LogoCamera", store, engine::AssetKind::SceneObjectTemplate);
  co_await load;
  auto tmpl = AsTemplate(*answer);
  engine::SceneObject* stamp = tmpl ? engine::Instantiate(*tmpl) : nullptr;
  auto* camera = stamp ? stamp->GetComponentInChildren<engine::Camera>(true) : nullptr;
  // A missing template and a template without a camera end the same way. The flag tells the
  // polling loop in Making to abort; a half-usable instance is destroyed first because stamp_ does
  // not refer to it yet.
  if (!camera) {
    if (stamp) engine::DestroyImmediate(stamp);
    stampFailed_ = true;
    co_return;
  }
  stamp->SetPosition({2000, 0, 0});
  stamp_ = engine::Ref<engine::SceneObject>(stamp);
  // This is what Making waits for. Nothing below suspends the routine, so the labels and the logo
  // are filled in before Making can see the camera and go on.
  PhotoLogoCamera = engine::Ref<engine::Camera>(camera);
  if (Model::User::Me) {
    // The nick comes from the server: drawn as text, never as markup.
    templateparts::SetLabel(templateparts::Child(stamp, "Canvas/name"),
                            engine::RichText::Escape(Model::User::Me->Nick));
    templateparts::SetLabel(templateparts::Child(stamp, "Canvas/name/Lv"), Qz::Format("Lv{0}", Model::User::Me->Lv()));
  }
  if (engine::SceneObject* logo = stamp->Find("Canvas/Logo")) {
    if (auto* image = logo->GetComponent<engine::Image>()) {
      // A sprite supplied by the tools comes first. Otherwise the name is built from the SDK id,
      // so an id of 3 looks for "3_logo" in the language's bundle.
      if (auto sprite = Qz::Tools::GetLogoSprite())
        image->SetSprite(sprite);
      else
        WinBase::ChangeSpriteSync(Localization::GetLangBundle(), Qz::Format("{0}_logo", SDKInterface::SDK_Id()), image);
    }
  }
  if (WinMinMap* miniMap = WinMinMap::Instance.get()) templateparts::SetLabel(templateparts::Child(stamp, "Canvas/Adress"), miniMap->CityName());
}

// Starts the turn, the camera work and the photo mask side by side. None of them waits for the
// others here; Caption later waits for the mask to exist.
void PostcardTrigger::AdjustPose() {
  if (Player* me = MapObjectHooks::Me()) {
    const Vector3 angles = me->gameObject()->eulerAngles();
    // Only the heading changes; the character keeps its own tilt on the other two axes.
    engine::DORotate(me->gameObject(), {angles.x, gameObject()->eulerAngles().y, angles.z}, kTurnSeconds)
        .SetEase(engine::Ease::Linear);
  }
  // The id only chooses between glide and rig. The rig that LoadRig loads is kRig, whatever the id
  // says.
  if (!postcard || postcard->animation_Id.empty()) {
    CameraGlide();
  } else {
    StartRoutine(LoadRig());
  }
  OpenPhotoMask();
}

void PostcardTrigger::CameraGlide() {
  if (ThirdCamera* camera = FirstControl::thirdCamera.get()) {
    engine::SceneObject* object = camera->gameObject();
    // Kept as the point RestoreView moves the camera back to, so it has to be read before the
    // glide starts.
    BeginVect = object->position();
    camera->IsAutoMove = true;
    camera->_isFollowTarget = false;
    const auto& framed = postcard->camera_pos;
    // The first three values are the position and the next three the angles. With fewer than six
    // the camera stays where it is and the caption still follows.
    if (framed.size() >= 6) {
      engine::DOMove(object, {framed[0], framed[1], framed[2]}, kGlideSeconds).SetEase(engine::Ease::Linear);
      engine::DORotate(object, {framed[3], framed[4], framed[5]}, kGlideSeconds).SetEase(engine::Ease::Linear);
    }
  }
  StartRoutine(CaptionAfter(kGlideToCaption, false));
}

engine::Routine PostcardTrigger::LoadRig() {
  auto answer = std::make_shared<std::shared_ptr<engine::Asset>>();
  auto store = [answer](std::shared_ptr<engine::Asset> asset) { *answer = std::move(asset); };
  auto load = BundleLoader::LoadAssetAsync("dramas", kRig, store, engine::AssetKind::SceneObjectTemplate);
  co_await load;
  auto tmpl = AsTemplate(*answer);
  if (!tmpl) {
    Qz::Logger::LogError(Qz::Format(" {0} 未找到！！", postcard->animation_Id));
    Abort("明信片镜头未找到，拍照结束");
    co_return;
  }
  engine::SceneObject* rig = engine::Instantiate(*tmpl);
  Cam = engine::Ref<engine::SceneObject>(rig);
  if (engine::Camera* main = engine::Camera::main()) {
    // The reference is taken before the object is switched off, because RestoreView needs it to
    // switch the main camera on again, including after the abort below.
    MainCamera = engine::Ref<engine::SceneObject>(main->gameObject());
    main->gameObject()->SetActive(false);
  }
  engine::SceneObject* vcam = rig->Find("CM vcam1");
  auto* animator = vcam ? vcam->GetComponent<engine::Animator>() : nullptr;
  std::shared_ptr<engine::AnimationClip> clip;
  if (animator && animator->runtimeAnimatorController()) {
    const auto clips = animator->runtimeAnimatorController()->animationClips();
    // The first clip of the controller sets the timing: the caption begins once that clip's length
    // has passed.
    if (!clips.empty()) clip = clips.front();
  }
  engine::SceneObject* cameraObject = rig->Find("Camera");
  auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (!clip || !camera) {
    Qz::Logger::LogError(Qz::Format("{0}: the rig has no clip on \"CM vcam1\" or no \"Camera\"", kRig));
    Abort("明信片镜头不完整，拍照结束");
    co_return;
  }
  // From here TakePhoto shoots through the rig's camera instead of the main one.
  VirtualCamera = engine::Ref<engine::Camera>(camera);
  StartRoutine(CaptionAfter(clip->length(), true));
}

// Delays the caption in one of two ways: by adding up frame times, which the rig uses, or by a
// single timed wait, which the glide uses. The frame loop runs at least once, so even a length of
// 0 waits one frame.
engine::Routine PostcardTrigger::CaptionAfter(float seconds, bool frames) {
  if (frames) {
    float elapsed = 0;
    while (elapsed <= seconds) {
      co_await engine::NextFrame{};
      elapsed += engine::Time::deltaTime();
    }
  } else {
    const engine::WaitForSeconds wait(seconds);
    co_await wait;
  }
  auto caption = Caption();
  co_await caption;
}

void PostcardTrigger::OpenPhotoMask() {
  if (WinSceneName* names = WinSceneName::Instance.get()) names->ShowSceneNames(false);
  if (WindowManager* manager = Manager()) {
    auto info = manager->CreateWindow<WinPhotoMask>(BundlePath::explore_ui, MainWinFile::PhotoMask);
    info->SetShowCoverBack(false);
    info->Open();
  }
}

// Looked up anew at each call instead of being stored, so callers see null once the mask has
// closed and their loops end.
WinPhotoMask* PostcardTrigger::PhotoMask() const {
  WindowManager* manager = Manager();
  return manager ? manager->GetWindow<WinPhotoMask>() : nullptr;
}

engine::Routine PostcardTrigger::Caption() {
  while (!PhotoMask()) co_await engine::NextFrame{};
  // Split into code points so that a growing prefix cannot cut a multi-byte character in half.
  const std::vector<char32_t> text = engine::utf8::Decode(postcard ? postcard->describe : std::string());
  // Shows one more character every 0.1 seconds, so 20 characters take 2 seconds. A tap is noticed
  // after the current step and puts the whole text up. An empty description skips the loop.
  for (size_t i = 1; i <= text.size(); ++i) {
    if (WinPhotoMask* mask = PhotoMask()) mask->SetDescribe(engine::utf8::Encode(std::vector<char32_t>(text.begin(), text.begin() + i)));
    co_await kTypeStep;
    WinPhotoMask* mask = PhotoMask();
    if (mask && mask->IsStop) {
      mask->SetDescribe(engine::utf8::Encode(text));
      break;
    }
  }
  co_await kCaptionHold;
  if (WinPhotoMask* mask = PhotoMask()) mask->SetDescribe("");
  // Closes the bars in steps of 60 until they reach at least 330. Starting from 60, they pass 300
  // and stop at 360 after five frames.
  while (WinPhotoMask* mask = PhotoMask()) {
    if (mask->BarHeight() >= 330) break;
    mask->SetBarHeights(mask->BarHeight() + 60);
    co_await engine::NextFrame{};
  }
  // Opens the bars again at half that speed: from 360 down to 60 takes ten steps of 30. The last
  // wait ends at the end of a frame, and TakePhoto follows without another frame in between.
  while (WinPhotoMask* mask = PhotoMask()) {
    if (mask->BarHeight() <= 60) break;
    mask->SetBarHeights(mask->BarHeight() - 30);
    co_await engine::WaitForEndOfFrame{};
  }
  TakePhoto();
  auto preview = Preview();
  co_await preview;
}

void PostcardTrigger::TakePhoto() {
  // The rig's camera comes first, then the main camera, then the default one kept by Main, for the
  // case that no main camera is active.
  engine::Camera* source = VirtualCamera ? VirtualCamera.get() : engine::Camera::main();
  if (!source) {
    Main* main = Main::Existing();
    source = main ? main->DefaultMainCamera.get() : nullptr;
  }
  const float width = static_cast<float>(GraphicSettings::screenOriginWidth);
  const float height = static_cast<float>(GraphicSettings::screenOriginHeight);
  const engine::Rect rect{0, 0, width, height};
  auto target = WinBase::CaptureScreenToRenderTexture(source, rect);
  if (engine::Camera* stampCamera = PhotoLogoCamera.get(); stampCamera && target) {
    auto kept = stampCamera->targetTexture();
    // The stamp camera draws into the same texture after the scene, which puts the overlay on top
    // of the picture. Its own target is put back afterwards.
    stampCamera->SetTargetTexture(target);
    stampCamera->Render();
    stampCamera->SetTargetTexture(kept);
  }
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  if (target && w > 0 && h > 0) {
    engine::PixelTexture2D shot("screenShot", w, h, engine::TextureFormat::RGB24, false);
    auto previous = engine::RenderTexture::active();
    // ReadPixels copies from the active render texture, so the target has to be active during the
    // read; the previous one is then restored.
    engine::RenderTexture::SetActive(target);
    shot.ReadPixels(rect, 0, 0);
    shot.Apply();
    engine::RenderTexture::SetActive(previous);
    target->Release();
    const std::string name = std::to_string(postcard->Postcard_id) + ".jpg";
    PhotoTool::SaveImage(shot, name, "");
    PhotoTool::SavePhoto(shot, name, AlbumFolder());
  } else {
    // A failed capture is only logged. The stamp is still removed and Caption goes on to the
    // preview.
    Qz::Logger::LogError("明信片截图失败");
  }
  // Clearing the references matters as much as destroying the object: Making waits until
  // PhotoLogoCamera is set, and a leftover one would let it pass before a new stamp has loaded.
  if (engine::SceneObject* stamp = stamp_.get()) engine::DestroyImmediate(stamp);
  stamp_ = {};
  PhotoLogoCamera = {};
}

engine::Routine PostcardTrigger::Preview() {
  IsShowing = true;
  // IsShowing is shared by all spots. This flag records that the current spot set it, so OnDestroy
  // does not reset it on behalf of another.
  showing_ = true;
  WindowManager* manager = Manager();
  if (manager) {
    auto info = manager->CreateWindow(BundlePath::explore_ui, MainWinFile::PostCardDetail, kDetailClass);
    info->SetParam(postcard);
    info->Open();
  }
  MainWin* detail = nullptr;
  while (!(detail = manager ? manager->GetWindow(kDetailClass) : nullptr)) co_await kPreviewPoll;
  engine::Ref<MainWin> window(detail);
  detail->gameObject()->SetLocalScale({0.5f, 0.5f, 0.5f});
  // The spot is gone by the time the player closes the detail; the
  // postcard's collection reward waits for that close all the same.
  detail->OnConfirmDelegate += engine::Delegate<void()>([] { Messenger::Broadcast(NDCProbe::kPreviewCloseEvent); });
  // Grows the window from 0.5 by 0.1 a frame to about 1.1, roughly six frames, and the next loop
  // shrinks it by 0.01 a frame back to 1. Both loops fetch the window anew each time, so closing
  // it early ends them.
  while (MainWin* live = window.get()) {
    const Vector3 s = live->gameObject()->localScale();
    if (s.x >= 1.1f) break;
    live->gameObject()->SetLocalScale(s + Vector3{0.1f, 0.1f, 0.1f});
    co_await engine::NextFrame{};
  }
  while (MainWin* live = window.get()) {
    const Vector3 s = live->gameObject()->localScale();
    if (s.x <= 1.0f) break;
    live->gameObject()->SetLocalScale(s - Vector3{0.01f, 0.01f, 0.01f});
    co_await engine::NextFrame{};
  }
  // Repeated subtraction leaves a small rounding error, so the final scale is set exactly.
  if (MainWin* live = window.get()) live->gameObject()->SetLocalScale({1, 1, 1});
  IsShowing = false;
  showing_ = false;
  if (NDCProbe* probe = _NDCProbe.get()) probe->RemoveView(gameObject());
  RestoreView();
  engine::Destroy(gameObject());
}

// Undoes what the scene changed, for both Preview and Abort. It has to work from any stage, so
// each part is checked before it is touched.
void PostcardTrigger::RestoreView() {
  if (engine::SceneObject* main = MainCamera.get()) main->SetActive(true);
  if (engine::SceneObject* rig = Cam.get()) engine::Destroy(rig);
  Cam = {};
  // Closing the mask brings the HUD, joystick and scene names back through its own Close. The
  // other branch makes the same calls directly, for a scene that ended before the mask was open.
  if (WinPhotoMask* mask = PhotoMask()) {
    mask->Close();
  } else {
    HomeWindow::ControlHomeActive(true);
    if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(true);
    if (WinSceneName* names = WinSceneName::Instance.get()) names->ShowSceneNames(true);
  }
  if (ThirdCamera* camera = FirstControl::thirdCamera.get()) {
    camera->IsAutoMove = false;
    camera->_isFollowTarget = true;
    engine::DOMove(camera->gameObject(), BeginVect, 0.5f).SetEase(engine::Ease::Linear);
    // The rotation is set at once, looking at the player from the camera's present position, while
    // the move takes half a second.
    if (Player* me = MapObjectHooks::Me()) camera->gameObject()->SetRotation(
        engine::Quaternion::LookRotation(me->gameObject()->position() - camera->gameObject()->position()));
  }
  if (CharacterManager::Exists()) CharacterManager::Singleton().ShowOrHideAllPlayer(true, true);
}

// Puts the view back and shows the marker again, so the spot stays usable for another try. It does
// not stop the calling routine; callers return right after it.
void PostcardTrigger::Abort(const std::string& why) {
  Qz::Logger::LogError(why);
  if (engine::SceneObject* stamp = stamp_.get()) engine::DestroyImmediate(stamp);
  stamp_ = {};
  PhotoLogoCamera = {};
  RestoreView();
  if (engine::SceneObject* marker = FX_Tip.get()) marker->SetActive(true);
}

void PostcardTrigger::OnClosePreview() { Messenger::Broadcast(NDCProbe::kPreviewCloseEvent); }

void PostcardTrigger::OnDestroy() {
  // A map change during the pop-up stops the routine above; the detail must
  // still be able to close.
  if (showing_) IsShowing = false;
  showing_ = false;
  if (WinEnterPostcard* win = enterPostcard.get()) win->Close();
  if (NDCProbe* probe = _NDCProbe.get()) probe->RemoveView(gameObject());
  // Sent last, with the pointer of a component that is going away, so receivers should drop it
  // during the broadcast and not keep it.
  Messenger::Broadcast(kDestroyedEvent, this);
}

// --- WinEnterPostcard ---------------------------------------------------------------

void WinEnterPostcard::OnInit(std::any param) {
  // A parameter of another type leaves the reference as it was.
  if (auto* target = engine::ParamCast<engine::Ref<PostcardTrigger>>(&param)) postcardTrigger = *target;
}

// Points an already open window at another spot and runs its set-up again, without opening a new
// one.
void WinEnterPostcard::ResetNpcData(PostcardTrigger* target) {
  postcardTrigger = engine::Ref<PostcardTrigger>(target);
  InitNpcEnter();
}

engine::SceneObject* WinEnterPostcard::TargetObject() const {
  PostcardTrigger* spot = postcardTrigger.get();
  return spot ? spot->gameObject() : nullptr;
}

void WinEnterPostcard::OnHand() {
  if (MapDramas::MyDrama()) {
    ShowOrHideUI(false);
    return;
  }
  if (PostcardTrigger* spot = postcardTrigger.get()) spot->Photograph();
}

bool WinEnterPostcard::HiddenByClass() const { return !postcardTrigger || NpcDialogOpen(); }

bool WinEnterPostcard::BeforePlacement() {
  if (!ishide) return true;
  ShowOrHideUI(false);
  // The check keeps a window that is already closing from being closed a second time when this
  // runs again.
  if (!closedOrClosing) Close();
  return false;
}

// --- WinPhotoMask ---------------------------------------------------------------

void WinPhotoMask::Awake() {
  MainWin::Awake();
  // A child that is not found leaves its reference empty, and the methods below then skip it.
  MaskUp = engine::Ref<engine::SceneObject>(gameObject()->Find("MaskUp"));
  MaskDown = engine::Ref<engine::SceneObject>(gameObject()->Find("MaskDown"));
  Describe = engine::Ref<engine::SceneObject>(gameObject()->Find("Describe"));
  engine::Ref<WinPhotoMask> self(this);
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self,
                                     [self](engine::PointerEventData&) {
                                       if (WinPhotoMask* mask = self.get()) mask->StopTypeCharater();
                                     }),
                   UIType::CommonButton);
}

// Reads the upper bar on behalf of both, which holds because SetBarHeights gives the two the same
// height. The result is 0 when the bar or its rectangle is missing.
float WinPhotoMask::BarHeight() const {
  engine::SceneObject* bar = MaskUp.get();
  auto* rect = bar ? bar->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->sizeDelta().y : 0;
}

void WinPhotoMask::SetBarHeights(float height) {
  for (engine::SceneObject* bar : {MaskUp.get(), MaskDown.get()}) {
    if (!bar) continue;
    // Each bar keeps its own width; only the height is replaced.
    if (auto* rect = bar->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({rect->sizeDelta().x, height});
  }
}

void WinPhotoMask::SetDescribe(const std::string& text) {
  if (engine::SceneObject* label = Describe.get())
    if (auto* control = label->GetComponent<engine::Text>()) control->SetText(text);
}

std::string WinPhotoMask::DescribeText() const {
  engine::SceneObject* label = Describe.get();
  auto* control = label ? label->GetComponent<engine::Text>() : nullptr;
  return control ? control->text() : std::string();
}

// The HUD is brought back here, not by the caller, and RestoreView relies on that when it finds
// the mask open.
void WinPhotoMask::Close() {
  HomeWindow::ControlHomeActive(true);
  if (WinSceneName* names = WinSceneName::Instance.get()) names->ShowSceneNames(true);
  if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(true);
  MainWin::Close();
}
