/*
 * Builds the advert window from the Advert that OnInit stores: Start wires the close and picture
 * clicks, loads the picture and makes one button per button info. Clicks end in HyperLinkManager
 * with the three win types, or in Close. The advert is held by shared_ptr, which keeps the button
 * infos alive as keys of btnDic.
 */
#include "boot/ads/WinAdvert.h"

#include "boot/sdk/SDKInterface.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "qz/Format.h"
#include "ui/hyperlink/HyperLinkManager.h"

void WinAdvert::OnInit(std::any param) {
  // A parameter of another type leaves ad null; Start then only wires the clicks.
  if (auto* advert = engine::ParamCast<std::shared_ptr<Advert>>(&param)) ad = *advert;
}

std::string WinAdvert::PicNameLocalization(const std::string& picName) {
  // With the language word "en" the picture "sale" becomes "sale_en".
  return Qz::Format("{0}_{1}", picName, SDKInterface::LanguageWord());
}

void WinAdvert::Start() {
  engine::SceneObject* bg = gameObject()->Find("BG");
  btnTemplate = gameObject()->Find("BG/BtnTemplate");
  // Wired before the test of ad, so the window can be closed even without an advert.
  AddEventCallBack(gameObject()->Find("BG/Close"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinAdvert::OnClickClose));
  AddEventCallBack(bg, engine::EventTriggerType::PointerClick, UIPointerCallback(this, &WinAdvert::OnClickGo));
  if (!ad) return;
  if (bg) AdImage = bg->GetComponent<engine::RawImage>();
  if (AdImage) ChangeRawImageByUrl(PicNameLocalization(ad->pic_name), AdImage.get());
  if (!btnTemplate) return;
  engine::SceneObject* parent = btnTemplate->parent();
  for (const AdButtonInfo& info : ad->ad_button_infos) {
    // The copy goes under the template's own parent, so the anchored position from the list is
    // measured in the same frame as the template's.
    engine::SceneObject* button = engine::Instantiate(btnTemplate.get(), parent);
    if (auto* rect = button->GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({info.rect[0], info.rect[1]});
      rect->SetSizeDelta({info.rect[2], info.rect[3]});
    }
    if (engine::SceneObject* label = button->FindChild("Text"))
      if (auto* text = label->GetComponent<engine::Text>()) text->SetText(ad->GetLocalStr(info.name));
    // Switched on explicitly, so the button shows even when the template is inactive.
    button->SetActive(true);
    // The key is the address of the element inside ad_button_infos; changing that vector would
    // leave the keys dangling.
    btnDic[&info] = button;
    if (info.win_type1 == -1) continue;
    // The callback holds copies of the numbers and so does not depend on the advert.
    const int t1 = info.win_type1, t2 = info.win_type2, t3 = info.win_type3;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(engine::Ref<WinAdvert>(this),
                                       [t1, t2, t3](engine::PointerEventData&) { OnClickBtn(t1, t2, t3); }));
  }
}

void WinAdvert::OnClickGo(engine::PointerEventData& data) {
  (void)data;
  if (!ad || ad->win_type1 == -1) return;
  HyperLinkManager::Instance().OpenWindow(ad->win_type1, ad->win_type2, ad->win_type3, 0, HyperLinkManager::Action());
}

void WinAdvert::OnClickClose(engine::PointerEventData& data) {
  (void)data;
  Close();
}

void WinAdvert::OnClickBtn(int win_type1, int win_type2, int win_type3) {
  HyperLinkManager::Instance().OpenWindow(win_type1, win_type2, win_type3, 0, HyperLinkManager::Action());
}
