#pragma once

namespace tf {

// What a rewarded video pays for; the host is not told, callers use it to tell their requests apart.
enum class VideoAdType { RewardCoin = 0, ContinueLevel = 1, DoubleCoins = 2 };

}  // namespace tf
