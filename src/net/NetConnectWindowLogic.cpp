/*
 * Keeps a list of reconnecting client kinds that decides when the window opens or closes, while
 * the window's own check reads the clients directly and leaves that list untouched.
 */
#include "net/NetConnectWindowLogic.h"

#include <algorithm>

#include "net/ClientNetManager.h"

namespace Net {

bool NetConnectWindowLogic::NetConnectingShowNetConnectWin(int32_t client_type) {
  auto& listed = _netConnetingWinsByType;
  if (std::find(listed.begin(), listed.end(), client_type) != listed.end()) return false;
  listed.push_back(client_type);
  return true;
}

bool NetConnectWindowLogic::HideNetConnectWin(int32_t client_type) {
  auto client = ClientNetManager::Singleton().GetClient(static_cast<ClientType>(client_type));
  auto& listed = _netConnetingWinsByType;
  auto it = std::find(listed.begin(), listed.end(), client_type);
  // When kNetConnected is broadcast the login is still outstanding, so a kind that wants
  // reconnecting stays listed until a later call.
  if (it != listed.end() && (!client->needReconnect() || client->authenticated)) listed.erase(it);
  return listed.empty();
}

bool NetConnectWindowLogic::ShouldHide() {
  auto* manager = ClientNetManager::Instance();
  if (!manager) return true;
  for (ClientType type : {ClientType::Game, ClientType::Battle, ClientType::Map}) {
    // Looked at without creating a missing client.
    auto client = manager->FindClient(type);
    // A link that is up but not yet logged in still keeps the window showing.
    if (!client || !client->needReconnect() || (client->connected() && client->authenticated)) continue;
    return false;
  }
  return true;
}

}  // namespace Net
