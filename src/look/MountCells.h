#pragma once
// The mount window's parts: WinMountsInforSingle, one cell of the bottom row
// per table mount (name, quality frame, icon, lock and mask while not owned,
// the choice mark), and WinAllMountsInforList, the riding panel under the
// preview (ride, get off, the seat buttons and the riding and temporary
// labels for an owned mount; the lock panel with the way to obtain it and
// the rider preview for any other).
//
// Riding is refused, in this order and each with its tip: a battle in the
// current map scene, map types 2 to 4, two or more passengers aboard, water
// for a mount that cannot swim (the actor's own tip) and the air for a mount
// that does not fly. The default mount is mounted through the actor (map
// connection); another owned mount first becomes the default (30102).
//
// The class-wide CurrentMounts and Instance are weak: a destroyed cell or
// panel counts as none. The joystick window reaches the panel through its
// hook, which Register installs.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "ui/windows/WinBase.h"

namespace Config {
struct MountsMainData;
}
class NDCMounts;
class WinMounts;

class WinMountsInforSingle : public WinBase {
 public:
  static constexpr const char* kClassName = "WinMountsInforSingle";
  static inline engine::Ref<WinMountsInforSingle> CurrentMounts;

  void InitData(std::shared_ptr<Config::MountsMainData> row);
  void InitText();
  void InitBorderImage();
  void InitMountsImage();
  void InitLockImage(bool owned);
  void UpdateData(int32_t changedType);
  void ClickMyMount();
  void InitStartLevel();

  const Config::MountsMainData* MountData() const { return _mountData.get(); }
  int32_t MountId() const;
  engine::SceneObject* ChooseBorder() const { return _chooseBorder.get(); }
  bool IsCanClick() const { return _isCanClick; }

 private:
  std::shared_ptr<Config::MountsMainData> _mountData;
  engine::Ref<engine::SceneObject> _nameText, _borderIcon, _mountsIcon, _lockIcon, _maskIcon, _chooseBorder,
      _starLevelGroup;
  bool _isCanClick = false;
  int _startNum = 0;
};

class WinAllMountsInforList : public WinBase {
 public:
  static constexpr const char* kClassName = "WinAllMountsInforList";
  static inline engine::Ref<WinAllMountsInforList> Instance;

  enum class ButtonType : int { BT_One = 0, BT_Double = 1, BT_Count = 2 };

  // Installs the joystick window's hook that redraws the live panel.
  static void Register();

  void SetMountRideActive(bool riding, int64_t mountId);
  void CheckIsHaveMount(int32_t id);
  void CheckMountRideState(int32_t id);
  void SetLockPanelActive(bool owned);
  void ChangeTemporaryMountTextState(bool shown);
  void SendSetDefaultMount();
  void SwitchOneOrDouble(engine::SceneObject* back, engine::SceneObject* front);

  void ClickOneOrDouble(engine::SceneObject* pressed);
  void ClickRideMount();
  void ClickRidePreview();
  void ClickNoRideMount();

  int32_t ID() const { return _id; }
  void SetID(int32_t id) { _id = id; }
  int32_t MountsSeatNum() const { return _mountsSeatNum; }
  bool isShow = false;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<NDCMounts> _NDCMounts;
  std::array<engine::Ref<engine::SceneObject>, 2> BtnArray;
  engine::Ref<engine::SceneObject> _ride_Btn, _riding_Btn, _one_Btn, _double_Btn, _preview_btn, _levelToUnLockText,
      _ridingText, _temporaryText, _lockPanel, _unLockPanel;
  int32_t _id = 0;
  int32_t _mountsSeatNum = 0;
};
