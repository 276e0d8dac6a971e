#pragma once
// The team, family and ranking kinds of the activity controller's factory
// (the all-together family event, the million-diamond team event and the
// strongest-trainer ranking) and the million-diamond kind's reactions to its
// answers. NDCActivity.cpp fills its built-in rows from here; the family
// unity handlers live in NDCActivityEvents.cpp.
//
// Threads: main thread only.

#include "protocol/PbID.h"
#include "protocol/activity/NDCActivity.h"

namespace ndcevents {

NDCActivity::Record MakeAllTogether(const Pb::DynamicActivity& definition);
NDCActivity::Record MakeCarveDiamond(const Pb::DynamicActivity& definition);
NDCActivity::Record MakeTrainerRank(const Pb::DynamicActivity& definition);
// The million-diamond kind's reaction to answer `id` (none for an id it does
// not read).
NDCActivity::KindAnswer MillionDiamondAnswer(PbID::MessageId id);

}  // namespace ndcevents
