// The host's configuration text (which buttons and links this build offers): any text answers every
// question, with a known channel.
#include "engine/Context.h"
#include "profile/DataConfigManager.h"
#include "support/FuzzSupport.h"

using namespace tf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    std::string text = fuzz::Text(data, size);
    Context ctx;
    ctx.resources.SetRoots(Resources::DefaultRoots("/proc/self/exe"));
    auto& config = DataConfigManager::Instance();
    config.configSource = [&text] { return text; };
    (void)config.ShowRate();
    (void)config.ShowLeadboard();
    (void)config.ShowShare();
    (void)config.ShowMoreGames();
    int channel = static_cast<int>(config.Channel());
    fuzz::Check(channel >= 0 && channel <= 3, "the channel is none of the four");
    (void)config.MoreGames();
    (void)config.RatGames();
    (void)config.PrivacyUrl();
    return 0;
}
