/*
 * Turns practice messages from the game connection into changes of the player's practice record
 * and pets. The sends change nothing locally; the model moves only when an answer or notice
 * arrives. Nearly all handlers are a call to handle with a view name, a list of events and a small
 * model step, and handle fixes the order: error check, decoding, model, events, view. Pet steps
 * fetch their pet through Changing and then write the new values to the pet and to its snapshot.
 */
#include "protocol/pet/NDCPractice.h"

#include <algorithm>
#include <utility>

#include "net/ClientNetManager.h"
#include "protocol/ids/PetIds.h"
#include "protocol/pet/NDCPet.h"
#include "engine/core/ComponentRegistry.h"
#include "model/Pet.h"
#include "model/User.h"
#include "model/UserPetPracticeData.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "qz/Logger.h"

namespace {

using E = GlobalEvent_Type;
namespace M = PbID::Message;
using Pet = Model::Pet;

// The pet's snapshot; every bag pet has one, but a pet built elsewhere may not.
Pet& Before(Pet& pet) { return pet.Before(); }

// A bag pet an answer is about to write: its snapshot keeps the values the
// answer replaces.
Pet* Changing(Model::User& me, int64_t id) {
  // Has to run before the first write to the pet. Null means the player does not hold this pet;
  // the model step then returns, but handle still sends the events and the view call.
  Pet* pet = me.GetPet(id);
  if (pet) pet->KeepBefore();
  return pet;
}

// The tidbit's state. The server names only tidbits the enter-game record
// listed; one it names anyway gets a state of its own (both flags false), so
// the unlock or share it reports is not lost.
Model::TidbitState& Tidbit(Model::UserPetPracticeData& data, int32_t id) {
  // The usual case: the state is known and is changed in place.
  if (Model::TidbitState* known = data.GetTidbitState(id)) return *known;
  Qz::Logger::LogWarningFormat("NDCPractice: tidbit {0} had no state; one is made for it", id);
  auto state = std::make_shared<Model::TidbitState>();
  state->ID = id;
  // Taken before the move, which leaves the pointer empty. The state lives on the heap and the
  // dictionary now holds it, so the reference stays valid after the function's pointer is gone.
  Model::TidbitState& out = *state;
  data.TidbitStatesDic.Set(id, std::move(state));
  return out;
}

}  // namespace

void NDCPractice::Register() { engine::ComponentRegistry::Register<NDCPractice>("NDCPractice"); }

void NDCPractice::Start() {
  NetDataController::Start();
  using Handler = void (NDCPractice::*)(const Packet&);
  // Requests and their answers share one message id, so the ids used by the sends below appear
  // here again, next to the ids of the pure notices.
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::PracticeRefreshPlace, &NDCPractice::RevPracticeRefreshPlace},
      {M::PracticePetStartPractice, &NDCPractice::RevPracticePetStartPractice},
      {M::PracticeQuikenPetPractice, &NDCPractice::RevPracticeQuikenPetPractice},
      {M::PracticeTakePetPracticeBonuse, &NDCPractice::RevPracticeTakePetPracticeBonuse},
      {M::PracticeShareTidbit, &NDCPractice::RevPracticeShareTidbit},
      {M::PracticeAddPetPropLevel, &NDCPractice::RevPracticeAddPetPropLevel},
      {M::PracticeResetPropLevel, &NDCPractice::RevPracticeResetPropLevel},
      {M::PracticePetPracticeDataChanged, &NDCPractice::RevPracticePetPracticeDataChangedNotify},
      {M::PracticeTidbitUnlock, &NDCPractice::RevPracticeTidbitUnlockNotify},
      {M::PracticeTidbitAllUnlock, &NDCPractice::RevPracticeTidbitAllUnlockNotify},
      {M::PracticePlaceUnlock, &NDCPractice::RevPracticePlaceUnlockNotify},
  };
  // The list has to be filled before it is registered, and the same list is used in OnDestroy to
  // unregister.
  ClientNetManager::AppendCommands(commands, ClientType::Game, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCPractice::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}

// --- Sends ---

#define NDCPRACTICE_SEND(method, type, id) \
  void NDCPractice::method(const type& msg) { ClientNetManager::SendPB(ClientType::Game, PbID::ToUInt(M::id), msg); }
// Each line defines one member function that sends its message unchanged under the given id. A new
// request needs a line here, its declaration in the header and a table entry in Start for the
// answer.
NDCPRACTICE_SEND(SendPracticeRefreshPlace, Pb::Practice_RefreshPlace, PracticeRefreshPlace)
NDCPRACTICE_SEND(SendPracticePetStartPractice, Pb::Practice_PetStartPractice, PracticePetStartPractice)
NDCPRACTICE_SEND(SendPracticeQuikenPetPractice, Pb::Practice_QuikenPetPractice, PracticeQuikenPetPractice)
NDCPRACTICE_SEND(SendPracticeTakePetPracticeBonuse, Pb::Practice_TakePetPracticeBonuse, PracticeTakePetPracticeBonuse)
NDCPRACTICE_SEND(SendPracticeShareTidbit, Pb::Practice_ShareTidbit, PracticeShareTidbit)
NDCPRACTICE_SEND(SendPracticeAddPetPropLevel, Pb::Practice_AddPetPropLevel, PracticeAddPetPropLevel)
NDCPRACTICE_SEND(SendPracticeResetPropLevel, Pb::Practice_ResetPropLevel, PracticeResetPropLevel)
#undef NDCPRACTICE_SEND

// --- The handler pattern ---

template <class T, class Apply>
void NDCPractice::handle(const Packet& pkt, const engine::MessageKey<T>& view, std::initializer_list<GlobalEvent_Type> events,
                         Apply apply) {
  // A refused or undecodable packet ends here, with no model change, event or view call.
  if (Refused(pkt)) return;
  auto msg = Net::DecodeOrLog<T>(pkt, "NDCPractice");
  if (!msg) return;
  // A return inside the model step leaves only that step. Events and the view call below still
  // run, so their receivers can't take them as proof that a pet or record was changed.
  if (Model::User* me = Model::User::Me.get()) apply(*me, *msg);
  // After the model step, so listeners that read the model find the new values.
  for (GlobalEvent_Type e : events) Messenger::Broadcast(e);
  // Last, because the message is moved into the call and must not be read afterwards.
  UpdateView(view, std::move(*msg));
}

// Works for any answer that has petid, islight and point. The model step captures this because it
// makes a view call of its own.
template <class T>
void NDCPractice::handleBonus(const Packet& pkt, const engine::MessageKey<T>& view) {
  handle<T>(pkt, view, {E::宠物_修行点变化}, [this](Model::User& me, const T& r) {
    Pet* pet = Changing(me, r.petid());
    if (!pet) return;
    // Needs the old flag, so it has to stand before the write below. Going from unlit to lit shows
    // the tip; an answer for a pet already lit does not. The tip comes before the event and the
    // answer's own view.
    if (!pet->IsLight && r.islight()) UpdateView(kLightTipView, r);
    pet->IsLight = r.islight();
    // The snapshot gets the same value, so comparing it with the pet shows no difference in this
    // field. The points below follow the same rule.
    Before(*pet).IsLight = r.islight();
    // The answer carries the new total, which replaces the stored one; nothing is added up here.
    pet->practiceData.point = r.point();
    Before(*pet).practiceData.point = r.point();
  });
}

// --- Handlers ---

void NDCPractice::RevPracticeRefreshPlace(const Packet& pkt) {
  handle<Pb::Practice_RefreshPlace_Response>(pkt, kRevPracticeRefreshPlace, {}, [](Model::User& me, const auto& r) {
    // Without a practice record nothing is stored, but the view still receives the answer.
    if (!me.m_PracticeData) return;
    me.m_PracticeData->NextRefreshTime = r.nextrefreshtime();
    // Passes on the answer's whole list of places, not a change to a single one.
    me.m_PracticeData->InitRefreshPlaces(r.refreshplaces());
  });
}

void NDCPractice::RevPracticePetStartPractice(const Packet& pkt) {
  handle<Pb::Practice_PetStartPractice_Response>(pkt, kRevPracticePetStartPractice, {E::红点_宠物_修行领取奖励},
                                                 [](Model::User& me, const auto& r) {
                                                   // Only the refresh time is taken from this answer.
                                                   // The pet's practice state, end time and place are
                                                   // written by the data-changed notice further down.
                                                   if (me.m_PracticeData)
                                                     me.m_PracticeData->NextRefreshTime = r.nextrefreshtime();
                                                 });
}

void NDCPractice::RevPracticeQuikenPetPractice(const Packet& pkt) {
  // Quickening can light a pet up and change its points just as taking the bonus does, hence the
  // shared steps.
  handleBonus<Pb::Practice_QuikenPetPractice_Response>(pkt, kRevPracticeQuikenPetPractice);
}

void NDCPractice::RevPracticeTakePetPracticeBonuse(const Packet& pkt) {
  handleBonus<Pb::Practice_TakePetPracticeBonuse_Response>(pkt, kRevPracticeTakePetPracticeBonuse);
}

void NDCPractice::RevPracticeShareTidbit(const Packet& pkt) {
  handle<Pb::Practice_ShareTidbit_Response>(pkt, kRevPracticeShareTidbit, {}, [](Model::User& me, const auto& r) {
    // Sets only the shared flag; the unlock flag keeps its value. Receiving the same answer twice
    // makes no difference.
    if (me.m_PracticeData) Tidbit(*me.m_PracticeData, r.tidbitid()).Shared = true;
  });
}

void NDCPractice::RevPracticeAddPetPropLevel(const Packet& pkt) {
  handle<Pb::Practice_AddPetPropLevel_Response>(pkt, kRevPracticeAddPetPropLevel, {E::宠物_修行等级变化},
                                                [](Model::User& me, const auto& r) {
                                                  // The answer is applied only to a pet the player
                                                  // holds; a pet gone in the meantime is skipped.
                                                  Pet* pet = Changing(me, r.petid());
                                                  if (!pet) return;
                                                  // The answer gives the property's resulting level,
                                                  // not an increase, so it is written as it comes.
                                                  pet->practiceData.SetPropLvDataValue(r.propid(), r.lv());
                                                  Before(*pet).practiceData.SetPropLvDataValue(r.propid(), r.lv());
                                                  // The points left after the upgrade, as counted by
                                                  // the server; the client does not work out the cost.
                                                  pet->practiceData.point = r.point();
                                                  Before(*pet).practiceData.point = r.point();
                                                });
}

void NDCPractice::RevPracticeResetPropLevel(const Packet& pkt) {
  // Broadcasts the same event as a single level-up, so a listener for level changes covers the
  // reset too.
  handle<Pb::Practice_ResetPropLevel_Response>(pkt, kRevPracticeResetPropLevel, {E::宠物_修行等级变化},
                                               [](Model::User& me, const auto& r) {
                                                 Pet* pet = Changing(me, r.petid());
                                                 if (!pet) return;
                                                 // Points and levels change together in a reset, and
                                                 // both are in place before the event goes out.
                                                 pet->practiceData.point = r.point();
                                                 Before(*pet).practiceData.point = r.point();
                                                 pet->practiceData.InitPropLvData(r.proplvdata());
                                                 // Taken from the pet's own levels, so it has to
                                                 // follow the line that fills them; placed before it,
                                                 // the snapshot would receive the levels from before
                                                 // the reset.
                                                 Before(*pet).practiceData.propLvData = pet->practiceData.propLvData;
                                               });
}

void NDCPractice::RevPracticePetPracticeDataChangedNotify(const Packet& pkt) {
  handle<Pb::Practice_PetPracticeDataChanged_Notify>(pkt, kRevPracticePetPracticeDataChangedNotify, {},
                                                     [](Model::User& me, const auto& n) {
                                                       // Comes without a request of its own name in this
                                                       // controller, and may change the state, the end time
                                                       // and the place at once.
                                                       Pet* pet = Changing(me, n.petid());
                                                       if (!pet) return;
                                                       // The stored remaining time follows when the
                                                       // state is next asked for.
                                                       for (Pet* p : {pet, &Before(*pet)}) {
                                                         // The three fields describe one practice run and are
                                                         // replaced together, on the pet and on its snapshot
                                                         // in the same pass.
                                                         p->practiceData.state = n.state();
                                                         p->practiceData.endTime = n.endtime();
                                                         p->practiceData.placeId = n.placeid();
                                                       }
                                                     });
}

void NDCPractice::RevPracticeTidbitUnlockNotify(const Packet& pkt) {
  handle<Pb::Practice_TidbitUnlock_Notify>(pkt, kRevPracticeTidbitUnlockNotify, {},
                                           [](Model::User& me, const auto& n) {
                                             // The counterpart of the share answer: only the
                                             // unlock flag is set, and a state made just now
                                             // starts out unshared.
                                             if (me.m_PracticeData) Tidbit(*me.m_PracticeData, n.tidbitid()).Unlock = true;
                                           });
}

void NDCPractice::RevPracticeTidbitAllUnlockNotify(const Packet& pkt) {
  handle<Pb::Practice_TidbitAllUnlock_Notify>(pkt, kRevPracticeTidbitAllUnlockNotify, {},
                                              [](Model::User& me, const auto& n) {
                                                // Takes the value from the notice instead of
                                                // assuming true, so the record follows whatever the
                                                // server reports.
                                                if (me.m_PracticeData)
                                                  me.m_PracticeData->GetAllTidbitBonus = n.getalltidbitbonus();
                                              });
}

void NDCPractice::RevPracticePlaceUnlockNotify(const Packet& pkt) {
  handle<Pb::Practice_PlaceUnlock_Notify>(pkt, kRevPracticePlaceUnlockNotify, {}, [](Model::User& me, const auto& n) {
    if (!me.m_PracticeData) return;
    // A reference, so the new place goes into the record's own list and not into a copy.
    auto& places = me.m_PracticeData->UnlockPlacesList;
    // Keeps each place in the list once: with 1 and 2 stored, a notice for 2 changes nothing and
    // one for 3 appends it. The view is told in both cases.
    if (std::find(places.begin(), places.end(), n.unlockplaceid()) == places.end())
      places.push_back(n.unlockplaceid());
  });
}
