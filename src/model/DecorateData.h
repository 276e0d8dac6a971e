#pragma once
// The player's adornments (head-icon border, footprint, dialog box, team
// logo, head icon): the owned ones by adornment id and the one worn per
// adornment type (1 the head-icon border, 5 the head icon).
//
// Main thread only.

#include <cstdint>

#include "protocol/common/appearance_records.pb.h"
#include "protocol/common/user.pb.h"
#include "tables/OrderedDict.h"

namespace Model {

class Decorate {
 public:
  Decorate() = default;
  explicit Decorate(const Pb::Decorate& record) { UpdateData(record); }
  int32_t id = 0;
  bool isTimeLimit = false;
  int64_t expiredTime = 0;
  void UpdateData(const Pb::Decorate& record) {
    id = record.id();
    isTimeLimit = record.istimelimit();
    expiredTime = record.expiredtime();
  }
};

class DecorateData {
 public:
  Config::OrderedDict<int32_t, Decorate> decorates;
  Config::OrderedDict<int32_t, int32_t> equipDecorates;
  // Adds or overwrites the worn entries and the owned adornments of every
  // list of the player record; nothing is removed.
  void UpdateData(const Pb::User& user);
  // Adds the adornment, or overwrites the one with its id.
  void AddOrUpdate(const Pb::Decorate& record);
};

}  // namespace Model
