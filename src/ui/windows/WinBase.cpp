/*
 * Wires input callbacks to controls, puts bundle assets and downloaded pictures into images,
 * captures the camera as a backdrop, and moves, clones and counts panel items. Asynchronous work
 * follows one pattern: check the arguments, wrap the target in a Ref or shared pointer, start a
 * routine on a component, and look at the target again when the result arrives. Server pictures go
 * from address check to disk cache to download, with the MD5 of the full address linking the
 * stages. A capture runs from size to render target to texture to sprite, and the window keeps the
 * texture until Close or the next capture.
 */
#include "ui/windows/WinBase.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <span>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/File.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/DownloadHandler.h"
#include "engine/web/WebRequest.h"
#include "net/Messenger.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIDragEventTrigger.h"
#include "ui/windows/WindowHooks.h"

namespace {

// Both material helpers write this one texture slot, so the synchronous and asynchronous paths
// replace each other's result.
constexpr const char* kMainTexture = "_MainTex";

// Keeps one trigger of a kind per object: later registrations find the component that the first
// one added.
template <class T>
T* GetOrAdd(engine::SceneObject* object) {
  if (T* found = object->GetComponent<T>()) return found;
  return object->AddComponent<T>();
}

// Pictures of the resource server are PNG or JPEG files; anything else (an
// error page served with a success status) is not a picture.
bool LooksLikePicture(const std::vector<uint8_t>& bytes) {
  static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The size test has to come first, because std::equal reads eight bytes from the body whatever
  // its length.
  if (bytes.size() >= sizeof(kPng) && std::equal(std::begin(kPng), std::end(kPng), bytes.begin())) return true;
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// A texture "download:<key>" holding the picture's pixels at the picture's
// own size: PNG and JPEG bytes are decoded alike. Bytes that do not decode
// (a truncated file, a side over the pixel buffer's cap) give none.
std::shared_ptr<engine::Texture2D> PictureTexture(const std::string& key, const std::vector<uint8_t>& bytes) {
  auto picture = std::make_shared<engine::PixelTexture2D>("download:" + key, 2, 2, engine::TextureFormat::RGBA32,
                                                          false);
  // LoadImage replaces the 2 x 2 starting size. Callers only need to test for null, since a failed
  // decode never hands out the half-made texture.
  if (picture->LoadImage(bytes)) return picture;
  return nullptr;
}

// The address goes to the network only as http or https: a server-sent
// address naming another scheme (file, ftp, data, ...) could read local
// files or reach other services.
bool IsWebAddress(std::string_view address) {
  // Only the address is lowered, so each prefix must be written in lower case. The cast to
  // unsigned char is needed because std::tolower is undefined for negative values, which bytes
  // above 127 can be.
  auto starts = [address](std::string_view prefix) {
    if (address.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

// Whether `url` names a scheme of its own ("name:" before any "/", "?" or
// "#"), which joining it to the base would only hide.
bool HasOwnScheme(std::string_view url) {
  for (size_t i = 0; i < url.size(); ++i) {
    const char c = url[i];
    // A colon in first place names nothing, hence i > 0. For example "pic:1" gives true, ":1"
    // gives false, and "a/b:1" gives false because the slash ends the scan first.
    if (c == ':') return i > 0;
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) return false;
  }
  return false;
}

// Reads the colour back first so that only the alpha changes and the tint set elsewhere survives.
void SetAlpha(engine::Graphic* graphic, float alpha) {
  engine::Color color = graphic->color();
  color.a = alpha;
  graphic->SetColor(color);
}

}  // namespace

WinBase::~WinBase() = default;

// Drops this window's share of the capture; a second call does nothing.
void WinBase::Close() { screenshotbg.reset(); }

// --- Pointer callbacks ---

void WinBase::AddEventCallBack(engine::SceneObject* Btn, engine::EventTriggerType eventType,
                               UIPointerCallback callback, UIType type) {
  // A null control is skipped, so the list overloads below can be given lists with gaps.
  if (!Btn) return;
  GetOrAdd<UIPointerEventTrigger>(Btn)->AddPointerListener(
      UIPointerEventTrigger::UIEntry(eventType, std::move(callback), type));
}

void WinBase::AddEventCallBack(const std::vector<engine::SceneObject*>& btns, engine::EventTriggerType eventType,
                               UIPointerCallback callback, UIType type) {
  // The callback is copied for each button. Moving it would leave every button after the first
  // with an emptied one.
  for (engine::SceneObject* btn : btns) AddEventCallBack(btn, eventType, callback, type);
}

void WinBase::AddEventCallBack(const std::vector<engine::Ref<engine::SceneObject>>& btns,
                               engine::EventTriggerType eventType, UIPointerCallback callback, UIType type) {
  // A Ref whose object has been destroyed yields null here and is skipped by the single-control
  // overload.
  for (const auto& btn : btns) AddEventCallBack(btn.get(), eventType, callback, type);
}

void WinBase::AddEventCallBack(const std::unordered_map<engine::SceneObject*, OnClickEvent>& Btns,
                               engine::EventTriggerType eventType, UIPointerCallback callback, UIType type) {
  for (const auto& [btn, unused] : Btns) AddEventCallBack(btn, eventType, callback, type);
}

void WinBase::RemoveEventCallBack(engine::SceneObject* Btn, engine::EventTriggerType eventType,
                                  const UIPointerCallback& callback) {
  if (!Btn) return;
  // Removal looks the trigger up without adding one, so a control that never had callbacks gains
  // no component.
  if (auto* trigger = Btn->GetComponent<UIPointerEventTrigger>()) trigger->RemovePointerListener(eventType, callback);
}

void WinBase::RemoveAllEventCallBack() { RemoveAllEventCallBack(gameObject()); }

void WinBase::RemoveAllEventCallBack(engine::SceneObject* go) {
  if (!go) return;
  // The false argument leaves inactive objects out, so callbacks on hidden children stay
  // registered.
  for (auto* trigger : go->GetComponentsInChildren<UIPointerEventTrigger>(false)) trigger->RemoveAllListener();
}

void WinBase::RemoveAllEventCallBack(engine::SceneObject* Btn, engine::EventTriggerType eventType) {
  if (!Btn) return;
  if (auto* trigger = Btn->GetComponent<UIPointerEventTrigger>()) trigger->RemoveAllListener(eventType);
}

void WinBase::RemoveAllEventCallBack(const std::vector<engine::SceneObject*>& Btns,
                                     engine::EventTriggerType eventType) {
  for (engine::SceneObject* btn : Btns) RemoveAllEventCallBack(btn, eventType);
}

void WinBase::AddDragEvent(engine::SceneObject* obj, engine::EventTriggerType eventType, UIPointerCallback callback) {
  if (!obj) return;
  GetOrAdd<UIDragEventTrigger>(obj)->AddEventListener(UIDragEventTrigger::UIEntry(eventType, std::move(callback)));
}

void WinBase::RemoveDragEvent(engine::SceneObject* obj, engine::EventTriggerType eventType,
                              const UIPointerCallback& callback) {
  if (!obj) return;
  if (auto* trigger = obj->GetComponent<UIDragEventTrigger>()) trigger->RemoveEventListener(eventType, callback);
}

void WinBase::AddPressEvent(engine::SceneObject* obj, TriggleType type, UIPointerCallback callback) {
  if (!obj) return;
  GetOrAdd<UIPressEventTrigger>(obj)->AddPressListener(UIPressEventTrigger::UIEntry(type, std::move(callback)));
}

void WinBase::AddPressEvent(const std::vector<engine::SceneObject*>& objs, TriggleType type,
                            UIPointerCallback callback) {
  for (engine::SceneObject* obj : objs) AddPressEvent(obj, type, callback);
}

void WinBase::RemoveAllPressCallBack(engine::SceneObject* Btn, TriggleType type, const UIPointerCallback& callback) {
  if (!Btn) return;
  // Matches on both callback and type; the overload that takes only the control clears all its
  // press listeners.
  if (auto* trigger = Btn->GetComponent<UIPressEventTrigger>()) trigger->RemovePressListener(callback, type);
}

void WinBase::RemoveAllPressCallBack(const std::vector<engine::SceneObject*>& Btns, TriggleType type,
                                     const UIPointerCallback& callback) {
  for (engine::SceneObject* btn : Btns) RemoveAllPressCallBack(btn, type, callback);
}

void WinBase::RemoveAllPressCallBack(engine::SceneObject* Btn) {
  if (!Btn) return;
  if (auto* trigger = Btn->GetComponent<UIPressEventTrigger>()) trigger->RemoveAllListener();
}

// --- Sprites and textures from bundles ---

void WinBase::ChangeSpriteAsync(std::string bundle, std::string assetName, engine::Image* img, bool is_color_fill,
                                bool autoAdjust) {
  // Makes the window itself the runner, which ties the load to the window's lifetime.
  ChangeSpriteAsync(std::move(bundle), std::move(assetName), img, this, is_color_fill, autoAdjust);
}

// Starts the load as a routine on mono and returns; the image changes only when the arrived
// callback runs. Bad arguments are logged and nothing is started, while an empty bundle name is
// passed on unchecked.
void WinBase::ChangeSpriteAsync(std::string bundle, std::string assetName, engine::Image* img,
                                engine::Component* mono, bool is_color_fill, bool autoAdjust) {
  if (!img || !mono || assetName.empty()) {
    Qz::Logger::LogError(kBadSpriteArgs);
    return;
  }
  try {
    // The load can outlast both objects, so the callback holds Refs that can be tested later
    // instead of raw pointers that could dangle.
    engine::Ref<engine::Image> image(img);
    engine::Ref<engine::Component> runner(mono);
    auto arrived = [image, runner, is_color_fill, autoAdjust](std::shared_ptr<engine::Asset> asset) {
      auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
      engine::Image* target = image.get();
      // The cast gives null both for no asset and for an asset of another kind. In either case the
      // image keeps its present sprite, tint and size.
      if (!target || !runner || !sprite) return;
      target->SetSprite(sprite);
      if (is_color_fill) target->SetColor(engine::Color::white());
      // Has to follow SetSprite, because the native size is taken from the sprite the image holds.
      if (autoAdjust) target->SetNativeSize();
    };
    mono->StartRoutine(BundleLoader::LoadAssetAsync(std::move(bundle), std::move(assetName), arrived,
                                                    engine::AssetKind::Sprite));
  } catch (const std::exception& e) {
    Qz::Logger::LogError(e.what());
  }
}

namespace {

// The parameters are taken by value so that they live in the coroutine frame across both waits;
// references to the caller's strings would dangle after the first one.
engine::Routine ReviewSpriteLoad(std::string bundle, std::string assetName, engine::Ref<engine::Image> image,
                                 engine::Ref<engine::Component> runner) {
  std::shared_ptr<engine::Sprite> sprite;
  // Writes into a local of this coroutine, so sprite may be read only after the load has been
  // awaited.
  auto take = [&sprite](std::shared_ptr<engine::Asset> asset) {
    sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
  };
  // The names are copied here, not moved, because the second load may still need them. With bundle
  // "icons" the first request goes to "icons_review" and the second to "icons".
  engine::Routine fromReview =
      BundleLoader::LoadAssetAsync(Qz::Format("{0}_review", bundle), assetName, take, engine::AssetKind::Sprite);
  co_await std::move(fromReview);
  // Also true when the first bundle holds an asset of that name that is not a sprite.
  if (!sprite) {
    engine::Routine fromPlain = BundleLoader::LoadAssetAsync(bundle, assetName, take, engine::AssetKind::Sprite);
    co_await std::move(fromPlain);
  }
  if (engine::Image* target = image.get(); target && runner && sprite) target->SetSprite(sprite);
}

}  // namespace

void WinBase::ChangeSpriteAsyncInReview(std::string bundle, std::string assetName, engine::Image* img,
                                        engine::Component* mono) {
  if (!img || !mono || assetName.empty()) {
    Qz::Logger::LogError(kBadSpriteArgs);
    return;
  }
  try {
    mono->StartRoutine(ReviewSpriteLoad(std::move(bundle), std::move(assetName), engine::Ref<engine::Image>(img),
                                        engine::Ref<engine::Component>(mono)));
  } catch (const std::exception& e) {
    Qz::Logger::LogError(e.what());
  }
}

// Bad arguments return without a log line, unlike the asynchronous forms, and a sprite that is not
// found leaves the old one in place.
void WinBase::ChangeSpriteSync(std::string_view bundle, std::string_view assetName, engine::Image* img) {
  if (!img || assetName.empty()) return;
  if (auto sprite = BundleLoader::LoadAssetSync<engine::Sprite>(bundle, assetName)) img->SetSprite(sprite);
}

void WinBase::ChangeRawImage(std::string bundle, std::string assetName, engine::RawImage* img) {
  if (!img || assetName.empty()) return;
  try {
    engine::Ref<engine::RawImage> image(img);
    auto arrived = [image](std::shared_ptr<engine::Asset> asset) {
      // A failed load passes null on, which clears the raw image; the sprite helpers keep the old
      // picture instead.
      if (engine::RawImage* target = image.get())
        target->SetTexture(std::dynamic_pointer_cast<engine::Texture2D>(asset));
    };
    StartRoutine(BundleLoader::LoadAssetAsync(std::move(bundle), std::move(assetName), arrived,
                                              engine::AssetKind::Texture2D));
  } catch (const std::exception& e) {
    Qz::Logger::LogError(e.what());
  }
}

void WinBase::ChangeMateralTextureAsyc(std::string path, std::string name, std::shared_ptr<engine::Material> material,
                                       engine::SceneObject* tran) {
  (void)tran;
  if (!material || name.empty()) return;
  try {
    // The callback shares ownership of the material, so it stays alive until the load ends and
    // needs no test on arrival.
    auto arrived = [material](std::shared_ptr<engine::Asset> asset) {
      material->SetTexture(kMainTexture, std::dynamic_pointer_cast<engine::Texture2D>(asset));
    };
    StartRoutine(
        BundleLoader::LoadAssetAsync(std::move(path), std::move(name), arrived, engine::AssetKind::Texture2D));
  } catch (const std::exception& e) {
    Qz::Logger::LogError(e.what());
  }
}

void WinBase::ChangeMateralTextureSyc(std::string_view path, std::string_view name,
                                      const std::shared_ptr<engine::Material>& material, engine::SceneObject* tran) {
  (void)tran;
  if (!material) return;
  // A texture that is not found leaves the material as it was, whereas the asynchronous helper
  // clears the slot.
  if (auto texture = BundleLoader::LoadAssetSync<engine::Texture2D>(path, name))
    material->SetTexture(kMainTexture, texture);
}

// The texture is loaded by a routine, so func may run after this call has returned; code following
// the call must not count on the texture. With an empty path or name func is not called at all.
void WinBase::ChangeTextureSync(std::string path, std::string name, ChangeTextureFunc func) {
  if (path.empty() || name.empty()) {
    Qz::Logger::LogError("ChangeTextureSync path or name is null");
    return;
  }
  try {
    auto arrived = [func](std::shared_ptr<engine::Asset> asset) {
      // func also runs when the load found no texture, so it must accept null.
      if (func) func(std::dynamic_pointer_cast<engine::Texture2D>(asset));
    };
    StartRoutine(
        BundleLoader::LoadAssetAsync(std::move(path), std::move(name), arrived, engine::AssetKind::Texture2D));
  } catch (const std::exception& e) {
    Qz::Logger::LogError(e.what());
  }
}

// --- Pictures of the resource server ---

std::string WinBase::PictureAddress(std::string_view base, std::string_view url) {
  // Without a base the url is returned untouched, leading slashes included. Otherwise slashes are
  // trimmed on both sides of the joint: "res//" and "/a/b.png" give "res/a/b.png".
  if (base.empty()) return std::string(url);
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  while (!url.empty() && url.front() == '/') url.remove_prefix(1);
  std::string address(base);
  address += '/';
  address += url;
  return address;
}

// ChangeRawImageByUrl and DownloadTexture build the same name from their own key, so a change to
// the naming has to be made in all three places.
std::string WinBase::PictureFileName(std::string_view address) { return Qz::Tools::EncryptWithMD5(address) + ".png"; }

// Shows a cached picture before returning, or starts DownloadTexture for a missing or undecodable
// one. The image is made transparent first and turns opaque only once a picture is set, so the
// previous texture does not show during the wait.
void WinBase::ChangeRawImageByUrl(std::string url, engine::RawImage* image) {
  if (!image || url.empty()) return;
  SetAlpha(image, 0);
  const std::string address = PictureAddress(WindowHooks::ResourceUrlBase(), url);
  // The url is tested as well as the joined address: once joined to a web base, "ftp:x" would sit
  // behind the base's own scheme and pass the second test alone.
  if ((HasOwnScheme(url) && !IsWebAddress(url)) || !IsWebAddress(address)) {
    Qz::Logger::LogError(std::string(kNotWebPicture) + " " + address);
    return;
  }
  // Hashes the full address, so the same relative url under another base gets its own cache file.
  const std::string key = Qz::Tools::EncryptWithMD5(address);
  const std::filesystem::path folder = WindowHooks::PictureCacheFolder();
  try {
    // DownloadTexture writes into this folder without creating it, so it has to exist before the
    // routine starts.
    if (!engine::Directory::Exists(folder.string())) engine::Directory::CreateDirectory(folder.string());
    const std::string file = (folder / (key + ".png")).string();
    if (engine::File::Exists(file)) {
      if (auto picture = PictureTexture(key, engine::File::ReadAllBytes(file))) {
        image->SetTexture(std::move(picture));
        SetAlpha(image, 1);
        return;
      }
      // A cached file that no longer decodes is fetched again.
      engine::File::Delete(file);
    }
  } catch (const std::exception& e) {
    // A file error ends the attempt without a download, and the image stays transparent.
    Qz::Logger::LogError(e.what());
    return;
  }
  StartRoutine(DownloadTexture(address, engine::Ref<engine::RawImage>(image)));
}

// url must be the full address that ChangeRawImageByUrl hashed, since the cache key is computed
// from it again. It is held by value to survive the wait.
engine::Routine WinBase::DownloadTexture(std::string url, engine::Ref<engine::RawImage> image) {
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
  auto buffer = std::make_shared<engine::DownloadHandlerBuffer>();
  request->SetDownloadHandler(buffer);
  engine::WebRequest& sent = request->SendWebRequest();
  co_await sent;
  const std::span<const uint8_t> body = buffer->data();
  // Copies the body out of the handler's buffer, as both the decoder and the file write take a
  // vector.
  std::vector<uint8_t> bytes(body.begin(), body.end());
  const std::string key = Qz::Tools::EncryptWithMD5(url);
  std::shared_ptr<engine::Texture2D> picture;
  // The cheap tests come first and decoding last. A status of 404 fails even with a body, and a
  // page sent with status 200 fails on its leading bytes.
  if (request->error().empty() && request->responseCode() < 400 && LooksLikePicture(bytes))
    picture = PictureTexture(key, bytes);
  if (!picture) {
    Qz::Logger::Log(url);
    Qz::Logger::LogError("downloading_res_fail");
    co_return;
  }
  try {
    // Stores the received bytes unchanged, so a JPEG also lies under a ".png" name; that works
    // because reading goes by content. A failed write is only logged, and the picture is still
    // shown.
    engine::File::WriteAllBytes((WindowHooks::PictureCacheFolder() / (key + ".png")).string(), bytes);
  } catch (const std::exception& e) {
    Qz::Logger::LogError(e.what());
  }
  // Tested after the file write, so a picture whose image has gone is still cached for the next
  // request.
  if (engine::RawImage* target = image.get()) {
    target->SetTexture(std::move(picture));
    SetAlpha(target, 1);
  }
}

// --- Screen capture ---

engine::Vector2Int WinBase::CaptureSize(float w, float h) {
  // An image of 2400 x 1000 has ratio 2.4 and gives 1152 x 480, while 1920 x 1080 gives 960 x 540.
  // At exactly 2 the last line gives 960 x 480, so the two rules meet without a jump.
  if (h > 0 && w / h > 2) return {static_cast<int>(w * 480 / h), 480};
  // Guard: an image not laid out yet has no width to divide by.
  if (w <= 0) return {960, 0};
  return {960, static_cast<int>(h * 960 / w)};
}

std::shared_ptr<engine::RenderTexture> WinBase::CaptureScreenToRenderTexture(engine::Camera* came, engine::Rect r) {
  if (!came) return nullptr;
  // Fractions are cut off, so a width of 0.9 becomes 0 and is refused below.
  const int width = static_cast<int>(r.width), height = static_cast<int>(r.height);
  // Guard: an empty or oversized rectangle makes no render target.
  if (width <= 0 || height <= 0 || width > engine::PixelBuffer::kMaxSide || height > engine::PixelBuffer::kMaxSide)
    return nullptr;
  auto target = std::make_shared<engine::RenderTexture>(width, height, 24);
  target->SetName("new:CaptureScreenToRenderTexture");
  // Remembered so that the camera goes back to its own target after the single render; otherwise
  // it would keep drawing into the capture.
  std::shared_ptr<engine::RenderTexture> previous = came->targetTexture();
  came->SetTargetTexture(target);
  const bool wasEnabled = came->enabled();
  if (!wasEnabled) came->SetEnabled(true);
  came->Render();
  if (!wasEnabled) came->SetEnabled(false);
  came->SetTargetTexture(std::move(previous));
  return target;
}

std::shared_ptr<engine::Texture2D> WinBase::CaptureScreen(engine::Camera* came, engine::Rect r) {
  std::shared_ptr<engine::RenderTexture> target = CaptureScreenToRenderTexture(came, r);
  if (!target) return nullptr;
  // Must precede ShotOf, whose ReadPixels path reads from whichever target is active.
  engine::RenderTexture::SetActive(target);
  std::shared_ptr<engine::PixelTexture2D> shot = ShotOf(*target, r, engine::TextureFormat::RGBA32);
  shot->Apply();
  engine::RenderTexture::SetActive(nullptr);
  // Comes after ShotOf has taken or read the pixels, because the render target is of no use once
  // destroyed.
  target->Destroy();
  return shot;
}

std::shared_ptr<engine::PixelTexture2D> WinBase::ShotOf(engine::RenderTexture& target, engine::Rect r,
                                                        engine::TextureFormat format) {
  // Offsets are compared as whole numbers, so 0.5 counts as the origin. Taking the pixels empties
  // the target, so it must not be read again afterwards.
  if (static_cast<int>(r.x) == 0 && static_cast<int>(r.y) == 0)
    return std::make_shared<engine::PixelTexture2D>("screenShot", target.TakePixels(), format, false);
  auto shot = std::make_shared<engine::PixelTexture2D>("screenShot", target.width(), target.height(), format, false);
  shot->ReadPixels(r, 0, 0);
  return shot;
}

// Sizes the capture from the image's laid-out rectangle, so it should run after layout.
void WinBase::SetCaptureScreenBg(engine::Image* image) {
  if (!image) return;
  const engine::Rect rect = image->rectTransform()->rect();
  const engine::Vector2Int size = CaptureSize(rect.width, rect.height);
  // The assignment lets go of the previous capture even when the new one fails; the image then
  // keeps the sprite it had.
  screenshotbg = CaptureScreen(WindowHooks::WorldCamera(),
                               engine::Rect{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
  if (!screenshotbg) return;
  engine::SpriteData whole;
  // Uses the texture's real size, so the sprite spans the whole capture.
  whole.rect = engine::Rect{0, 0, static_cast<float>(screenshotbg->width()), static_cast<float>(screenshotbg->height())};
  whole.pivot = {0, 0};
  image->SetSprite(std::make_shared<engine::Sprite>(screenshotbg->name(), screenshotbg, whole));
  // An image multiplies its sprite by its colour, so any earlier tint would discolour the capture.
  image->SetColor(engine::Color::white());
}

// --- Panels and lists ---

namespace {

// Both accessors go through a Ref because the tween can outlive the rectangle: the getter then
// reports zero and the setter does nothing. SetTarget lets the tween be found by its rectangle.
engine::Tweener MoveAnchored(engine::RectTransform* rect, engine::Vector2 to, float duration) {
  engine::Ref<engine::RectTransform> target(rect);
  auto get = [target] { return target ? target->anchoredPosition() : engine::Vector2{}; };
  auto set = [target](engine::Vector2 value) {
    if (target) target->SetAnchoredPosition(value);
  };
  return engine::DOTween::To(get, set, to, duration).SetTarget(rect);
}

}  // namespace

// Without ishidetran the panel slides from where it stands by offeset. With it, the panel is
// hidden, moved back by offeset and slid in by DoMoveUiIE, ending where it began: at x 100 with an
// offset of 50 it jumps to 50 and returns to 100.
void WinBase::DoMoveUI(engine::Vector2 offeset, engine::SceneObject* tran, bool ishidetran, float duration) {
  if (!tran) return;
  auto* rect = tran->GetComponent<engine::RectTransform>();
  if (!rect) return;
  if (!ishidetran) {
    MoveAnchored(rect, rect->anchoredPosition() + offeset, duration);
    return;
  }
  tran->SetActive(false);
  rect->SetAnchoredPosition(rect->anchoredPosition() - offeset);
  // Finished handles are dropped before a new one is added, which keeps the list from growing with
  // every slide.
  std::erase_if(slidesIn_, [](const engine::RoutineHandle& slide) { return !slide.IsRunning(); });
  slidesIn_.push_back(StartRoutine(DoMoveUiIE(offeset, engine::Ref<engine::SceneObject>(tran), duration)));
}

// Turns false once the tween has been started, not when the panel has reached its place, because
// the routine ends at that point.
bool WinBase::SlideInDue() const {
  return std::any_of(slidesIn_.begin(), slidesIn_.end(),
                     [](const engine::RoutineHandle& slide) { return slide.IsRunning(); });
}

engine::Routine WinBase::DoMoveUiIE(engine::Vector2 offeset, engine::Ref<engine::SceneObject> tran, float duration) {
  co_await engine::Yield;
  // The panel may have been destroyed during the wait, so it is looked up again.
  engine::SceneObject* panel = tran.get();
  if (!panel) co_return;
  panel->SetActive(true);
  // The end point is worked out from the position at this moment, which DoMoveUI has already
  // shifted back by offeset.
  if (auto* rect = panel->GetComponent<engine::RectTransform>())
    MoveAnchored(rect, rect->anchoredPosition() + offeset, duration).SetEase(engine::Ease::OutBack);
}

// Children already in the list are kept as they are; component goes only onto new clones. A
// template that is itself a child of list_tran counts as a child, so reserve_tran_num has to cover
// it.
void WinBase::InitListData(engine::SceneObject* list_tran, engine::SceneObject* tran_clone, int num,
                           int reserve_tran_num, std::string_view component) {
  if (!list_tran) return;
  while (list_tran->childCount() - reserve_tran_num < num) {
    engine::SceneObject* item = Clone(tran_clone, false, true);
    // Without a template no child is ever added, so the loop would not end without this break.
    if (!item) break;
    item->SetParent(list_tran, true);
    if (!component.empty()) item->AddComponent(component);
  }
  // With 5 children, 1 reserved and num 2, the child at index 1 goes twice, leaving the reserved
  // one and the last two. Destruction must be immediate because childCount drives the loop. The
  // second condition protects the reserved children when num is negative.
  while (list_tran->childCount() - reserve_tran_num > num && reserve_tran_num < list_tran->childCount())
    engine::DestroyImmediate(list_tran->GetChild(reserve_tran_num));
}

engine::SceneObject* WinBase::Clone(engine::SceneObject* clone, bool IsCloneShow, bool IsTranShow) {
  if (!clone) return nullptr;
  // The copy is made before either visibility is set, and both are then set explicitly, so neither
  // depends on the template's earlier state.
  engine::SceneObject* copy = engine::Instantiate(clone, clone->parent(), false);
  copy->SetActive(IsTranShow);
  clone->SetActive(IsCloneShow);
  return copy;
}

std::string WinBase::GetNumToString(int64_t _num) {
  // Negative numbers of any size also take this branch and are written out in full.
  if (_num <= 999999) return std::to_string(_num);
  // Integer division cuts the rest off: 1239999 is shown with the count 123.
  return Localization::StrFormat("-300159", _num / 10000);
}
