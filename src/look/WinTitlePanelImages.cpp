// The title page's role image placements and the "UserInfo" title picture.
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "look/WinTitlePanel.h"

namespace {

// The position is set on any object, the size only where there is a RectTransform. A null image,
// as before StartUp, is ignored.
void PlaceRoleImage(engine::SceneObject* image, engine::Vector3 position, engine::Vector2 size) {
  if (!image) return;
  if (auto* rect = image->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(size);
  image->SetLocalPosition(position);
}

}  // namespace

void WinTitlePanel::SetBigImg() { PlaceRoleImage(Roleimage.get(), {0, 0, 0}, {400, 400}); }

void WinTitlePanel::SetSmallImg() { PlaceRoleImage(Roleimage.get(), {0, 60, 0}, {250, 250}); }

// Needs the UserInfo node from StartUp; without it LoadTitlePicture gets null and does nothing.
void WinTitlePanel::SetUserTitle(const std::string& picture) {
  engine::SceneObject* info = UserInfo.get();
  LoadTitlePicture(picture, info ? info->Find("Title") : nullptr);
}
