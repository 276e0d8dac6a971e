#pragma once
// WinAdvert: the advert window (template "GameAd" of "commonui"), opened
// with a std::shared_ptr<Advert>. "BG" shows the advert's picture from the
// resource server ("{pic_name}_{language word}") and jumps by the advert's
// win types when clicked; each button info becomes a copy of
// "BG/BtnTemplate" at its rect with its localized text; "BG/Close" closes.
// Clicks that jump leave the window open; win_type1 -1 jumps nowhere.

#include <map>
#include <memory>
#include <string>

#include "boot/ads/Advert.h"
#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class RawImage;
class SceneObject;
}

class WinAdvert : public MainWin {
 public:
  WinAdvert() = default;
  WinAdvert(const WinAdvert& other) : MainWin(other) {}

  static constexpr const char* kBundle = "commonui";
  static constexpr const char* kTemplate = "GameAd";

  engine::Ref<engine::RawImage> AdImage;
  std::shared_ptr<Advert> ad;
  engine::Ref<engine::SceneObject> btnTemplate;
  std::map<const AdButtonInfo*, engine::Ref<engine::SceneObject>> btnDic;

  void OnInit(std::any param) override;
  static std::string PicNameLocalization(const std::string& picName);

 protected:
  void Start() override;

 private:
  void OnClickGo(engine::PointerEventData& data);
  void OnClickClose(engine::PointerEventData& data);
  static void OnClickBtn(int win_type1, int win_type2, int win_type3);
};
