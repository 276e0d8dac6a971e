#include "social/photo/RegisterPhoto.h"

#include "engine/core/ComponentRegistry.h"
#include "social/photo/WinPhotoPreview.h"
#include "social/photo/WinPhotograph.h"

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
}

}  // namespace SocialPhoto
