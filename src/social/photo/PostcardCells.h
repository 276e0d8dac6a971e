#pragma once
// The exploration book's cells of postcards and pet tidbits, each a click
// handler on a copy of the book's cell template. The book sets the row
// before the cell first runs; the cell reads the role's state once then.
//
// PostCardItem ("PostcardItem"): "Name" and one of three views: locked
// ("Bord/Unknown" with the preview image of "postcardpreview_icon"), owned
// ("Bord/Icon" with the photo the spot took) or missing ("Bord/Missing",
// unlocked but the photo file is gone). A click opens WinPostcardDetail.
//
// HuaxuItem ("HuaxuItem"): "Name" and the preview image, on "Bord/Icon" when
// the tidbit is unlocked or under "Bord/Unknown" when it is locked; a
// tidbit the role has no state for keeps the template's views and ignores
// clicks. A click on an unlocked one opens the pet's show photo, on a
// locked one tips -300039.
//
// Threads: main thread only.

#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "tables/MapObjectTables.h"
#include "tables/PracticeTables.h"
#include "ui/windows/WinBase.h"

class PostCardItem : public WinBase, public engine::IPointerClickHandler {
 public:
  static constexpr const char* kClassName = "PostCardItem";
  Config::Ptr<Config::PostCardData> postcard;
  engine::Ref<engine::SceneObject> Icon, Name, Unknown, Missing;

  void InitPostcard(Config::Ptr<Config::PostCardData> pc) { postcard = std::move(pc); }
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;
};

class HuaxuItem : public WinBase, public engine::IPointerClickHandler {
 public:
  static constexpr const char* kClassName = "HuaxuItem";
  static constexpr const char* kLockedTip = "-300039";
  Config::Ptr<Config::PetPracticeTidbit> petPracticeTidbit;
  engine::Ref<engine::SceneObject> Icon, Name, Unknown;

  void Initialize(Config::Ptr<Config::PetPracticeTidbit> tidbit) { petPracticeTidbit = std::move(tidbit); }
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;
};
