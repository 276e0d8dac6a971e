#include "social/photo/RegisterPhoto.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "social/photo/PostcardCells.h"
#include "social/photo/WinOpenPostCard.h"
#include "social/photo/WinPhotoPreview.h"
#include "social/photo/WinPhotograph.h"
#include "social/photo/WinPostcardDetail.h"

namespace SocialPhoto {

namespace {
template <class T>
void Once(const char* name) {
  if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<T>(name);
}
}  // namespace

void Register() {
  Once<WinPhotograph>(WinPhotograph::kClassName);
  Once<WinPhotoPreview>(WinPhotoPreview::kClassName);
  Once<WinPostcardDetail>(WinPostcardDetail::kClassName);
  Once<WinOpenPostCard>(WinOpenPostCard::kClassName);
  Once<PostCardItem>(PostCardItem::kClassName);
  Once<HuaxuItem>(HuaxuItem::kClassName);
}

}  // namespace SocialPhoto
