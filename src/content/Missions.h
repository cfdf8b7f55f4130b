#pragma once

#include <array>

#include "raceflow/Missiondata.h"

namespace content {

// The fifteen missions, in the order of the mission page. Missions 1-5 run with one-way
// traffic and 6-15 with two-way traffic, so targets ease off a little where the traffic
// doubles and then climb again.
const std::array<Missiondata, 15>& missions();

}  // namespace content
