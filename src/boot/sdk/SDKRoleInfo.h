#pragma once
// The role record handed to the plug-in: nine texts, whose names are also
// the keys of its JSON form, in this order. The account controller fills it
// on entering the game and refreshes it when the role's level changes; the
// record keeps its last values across roles.

#include <nlohmann/json.hpp>
#include <string>

struct _SDKRoleInfo {
  std::string accountid;   // the role's id (decimal)
  std::string serverid;    // the current server's id (decimal)
  std::string servername;
  std::string rolename;
  std::string rolelv;      // decimal
  std::string rolevip;     // always "0"
  std::string gold;        // decimal
  std::string diamond;     // decimal
  std::string profession;  // always "训练家"

  nlohmann::ordered_json ToJson() const;
  // The JSON text as the client writes it (ClientJson: non-ASCII escaped).
  std::string ToJsonText() const;
};
