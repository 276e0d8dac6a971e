#pragma once
// The social windows on real connections: the mail and friend fixture
// (role A on the fake game server's social and chat scripts, B and C other
// players) with the chat controller, the social windows registered as the
// app registers them, and the details of a player (10306) answered by the
// server for the roles it knows (or refused with an error code for the ids
// set failing). Texts the tests read are set to short plain words.

#include <any>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "SocialFixture.h"
#include "protocol/common/user.pb.h"

class WinSocial;
class WinSocialPanel;

namespace socialwintest {

class SocialWindowFixture : public socialtest::SocialFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  void RegisterControllers() override;

  // Enters as A with the script's friend data and mailbox, changed first by
  // `edit`.
  void Enter(const std::function<void(Pb::User&)>& edit = {});
  WinSocial* Open(std::any param = {});
  static WinSocial* Social();
  WinSocialPanel* OpenPanel(std::any param);
  static WinSocialPanel* Panel();
  bool Tap(engine::SceneObject* node);
  bool Tap(const char* path);
  std::string TextAt(const char* path) const;
  bool ShownAt(const char* path) const;
  std::string LastTip() const;
  // Packets A sent to the game server with this id so far.
  size_t SentCount(uint32_t id) const;
  size_t SentCount(PbID::MessageId id) const { return SentCount(PbID::ToUInt(id)); }
  // Pushes a details answer to A for `id` as if another window had asked.
  void PushDetails(int64_t id);

  std::set<int64_t> detailFailures_;
  // The team leader the details answer names per role id (0 when absent).
  std::map<int64_t, int64_t> detailLeaders_;
  double clock_ = 1'700'000'000;
};

}  // namespace socialwintest
