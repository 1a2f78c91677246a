#pragma once
#include <functional>

#include "profile/DateText.h"

namespace tf {

class Context;

// Where "today" comes from: the machine's local date, unless a test or a replay fixes it.
class Calendar {
  public:
    static Calendar& Of(Context& ctx);

    Date Today() const { return today ? today() : LocalToday(); }
    // Replaces the machine's date when set.
    std::function<Date()> today;

    static Date LocalToday();
};

}  // namespace tf
