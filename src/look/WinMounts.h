#pragma once
// WinMounts: the mount window ("mounts_ui"/"Mounts"). A row of cells, one per
// row of the mount table in table order (a list index is a child index),
// marks the owned mounts; a 3D model of the previewed mount is rendered by
// the window's own camera into a 1024² texture on the display image and
// turns under one finger; the price or the way to obtain it, the property
// bonuses and the ride-speed bonus sit beside it; the riding panel
// (WinAllMountsInforList) sits on the left panel's "Mounts" node.
//
// The right panel raises the account-wide mount level (WinMountsFoster.cpp):
// common (foster item), advanced (diamonds) and top fostering, once per
// press or automatically. Automatic fostering sends every 0.5 s of frame
// time without waiting for the answers; only the material running out, a
// full-level or refusal answer, the toggle or the close end it.
//
// The previewed mount (arrows, a cell click, a change notice) and the
// current mount (the cell last clicked, which the ride-speed text and the
// cultivation panel follow) are distinct on purpose: the arrows move only
// the preview.
//
// Life: the render texture, the preview camera, the models under it, the
// tweens of its panels and its routines end with the window; a model that
// arrives after the close is dropped by the loader (its camera is gone).
// The level snapshot SaveMountData is one main-thread object that starts
// afresh for every logged-in role.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Camera;
class RenderTexture;
class Text;
class Slider;
class Toggle;
class Button;
class CanvasGroup;
}  // namespace engine
namespace Config {
struct MountsMainData;
struct MountsLevelData;
}  // namespace Config
namespace Model {
class MountContainer;
class User;
}  // namespace Model
namespace Pb {
class Mount_MountChanged_Notify;
class MountFosterResponse;
class MountUpLvFosterResponse;
class MountContainer;
}  // namespace Pb
class NDCMounts;
class NDCBag;
class NDCAccount;
class NDCShop;
class UICharacterModel;
class WinMountsInforSingle;

class WinMounts : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<Pb::Mount_MountChanged_Notify> kUpdateMyMount{"UpdateMyMount"};
  static constexpr engine::MessageKey<bool> kModelCameraActive{"ModelCameraActive"};
  static constexpr const char* kClassName = "WinMounts";
  static constexpr int kTextureSize = 1024;
  static constexpr const char* kTextureName = "new:mountModelTexture";
  // Automatic fostering: the pause after an answer and the longest wait for one.
  static constexpr float kAutoPauseSeconds = 0.5f;

  enum class ChangeMountButtonType : int { BT_ChangeMountsLeft = 0, BT_ChangeMountsRight = 1, BT_Cout = 2 };
  enum class CultivateButtonType : int { BT_Common = 0, BT_Advanced = 1, BT_Top = 2, BT_Count = 3 };

  // The level snapshot: what the cultivation panel shows when no newer
  // container is at hand. One per logged-in role: a new Model::User::Me
  // starts it from zero.
  class SaveMountData {
   public:
    static SaveMountData& Instance();
    int32_t ID = 0;
    int32_t CurLv = 0;
    int32_t CurExp = 0;
    int32_t AddExp = 0;

   private:
    std::weak_ptr<Model::User> owner_;
  };

  static void Register();
  // The open window, or none.
  static WinMounts* Open();

  // --- window (the list, preview, price and buying) ---
  void UpdateMyMount(const Pb::Mount_MountChanged_Notify& notice);
  void ModelCameraActive(bool active);
  engine::SceneObject* GetRight();
  void DisplayMountModelAndChooseMount(int32_t id, bool owned);
  void DisplayMountModel(int32_t id);
  void DisplayData(int32_t id, WinMountsInforSingle* cell);
  int32_t GetMountIDIndex(int64_t id) const;
  void ChangeMountsAndInitData(int index);
  void UpdateChooseBorder(int index);
  void ResetChooseBorder();
  void UpdateMountProperty_Price(int32_t id);
  void SetMountProperty(int32_t id);
  static std::string GetMountPropertyValue(const std::vector<int32_t>& entry);
  void RefreshData();
  void DisplayMyMountsData();
  void DisplayMyCurrentMountModel();
  void IniteMyMounts();
  void Close() override;
  void OnInitCurrency() override;

  bool IsCanTouchMoveMountModel() const { return _isCanTouchMoveMountModel; }
  void SetIsCanTouchMoveMountModel(bool value) { _isCanTouchMoveMountModel = value; }
  WinMountsInforSingle* CurrentMount() const;
  const Config::MountsMainData* CurrentMountsMainData() const { return _currentMountsMainData.get(); }
  int RecordClickNum() const { return _recordClickNum; }
  void SetRecordClickNum(int value) { _recordClickNum = value; }
  UICharacterModel* CurrentZuoji() const;
  engine::Camera* MountModelCamera() const;
  const std::shared_ptr<engine::RenderTexture>& ModelTexture() const { return _texture; }

  void ClickChangeMount(engine::SceneObject* pressed);
  void ClickGoToBuy();
  void ClickProperty();
  void OpenRuleDic();
  void ClickClose();

  // --- cultivation (WinMountsFoster.cpp) ---
  void RefreshMountData(const Config::MountsLevelData& row, const Model::MountContainer* container);
  void ShowCriticalHit(int32_t multiplier, int32_t count);
  void RegisterRPPEvents();
  void ClickCultivate(engine::SceneObject* pressed);
  void ClickStartNow();
  void ClickCancel();
  void ClickAutoLevelUP();
  void ClickPropertyExplain();
  void ClickApple();
  void ClickDiamond();
  void OnMountFoster(const Pb::MountFosterResponse& response);
  void OnMountLevelUp(const Pb::MountUpLvFosterResponse& response);
  void OnMountFullLv();
  void NotLevelUpMount();
  void RecBagItemChangeNotify();
  void NDC_DiamondsChange();
  bool IsAutoLevelUp() const { return _isClickAutoLevelUP; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void FindControls();
  void RegisterButtons();
  void EntryAnimation();
  void TurnByTouch();
  engine::Routine CloseRoutine();
  void OnModelArrived(int32_t id, UICharacterModel* model);
  WinMountsInforSingle* CellAt(int index) const;
  int CellCount() const;

  // cultivation
  void FindFosterControls();
  void RegisterFosterButtons();
  void UpdataMountsChangeData(const Pb::MountContainer& container, int32_t addExp);
  engine::Routine DelayShowCriticalHit(std::vector<std::pair<int32_t, int32_t>> crits);
  void StopAutoLevelUp();
  void AutoLevelUp();
  void WriteMaterialTexts();
  bool OnFullLevelRefuses();
  void SetAutoToggle(bool on);
  void HideHintPanel();

  NDCMounts* Mounts() const;
  NDCShop* Shop() const;

  engine::Ref<NDCMounts> _NDCMounts;
  engine::Ref<NDCBag> _NDCBag;
  engine::Ref<NDCAccount> _NDCAccount;
  engine::Ref<NDCShop> mNDCShop;

  std::array<engine::Ref<engine::SceneObject>, 2> ChangeMountBtnArray;
  std::vector<int32_t> _recordMountIDList;
  int _recordClickNum = 0;
  engine::Ref<WinMountsInforSingle> _currentMount;
  int64_t _currentMountID = 0;
  std::shared_ptr<Config::MountsMainData> _currentMountsMainData;
  engine::Ref<UICharacterModel> _currentZuoji;
  engine::Ref<engine::SceneObject> _displayMountImage;
  engine::Ref<engine::Camera> _mountModelCamera;
  std::shared_ptr<engine::RenderTexture> _texture;
  bool _isCanTouchMoveMountModel = true;
  float _touchX = 0;
  bool _isCanResetPos = false;
  engine::Ref<engine::SceneObject> _left, _right, _down;
  engine::Ref<engine::CanvasGroup> _downGroup;
  engine::Ref<engine::SceneObject> _cellRow, _cellTemplate, _buyBtn, _propertyBtn, _ruleBtn, _backBtn, _currencyAnchor;
  engine::Ref<engine::SceneObject> _originalPrice, _currentPrice, _priceArea, _acquisitionText, _descText;
  std::array<engine::Ref<engine::SceneObject>, 2> _propertyLines;
  engine::Ref<engine::SceneObject> _rideSpeedText;
  bool _closing = false;

  // cultivation
  std::array<engine::Ref<engine::SceneObject>, 3> CultivateBtnArray;
  engine::Ref<engine::SceneObject> _autoLevelUP_Btn;
  bool _isClickAutoLevelUP = false;
  bool _isCommonFoster = false, _isAdvancedFoster = false, _isTopFoster = false;
  float _nextTime = 0;
  engine::Ref<engine::SceneObject> _hintPanel, _start_Btn, _cancel_Btn;
  engine::Ref<engine::SceneObject> _propertyExplain_Btn, _propertyExplainPanel;
  bool _isClickPropertyExplain = false;
  engine::Ref<engine::SceneObject> _apple_Btn, _diamond_Btn, _smallAppleText, _diamondText;
  engine::Ref<engine::SceneObject> _mountsLevelText, _mountsExpText, _expBar;
  std::array<engine::Ref<engine::SceneObject>, 12> _propertyTexts;
  engine::Ref<engine::SceneObject> _criticalHitGroup, _criticalHitTemplate;
};
