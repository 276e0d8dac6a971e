#pragma once
// NDCPractice: the network data controller of pet practice (NDCType 18). It
// sends the practice requests of the game connection, applies their answers
// and the practice notices to the current player's practice record and to
// the practice state of the player's pets (each pet and its snapshot alike),
// broadcasts the practice events and tells the views by handler name.
//
// Every handler goes the pet controller's way: a non-zero error code shows
// the code as a tip and ends it; the body is decoded; the model step runs
// only while a player is in the game (a pet step only when the player holds
// the pet); events and the view call follow in every case.
//
// The quicken and bonus answers call the view
// "RevPracticeTakePetPracticeBonuseLightTip" first when they light a pet up.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "net/CommandInfo.h"
#include "net/GlobalEventFwd.h"
#include "net/NetDataController.h"
#include "protocol/pet/practice.pb.h"

class NDCPractice : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  // The light-up view carries the quicken answer or the bonus answer, two
  // types under one name, so it stays a plain name.
  static constexpr const char* kLightTipView = "RevPracticeTakePetPracticeBonuseLightTip";

  // The views' names, each with the message it carries.
  static constexpr engine::MessageKey<Pb::Practice_RefreshPlace_Response> kRevPracticeRefreshPlace{
      "RevPracticeRefreshPlace"};
  static constexpr engine::MessageKey<Pb::Practice_PetStartPractice_Response> kRevPracticePetStartPractice{
      "RevPracticePetStartPractice"};
  static constexpr engine::MessageKey<Pb::Practice_QuikenPetPractice_Response> kRevPracticeQuikenPetPractice{
      "RevPracticeQuikenPetPractice"};
  static constexpr engine::MessageKey<Pb::Practice_TakePetPracticeBonuse_Response> kRevPracticeTakePetPracticeBonuse{
      "RevPracticeTakePetPracticeBonuse"};
  static constexpr engine::MessageKey<Pb::Practice_ShareTidbit_Response> kRevPracticeShareTidbit{
      "RevPracticeShareTidbit"};
  static constexpr engine::MessageKey<Pb::Practice_AddPetPropLevel_Response> kRevPracticeAddPetPropLevel{
      "RevPracticeAddPetPropLevel"};
  static constexpr engine::MessageKey<Pb::Practice_ResetPropLevel_Response> kRevPracticeResetPropLevel{
      "RevPracticeResetPropLevel"};
  static constexpr engine::MessageKey<Pb::Practice_PetPracticeDataChanged_Notify> kRevPracticePetPracticeDataChangedNotify{
      "RevPracticePetPracticeDataChangedNotify"};
  static constexpr engine::MessageKey<Pb::Practice_TidbitUnlock_Notify> kRevPracticeTidbitUnlockNotify{
      "RevPracticeTidbitUnlockNotify"};
  static constexpr engine::MessageKey<Pb::Practice_TidbitAllUnlock_Notify> kRevPracticeTidbitAllUnlockNotify{
      "RevPracticeTidbitAllUnlockNotify"};
  static constexpr engine::MessageKey<Pb::Practice_PlaceUnlock_Notify> kRevPracticePlaceUnlockNotify{
      "RevPracticePlaceUnlockNotify"};

  std::vector<CommandInfo> commands;

  static void Register();

  // --- Sends (game connection) ---
  void SendPracticeRefreshPlace(const Pb::Practice_RefreshPlace& msg);
  void SendPracticePetStartPractice(const Pb::Practice_PetStartPractice& msg);
  void SendPracticeQuikenPetPractice(const Pb::Practice_QuikenPetPractice& msg);
  void SendPracticeTakePetPracticeBonuse(const Pb::Practice_TakePetPracticeBonuse& msg);
  void SendPracticeShareTidbit(const Pb::Practice_ShareTidbit& msg);
  void SendPracticeAddPetPropLevel(const Pb::Practice_AddPetPropLevel& msg);
  void SendPracticeResetPropLevel(const Pb::Practice_ResetPropLevel& msg);

  // --- Handlers ---
  void RevPracticeRefreshPlace(const Packet& pkt);
  void RevPracticePetStartPractice(const Packet& pkt);
  void RevPracticeQuikenPetPractice(const Packet& pkt);
  void RevPracticeTakePetPracticeBonuse(const Packet& pkt);
  void RevPracticeShareTidbit(const Packet& pkt);
  void RevPracticeAddPetPropLevel(const Packet& pkt);
  void RevPracticeResetPropLevel(const Packet& pkt);
  void RevPracticePetPracticeDataChangedNotify(const Packet& pkt);
  void RevPracticeTidbitUnlockNotify(const Packet& pkt);
  void RevPracticeTidbitAllUnlockNotify(const Packet& pkt);
  void RevPracticePlaceUnlockNotify(const Packet& pkt);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  template <class T, class Apply>
  void handle(const Packet& pkt, const engine::MessageKey<T>& view, std::initializer_list<GlobalEvent_Type> events,
              Apply apply);
  // The quicken and bonus answers, which run the same steps.
  template <class T>
  void handleBonus(const Packet& pkt, const engine::MessageKey<T>& view);
};
