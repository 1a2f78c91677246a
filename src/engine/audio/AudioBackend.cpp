#include "engine/audio/AudioBackend.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace tf {

std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless) {
    // Each way of failing to open the mixer says so in its own log line.
    if (!headless) {
        if (auto mixer = MixerAudioBackend::Open()) return mixer;
    }
    return std::make_unique<NullAudioBackend>();
}

}  // namespace tf
