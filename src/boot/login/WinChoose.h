#pragma once
// WinChoose: the full role-creation window, opened in the story scene after
// the sex choice (OpenChooseWindow, "choose_ui"/"Choose", no cover). It
// shows the new role's model under the scene object "PlayerPos", switches
// between the boy and the girl, lets the player try on the initial fashion
// items by type (ItemCell), turns the model by dragging, asks the server
// for a random name and sends the create-role request with the chosen
// items as the role's appearance.
//
// CreateModel is the handle of a model made by its static loaders (the role
// model here; pet models for the pet choice).
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/AppearanceTables.h"
#include "ui/pointer/PointerBaseComponents.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Image;
class InputField;
class PointerEventData;
class SceneObject;
}  // namespace engine
namespace Net {
class NetPacket;
}
class NDCAccount;
class WinChoose;

class CreateModel : public engine::Component {
 public:
  using NonReturnDelegate = std::function<void(CreateModel*)>;
  // Loads `assetname` of bundle `path` on Main and places a copy named
  // `tranname` under `parent` at the local pose given; `isworldpos` has no
  // effect. No callback when the asset cannot be loaded.
  static void CreateRoleModel(std::string path, std::string assetname, std::string tranname,
                              engine::SceneObject* parent, engine::Vector3 pos, engine::Vector3 angles,
                              engine::Vector3 scale, bool isworldpos, NonReturnDelegate callback);
  // The same, on the "Default" layer, with two box colliders (the second
  // 1 x 2.5 x 1) and the pet-choice component "DeamaChoosePet".
  static void CreatePetModel(std::string path, std::string assetname, std::string tranname,
                             engine::SceneObject* parent, engine::Vector3 pos, engine::Vector3 angles,
                             engine::Vector3 scale, bool isworldpos, NonReturnDelegate callback);
};

class ItemCell : public ComponentAndIPointerClick {
 public:
  Config::Ptr<Config::ClothesMainData> clothesMainData;
  engine::Ref<engine::SceneObject> ItemNomal, ItemChoose, fashionName;
  engine::Ref<WinChoose> window;

  // The cell last selected (none exactly when no cell is selected) and the
  // selected cell of each fashion type.
  static inline engine::Ref<ItemCell> CurrentCell;
  static inline std::map<int32_t, engine::Ref<ItemCell>> SelectedCell;
  static void ClearSelection();

  int32_t Type() const;
  // Selects the cell as its type's chosen one, without dressing.
  void SetDefultChoose();
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;

 private:
  void FindParts();
  void Select();
};

class WinChoose : public MainWin {
 public:
  enum class ButtonType { BT_Back = 0, BT_EnterGame = 1, BT_Boy = 2, BT_Girl = 3, BT_RandomName = 4 };
  static constexpr const char* kTempSexKey = "TempSex";
  static constexpr const char* kTipEmptyName = "-300034";
  static constexpr const char* kTipCannotWear = "-300035";
  static constexpr int kEnglish = 10;

  engine::Ref<engine::SceneObject> m_Back, m_EnterGame, m_ChooseBoy, m_ChooseGirl, m_RandomName;
  engine::Ref<engine::SceneObject> m_Name;
  engine::Ref<engine::SceneObject> mFashionTypeSelect;
  std::vector<engine::Ref<engine::SceneObject>> fashionType;
  engine::Ref<engine::SceneObject> FashionContent, celltemplate, FashionTip;
  engine::Ref<engine::SceneObject> PlayerPos;
  engine::Ref<engine::SceneObject> juese;
  std::string RoleName;
  int32_t sex = 1;
  engine::Ref<engine::SceneObject> Role_Image;
  engine::Ref<CreateModel> CurrentModle;
  std::vector<std::string> fashionName;
  std::array<int32_t, 9> FashionID{};
  std::vector<engine::Ref<ItemCell>> HadInstanced;
  engine::Ref<NDCAccount> mNDCAccount;
  engine::Ref<engine::SceneObject> currentType;
  bool IsCreateAccountOK = false;

  static std::vector<std::string> GetInitialFashionsName(int32_t sex);
  static std::array<int32_t, 9> GetInitialFashionsID(int32_t sex);

  void RandomName();
  void EnterGame();
  void ChooseBoy();
  void ChooseGirl();
  // Changes the shown role from one sex to the other; a press for the sex
  // already shown does nothing.
  void SwitchSex(int32_t from, int32_t to);
  void Back();
  void OnClick(ButtonType type);
  void DisplayUI(engine::PointerEventData& data);
  void OnTypeTrigger(engine::PointerEventData& data);
  void SetSelectType(engine::SceneObject* tab);
  void SetTypeOnorOff(engine::SceneObject* tab, bool on);
  void SetTypeOn(int32_t type);
  void ResetCurrentType();
  void UpdateFashionContent();
  void ChangeEquipment(ItemCell* cell);
  void SetDefultChoose(const std::array<int32_t, 9>& ids);
  void InitRole(int32_t sex);
  void CreateBoyRole(CreateModel* model);
  void CreateGirlRole(CreateModel* model);
  void HideTimeLineRole();
  void ModelRotate(float x);
  void CreatItemCell(const Config::Ptr<Config::ClothesMainData>& row);
  // Loads sprite `name` of bundle `path` on this window and puts it into
  // `image` when it arrives.
  void SetImage(std::string path, std::string name, engine::Image* image);
  engine::Routine InitBagItem();
  void OnInputName(const std::string& name);
  // Named calls of the account controller.
  void OnRecGetName(std::string name);
  void OnRecCreateUser(std::shared_ptr<Net::NetPacket> packet);
  void Close() override;

  // Registers "WinChoose", "ItemCell" and "CreateModel". Idempotent.
  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CreateRole(int32_t forSex);
  void Dress(bool hideTimelineWhenDone);
};
