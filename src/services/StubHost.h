#pragma once
#include <string>
#include <vector>

namespace tf {

// The desktop's stand-in for the native host. Its switches stay false except in tests and driver
// runs, so a normal run never has an advert ready; the call log lets both check what was asked.
struct StubHost {
    struct Call {
        std::string method;
        std::vector<std::string> args;
    };

    bool videoReady = false;
    bool interstitialReady = false;
    bool rewardInterstitialReady = false;
    std::vector<Call> calls;

    void Record(std::string method, std::vector<std::string> args = {}) {
        calls.push_back({std::move(method), std::move(args)});
    }
    std::vector<std::string> Methods() const {
        std::vector<std::string> names;
        names.reserve(calls.size());
        for (const Call& c : calls) names.push_back(c.method);
        return names;
    }
    int Count(const std::string& method) const {
        int n = 0;
        for (const Call& c : calls) n += c.method == method ? 1 : 0;
        return n;
    }
};

}  // namespace tf
