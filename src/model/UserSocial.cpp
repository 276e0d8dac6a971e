// The social steps of the role-login fill: the team, the mail headers and
// the friend relations. A second login of the same role refreshes the
// models in place, so whoever holds them keeps the same objects. Also what
// the tables read of the family and camp models.
#include "model/Family.h"
#include "model/Friend.h"
#include "model/Mail.h"
#include "model/Team.h"
#include "model/User.h"

#include "model/Camp.h"

namespace Model {

void User::InitTeam(const Pb::User& user) {
  const Pb::TeamInfo* record = user.has_userteaminfo() ? &user.userteaminfo() : nullptr;
  if (m_TeamInfoData)
    m_TeamInfoData->FormPB(record);
  else
    m_TeamInfoData = std::make_shared<TeamInfo>(record);
}

void User::InitMails(const Pb::User& user) {
  if (m_MailData)
    m_MailData->Updata(user.mails());
  else
    m_MailData = std::make_shared<SimpleMail>(user.mails());
}

void User::InitFrienddata(const Pb::User& user) {
  if (m_FriendsData)
    m_FriendsData->UpdateFriendsData(user.frienddata());
  else
    m_FriendsData = std::make_shared<FriendsData>(user.frienddata());
}

std::optional<int64_t> User::MyselfContribute() const {
  if (!m_FamilyData) return std::nullopt;
  return m_FamilyData->MyselfContribute;
}

std::optional<int32_t> User::CampPrestigue() const {
  if (!m_CampData || !m_CampData->PrestigueData) return std::nullopt;
  return m_CampData->PrestigueData->Prestigue;
}

int32_t User::TeamAllNum() const {
  return m_TeamInfoData ? static_cast<int32_t>(m_TeamInfoData->RecordTeammateSimpleInforDic.size()) : 0;
}

}  // namespace Model
