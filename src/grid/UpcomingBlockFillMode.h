#pragma once

namespace tf {

// When the tray draws new shapes: once all three slots are empty, or after every placement.
enum class UpcomingBlockFillMode : int { AddNewOnAllEmpty = 0, AddNewOnAnyUse = 1 };

}  // namespace tf
