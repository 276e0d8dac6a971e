/*
 * Pairs four photo and postcard windows and two cell types with their class names at start-up.
 */
#include "social/photo/RegisterPhoto.h"

#include "engine/render/Camera.h"
#include "social/photo/PostcardCells.h"
#include "social/photo/WinOpenPostCard.h"
#include "social/photo/WinPhotoPreview.h"
#include "social/photo/WinPhotograph.h"
#include "social/photo/WinPostcardDetail.h"
#include "ui/windows/TemplateParts.h"

namespace SocialPhoto {

void Register() {
  // The key is the same constant callers pass to CreateWindow, as WinPhotograph does with
  // WinPhotoPreview::kClassName, so registration and lookup cannot drift apart.
  templateparts::RegisterOnce<WinPhotograph>(WinPhotograph::kClassName);
  templateparts::RegisterOnce<WinPhotoPreview>(WinPhotoPreview::kClassName);
  templateparts::RegisterOnce<WinPostcardDetail>(WinPostcardDetail::kClassName);
  templateparts::RegisterOnce<WinOpenPostCard>(WinOpenPostCard::kClassName);
  templateparts::RegisterOnce<PostCardItem>(PostCardItem::kClassName);
  templateparts::RegisterOnce<HuaxuItem>(HuaxuItem::kClassName);
}

}  // namespace SocialPhoto
