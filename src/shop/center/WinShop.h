#pragma once
// WinShop: the appearance and tool shop ("shop_ui"/"Shop"), a full window
// with three menus (fashions, mounts, tools) on the panel "ShopRoot/Right"
// that slides in from the right, the try-on preview (WinModelPreview on
// "ShopRoot/RolePreview"), the fashion and mount detail (FashionDetialAdpter
// on "ShopRoot/FashionDetial") and the tool detail (ShopToolDetailAdpter on
// "ShopRoot/ToolDetail").
//
// Opened by the jump table with {menu, id} (menu 1 fashion, 2 mount, 3
// tool; the id is preselected), and without a parameter (the fashion menu)
// by the player information and the offline income. Each menu's list is
// built the first time it opens: fashions of either sex all at once (only
// the chosen part and sex shown), mounts with Show_type 1 all at once, the
// tools one cell per frame.
//
// The try-on list HadTryFashionId (part -> (clothes id, time option 1))
// holds what the player tried on of the own sex that the shop sells and
// the player does not own; the detail panel's buy-all reads it after the
// entries the preview no longer wears are dropped. Choices made while the
// other sex is listed are gifts and never enter it.
//
// The cells, the detail panel and the preview reach the window through
// Instance (weak) and its named calls ("UpdateZuojiDetail", "OnQicheng",
// "OnBuxing", "DischargeAdorn", "CheckTryFashionList"). Closing kills the
// slides and destroys the preview camera; the mounts window gets its model
// camera back, else the HUD shows again.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ClothesMainData;
struct MountsMainData;
}  // namespace Config
class FashionDetialAdpter;
class PropItem;
class ShopFashionItem;
class ShopToolDetailAdpter;
class WinModelPreview;
class ZuojiItem;

class WinShop : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<int32_t> kOnQicheng{"OnQicheng"};
  // The preview's seat buttons call it by name.
  static constexpr engine::MessageKey<int32_t> kOnModelPreviewQicheng{"OnModelPreviewQicheng"};
  static constexpr engine::MessageKey<> kOnBuxing{"OnBuxing"};
  static constexpr engine::MessageKey<std::map<int32_t, std::pair<int32_t, int32_t>>*> kCheckTryFashionList{
      "CheckTryFashionList"};
  static constexpr const char* kClassName = "WinShop";
  enum class ShopMenue : int32_t { Fashion = 1, Mount = 2, Tool = 3, Default = 4 };
  enum class PropType : int32_t { All = 0, Orvelqiu = 1, Pet = 2, Jiejing = 3 };
  static constexpr int32_t kParts = 9;
  static constexpr int32_t kToolShopType = 3;

  static inline engine::Ref<WinShop> Instance;

  // Registers the shop window, its tool cell and tool detail, and lets the
  // preview's seat buttons reach the open shop.
  static void Register();

  WinShop();

  void OnInit(std::any param) override;
  void OnInitCurrency() override;
  void Close() override;

  void OnShopMenue(int32_t menu);
  void OnFashionType(engine::SceneObject* toggle);
  void OnSelectFashionType(int32_t part);
  void OnBoy();
  void OnGirl();
  void OnSelectToolType(bool on);
  void OnFashionNew(ShopFashionItem* cell);
  // Toggle handlers a template may bind (nothing in code calls them): a
  // menu toggle colours its label, and on shows its menu with a default
  // cell; the part toggle filters by its name ("All" shows every cell);
  // OnFashionType(part) filters by number, leaving the check marks alone.
  void OnShizhuang(bool on);
  void OnZuoji(bool on);
  void OnTool(bool on);
  void OnSelectFashionType(bool on);
  void OnFashionType(int32_t part);
  void CheckTryFashionList();

  void UpdateToolDetail(PropItem* cell);
  void UpdateZuojiDetail(engine::Ref<ZuojiItem> cell);
  void DischargeAdorn(const std::shared_ptr<Config::ClothesMainData>& row);
  void OnQicheng(int32_t count);
  void OnModelPreviewQicheng(int32_t count);
  void OnBuxing();
  void ModelCameraActive(bool active);

  int32_t CurrentFashionSex = -1;
  std::map<int32_t, std::pair<int32_t, int32_t>> HadTryFashionId;
  std::vector<engine::Ref<ShopFashionItem>> Fashions;
  std::vector<engine::Ref<ZuojiItem>> Zuoji;
  std::vector<engine::Ref<engine::SceneObject>> Tools;

  ShopMenue currentMenuePage() const { return _currentMenuePage; }
  int32_t FathionType() const { return _fathionType; }
  WinModelPreview* winModelPreview() const;
  FashionDetialAdpter* fashionDetialAdpter() const;
  ShopToolDetailAdpter* shopToolDetailAdpter() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ChangeMenueToolState(int32_t menu);
  void ColourMenuLabel(ShopMenue menu, bool on);
  void OnToggleShizhuang();
  void OnToggleZuoji();
  void OnToggleTool();
  void ShowPages(ShopMenue page);
  void ReselectFashion();
  void InitFashionPanel();
  void InitMountPanel();
  void InitToolPanel();
  void CreateFashion(int32_t part);
  void CreatFashionCell(const std::shared_ptr<Config::ClothesMainData>& row, int32_t part);
  void CreatMountCell(const std::shared_ptr<Config::MountsMainData>& row);
  engine::Routine CreateTools();
  engine::Routine CreateMounts();
  engine::Routine BackRoutine();
  void SetTryFashionList(const Config::ClothesMainData& row);
  void ClickPartToggle(int32_t part);
  void SlideOut();
  void GiveBackCameras(bool waitedForMounts);
  void KillTweens();
  void CheckTryFashionListInto(std::map<int32_t, std::pair<int32_t, int32_t>>* list);

  ShopMenue _shopMenue = ShopMenue::Fashion;
  ShopMenue _currentMenuePage = ShopMenue::Default;
  int32_t _fathionType = 1;
  int32_t InitializeFashionID = 0, InitializeMountID = 0, InitializeToolID = 0;
  bool isInitializeFashion = false, isInitializeMount = false, isInitializeTool = false;
  std::vector<engine::Ref<engine::SceneObject>> HadInstanced;
  std::vector<engine::Ref<engine::SceneObject>> menueToggles, fashionTypeToggles;
  engine::Ref<engine::SceneObject> m_PanleFashion, m_PanleZuoji, m_PanleTool, m_RolePreview, m_FashionDetial,
      m_ToolDetail, m_ShizhuangtypeSelect, m_ToolTypeSelect, m_Back, Girl, Boy, FashionContent, ZUojiContent,
      PropContent, CurrencyPos, Right;
  engine::Ref<WinModelPreview> _winModelPreview;
  engine::Ref<FashionDetialAdpter> _fashionDetialAdpter;
  engine::Ref<ShopToolDetailAdpter> _shopToolDetailAdpter;
  engine::RoutineHandle _toolRoutine, _mountRoutine, _backRoutine;
};
