/*
 * Turns the role record into JSON text for the plug-in. The keys come out in the order of the
 * assignments, because ordered_json keeps insertion order, and numbers such as the level are
 * written as JSON strings.
 */
#include "boot/sdk/SDKRoleInfo.h"

#include "boot/sdk/ClientJson.h"

nlohmann::ordered_json _SDKRoleInfo::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["accountid"] = accountid;
  json["serverid"] = serverid;
  json["servername"] = servername;
  json["rolename"] = rolename;
  json["rolelv"] = rolelv;
  json["rolevip"] = rolevip;
  json["gold"] = gold;
  json["diamond"] = diamond;
  json["profession"] = profession;
  return json;
}

std::string _SDKRoleInfo::ToJsonText() const { return ClientJson::Write(ToJson()); }
