// The callback through which a rating stage reports its progress counter.
#pragma once

#include <functional>

namespace palvio::rating {

// Called with a stage's counter each time it moves; an empty one is not called.
using ProgressCounter = std::function<void(int value)>;

}  // namespace palvio::rating
