#pragma once
#include <istream>
#include <ostream>

namespace tf {

class Driver;

// Feeds driver commands line by line and writes one answer line each. Returns the process exit
// code: 0, or 1 when an expectation failed.
int RunDriverScript(Driver& driver, std::istream& in, std::ostream& out);

}  // namespace tf
