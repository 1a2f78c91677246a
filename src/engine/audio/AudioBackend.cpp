#include "engine/audio/AudioBackend.h"

#include <spdlog/spdlog.h>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace tf {

std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless) {
    if (!headless) {
        if (auto mixer = MixerAudioBackend::Open()) return mixer;
        spdlog::info("Using silent audio");
    }
    return std::make_unique<NullAudioBackend>();
}

}  // namespace tf
