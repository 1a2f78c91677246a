/*
 * Runs the loop between a command stream and the driver; a line whose answer is empty writes
 * nothing.
 */
#include "app/HeadlessRunner.h"

#include <csignal>
#include <string>

#include "app/Driver.h"

namespace tf {

int RunDriverScript(Driver& driver, std::istream& in, std::ostream& out) {
    std::string line;
    while (!driver.Finished() && std::getline(in, line)) {
        std::string answer = driver.ExecuteLine(line);
        if (answer.empty()) continue;
        out << answer << '\n';
        out.flush();
        // SIGKILL ends the process without destructors or stream flushing, so the answer has to be
        // flushed before this.
        if (driver.KillRequested()) std::raise(SIGKILL);
    }
    return driver.AnyExpectationFailed() ? 1 : 0;
}

}  // namespace tf
