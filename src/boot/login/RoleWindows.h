#pragma once
// The windows of the login road after the game login: the sex choice
// (WinChooseSex, the first step of role creation), the one-page role
// creation under publication review (WinChooseSexReview), the server choice
// with the account's roles (WinChooseServer with its rows ServerItem,
// RoleItem and RegionItem) and the rename window (WinChangeName).
//
// They talk to the game server through the account controller NDCAccount
// and report choices to the login window (WinLogin::SelectServerBack,
// OnClickLogin).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "protocol/common/player_records.pb.h"
#include "ui/pointer/PointerBaseComponents.h"
#include "ui/windows/MainWin.h"

class PlayerIcon;

namespace engine {
class Button;
class InputField;
class PointerEventData;
class SceneObject;
}  // namespace engine

class NDCAccount;

namespace Net {
class NetPacket;
}

struct RoleWindows {
  // Registers the classes of this file and points SDKHooks'
  // isWaitingForUserList at the server choice window. Idempotent.
  static void Register();
};

// The parts both sex-choice windows share.
class WinChooseSexBase : public MainWin {
 public:
  engine::Ref<engine::SceneObject> center, setName, bt_Boy, bt_Girl, randomName, confirm;
  engine::Ref<engine::InputField> inputName;
  engine::Ref<engine::SceneObject> boyUnchoose, boyChoose, girlUnchoose, girlChoose;

  // Chooses the sex of a sex button (1 boy, 2 girl); any other object
  // changes nothing.
  void SetSex(engine::SceneObject* go);
  void OnSelectSex(engine::PointerEventData& data);
  // Puts a name into the name input.
  void OnInputName(const std::string& name);
  // The chosen sex's images: visible 1.5 s, hidden 0.3 s, in turn.
  engine::Routine ShowAnimation();

 protected:
  void FindParts();
  virtual int CurrentSex() const = 0;
  virtual void StoreSex(int sex) = 0;
};

class WinChooseSex : public WinChooseSexBase {
 public:
  static constexpr const char* kTempSexKey = "TempSex";
  void OnConfirm(engine::PointerEventData& data);

 protected:
  void Start() override;
  int CurrentSex() const override;
  void StoreSex(int sex) override;
};

class WinChooseSexReview : public WinChooseSexBase {
 public:
  static constexpr const char* kTipEmptyName = "-300034";
  engine::Ref<NDCAccount> ndcAccount;
  int sex = 1;
  bool IsCreateAccountOK = false;

  void OnConfirm(engine::PointerEventData& data);
  void RandomName();
  void OnRandomName(engine::PointerEventData& data);
  void EnterGame();
  // Named calls of the account controller.
  void OnRecGetName(std::string name);
  void OnRecCreateUser(std::shared_ptr<Net::NetPacket> packet);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  int CurrentSex() const override { return sex; }
  void StoreSex(int value) override { sex = value; }
};

// The role rows' web back-end records.
struct WinChooseServerUserData {
  int64_t Roleid = 0;
  std::string Nick;
  int32_t Lv = 0;
  int32_t Sex = 0;
  int64_t IconFrame = 0;
  int64_t Icon = 0;
  int32_t CampId = 0;
  std::string AccountId;
};

class WinChooseServer : public MainWin {
 public:
  using UserData = WinChooseServerUserData;
  static constexpr const char* kTitleLast = "-300038";
  static constexpr const char* kTitleActive = "-300037";
  static constexpr const char* kRegionText = "-300036";
  static constexpr const char* kTipWaiting = "-300226";
  static constexpr double kWebTimeoutSeconds = 10;

  engine::Ref<engine::SceneObject> mRegionList, mRegionItem;
  engine::Ref<engine::SceneObject> CurrentServerTitle, CurrentServerName, CurrentServerBar;
  engine::Ref<engine::SceneObject> Zhuangtai, State, Recommend, NewSever;
  engine::Ref<engine::SceneObject> Sever, ServerList;
  engine::Ref<engine::SceneObject> JueseList, JueseContent, JueseTip;
  engine::Ref<engine::SceneObject> HadJuese, exitbtn;
  int MaxPage = 0;
  int Lastseverid = 0;
  engine::Ref<engine::SceneObject> CurrentRegion;
  std::vector<engine::Ref<engine::SceneObject>> severitems;
  bool IsGetUserList = false;
  MessengerListener listener;
  std::optional<std::vector<Pb::SimpleUser>> simpleUsers;
  bool isInit = false;

  static inline engine::Ref<WinChooseServer> Instance;

  void OnInit(std::any param) override;
  void OnSelectServer(int SI);
  void OnRegion(engine::SceneObject* row);
  void OnRegionClick(engine::PointerEventData& data);
  void OnRecently(engine::PointerEventData& data);
  void OnHadJuese(engine::PointerEventData& data);
  void CloseClick(engine::PointerEventData& data);
  void OnGotUserList();
  engine::Routine GotUserList();
  engine::Routine GetUserList(std::string id);
  void CreateRoleItem(int serverId, const UserData& data);
  void CreateRoleItem(int serverId, const Pb::SimpleUser& user);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Fill();
  void DrawPage(int k);
  void ShowNoRolesHint();
  engine::SceneObject* NewRoleRow();
};

class RegionItem : public MainWin {};

class ServerItem : public ComponentAndIPointerClick {
 public:
  int SeverID = 0;
  int LastSeverID = 0;
  engine::Ref<engine::SceneObject> choosed;
  static inline engine::Ref<ServerItem> CurrentCell;

  void InitItem(int ID, int lastSever);
  void OnReUse();
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;
};

class RoleItem : public ComponentAndIPointerClick {
 public:
  std::optional<WinChooseServerUserData> userdata;
  std::optional<Pb::SimpleUser> user;
  int SeverID = 0;
  engine::Ref<engine::SceneObject> choosed;
  engine::Ref<PlayerIcon> HeadIcon;
  static inline engine::Ref<RoleItem> CurrentCell;

  void InitItem(int ID, const WinChooseServerUserData& data);
  void InitItem(int ID, const Pb::SimpleUser& data);
  void SetItemData(int ID, const std::string& Nick);
  void OnReUse();
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;
};
