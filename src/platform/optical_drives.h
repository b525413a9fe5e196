#pragma once
#include <string>
#include <vector>

namespace velkan {

// The optical drives the system reports, as device paths ("/dev/sr0").
std::vector<std::string> opticalDrives();

}  // namespace velkan
