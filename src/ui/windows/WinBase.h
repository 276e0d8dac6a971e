#pragma once
// WinBase: the base component of every window (MainWin, WinPlug) and of
// many list cells and panels. It owns one resource, the optional screen
// capture `screenshotbg` (released by Close), and carries the toolbox every
// window uses:
//   - pointer callbacks wired to controls through the pointer, press and
//     drag triggers (get-or-add the trigger on the control);
//   - sprites and textures from bundles put into images;
//   - pictures of the resource server shown from a disk cache (one file per
//     address, named by the MD5 of the address, in the picture folder);
//   - a capture of the world camera as a backdrop;
//   - panel slides, list filling by cloning a template child, number texts.
// Class-wide helpers take the control they work on; the "on this window"
// helpers run their asynchronous part as routines of the window itself, so
// the work stops when the window is destroyed. A load that arrives after its
// image or runner was destroyed does nothing.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/RoutineFwd.h"
#include "engine/ui/events/EventTriggerType.h"
#include "ui/pointer/UIPointerCallback.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/pointer/UIPressEventTrigger.h"

namespace engine {
class Camera;
class Image;
class Material;
class PixelTexture2D;
class RawImage;
class RenderTexture;
class Texture2D;
enum class TextureFormat : int;
}  // namespace engine

class WinBase : public engine::Component {
 public:
  using OnClickEvent = engine::Delegate<void()>;
  using ChangeTextureFunc = engine::Delegate<void(std::shared_ptr<engine::Texture2D>)>;
  using UIType = UIPointerEventTrigger::UIType;
  using TriggleType = UIPressEventTrigger::TriggleType;

  static constexpr const char* kBadSpriteArgs = "img == null || mono == null || assetName is null !";

  WinBase() = default;
  WinBase(const WinBase& other) : engine::Component(other) {}
  ~WinBase() override;

  // The capture made by SetCaptureScreenBg; released by Close.
  std::shared_ptr<engine::Texture2D> screenshotbg;

  // Releases screenshotbg. MainWin runs it first in its own close.
  virtual void Close();

  // --- Pointer callbacks ---
  // Gets or adds the control's UIPointerEventTrigger and adds the entry
  // (an identical entry is not added twice); nothing for a missing control.
  static void AddEventCallBack(engine::SceneObject* Btn, engine::EventTriggerType eventType, UIPointerCallback callback,
                               UIType type = UIType::Other);
  static void AddEventCallBack(const std::vector<engine::SceneObject*>& btns, engine::EventTriggerType eventType,
                               UIPointerCallback callback, UIType type = UIType::Other);
  static void AddEventCallBack(const std::vector<engine::Ref<engine::SceneObject>>& btns,
                               engine::EventTriggerType eventType, UIPointerCallback callback,
                               UIType type = UIType::Other);
  // Each key of the dictionary gets `callback` (the values are not used).
  static void AddEventCallBack(const std::unordered_map<engine::SceneObject*, OnClickEvent>& Btns,
                               engine::EventTriggerType eventType, UIPointerCallback callback,
                               UIType type = UIType::Other);
  // Removes the control's entries of that kind with that callback.
  static void RemoveEventCallBack(engine::SceneObject* Btn, engine::EventTriggerType eventType,
                                  const UIPointerCallback& callback);
  // Every entry of every pointer trigger on this window's object and its
  // active descendants.
  void RemoveAllEventCallBack();
  static void RemoveAllEventCallBack(engine::SceneObject* go);
  // Every entry of that kind.
  static void RemoveAllEventCallBack(engine::SceneObject* Btn, engine::EventTriggerType eventType);
  static void RemoveAllEventCallBack(const std::vector<engine::SceneObject*>& Btns,
                                     engine::EventTriggerType eventType);
  // Gets or adds the UIDragEventTrigger; a duplicate is added as well.
  static void AddDragEvent(engine::SceneObject* obj, engine::EventTriggerType eventType, UIPointerCallback callback);
  // Removes what AddDragEvent added with an equal callback (nothing for a
  // missing object or trigger).
  static void RemoveDragEvent(engine::SceneObject* obj, engine::EventTriggerType eventType,
                              const UIPointerCallback& callback);
  // Gets or adds the UIPressEventTrigger; a duplicate is added as well.
  static void AddPressEvent(engine::SceneObject* obj, TriggleType type, UIPointerCallback callback);
  static void AddPressEvent(const std::vector<engine::SceneObject*>& objs, TriggleType type,
                            UIPointerCallback callback);
  static void RemoveAllPressCallBack(engine::SceneObject* Btn, TriggleType type, const UIPointerCallback& callback);
  static void RemoveAllPressCallBack(const std::vector<engine::SceneObject*>& Btns, TriggleType type,
                                     const UIPointerCallback& callback);
  static void RemoveAllPressCallBack(engine::SceneObject* Btn);

  // --- Sprites and textures from bundles ---
  // With this window as runner.
  void ChangeSpriteAsync(std::string bundle, std::string assetName, engine::Image* img, bool is_color_fill = false,
                         bool autoAdjust = false);
  // Loads the sprite on `mono`; when it arrives and img, mono and the sprite
  // exist: sets it, tints white with is_color_fill, native size with
  // autoAdjust.
  static void ChangeSpriteAsync(std::string bundle, std::string assetName, engine::Image* img, engine::Component* mono,
                                bool is_color_fill, bool autoAdjust);
  // From "<bundle>_review" first, else from `bundle`.
  static void ChangeSpriteAsyncInReview(std::string bundle, std::string assetName, engine::Image* img,
                                        engine::Component* mono);
  static void ChangeSpriteSync(std::string_view bundle, std::string_view assetName, engine::Image* img);
  // Texture into the raw image (cleared when nothing is found).
  void ChangeRawImage(std::string bundle, std::string assetName, engine::RawImage* img);
  // Texture as the material's main texture (cleared when nothing is found);
  // `tran` is not used.
  void ChangeMateralTextureAsyc(std::string path, std::string name, std::shared_ptr<engine::Material> material,
                                engine::SceneObject* tran = nullptr);
  void ChangeMateralTextureSyc(std::string_view path, std::string_view name,
                               const std::shared_ptr<engine::Material>& material, engine::SceneObject* tran = nullptr);
  // Loads a texture and calls `func` with it (or with none).
  void ChangeTextureSync(std::string path, std::string name, ChangeTextureFunc func);

  // --- Pictures of the resource server ---
  // Shows the picture at `url` (relative to the resource server's base
  // address) from the disk cache, or downloads and caches it. Only http(s)
  // addresses are fetched (a server-sent address of another scheme could
  // read local files), and only bodies that decode as a PNG or JPEG picture
  // are shown or cached (a cached file is used for good, so a broken body
  // kept there would never show); any failure leaves the image transparent
  // and logs once.
  static constexpr const char* kNotWebPicture = "picture_address_refused";
  void ChangeRawImageByUrl(std::string url, engine::RawImage* image);
  engine::Routine DownloadTexture(std::string url, engine::Ref<engine::RawImage> image);
  // The picture's full address: the base address and `url` joined as URL
  // paths (exactly one "/" between them).
  static std::string PictureAddress(std::string_view base, std::string_view url);
  // The cache file name of a full address: lower-case MD5 hex + ".png".
  static std::string PictureFileName(std::string_view address);

  // --- Screen capture ---
  // Fills `image` with a capture of the world camera, kept as screenshotbg.
  void SetCaptureScreenBg(engine::Image* image);
  // The capture size for an image of w x h: 480 high when w/h > 2, else 960 wide.
  static engine::Vector2Int CaptureSize(float w, float h);
  // Renders `came` into rectangle `r` as a new texture "screenShot" (32-bit
  // RGBA, no mip chain). None without a camera or with an empty rectangle.
  static std::shared_ptr<engine::Texture2D> CaptureScreen(engine::Camera* came, engine::Rect r);
  // Renders `came` once into a new render target of r's size with a 24-bit
  // depth buffer, named "new:CaptureScreenToRenderTexture" (a disabled
  // camera is enabled for that render); the camera keeps its own target.
  static std::shared_ptr<engine::RenderTexture> CaptureScreenToRenderTexture(engine::Camera* came, engine::Rect r);
  // Rectangle `r` of `target` (the active target, of r's size) as a new
  // texture "screenShot" of `format`, no mip chain. A rectangle at the
  // origin is the whole target: the texture takes its pixels, so that a
  // screen's worth of them is not alive twice; any other is read.
  static std::shared_ptr<engine::PixelTexture2D> ShotOf(engine::RenderTexture& target, engine::Rect r,
                                                        engine::TextureFormat format);

  // --- Panels and lists ---
  void DoMoveUI(engine::Vector2 offeset, engine::SceneObject* tran, bool ishidetran, float duration);
  engine::Routine DoMoveUiIE(engine::Vector2 offeset, engine::Ref<engine::SceneObject> tran, float duration);
  // A panel DoMoveUI hid first is still waiting for the next frame to show
  // and slide in: the window is not yet what it will show.
  bool SlideInDue() const;
  // Keeps the first reserve_tran_num children of list_tran and makes the
  // rest exactly `num` items (clones of tran_clone with `component`
  // attached when not empty, or the first surplus items destroyed at once).
  static void InitListData(engine::SceneObject* list_tran, engine::SceneObject* tran_clone, int num,
                           int reserve_tran_num, std::string_view component = {});
  // A copy of `clone` under its parent; visibility of copy and template set.
  static engine::SceneObject* Clone(engine::SceneObject* clone, bool IsCloneShow, bool IsTranShow);
  // Up to 999,999 the digits; from 1,000,000 on text "-300159" with the
  // count of ten-thousands.
  static std::string GetNumToString(int64_t _num);

 private:
  // The routines of the hide-first slides started (DoMoveUiIE).
  std::vector<engine::RoutineHandle> slidesIn_;
};
