#pragma once
// Model::MountContainer: the player's mounts, the one mount level of all
// mounts and the mount red points: one new-mount point per mount that
// arrived since the player last looked, and one point per foster kind.
//
// The player model creates it at the first role login (InitMounts) and
// refills it on later ones; the container then listens to the item and
// diamond events (11 and 2) to recompute its foster points, until it dies.
// The mount controller applies foster answers and change notices with
// UpdateData. It broadcasts the mount red-point events 18 to 21.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/MessengerListener.h"
#include "protocol/common/mount.pb.h"
#include "protocol/common/mount_records.pb.h"
#include "tables/OrderedDict.h"
#include "model/Pet.h"

namespace Model {

class User;

class MountContainer {
 public:
  class MountData {
   public:
    MountData() = default;
    explicit MountData(const Pb::MountData& data) { FormPB(data); }
    int32_t MountID = 0;
    bool IsTempMount = false;
    void FormPB(const Pb::MountData& data) {
      MountID = data.id();
      IsTempMount = data.istemp();
    }
  };

  class RPPData {
   public:
    enum class RPPType : int32_t { 新坐骑 = 0 };
    Config::OrderedDict<int32_t, std::map<RPPType, RPP::State>> MountRPDic;
    RPP::State CommonFoster = RPP::State::PS_Hide;
    RPP::State AdvancedFoster = RPP::State::PS_Hide;
    RPP::State TopFoster = RPP::State::PS_Hide;
  };

  struct MountSaveData {
    std::vector<int32_t> newMountRp;
  };

  // `user` owns the container and outlives it.
  MountContainer(User& user, const Pb::MountContainer& mounts);
  ~MountContainer();
  MountContainer(const MountContainer&) = delete;
  MountContainer& operator=(const MountContainer&) = delete;

  std::vector<int32_t> MountsIDList;
  std::vector<int32_t> NewMountIDList;
  int32_t DefaultMountID = 0;
  int32_t CurExp = 0;
  int32_t CurLv = 0;
  bool IsMountFullLv = false;
  MountData _mountData;
  RPPData _RPPData;
  Config::OrderedDict<int32_t, MountData> MountDataDic;

  void FormPB(const Pb::MountContainer& mounts);
  // A foster answer's container: level, experience and default mount.
  void UpdateData(const Pb::MountContainer& mountContainer);
  // A change notice: 1 or 2 gains or replaces the mount, 3 loses it.
  void UpdateData(const Pb::Mount_MountChanged_Notify& notify);

  MountData* GetMountDataByMountID(int64_t mountID);
  // false for a mount the container does not hold.
  bool IsTemporaryMountByMountID(int64_t mountID);

  void OnItemChange();
  void OnDiamondsChange();
  bool RPPCommonFoster();
  bool RPPAdvancedFoster();
  bool RPPTopFoster();
  bool RPPCheckOneMountAny(int32_t id) const;
  void RPPClearNew(int32_t id);
  void RPPClearNew();
  // Whether the current player's container shows any point (the advanced and
  // top foster points do not count).
  static bool AnyRPShow();

  std::string GetSaveData() const;
  void ParseSaveData(const std::string& saveData);

  // Starts listening to the item and diamond events (once).
  void ListenForFosterChanges();
  // Takes the container's handlers off the bus.
  void StopListening() { listener_.RemoveAllListener(); }

 private:
  bool FullLevel() const;
  bool LastLevelReached() const;
  int64_t FosterItemCount(bool& held) const;
  User& user_;
  MessengerListener listener_;
  bool listening_ = false;
};

}  // namespace Model
