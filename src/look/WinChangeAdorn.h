#pragma once
// WinChangeAdorn: the adornment window ("userinfo_ui"/"AdornCenter"). One
// page per kind - head box, footprint, dialogue box, team logo, head icon -
// with its tab, the list of the adornments of the player's sex (and of both
// sexes), a detail panel previewing the chosen one, and its price and buy
// button (the shop's buy panel) or how it is obtained.
//
// The footprint page shows a small stage: the player's body model on a
// ground plane with the background "bj", two copies of the footprint 1.2
// apart under it. While the window is open the other players, the NPCs and
// the own character are hidden until the background arrives, and the
// world's follow camera looks straight down at the player; each change is
// recorded as it is made, and the window's end undoes exactly those (the
// camera glides back in 0.5 s), also when it closes within two frames or
// before the background arrived. A footprint or body model arriving after
// the close is dropped.
//
// Opened plain from the player information (head-box page) or by a link
// with the page index as the first element of its parameter (clamped to
// the five pages).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Texture2D;
}
namespace Config {
struct DecorateItem;
}
class AdornItem;
class NDCShop;
class PlayerIcon;
class UICharacterModel;

class WinChangeAdorn : public MainWin {
 public:
  static constexpr const char* kClassName = "WinChangeAdorn";
  enum class Page : int32_t { HeadBox = 0, FootPrint = 1, MessageBox = 2, TeamIcon = 3, HeadIcon = 4 };
  static constexpr int kPages = 5;
  static constexpr float kFootprintGap = 1.2f;
  static constexpr float kCameraBackSeconds = 0.5f;

  static void Register();
  static WinChangeAdorn* Open();

  void SetAdornPageOn(engine::SceneObject* tab);
  void UpdateAdornList(int32_t kind);
  void UpdateAdornPage(AdornItem* cell);
  void UpdatePanelState();
  bool IsHaveThisDecorate() const;
  void OnBuy();
  void ModelRotate(float x);

  int32_t NowPage() const { return _nowPage; }
  int32_t AdornKind() const { return adornType; }
  AdornItem* CurrentAdornItem() const { return currentAdornItem.get(); }
  std::vector<AdornItem*> Cells() const;
  engine::SceneObject* CurrentDetail() const { return _currentDetail.get(); }
  UICharacterModel* CurrentModel() const { return _model.get(); }
  engine::SceneObject* Footprint(int i) const { return i == 0 ? _footprint1.get() : _footprint2.get(); }
  bool OthersHidden() const { return _othersHidden; }
  bool CameraMoved() const { return _cameraMoved; }

  // The chosen cell of a kind (per window).
  AdornItem* ChosenOf(int32_t kind) const;
  void SetChosenOf(int32_t kind, AdornItem* cell);
  AdornItem* DefaultOf(int32_t kind) const;

 protected:
  void OnInit(std::any param) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FindControls();
  void InitItem();
  void UpdateAdornPage(engine::SceneObject* tab);
  void CreateMainrole();
  void CreateRole(UICharacterModel* model);
  void ShowFootprint(const Config::DecorateItem& row);
  // Waits for the body model, then loads the footprint on Main.
  engine::Routine WaitCreateFootprint(std::string asset);
  engine::Routine WaiteForCaptureScreen();
  void ShowWorld();
  void AdjustCamera();
  void RecoverCamera();
  void TexturePlane(std::shared_ptr<engine::Texture2D> texture);

  engine::Ref<NDCShop> mNDCShop;
  int32_t _nowPage = 0;
  int32_t adornType = 6;
  engine::Ref<engine::SceneObject> _closeBtn, _tabsRoot, _currenPage, _detailRoot, _price, _getway, _title, _content,
      _itemTemplate, _buyButton, _currentDetail, _uiCamera, _roleImage;
  std::map<int32_t, engine::Ref<engine::SceneObject>> _details;  // kind -> panel
  std::vector<engine::Ref<engine::SceneObject>> _tabs;
  std::vector<engine::Ref<AdornItem>> HadInstancedObj;
  std::map<int32_t, engine::Ref<AdornItem>> DefaultDecorates, InSelectedStateCells;
  engine::Ref<AdornItem> currentAdornItem;
  engine::Ref<UICharacterModel> _model;
  engine::Ref<engine::SceneObject> _footprint1, _footprint2, _plane;
  engine::Ref<PlayerIcon> _headIcon;
  engine::Vector3 BeginVect{};
  bool _headIconSet = false;
  bool _othersHidden = false, _ownHidden = false, _cameraMoved = false;
  engine::RoutineHandle _capture;
};
