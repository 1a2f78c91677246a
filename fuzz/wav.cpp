// The WAV header reader: any bytes give a format or nothing; a format it accepts is a sound one.
#include "engine/audio/WavFile.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (tf::fuzz::Quiet(), true);
    (void)quiet;
    std::vector<std::uint8_t> bytes(data, data + size);
    auto format = tf::WavFile::ParseFormat(bytes);
    if (!format) return 0;
    tf::fuzz::Check(format->channels > 0 && format->sampleRate > 0 && format->blockAlign > 0,
                    "an accepted WAV has no channels, rate or frame size");
    double seconds = format->Seconds();
    tf::fuzz::Check(seconds >= 0 && seconds == seconds, "an accepted WAV lasts no real time");
    return 0;
}
