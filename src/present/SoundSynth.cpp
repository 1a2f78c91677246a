/*
 * Synthesizes the game's effects and looping music as 16-bit samples, without reading a sound
 * file. A requested path is looked up in a recipe table, whose maker mixes enveloped sine tones
 * and filtered noise into a float buffer that is finally scaled to a common peak. Effects are laid
 * out by hand and pass through a shared finishing step that adds room sound and trims the end.
 * Music starts as a song description, from which melody, chords, bass and drums are written out
 * and folded into a seamless loop. Random choices draw from fixed seeds, so repeated renders make
 * the same choices.
 */
#include "present/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tf {

namespace {

constexpr double kPi = 3.14159265358979323846;
// -3 dBFS: headroom for the mixer summing several effects over the music.
constexpr double kPeak = 0.70794578;

// Sine of a phase in cycles, from a table: far cheaper than std::sin and within 1e-6 of it.
double Sine(double cycles) {
    // One entry more than the 4096 steps of a cycle, so that table[i + 1] exists for the last step
    // too.
    static const std::array<float, 4097> table = [] {
        std::array<float, 4097> t{};
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = float(std::sin(2.0 * kPi * double(i) / 4096.0));
        return t;
    }();
    // Taking the floor wraps negative phases as well: -0.25 becomes 0.75 of a cycle, which is
    // table position 3072.
    const double x = (cycles - std::floor(cycles)) * 4096.0;
    // For a tiny negative phase the subtraction above can round to exactly 1.0, giving x = 4096.
    // Capping i at 4095 then reads the last entry with a weight of 1 instead of running off the
    // table.
    const std::size_t i = std::min<std::size_t>(std::size_t(x), 4095);
    return table[i] + (table[i + 1] - table[i]) * (x - double(i));
}

// 0 to 1 with zero slope at both ends: envelopes shaped by it never click.
double Smooth(double u) {
    // The clamp lets callers pass an elapsed time over a duration without checking whether the
    // ramp is already over.
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3.0 - 2.0 * u);
}

// Note 69 is 440 Hz and twelve notes double the frequency, so 81 gives 880 Hz. Fractions are
// allowed; AddPad uses them to detune.
double MidiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// xorshift32: the same noise on every platform, unlike the standard distributions.
class Rng {
  public:
    // Zero is replaced because xorshift never leaves the all-zero state and would return 0 for
    // ever.
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Keeps the upper 24 bits and divides by 2^24, so the result can be 0 but never reaches 1.
    double Uniform() { return double(Next() >> 8) / 16777216.0; }
    double Signed() { return Uniform() * 2.0 - 1.0; }
    // The remainder gives 0 to n - 1; n must be above zero.
    int Below(int n) { return int(Next() % std::uint32_t(n)); }

  private:
    std::uint32_t state_;
};

// One channel of samples at a fixed rate. Sounds are added into it and it grows with silence as
// needed, so parts may be mixed in any order and may overlap.
struct Buffer {
    explicit Buffer(int r) : rate(r) {}
    int rate;
    std::vector<float> s;

    // Rounds to the nearest sample and turns negative times into 0. It also serves to convert a
    // duration into a number of samples.
    std::size_t Index(double t) const { return std::size_t(std::max(0.0, std::round(t * rate))); }
    void Grow(std::size_t n) {
        if (s.size() < n) s.resize(n, 0.0f);
    }
    // Adds sample by sample from the start, so both buffers must have the same rate.
    void Mix(const Buffer& other, double gain) {
        Grow(other.s.size());
        for (std::size_t i = 0; i < other.s.size(); ++i) s[i] += float(gain * other.s[i]);
    }
};

// One sine within a tone. Its frequency is the tone's pitch times ratio, so it follows glides and
// vibrato along with the others.
struct Partial {
    double ratio = 1.0;
    double amp = 1.0;
    double decay = 0.0;  // its own fall time constant on top of the note's; 0 for none
};

// A pitched sound with times in seconds. It lasts length + release, and the attack counts as part
// of length. Since Quantize rescales the finished sound, amp sets only the balance against other
// parts of the same buffer.
struct Tone {
    double hz = 440.0;
    double amp = 0.5;
    double attack = 0.005;
    double decay = 0.0;  // time constant of the fall from full level to sustain; 0 holds
    double sustain = 0.0;
    double length = 0.2;  // until the release starts
    double release = 0.05;
    double glideTo = 0.0;  // reached exponentially over glideTime; 0 keeps the pitch
    double glideTime = 0.1;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    std::vector<Partial> partials{{1.0, 1.0, 0.0}};
};

// The factor to apply once per sample for an exponential fall: after timeConstant seconds the
// product is 1/e, about 0.37. A zero time constant returns 1, which leaves the level alone.
double Falloff(double timeConstant, int rate) {
    return timeConstant > 0.0 ? std::exp(-1.0 / (timeConstant * rate)) : 1.0;
}

// Maps the falling level, which runs from 1 towards 0, onto the range from full down to sustain.
// With sustain 0.65 and level 0.5 the factor is 0.65 + 0.35 * 0.5 = 0.825.
double Envelope(const Tone& tone, double t, double level) {
    double env = tone.attack > 0.0 ? Smooth(t / tone.attack) : 1.0;
    env *= tone.sustain + (1.0 - tone.sustain) * level;
    // The release scales whatever level the note has reached, so it starts without a jump and hits
    // zero at length + release. The floor of 1e-4 avoids dividing by zero when there is no
    // release.
    if (t > tone.length) env *= 1.0 - Smooth((t - tone.length) / std::max(tone.release, 1e-4));
    return env;
}

// The glide moves by equal ratios in equal times, as the ear hears pitch: halfway from 480 to 160
// Hz it is at about 277 Hz, not 320. glideTime must be above zero when glideTo is set. Vibrato
// swells in over the first 0.4 seconds, so short notes hardly waver.
double PitchAt(const Tone& tone, double t) {
    double hz = tone.hz;
    if (tone.glideTo > 0.0) hz *= std::pow(tone.glideTo / tone.hz, std::min(1.0, t / tone.glideTime));
    // 2^(c/1200) is 1 + c * 0.000578 to well within a cent at vibrato depths.
    if (tone.vibratoCents > 0.0)
        hz *= 1.0 + tone.vibratoCents * 5.78e-4 * Sine(tone.vibratoHz * t) * Smooth(t / 0.4);
    return hz;
}

// Mixes one tone into the buffer from `start` seconds on, with a separate oscillator for each
// partial.
void AddTone(Buffer& b, double start, const Tone& tone) {
    struct Osc {
        double ratio, amp, fall, gain = 1.0, phase = 0.0;
    };
    std::vector<Osc> oscs;
    // The highest pitch the glide touches decides which partials are kept. One that would rise
    // past 0.45 of the sample rate is left out entirely, because above half the rate it would fold
    // back as a false, lower pitch.
    const double top = std::max(tone.hz, tone.glideTo);
    for (const Partial& p : tone.partials) {
        if (p.ratio * top < 0.45 * b.rate) oscs.push_back({p.ratio, p.amp, Falloff(p.decay, b.rate)});
    }
    const std::size_t first = b.Index(start);
    const auto count = std::size_t((tone.length + tone.release) * b.rate);
    // The loop below writes by index, so the buffer has to reach the end of the tone first.
    b.Grow(first + count);
    const double fall = Falloff(tone.decay, b.rate);
    double level = 1.0;
    for (std::size_t k = 0; k < count; ++k) {
        const double t = double(k) / b.rate;
        const double step = PitchAt(tone, t) / b.rate;
        double sum = 0.0;
        for (Osc& o : oscs) {
            sum += o.amp * o.gain * Sine(o.phase);
            // The phase is accumulated from the current pitch rather than computed from t, so a
            // glide or vibrato bends the wave without breaks. Wrapping it to one cycle keeps its
            // precision on long notes.
            o.phase += o.ratio * step;
            o.phase -= std::floor(o.phase);
            o.gain *= o.fall;
        }
        b.s[first + k] += float(tone.amp * Envelope(tone, t, level) * sum);
        // The fall starts only once the attack is over, so the note first reaches its full level.
        if (t >= tone.attack) level *= fall;
    }
}

enum class Band { Low, High, Pass };

// Transposed direct form II: stays well-behaved while a sweep changes its coefficients.
class Biquad {
  public:
    // Computes the coefficients only and leaves the filter's memory alone, so it can be called in
    // the middle of a sound. The clamp keeps the frequency below half the sample rate, where the
    // formulas hold; q must be above zero. The band-pass form has a gain of 1 at its centre
    // whatever q is.
    void Set(Band band, double hz, double q, int rate) {
        const double w = 2.0 * kPi * std::clamp(hz, 20.0, 0.45 * rate) / rate;
        const double c = std::cos(w), alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
        switch (band) {
            case Band::Low:
                b0_ = b2_ = (1.0 - c) / 2.0, b1_ = 1.0 - c;
                break;
            case Band::High:
                b0_ = b2_ = (1.0 + c) / 2.0, b1_ = -(1.0 + c);
                break;
            case Band::Pass:
                b0_ = alpha, b1_ = 0.0, b2_ = -alpha;
                break;
        }
        // Dividing everything by a0 here saves Run from doing it for each sample.
        b0_ /= a0, b1_ /= a0, b2_ /= a0;
        a1_ = -2.0 * c / a0, a2_ = (1.0 - alpha) / a0;
    }
    double Run(double x) {
        const double y = b0_ * x + z1_;
        // This must come before the next line, as it needs z2_ from the previous sample.
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

  private:
    // These defaults pass the input through unchanged until Set is called.
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0, z1_ = 0.0, z2_ = 0.0;
};

// A burst of filtered noise. Unlike a Tone it has no sustain level: it falls towards silence, or
// holds when decay is 0. Bursts that share a seed get the same raw noise, so overlapping ones need
// different seeds to sound separate.
struct Noise {
    double amp = 0.3;
    double attack = 0.002;
    double decay = 0.05;  // time constant; 0 holds
    double length = 0.1;
    double release = 0.02;
    Band band = Band::Pass;
    double hz = 1000.0;
    double hzTo = 0.0;  // swept to exponentially over the length; 0 keeps it
    double q = 0.7;
    std::uint32_t seed = 1;
};

// The generator and filter are local, so each burst depends on its own settings and not on what
// was rendered before.
void AddNoise(Buffer& b, double start, const Noise& n) {
    Rng rng(n.seed);
    Biquad filter;
    const std::size_t first = b.Index(start);
    const auto count = std::size_t((n.length + n.release) * b.rate);
    b.Grow(first + count);
    const double fall = Falloff(n.decay, b.rate);
    double level = 1.0;
    for (std::size_t k = 0; k < count; ++k) {
        const double t = double(k) / b.rate;
        // Sixteen samples share one set of coefficients, since the power and trigonometry would be
        // costly per sample. The first sample is included, so the filter is set before it runs. A
        // sweep moves by equal ratios: from 2600 to 500 Hz it passes about 1140 Hz at the halfway
        // point.
        if (k % 16 == 0) {
            const double hz =
                n.hzTo > 0.0 ? n.hz * std::pow(n.hzTo / n.hz, std::min(1.0, t / n.length)) : n.hz;
            filter.Set(n.band, hz, n.q, b.rate);
        }
        double env = (n.attack > 0.0 ? Smooth(t / n.attack) : 1.0) * level;
        if (t > n.length) env *= 1.0 - Smooth((t - n.length) / std::max(n.release, 1e-4));
        b.s[first + k] += float(n.amp * env * filter.Run(rng.Signed()));
        if (t >= n.attack) level *= fall;
    }
}

// A small Schroeder room: parallel damped combs into series allpasses.
void AddReverb(Buffer& b, double wet, double room, double damp) {
    // Delays are in seconds, so the room keeps its size at any sample rate. They differ so that
    // the echoes of the separate lines do not pile up on the same moments.
    static constexpr std::array<double, 6> kCombs{0.0253, 0.0269, 0.0290, 0.0307, 0.0322, 0.0338};
    static constexpr std::array<double, 3> kAllpasses{0.0126, 0.0100, 0.0077};
    std::vector<double> out(b.s.size(), 0.0);
    for (double seconds : kCombs) {
        // Each line is a ring buffer and must hold at least one sample, or the remainder in the
        // loop would divide by zero.
        std::vector<double> line(std::size_t(seconds * b.rate), 0.0);
        double store = 0.0;
        for (std::size_t n = 0, i = 0; n < b.s.size(); ++n, i = (i + 1) % line.size()) {
            const double y = line[i];
            // A simple low-pass inside the feedback path: the higher damp is, the sooner the
            // treble dies away with each trip round the line.
            store = y * (1.0 - damp) + store * damp;
            // room is the share that survives each trip and must stay below 1, or the sound would
            // never die out. The input is read from b.s, which stays dry until the very end, so
            // the combs run in parallel.
            line[i] = b.s[n] + store * room;
            out[n] += y;
        }
    }
    for (double seconds : kAllpasses) {
        std::vector<double> line(std::size_t(seconds * b.rate), 0.0);
        for (std::size_t n = 0, i = 0; n < out.size(); ++n, i = (i + 1) % line.size()) {
            const double held = line[i];
            // Reads out[n] before the next line overwrites it. Working in place feeds each allpass
            // with the result of the one before.
            line[i] = out[n] + held * 0.5;
            out[n] = held - out[n];
        }
    }
    // Divided by the number of combs, so that wet means the same level however many there are. The
    // dry sound stays at full level, and echoes past the end of the buffer are lost unless the
    // caller has padded it.
    const double gain = wet / double(kCombs.size());
    for (std::size_t n = 0; n < b.s.size(); ++n) b.s[n] += float(gain * out[n]);
}

void AddEcho(Buffer& b, double delay, double feedback, double mix) {
    const auto d = std::size_t(delay * b.rate);
    std::vector<float> echo(b.s.size(), 0.0f);
    // Each repeat feeds the next one: with feedback and mix both 0.3, copies arrive at 0.3, 0.09
    // and 0.027 of the dry level. The buffer is not lengthened, so the caller must leave room for
    // them.
    for (std::size_t n = d; n < b.s.size(); ++n) echo[n] = float(b.s[n - d] + feedback * echo[n - d]);
    for (std::size_t n = 0; n < b.s.size(); ++n) b.s[n] += float(mix * echo[n]);
}

void Pad(Buffer& b, double seconds) {
    b.Grow(b.s.size() + b.Index(seconds));
}

// Cuts the inaudible end (60 dB under the peak) and fades the last few milliseconds to zero.
void TrimTail(Buffer& b, double minSeconds) {
    // Lengthening first guarantees that the result is never shorter than minSeconds, whatever is
    // cut below.
    b.Grow(b.Index(minSeconds));
    float peak = 0.0f;
    for (float x : b.s) peak = std::max(peak, std::abs(x));
    std::size_t last = 0;
    for (std::size_t i = 0; i < b.s.size(); ++i) {
        // The last sample louder than a thousandth of the peak marks the end. In a silent buffer
        // none is, so last stays 0 and minSeconds decides the length.
        if (std::abs(b.s[i]) > peak * 1e-3f) last = i;
    }
    const std::size_t keep = std::min(b.s.size(), std::max(last + b.Index(0.01), b.Index(minSeconds)));
    b.s.resize(keep);
    // At most a quarter of the sound is faded at either end, so the two ramps cannot overlap in a
    // very short one. The final sample is multiplied by exactly 0.
    const std::size_t fade = std::min(b.Index(0.01), keep / 4);
    for (std::size_t k = 0; k < fade; ++k) b.s[keep - 1 - k] *= float(Smooth(double(k) / double(fade)));
    const std::size_t rise = std::min(b.Index(0.001), keep / 4);
    // A ramp of a millisecond from zero at the start removes a click there without softening the
    // attack noticeably.
    for (std::size_t k = 0; k < rise; ++k) b.s[k] *= float(Smooth(double(k) / double(rise)));
}

std::vector<std::int16_t> Quantize(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float x : s) peak = std::max(peak, std::abs(x));
    // Scales the loudest sample to about 23197 of 32767, so every audible sound ends up with the
    // same peak. Silence gets a gain of 0 rather than a division by zero.
    const double gain = peak > 0.0f ? kPeak * 32767.0 / peak : 0.0;
    std::vector<std::int16_t> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        out[i] = std::int16_t(std::clamp<long>(std::lround(s[i] * gain), -32767, 32767));
    }
    return out;
}

// Instruments: a timbre for a MIDI note, played for `length` seconds before its release.

Tone Mallet(double note, double amp, double length) {
    // No sustain is given, so the note dies away like a struck bar. The two high partials vanish
    // within hundredths of a second and are heard only as the tap of the stick.
    Tone t{.hz = MidiHz(note), .amp = amp, .attack = 0.002, .decay = 0.22, .length = length, .release = 0.08};
    t.partials = {{1.0, 1.0, 0.0}, {3.98, 0.22, 0.03}, {9.2, 0.07, 0.012}};
    return t;
}

Tone Bell(double note, double amp, double length) {
    Tone t{.hz = MidiHz(note), .amp = amp, .attack = 0.002, .decay = 0.45, .length = length, .release = 0.15};
    // The upper ratios lie slightly off the whole numbers, which gives the metallic ring, and the
    // higher a partial is the faster it falls.
    t.partials = {
        {1.0, 1.0, 0.0}, {2.0, 0.45, 0.35}, {3.01, 0.2, 0.18}, {4.16, 0.12, 0.1}, {5.43, 0.06, 0.06}};
    return t;
}

Tone Brass(double note, double amp, double length) {
    Tone t{.hz = MidiHz(note),
           .amp = amp,
           .attack = 0.035,
           .decay = 0.25,
           .sustain = 0.65,
           .length = length,
           .release = 0.12,
           .vibratoHz = 5.5,
           .vibratoCents = 7.0};
    // The default list already holds the fundamental, so without this the loop would add it a
    // second time.
    t.partials.clear();
    // Harmonics weaken as n^-1.3, which leaves the eighth at about 0.07. Those above the second
    // also fall on their own, so a held note starts bright and mellows.
    for (int n = 1; n <= 8; ++n)
        t.partials.push_back({double(n), 1.0 / std::pow(n, 1.3), n > 2 ? 0.35 : 0.0});
    return t;
}

Tone Pluck(double note, double amp, double length) {
    Tone t{.hz = MidiHz(note), .amp = amp, .attack = 0.003, .decay = 0.35, .length = length, .release = 0.1};
    t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.35, 0.12}, {3.0, 0.15, 0.06}, {4.0, 0.06, 0.04}};
    return t;
}

Tone Flute(double note, double amp, double length) {
    Tone t{.hz = MidiHz(note),
           .amp = amp,
           .attack = 0.05,
           .decay = 0.6,
           .sustain = 0.75,
           .length = length,
           .release = 0.18,
           .vibratoHz = 5.0,
           .vibratoCents = 10.0};
    // None of the partials has its own fall, so the tone colour stays the same for the whole note.
    t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.18, 0.0}, {3.0, 0.06, 0.0}};
    return t;
}

Tone EPiano(double note, double amp, double length) {
    Tone t{.hz = MidiHz(note),
           .amp = amp,
           .attack = 0.003,
           .decay = 0.8,
           .sustain = 0.1,
           .length = length,
           .release = 0.25};
    // The weak seventh harmonic is gone almost at once and leaves a short chime on the attack.
    t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.3, 0.4}, {3.0, 0.1, 0.2}, {7.0, 0.05, 0.02}};
    return t;
}

Tone Clarinet(double note, double amp, double length) {
    Tone t{.hz = MidiHz(note),
           .amp = amp,
           .attack = 0.05,
           .decay = 0.5,
           .sustain = 0.8,
           .length = length,
           .release = 0.15,
           .vibratoHz = 4.5,
           .vibratoCents = 7.0};
    // Odd harmonics only, which gives the hollow sound of a clarinet.
    t.partials = {{1.0, 1.0, 0.0}, {3.0, 0.3, 0.0}, {5.0, 0.12, 0.0}, {7.0, 0.05, 0.0}};
    return t;
}

Tone Triangle(double note, double amp, double length) {
    Tone t{.hz = MidiHz(note),
           .amp = amp,
           .attack = 0.02,
           .decay = 0.6,
           .sustain = 0.6,
           .length = length,
           .release = 0.2};
    // Odd harmonics at roughly 1/n^2, as in a triangle wave: 1/9 is 0.11 and 1/25 is 0.04.
    t.partials = {{1.0, 1.0, 0.0}, {3.0, 0.11, 0.0}, {5.0, 0.04, 0.0}};
    return t;
}

void AddPad(Buffer& b, double start, double note, double amp, double length) {
    for (double cents : {-6.0, 6.0}) {
        Tone t{.hz = MidiHz(note + cents / 100.0),
               .amp = amp,
               .attack = 0.45,
               .sustain = 1.0,
               .length = length,
               .release = 0.9};
        t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.22, 0.0}, {3.0, 0.07, 0.0}};
        AddTone(b, start, t);
    }
}

// Starts one note every `gap` seconds from the beginning of the buffer. The voice sets the timbre,
// and a length greater than the gap lets the notes ring over each other.
void AddArpeggio(Buffer& b, const std::vector<double>& notes, double gap, double amp, double length,
                 Tone (*voice)(double, double, double)) {
    for (std::size_t i = 0; i < notes.size(); ++i) AddTone(b, double(i) * gap, voice(notes[i], amp, length));
}

// Every note gets the full amp, so a chord grows louder with its number of notes.
void AddChord(Buffer& b, double start, const std::vector<double>& notes, double amp, double length,
              Tone (*voice)(double, double, double)) {
    for (double note : notes) AddTone(b, start, voice(note, amp, length));
}

// The last step of each effect. The order matters: padding gives the reverb somewhere to ring, and
// trimming afterwards removes the part that stayed silent.
Buffer Finish(Buffer b, double reverbWet, double minSeconds) {
    if (reverbWet > 0.0) {
        // At a feedback of 0.72 a sound needs about 21 trips to fall by 60 dB. On the longest
        // comb, 0.0338 seconds, that is 0.71 seconds, so 0.8 holds the audible tail.
        Pad(b, 0.8);
        AddReverb(b, reverbWet, 0.72, 0.35);
    }
    TrimTail(b, minSeconds);
    return b;
}

// A bright tick: a quick downward chirp with a few milliseconds of noise as its contact. The noise
// names no band, so it gets the default band-pass.
Buffer Button1() {
    Buffer b(SoundSynth::kEffectRate);
    Tone t{.hz = 1450.0,
           .amp = 0.6,
           .attack = 0.002,
           .decay = 0.022,
           .length = 0.05,
           .release = 0.02,
           .glideTo = 1150.0,
           .glideTime = 0.03};
    t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.2, 0.01}};
    AddTone(b, 0.0, t);
    AddNoise(b, 0.0,
             {.amp = 0.2,
              .attack = 0.001,
              .decay = 0.004,
              .length = 0.012,
              .release = 0.005,
              .hz = 3200.0,
              .q = 1.2,
              .seed = 11});
    return Finish(std::move(b), 0.0, 0.06);
}

Buffer Button2() {
    Buffer b(SoundSynth::kEffectRate);
    Tone t{.hz = 720.0,
           .amp = 0.6,
           .attack = 0.002,
           .decay = 0.035,
           .length = 0.07,
           .release = 0.025,
           .glideTo = 610.0,
           .glideTime = 0.04};
    // The ratio of 2.7 is not a harmonic and makes the tone sound more like a knock than a note.
    t.partials = {{1.0, 1.0, 0.0}, {2.7, 0.3, 0.015}};
    AddTone(b, 0.0, t);
    AddNoise(b, 0.0,
             {.amp = 0.25,
              .attack = 0.001,
              .decay = 0.006,
              .length = 0.015,
              .release = 0.005,
              .hz = 1800.0,
              .q = 1.0,
              .seed = 12});
    return Finish(std::move(b), 0.0, 0.06);
}

// The click most buttons make: a soft rising pop.
Buffer Button3() {
    Buffer b(SoundSynth::kEffectRate);
    Tone t{.hz = 500.0,
           .amp = 0.6,
           .attack = 0.003,
           .decay = 0.04,
           .length = 0.06,
           .release = 0.025,
           .glideTo = 950.0,
           .glideTime = 0.045};
    t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.15, 0.02}};
    AddTone(b, 0.0, t);
    return Finish(std::move(b), 0.0, 0.06);
}

// Two bells a fourth apart. The second enters while the first is still ringing and gets a shorter
// fall than a normal bell.
Buffer Coin() {
    Buffer b(SoundSynth::kEffectRate);
    AddTone(b, 0.0, Bell(83, 0.45, 0.07));
    Tone second = Bell(88, 0.55, 0.45);
    second.decay = 0.3;
    AddTone(b, 0.075, second);
    return Finish(std::move(b), 0.12, 0.3);
}

// A falling thud and a burst of noise that darkens as it goes, followed by sixteen short grains
// scattered like debris.
Buffer Crash() {
    Buffer b(SoundSynth::kEffectRate);
    AddTone(b, 0.0,
            {.hz = 120.0,
             .amp = 0.55,
             .attack = 0.002,
             .decay = 0.08,
             .length = 0.15,
             .release = 0.05,
             .glideTo = 48.0,
             .glideTime = 0.12});
    AddNoise(b, 0.0,
             {.amp = 0.9,
              .attack = 0.002,
              .decay = 0.12,
              .length = 0.35,
              .release = 0.1,
              .hz = 2600.0,
              .hzTo = 500.0,
              .q = 0.8,
              .seed = 21});
    // This generator draws each grain's time, decay and pitch in that order, as braces are
    // evaluated from left to right. Adding or moving a draw changes all later grains.
    Rng rng(22);
    for (int i = 0; i < 16; ++i) {
        // The power crowds the grains towards the start: a draw of 0.5 lands at about 0.135
        // seconds instead of 0.2. The latest possible time is just under 0.39, so fade below stays
        // above 0.13.
        const double at = 0.01 + 0.38 * std::pow(rng.Uniform(), 1.6);
        const double fade = 1.0 - at / 0.45;
        AddNoise(b, at,
                 {.amp = 1.2 * fade,
                  .attack = 0.0005,
                  .decay = 0.004 + 0.01 * rng.Uniform(),
                  .length = 0.02,
                  .release = 0.005,
                  .hz = 1200.0 + 4000.0 * rng.Uniform(),
                  .q = 2.5,
                  .seed = 100u + std::uint32_t(i)});
    }
    return Finish(std::move(b), 0.1, 0.3);
}

// Line clears: each one grander than the last, all rising in C major.
Buffer SingleLine() {
    Buffer b(SoundSynth::kEffectRate);
    AddArpeggio(b, {72, 76, 79}, 0.07, 0.45, 0.18, Mallet);
    return Finish(std::move(b), 0.18, 0.3);
}

Buffer DoubleLine() {
    Buffer b(SoundSynth::kEffectRate);
    AddArpeggio(b, {72, 76, 79, 84}, 0.065, 0.45, 0.2, Mallet);
    AddArpeggio(b, {67, 72, 76, 79}, 0.065, 0.2, 0.2, Pluck);
    // Falls on the step after the fourth mallet note, 4 * 0.065 = 0.26, and so closes the run.
    AddTone(b, 0.26, Bell(91, 0.18, 0.3));
    return Finish(std::move(b), 0.2, 0.4);
}

Buffer MultiLine() {
    Buffer b(SoundSynth::kEffectRate);
    AddArpeggio(b, {72, 76, 79, 84, 88, 91}, 0.06, 0.42, 0.2, Mallet);
    AddArpeggio(b, {60, 64, 67, 72, 76, 79}, 0.06, 0.2, 0.2, Pluck);
    // Six notes at 0.06 seconds each end at 0.36, where the chord and the low pluck land together.
    AddChord(b, 0.36, {84, 88, 91, 96}, 0.18, 0.55, Bell);
    AddTone(b, 0.36, Pluck(48, 0.35, 0.5));
    return Finish(std::move(b), 0.25, 0.6);
}

Buffer PlaceBlock() {
    Buffer b(SoundSynth::kEffectRate);
    Tone t{.hz = 270.0,
           .amp = 0.7,
           .attack = 0.0015,
           .decay = 0.035,
           .length = 0.08,
           .release = 0.03,
           .glideTo = 200.0,
           .glideTime = 0.03};
    // Ratios that are not harmonic, dying within hundredths of a second, make this a wooden knock
    // rather than a pitched note.
    t.partials = {{1.0, 1.0, 0.0}, {2.3, 0.4, 0.02}, {3.9, 0.2, 0.01}};
    AddTone(b, 0.0, t);
    AddNoise(b, 0.0,
             {.amp = 0.45,
              .attack = 0.001,
              .decay = 0.012,
              .length = 0.03,
              .release = 0.01,
              .hz = 950.0,
              .q = 1.6,
              .seed = 31});
    return Finish(std::move(b), 0.0, 0.08);
}

Buffer BlockTap() {
    Buffer b(SoundSynth::kEffectRate);
    Tone t{.hz = 2300.0, .amp = 0.5, .attack = 0.001, .decay = 0.01, .length = 0.03, .release = 0.015};
    t.partials = {{1.0, 1.0, 0.0}, {1.5, 0.3, 0.006}};
    AddTone(b, 0.0, t);
    AddNoise(b, 0.0,
             {.amp = 0.2,
              .attack = 0.0005,
              .decay = 0.004,
              .length = 0.01,
              .release = 0.004,
              .band = Band::High,
              .hz = 4500.0,
              .seed = 41});
    return Finish(std::move(b), 0.0, 0.06);
}

// The shape sliding home: a low bloop falling under a soft swoosh.
Buffer BlockBack() {
    Buffer b(SoundSynth::kEffectRate);
    Tone t{.hz = 480.0,
           .amp = 0.6,
           .attack = 0.012,
           .decay = 0.12,
           .length = 0.2,
           .release = 0.06,
           .glideTo = 160.0,
           .glideTime = 0.2};
    t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.15, 0.05}};
    AddTone(b, 0.0, t);
    AddNoise(b, 0.0,
             {.amp = 0.35,
              .attack = 0.05,
              .decay = 0.1,
              .length = 0.18,
              .release = 0.06,
              .band = Band::Low,
              .hz = 1400.0,
              .hzTo = 300.0,
              .seed = 51});
    return Finish(std::move(b), 0.0, 0.2);
}

// Three steps down a C minor chord, 0.3 seconds apart, then a long low note on the fourth step, 3
// * 0.3 = 0.9, doubled an octave below. Only the last upper note has vibrato, which Triangle
// itself does not set.
Buffer GameOver() {
    Buffer b(SoundSynth::kEffectRate);
    const std::array<double, 3> steps{67, 63, 60};
    for (std::size_t i = 0; i < steps.size(); ++i)
        AddTone(b, 0.3 * double(i), Triangle(steps[i], 0.45, 0.24));
    Tone last = Triangle(55, 0.5, 0.75);
    last.vibratoHz = 4.5;
    last.vibratoCents = 12.0;
    AddTone(b, 0.9, last);
    AddTone(b, 0.9, Triangle(43, 0.3, 0.75));
    return Finish(std::move(b), 0.2, 1.0);
}

Buffer NewRecord() {
    Buffer b(SoundSynth::kEffectRate);
    AddArpeggio(b, {67, 72, 76}, 0.11, 0.35, 0.08, Brass);
    // Enters at 3 * 0.11, right where the fourth note of the run would have been.
    AddChord(b, 0.33, {72, 76, 79}, 0.3, 0.55, Brass);
    AddTone(b, 0.33, Brass(48, 0.3, 0.55));
    AddTone(b, 0.33, Bell(96, 0.12, 0.3));
    return Finish(std::move(b), 0.22, 0.8);
}

// Many small bells rising, quicker as they climb, over a brightening hiss.
void AddSparkles(Buffer& b, double start, double span, int count, double amp, std::uint32_t seed) {
    static constexpr std::array<int, 5> kPentatonic{0, 2, 4, 7, 9};
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double u = double(i) / count;
        // u stays below 1, so step runs from 0 to at most 10.
        const int step = int(u * 11.0);
        // Five steps make an octave of the pentatonic scale. Step 7 is 84 + 12 + 4 = 100, and the
        // top step, 10, is 108.
        const double note = 84 + 12 * (step / 5) + kPentatonic[std::size_t(step % 5)];
        // The square root closes the gaps as u grows: with 18 bells over 0.6 seconds they shrink
        // from about 0.14 to 0.017 seconds. Up to 12 ms of random delay keeps the run from
        // sounding mechanical.
        const double at = start + span * std::sqrt(u) + 0.012 * rng.Uniform();
        AddTone(b, at, Bell(note, amp * (0.7 + 0.3 * rng.Uniform()), 0.05));
    }
}

Buffer Clear() {
    Buffer b(SoundSynth::kEffectRate);
    AddSparkles(b, 0.0, 0.6, 18, 0.22, 61);
    // With decay 0 the hiss holds its level after a slow swell, and the filter opens from 2000 to
    // 9000 Hz before the release begins.
    AddNoise(b, 0.0,
             {.amp = 0.12,
              .attack = 0.3,
              .decay = 0.0,
              .length = 0.45,
              .release = 0.3,
              .hz = 2000.0,
              .hzTo = 9000.0,
              .q = 1.2,
              .seed = 62});
    return Finish(std::move(b), 0.25, 0.8);
}

Buffer Combo5() {
    Buffer b(SoundSynth::kEffectRate);
    AddArpeggio(b, {72, 76, 79}, 0.06, 0.35, 0.1, Mallet);
    // The combo effects share one plan: a mallet run and then a chord exactly where its next note
    // would fall, here 3 * 0.06. Longer combos get longer runs and more layers.
    AddChord(b, 0.18, {72, 76, 79, 84}, 0.25, 0.4, Bell);
    AddTone(b, 0.18, Pluck(48, 0.3, 0.35));
    return Finish(std::move(b), 0.2, 0.5);
}

Buffer Combo7() {
    Buffer b(SoundSynth::kEffectRate);
    AddArpeggio(b, {74, 78, 81, 86, 90}, 0.055, 0.35, 0.1, Mallet);
    AddChord(b, 0.275, {74, 78, 81, 86}, 0.22, 0.55, Brass);
    AddTone(b, 0.275, Pluck(50, 0.35, 0.5));
    AddSparkles(b, 0.3, 0.35, 9, 0.12, 71);
    return Finish(std::move(b), 0.22, 0.7);
}

Buffer Combo11() {
    Buffer b(SoundSynth::kEffectRate);
    AddArpeggio(b, {76, 78, 80, 83, 85, 88, 90, 92}, 0.05, 0.32, 0.09, Mallet);
    AddChord(b, 0.4, {76, 80, 83, 88}, 0.25, 0.8, Brass);
    AddChord(b, 0.4, {88, 92, 95, 100}, 0.12, 0.6, Bell);
    AddTone(b, 0.4, Pluck(40, 0.4, 0.8));
    AddSparkles(b, 0.45, 0.6, 16, 0.12, 81);
    AddNoise(b, 0.25,
             {.amp = 0.08,
              .attack = 0.15,
              .decay = 0.35,
              .length = 0.6,
              .release = 0.3,
              .band = Band::High,
              .hz = 5000.0,
              .seed = 82});
    return Finish(std::move(b), 0.25, 1.0);
}

Tone Beep(double note, double length) {
    Tone t{.hz = MidiHz(note),
           .amp = 0.5,
           .attack = 0.006,
           .decay = 0.3,
           .sustain = 0.7,
           .length = length,
           .release = 0.06};
    t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.25, 0.0}, {3.0, 0.08, 0.0}};
    return t;
}

// Two equal beeps and a longer one an octave higher (880 and 1760 Hz), half a second apart.
Buffer ReadyGo() {
    Buffer b(SoundSynth::kEffectRate);
    AddTone(b, 0.0, Beep(81, 0.12));
    AddTone(b, 0.5, Beep(81, 0.12));
    AddTone(b, 1.0, Beep(93, 0.35));
    return Finish(std::move(b), 0.1, 1.4);
}

// A swoosh that opens upwards, with two bells entering just as it begins to fade.
Buffer ClearRow() {
    Buffer b(SoundSynth::kEffectRate);
    AddNoise(b, 0.0,
             {.amp = 0.5,
              .attack = 0.12,
              .decay = 0.15,
              .length = 0.28,
              .release = 0.1,
              .hz = 400.0,
              .hzTo = 4500.0,
              .q = 1.1,
              .seed = 91});
    AddTone(b, 0.22, Bell(88, 0.35, 0.3));
    AddTone(b, 0.28, Bell(95, 0.25, 0.3));
    return Finish(std::move(b), 0.2, 0.6);
}

// A low thump falling from 95 to 55 Hz, with a short dull noise as the impact.
Buffer BrickStop() {
    Buffer b(SoundSynth::kEffectRate);
    Tone t{.hz = 95.0,
           .amp = 0.7,
           .attack = 0.002,
           .decay = 0.06,
           .length = 0.12,
           .release = 0.04,
           .glideTo = 55.0,
           .glideTime = 0.08};
    t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.25, 0.02}};
    AddTone(b, 0.0, t);
    AddNoise(b, 0.0,
             {.amp = 0.5,
              .attack = 0.001,
              .decay = 0.02,
              .length = 0.05,
              .release = 0.02,
              .band = Band::Low,
              .hz = 500.0,
              .seed = 101});
    return Finish(std::move(b), 0.0, 0.12);
}

// IV - V - I in C, closing the round.
Buffer EndGame() {
    Buffer b(SoundSynth::kEffectRate);
    AddChord(b, 0.0, {65, 69, 72}, 0.25, 0.22, EPiano);
    AddTone(b, 0.0, Pluck(41, 0.3, 0.22));
    AddChord(b, 0.3, {67, 71, 74}, 0.25, 0.22, EPiano);
    AddTone(b, 0.3, Pluck(43, 0.3, 0.22));
    AddChord(b, 0.6, {60, 64, 67, 72}, 0.27, 0.8, EPiano);
    AddTone(b, 0.6, Pluck(36, 0.35, 0.8));
    return Finish(std::move(b), 0.22, 1.2);
}

}  // namespace

namespace {

// Music: a chord progression played several times over, with a generated lead, a comping part,
// bass and light percussion. The loop is a whole number of bars; what rings past its end is folded
// back onto its start, which is exactly what a listener hears when the file repeats.

enum class Lead { Flute, Mallet, EPiano, MusicBox, Clarinet };
enum class Comp { Pad, Arpeggio, Waltz };
// Halves, RootFifth and Pulse are written for bars of four beats. Downbeat takes its length from
// the song, so it is the one that fits a waltz.
enum class Bass { Halves, RootFifth, Pulse, Downbeat };
// Only Waltz keeps all its hits within three beats; in a shorter bar the others would spill into
// the next one.
enum class Kit { Pop, Drive, Brushes, Whisper, Waltz };

// The tones are semitones above the chord's own root and must not be empty, since the arpeggio
// takes a remainder by their number.
struct Chord {
    int root = 0;  // semitones above the key
    std::vector<int> tones;
};

// Everything Arranger needs to write out a piece. key is a MIDI note, and there is one chord per
// bar. The songs below name only what differs from these defaults, and must do so in the order of
// declaration.
struct Song {
    int key = 60;
    double bpm = 96.0;
    int beats = 4;
    std::vector<Chord> chords;
    int passes = 4;
    bool minor = false;
    Lead lead = Lead::Flute;
    Comp comp = Comp::Pad;
    Bass bass = Bass::Halves;
    Kit kit = Kit::Pop;
    double swing = 0.0;  // of a beat, added to off-beat eighths
    std::uint32_t seed = 1;
};

// beat counts from the start of the phrase and, like length, is in beats; swing and tempo are
// applied later by Arranger.
struct Note {
    double beat = 0.0;
    double length = 1.0;
    int pitch = 60;
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

// The C++ remainder keeps the sign of n, so -5 would stay -5; this gives 7.
int Mod12(int n) {
    return ((n % 12) + 12) % 12;
}

// Compares pitch classes, so a chord tone counts in any octave.
bool InChord(const Song& song, const Chord& chord, int pitch) {
    for (int tone : chord.tones) {
        if (Mod12(pitch - song.key - chord.root - tone) == 0) return true;
    }
    return false;
}

bool InScale(const Song& song, int pitch) {
    const auto& scale = song.minor ? kMinor : kMajor;
    return std::find(scale.begin(), scale.end(), Mod12(pitch - song.key)) != scale.end();
}

// Lists the chord's tones between low and high inclusive, or the scale's when chord is null. The
// ascending order matters: Phrase moves up or down simply by changing the index.
std::vector<int> Pitches(const Song& song, const Chord* chord, int low, int high) {
    std::vector<int> out;
    for (int p = low; p <= high; ++p) {
        if (chord ? InChord(song, *chord, p) : InScale(song, p)) out.push_back(p);
    }
    return out;
}

// On a tie the lower pitch wins, since only a strictly closer one replaces it. The list must not
// be empty.
int NearestIndex(const std::vector<int>& pitches, int pitch) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < pitches.size(); ++i) {
        if (std::abs(pitches[i] - pitch) < std::abs(pitches[best] - pitch)) best = i;
    }
    return int(best);
}

using Rhythm = std::vector<std::pair<double, double>>;  // (beat, length) within a bar

// Every rhythm ends exactly at its bar line. Any bar length other than three gets the four-beat
// set.
const std::vector<Rhythm>& Rhythms(int beats) {
    static const std::vector<Rhythm> four{{{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1.5}, {3.5, 0.5}},
                                          {{0, 1.5}, {1.5, 0.5}, {2, 2}},
                                          {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 0.5}, {3, 1}},
                                          {{0.5, 0.5}, {1, 1}, {2, 1}, {3, 1}},
                                          {{0, 2}, {2, 1}, {3, 1}}};
    static const std::vector<Rhythm> three{{{0, 1}, {1, 1}, {2, 1}},
                                           {{0, 2}, {2, 1}},
                                           {{0, 1.5}, {1.5, 0.5}, {2, 1}},
                                           {{0, 1}, {1, 0.5}, {1.5, 1.5}}};
    return beats == 3 ? three : four;
}

// One phrase over the whole progression: chord tones on strong beats, scale steps between, and
// a long chord root to close it.
std::vector<Note> Phrase(const Song& song, std::uint32_t seed) {
    Rng rng(seed);
    // Fifteen semitones, 67 to 81 for key 60. As this is more than an octave, every chord tone
    // occurs at least once and the lists below are never empty.
    const int low = song.key + 7, high = song.key + 21;
    const std::vector<int> scale = Pitches(song, nullptr, low, high);
    int pitch = song.key + 12;
    std::vector<Note> notes;
    for (std::size_t bar = 0; bar < song.chords.size(); ++bar) {
        const Chord& chord = song.chords[bar];
        const std::vector<int> tones = Pitches(song, &chord, low, high);
        const bool last = bar + 1 == song.chords.size();
        const auto& rhythms = Rhythms(song.beats);
        // The closing bar holds one note and stops half a beat early as a breath. It makes no
        // draw, unlike the other bars.
        const Rhythm rhythm = last ? Rhythm{{0, double(song.beats) - 0.5}}
                                   : rhythms[std::size_t(rng.Below(int(rhythms.size())))];
        for (const auto& [beat, length] : rhythm) {
            const bool strong = std::fmod(beat, 1.0) == 0.0;
            // Leaves out about one note in seven for variety, but never one on the first beat.
            if (!last && beat > 0 && rng.Uniform() < 0.15) continue;
            if (strong) {
                // Moves one chord tone down or up in two cases of five each and stays in the
                // fifth. For key 60 and its own major chord the choices are 67, 72, 76 and 79, so
                // 72 with a move up becomes 76.
                const int roll = rng.Below(5), move = roll < 2 ? -1 : (roll < 4 ? 1 : 0);
                const int i = std::clamp(NearestIndex(tones, pitch) + move, 0, int(tones.size()) - 1);
                pitch = tones[std::size_t(i)];
            } else {
                // Off the beat the melody takes a scale step, in 70 percent of cases towards the
                // middle of its range, which stops it from drifting to an edge.
                const int toward = pitch < song.key + 14 ? 1 : -1;
                const int move = rng.Uniform() < 0.7 ? toward : -toward;
                pitch = scale[std::size_t(
                    std::clamp(NearestIndex(scale, pitch) + move, 0, int(scale.size()) - 1))];
            }
            // Replaces the pitch chosen above with the chord tone nearest to this target; for Bg1
            // that is 60 + 12 + 5 = 77.
            if (last) pitch = tones[std::size_t(NearestIndex(tones, song.key + 12 + chord.root))];
            notes.push_back({double(bar) * song.beats + beat, length, pitch});
        }
    }
    return notes;
}

Tone LeadTone(Lead lead, int pitch, double seconds) {
    switch (lead) {
        case Lead::Flute:
            return Flute(pitch, 0.3, seconds);
        case Lead::Mallet:
            return Mallet(pitch, 0.34, seconds);
        case Lead::EPiano:
            return EPiano(pitch, 0.3, seconds);
        case Lead::MusicBox:
            // Sounds an octave above the written melody.
            return Bell(pitch + 12, 0.22, seconds);
        case Lead::Clarinet:
            return Clarinet(pitch, 0.26, seconds);
    }
    return Flute(pitch, 0.3, seconds);
}

// Folds the chord into the octave from key - 2 to key + 9, so successive chords stay close
// together. In key 60 the chord on 7 has tones 67, 71 and 74, which become 59, 62 and 67.
std::vector<int> Voicing(const Song& song, const Chord& chord) {
    std::vector<int> notes;
    const int low = song.key - 2;
    for (int tone : chord.tones) notes.push_back(low + Mod12(song.key + chord.root + tone - low));
    std::sort(notes.begin(), notes.end());
    return notes;
}

// Puts the root between key - 28 and key - 17. In key 60 the chord on 7 gives 43.
int BassRoot(const Song& song, const Chord& chord) {
    const int low = song.key - 28;
    return low + Mod12(song.key + chord.root - low);
}

// Writes a Song out into samples. The lead has a buffer of its own because only it gets an echo.
// Both buffers accumulate and Render gives one of them away, so an Arranger is good for a single
// Render.
class Arranger {
  public:
    explicit Arranger(const Song& song)
        : song_(song), beat_(60.0 / song.bpm), lead_(SoundSynth::kMusicRate), band_(SoundSynth::kMusicRate) {}

    // Bg1 has 4 chords, 4 passes and 4 beats: 64 beats of 0.625 seconds make 40 seconds.
    double LoopSeconds() const { return double(song_.chords.size() * song_.passes * song_.beats) * beat_; }

    Buffer Render() {
        // Two melodies over the same chords, which take turns from pass to pass. With three passes
        // the order is a, b, a.
        const std::vector<Note> a = Phrase(song_, song_.seed), b = Phrase(song_, song_.seed * 7 + 3);
        const double phraseBeats = double(song_.chords.size() * song_.beats);
        for (int pass = 0; pass < song_.passes; ++pass) {
            const double offset = pass * phraseBeats;
            for (const Note& n : pass % 2 == 0 ? a : b) {
                AddTone(lead_, Time(offset + n.beat), LeadTone(song_.lead, n.pitch, n.length * beat_ * 0.9));
            }
            for (std::size_t bar = 0; bar < song_.chords.size(); ++bar) {
                const double start = offset + double(bar * song_.beats);
                AddComp(start, song_.chords[bar]);
                AddBass(start, song_.chords[bar]);
                // The bar number counts on through the passes, so the drum noise differs even
                // where the chords repeat.
                AddDrums(start, int(bar) + pass * int(song_.chords.size()));
            }
        }
        return MixDown();
    }

  private:
    // Converts beats to seconds and delays half beats by the swing. In Bg3 beat 1.5 becomes 1.62,
    // or about 1.10 seconds. All parts get their start times here and therefore swing together.
    double Time(double beat) const {
        const double frac = beat - std::floor(beat);
        return (beat + (std::abs(frac - 0.5) < 1e-9 ? song_.swing : 0.0)) * beat_;
    }

    void AddComp(double start, const Chord& chord) {
        const std::vector<int> notes = Voicing(song_, chord);
        const double bar = song_.beats * beat_;
        // The pad is always there, but at less than half the level when another comping pattern
        // plays over it.
        const double padLevel = song_.comp == Comp::Pad ? 0.075 : 0.035;
        for (int note : notes) AddPad(band_, Time(start), note, padLevel, bar * 0.92);
        if (song_.comp == Comp::Arpeggio) {
            static constexpr std::array<int, 8> kOrder{0, 1, 2, 3, 2, 1, 2, 3};
            for (int i = 0; i < song_.beats * 2; ++i) {
                // The remainder adapts the pattern to the chord: with three notes, index 3 wraps
                // to the lowest one. The arpeggio lies an octave above the pad.
                const int note = notes[std::size_t(kOrder[std::size_t(i % 8)]) % notes.size()] + 12;
                AddTone(band_, Time(start + 0.5 * i), Pluck(note, 0.09, 0.4 * beat_));
            }
        } else if (song_.comp == Comp::Waltz) {
            // Starts at 1, leaving the first beat to the bass.
            for (int beat = 1; beat < song_.beats; ++beat) {
                for (int note : notes) AddTone(band_, Time(start + beat), EPiano(note, 0.06, 0.45 * beat_));
            }
        }
    }

    void AddBass(double start, const Chord& chord) {
        const int root = BassRoot(song_, chord), fifth = root + 7;
        const auto play = [&](double beat, int pitch, double length, double amp) {
            Tone t{.hz = MidiHz(pitch),
                   .amp = amp,
                   .attack = 0.008,
                   .decay = 0.5,
                   .sustain = 0.45,
                   .length = length * beat_,
                   .release = 0.08};
            t.partials = {{1.0, 1.0, 0.0}, {2.0, 0.45, 0.3}, {3.0, 0.18, 0.15}};
            AddTone(band_, Time(start + beat), t);
        };
        switch (song_.bass) {
            case Bass::Halves:
                play(0, root, 1.8, 0.4), play(2, root, 1.8, 0.34);
                break;
            case Bass::RootFifth:
                // The four beats are root, fifth, upper octave, fifth.
                for (int i = 0; i < 4; ++i) play(i, i % 2 ? fifth : (i == 2 ? root + 12 : root), 0.85, 0.36);
                break;
            case Bass::Pulse:
                for (int i = 0; i < 8; ++i) play(0.5 * i, i == 3 || i == 7 ? root + 12 : root, 0.4, 0.32);
                break;
            case Bass::Downbeat:
                play(0, root, song_.beats * 0.9, 0.42);
                break;
        }
    }

    void Kick(double beat, double amp) {
        AddTone(band_, Time(beat),
                {.hz = 110.0,
                 .amp = amp,
                 .attack = 0.002,
                 .decay = 0.09,
                 .length = 0.16,
                 .release = 0.05,
                 .glideTo = 48.0,
                 .glideTime = 0.06});
    }

    void Hat(double beat, double amp, std::uint32_t seed) {
        AddNoise(band_, Time(beat),
                 {.amp = amp,
                  .attack = 0.001,
                  .decay = 0.022,
                  .length = 0.04,
                  .release = 0.02,
                  .band = Band::High,
                  .hz = 7000.0,
                  .seed = seed});
    }

    void Snare(double beat, double amp, std::uint32_t seed) {
        AddNoise(band_, Time(beat),
                 {.amp = amp,
                  .attack = 0.002,
                  .decay = 0.06,
                  .length = 0.1,
                  .release = 0.04,
                  .hz = 1800.0,
                  .q = 0.9,
                  .seed = seed});
        AddTone(
            band_, Time(beat),
            {.hz = 190.0, .amp = amp * 0.4, .attack = 0.002, .decay = 0.04, .length = 0.06, .release = 0.03});
    }

    void Shaker(double beat, double amp, std::uint32_t seed) {
        AddNoise(band_, Time(beat),
                 {.amp = amp,
                  .attack = 0.012,
                  .decay = 0.03,
                  .length = 0.05,
                  .release = 0.03,
                  .hz = 6000.0,
                  .q = 1.2,
                  .seed = seed});
    }

    void Rim(double beat, double amp) {
        Tone t{.hz = 900.0, .amp = amp, .attack = 0.001, .decay = 0.015, .length = 0.03, .release = 0.02};
        t.partials = {{1.0, 1.0, 0.0}, {2.6, 0.4, 0.0}};
        AddTone(band_, Time(beat), t);
    }

    void AddDrums(double start, int bar) {
        // Each bar has 32 seeds to itself, so hits do not repeat noise from neighbouring bars as
        // long as hit stays below 32; the highest used is 10.
        const auto seed = [&](int hit) { return std::uint32_t(song_.seed * 1000 + bar * 32 + hit + 1); };
        switch (song_.kit) {
            case Kit::Pop:
                Kick(start, 0.5), Kick(start + 2, 0.42);
                Snare(start + 1, 0.1, seed(1)), Snare(start + 3, 0.1, seed(2));
                for (int i = 0; i < 4; ++i) Hat(start + i + 0.5, 0.11, seed(3 + i));
                break;
            case Kit::Drive:
                Kick(start, 0.5), Kick(start + 1.5, 0.35), Kick(start + 2, 0.45);
                Snare(start + 1, 0.16, seed(1)), Snare(start + 3, 0.16, seed(2));
                // The off-beats are louder here, while Brushes stresses the beats.
                for (int i = 0; i < 8; ++i) Hat(start + 0.5 * i, i % 2 ? 0.12 : 0.07, seed(3 + i));
                break;
            case Kit::Brushes:
                Kick(start, 0.4), Rim(start + 2, 0.08);
                for (int i = 0; i < 8; ++i) Shaker(start + 0.5 * i, i % 2 ? 0.05 : 0.09, seed(1 + i));
                break;
            case Kit::Whisper:
                Kick(start, 0.3);
                Shaker(start + 1.5, 0.06, seed(1)), Shaker(start + 3.5, 0.06, seed(2));
                break;
            case Kit::Waltz:
                Kick(start, 0.35), Hat(start + 1, 0.06, seed(1)), Hat(start + 2, 0.06, seed(2));
                break;
        }
    }

    Buffer MixDown() {
        const std::size_t loop = band_.Index(LoopSeconds());
        const std::size_t tail = band_.Index(6.0);
        // Both buffers are extended past the loop before the effects run, because echo and reverb
        // write only into existing samples.
        lead_.Grow(loop + tail);
        band_.Grow(loop + tail);
        // Three quarters of a beat, so the repeats fall between the beats in time with the tempo.
        AddEcho(lead_, 0.75 * beat_, 0.3, 0.3);
        band_.Mix(lead_, 1.0);
        AddReverb(band_, 0.35, 0.8, 0.3);
        // Adds what rings past the end to the start, as if the previous round were still fading.
        // Six seconds is ample for the reverb, but the loop itself must be longer than that, or
        // part of the tail would be cut off below.
        for (std::size_t i = 0; i < tail; ++i) band_.s[i] += band_.s[loop + i];
        band_.s.resize(loop);
        // A member is not moved automatically on return; without std::move the whole piece would
        // be copied.
        return std::move(band_);
    }

    Song song_;
    double beat_;
    Buffer lead_;
    Buffer band_;
};

// root counts semitones above the song's key, so Maj(7) in key 60 is the chord G, B, D.
Chord Maj(int root) {
    return {root, {0, 4, 7}};
}
Chord Min(int root) {
    return {root, {0, 3, 7}};
}
Chord Maj7(int root) {
    return {root, {0, 4, 7, 11}};
}
Chord Min7(int root) {
    return {root, {0, 3, 7, 10}};
}

// Bright and easy, for the block puzzle modes: I - V - vi - IV in C.
Song Bg1() {
    return {.key = 60,
            .bpm = 96,
            .beats = 4,
            .chords = {Maj(0), Maj(7), Min(9), Maj(5)},
            .passes = 4,
            .lead = Lead::Flute,
            .comp = Comp::Pad,
            .bass = Bass::RootFifth,
            .kit = Kit::Pop,
            .seed = 5};
}

// A little more drive for falling blocks: i - VI - III - VII in A minor.
Song Bg2() {
    return {.key = 57,
            .bpm = 112,
            .beats = 4,
            .chords = {Min(0), Maj(8), Maj(3), Maj(10)},
            .passes = 4,
            .minor = true,
            .lead = Lead::Mallet,
            .comp = Comp::Arpeggio,
            .bass = Bass::Pulse,
            .kit = Kit::Drive,
            .seed = 17};
}

// Warm and swung, for the main screen: I - vi - ii - V in F.
Song Bg3() {
    return {.key = 65,
            .bpm = 88,
            .beats = 4,
            .chords = {Maj7(0), Min7(9), Min7(2), Maj(7)},
            .passes = 3,
            .lead = Lead::EPiano,
            .comp = Comp::Pad,
            .bass = Bass::Halves,
            .kit = Kit::Brushes,
            .swing = 0.12,
            .seed = 29};
}

// Dreamy and slow, for the jigsaw: Imaj7 - IVmaj7 - ii7 - V in D.
Song Bg4() {
    return {.key = 62,
            .bpm = 72,
            .beats = 4,
            .chords = {Maj7(0), Maj7(5), Min7(2), Maj(7)},
            .passes = 3,
            .lead = Lead::MusicBox,
            .comp = Comp::Arpeggio,
            .bass = Bass::Downbeat,
            .kit = Kit::Whisper,
            .seed = 41};
}

// A gentle waltz for the sliding puzzle, in G.
Song Bg5() {
    // Three beats select the three-beat rhythms, and the waltz comping, downbeat bass and waltz
    // kit all fit that bar. With eight chords and two passes, each of the two melodies is heard
    // once per loop.
    return {.key = 55,
            .bpm = 104,
            .beats = 3,
            .chords = {Maj(0), Min(9), Maj(5), Maj(7), Maj(0), Min(4), Min(9), Maj(7)},
            .passes = 2,
            .lead = Lead::Clarinet,
            .comp = Comp::Waltz,
            .bass = Bass::Downbeat,
            .kit = Kit::Waltz,
            .seed = 53};
}

Buffer Music1() {
    return Arranger(Bg1()).Render();
}
Buffer Music2() {
    return Arranger(Bg2()).Render();
}
Buffer Music3() {
    return Arranger(Bg3()).Render();
}
Buffer Music4() {
    return Arranger(Bg4()).Render();
}
Buffer Music5() {
    return Arranger(Bg5()).Render();
}

// Connects a sound's path with the function that renders it; music is passed on to the caller and
// does not change the rendering.
struct Recipe {
    const char* path;
    bool music;
    Buffer (*make)();
};

// The size must match the number of rows. A larger one would compile, but leave null paths at the
// end for the lookups to read. The paths are compared exactly, so their spelling is part of the
// contract with callers.
constexpr std::array<Recipe, 26> kRecipes{{
    {"audio/button1", false, Button1},
    {"audio/button2", false, Button2},
    {"audio/button3", false, Button3},
    {"audio/coin", false, Coin},
    {"audio/crash", false, Crash},
    {"audio/singleLine", false, SingleLine},
    {"audio/doubleLine", false, DoubleLine},
    {"audio/placeBlock", false, PlaceBlock},
    {"audio/blocktap", false, BlockTap},
    {"audio/blockBack", false, BlockBack},
    {"audio/multiLine", false, MultiLine},
    {"audio/gameOver", false, GameOver},
    {"audio/newrecord", false, NewRecord},
    {"audio/clear", false, Clear},
    {"audio/combo_5_good", false, Combo5},
    {"audio/combo_7_excellent", false, Combo7},
    {"audio/combo_11_unbelivable", false, Combo11},
    {"audio/readygo", false, ReadyGo},
    {"audio/clear_row", false, ClearRow},
    {"audio/brick_stop", false, BrickStop},
    {"audio/end_game", false, EndGame},
    {"audio/bg1", true, Music1},
    {"audio/bg2", true, Music2},
    {"audio/bg3", true, Music3},
    {"audio/bg4", true, Music4},
    {"audio/bg5", true, Music5},
}};

}  // namespace

// Built once, in table order, without rendering anything.
const std::vector<SoundSynth::Entry>& SoundSynth::Catalogue() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> out;
        for (const Recipe& r : kRecipes) out.push_back({r.path, r.music});
        return out;
    }();
    return entries;
}

// Renders anew on every call and keeps nothing, so a caller that plays a sound repeatedly should
// hold on to the result. An unknown path gives nullopt.
std::optional<SynthSound> SoundSynth::Render(const std::string& path) {
    for (const Recipe& r : kRecipes) {
        if (path != r.path) continue;
        const Buffer buffer = r.make();
        return SynthSound{path, r.music, buffer.rate, Quantize(buffer.s)};
    }
    return std::nullopt;
}

}  // namespace tf
