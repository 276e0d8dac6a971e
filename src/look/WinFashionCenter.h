#pragma once
// WinFashionCenter: the fashion centre, the bag's fashion page. The bag adds
// it to its child "bg/FashionCenter" by class name and calls
// "SetFashionCenterShowOrHide" whenever its fashion tab is chosen; the page
// starts when that child first shows.
//
// The player browses every listed fashion by body part (tabs "1" to "9") for
// either sex, on two preview models rendered into the page's own 1024²
// texture. Each model has its outfit: the own sex's starts as what the
// player wears, the other's as that sex's defaults. Trying a fashion on puts
// it on the shown outfit; a fashion covering several parts takes every slot
// it covers, and a fashion displacing such a suit returns the suit's other
// parts to their fallbacks (the player's initial outfit, or the other sex's
// defaults). Tapping an owned fashion of the own sex that is not worn sends
// the wear request at once; the cells show it worn when the server's notice
// comes. Parts 7 to 9 come off. The detail area shows the price (or how to
// obtain it), the first property line and the four buttons: buy what is
// tried on, take off, give, buy.
//
// Try-ons stay while the page lives, across tabs and sexes. Only the shown
// page hears notices; a notice missed while the bag showed another page
// shows once the list is built again. When the page starts it empties the
// shop's fashion-cell maps.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "look/FashionOrders.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine
namespace Config {
struct ClothesMainData;
}
namespace Pb {
class FashionDress_GetNew_Notify;
class FashionDress_EquipChanged_Notify;
}  // namespace Pb
class NDCShop;
class Fashion;
class UICharacterModel;

class WinFashionCenter : public MainWin {
 public:
  static constexpr const char* kClassName = "WinFashionCenter";
  static constexpr const char* kShowCall = "SetFashionCenterShowOrHide";
  static constexpr int kTextureSize = 1024;
  static constexpr const char* kTextureName = "new:WinFashionCenter-roleimg";
  static constexpr int kSlots = 9;

  WinFashionCenter();
  WinFashionCenter(const WinFashionCenter& other);

  static void Register();

  void SetFashionCenterShowOrHide(bool isshow);
  // Chooses a part tab (its check mark shows only there).
  void OnFashionType(engine::SceneObject* tab);
  void OnFashionType(int32_t part);
  void OnSelectFashionType(int32_t type);
  void UpdateDetail(const std::shared_ptr<Config::ClothesMainData>& row);
  void UpdataBuyFashionState(const Config::ClothesMainData& row);
  void OnTryFashion(Fashion* cell);
  void UpdateShowingFashion(const std::shared_ptr<Config::ClothesMainData>& row);
  void OnFashionXiexia();
  void OnFashionBuy();
  void OnGoumaiShichuan();
  void OnZengsong();
  void OnProperty();
  void OnBoy();
  void OnGirl();
  void ModelRotate(float x);
  // Part -> (fashion id, 1) for every unowned, sold fashion the own sex's
  // outfit holds; empty while the other sex is shown.
  std::map<int32_t, std::pair<int32_t, int32_t>> CheckTryFashionList() const;

  void OnRecFashionDressGetNewNotify(const Pb::FashionDress_GetNew_Notify& notice);
  void OnRecFashionDressEquipChangedNotify(const Pb::FashionDress_EquipChanged_Notify& notice);

  // The default outfit of a sex: per main part the first default row.
  static std::vector<int32_t> GetInitialFashionsID(int32_t sex);

  const std::vector<int32_t>& ModelShowingFashionID() const { return _showing; }
  const std::vector<int32_t>& ModelTringFashionID() const { return _trying; }
  int32_t CurrentFashionSex() const { return _sex; }
  int32_t FathionType() const { return _part; }
  const std::shared_ptr<Config::ClothesMainData>& DetailFashion() const { return _detail; }
  // The cells made so far, in creation order (shown ones first).
  std::vector<Fashion*> Cells() const;
  UICharacterModel* PreviewModel(int32_t sex) const;
  bool Started() const { return _started; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FindControls();
  void RegisterControls();
  void CreatePreviewModel();
  void RestartPreview();
  engine::Routine UpdatePreviewModel();
  void RefreshCells();
  void OpenBuyPanel(fashionorders::FashionBuyOrder order);
  static bool ButtonOn(engine::SceneObject* node);
  static void SetButton(engine::SceneObject* node, bool on);
  int32_t MySex() const;

  engine::Ref<NDCShop> _NDCShop;
  bool _started = false;
  engine::Ref<engine::SceneObject> _root, _content, _cellTemplate, _girl, _boy, _roleImage, _camera;
  std::vector<engine::Ref<engine::SceneObject>> _tabs;
  std::vector<engine::Ref<Fashion>> HadInstanced;
  std::shared_ptr<engine::RenderTexture> _texture;
  engine::Ref<UICharacterModel> _boyModel, _girlModel;
  std::vector<int32_t> _showing, _trying, _tryingInit;
  int32_t _sex = -1;
  int32_t _part = 1;
  std::shared_ptr<Config::ClothesMainData> _detail;
  engine::RoutineHandle _preview;
  engine::Vector3 _lastPosition{};
  engine::Ref<engine::SceneObject> _price, _originalPrice, _currentPrice, _vip;
  engine::Ref<engine::SceneObject> _shichuan, _xiexia, _zengsong, _goumai, _property, _propertyBtn;

  friend class Fashion;
};
