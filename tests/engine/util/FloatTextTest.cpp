/*
 * Compares the fallback double formatter and parser with std::to_chars and std::from_chars. One
 * test formats a large sample both ways, reads each text with the other side's parser, and demands
 * the same bits back and no more digits than needed. The other feeds both parsers the same odd
 * texts and expects them to agree on acceptance and value. The standard conversions serve as the
 * reference throughout, so the tests need a library that supports them for double.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/util/FloatText.h"
#include "engine/util/Random.h"

namespace tf {
namespace {

// Comparing bits tells -0.0 from 0.0, which == does not. The copy through memcpy avoids the
// undefined behaviour of a pointer cast.
uint64_t Bits(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

double FromBits(uint64_t b) {
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

std::string StdFormat(double v) {
    // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308,
    // so 32 are enough.
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, ptr);
}

// The shortest digits in scientific form: fixed form may print digits of an integer's exact value.
std::string StdScientific(double v) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, ptr);
}

std::optional<double> StdParse(std::string_view text) {
    double v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use and still reports success, so "1x" is
    // turned away only by the pointer check.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::vector<double> Samples() {
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kMin = std::numeric_limits<double>::min();
    constexpr double kTiny = std::numeric_limits<double>::denorm_min();
    // Edge cases: 9007199254740993 is 2^53 + 1, which no double can hold, so it rounds to a
    // neighbour; kMin / 3 is subnormal.
    std::vector<double> values = {0.0,        -0.0,     1.0,     -1.0,    0.1,    0.2,
                                  0.3,        1.0 / 3,  2.0 / 3, 1e23,    5e-324, 9007199254740993.0,
                                  123456.789, 0.000123, 1e21,    1e-7,    kMax,   -kMax,
                                  kMin,       kTiny,    -kTiny,  kMin / 3};
    Random random(20261225u);
    // Any bit pattern (all exponents, subnormals), then the everyday range a game stores.
    for (int i = 0; i < 200000; ++i) {
        uint64_t bits = (uint64_t(random.Next()) << 32) | random.Next();
        double v = FromBits(bits);
        // Patterns with all exponent bits set are infinities or NaNs, which have no digits to
        // count.
        if (std::isfinite(v)) values.push_back(v);
    }
    // Rounding first and then dividing by 100 gives amounts of up to 10000 with at most two
    // decimals.
    for (int i = 0; i < 100000; ++i) values.push_back(std::round(random.Range(-1e6f, 1e6f)) / 100.0);
    for (int i = 0; i < 100000; ++i)
        values.push_back(double(random.Range(0.0f, 1.0f)) * random.Range(1, 100000));
    return values;
}

TEST(FloatText, FallbackRoundTripsExactlyAndAgreesWithTheStandardConversions) {
    int failures = 0;
    for (double v : Samples()) {
        std::string ours = floattext::FallbackFormat(v);
        auto back = StdParse(ours);
        auto read = floattext::FallbackParse(StdFormat(v));
        bool ok = back && Bits(*back) == Bits(v) && read && Bits(*read) == Bits(v);
        // No longer than needed: the same count of significant digits as the shortest form.
        auto digits = [](const std::string& s) {
            // Cuts off the exponent, then skips the sign, leading zeros and the point. "0.000123"
            // leaves 123 and counts 3; "1.50e+10" leaves 150, loses its trailing zero and counts
            // 2. Zero has no other digit and counts as 1.
            std::string mantissa = s.substr(0, s.find_first_of("eE"));
            size_t first = mantissa.find_first_not_of("-0.");
            if (first == std::string::npos) return size_t{1};
            std::string d;
            for (size_t i = first; i < mantissa.size(); ++i)
                if (mantissa[i] != '.') d += mantissa[i];
            while (d.size() > 1 && d.back() == '0') d.pop_back();
            return d.size();
        };
        ok = ok && digits(ours) == digits(StdScientific(v));
        // Every failure is counted, but only the first five are printed, to keep the output
        // readable when many samples fail.
        if (!ok && ++failures <= 5)
            ADD_FAILURE() << "value bits " << Bits(v) << ": ours '" << ours << "', standard '" << StdFormat(v)
                          << "'";
    }
    EXPECT_EQ(failures, 0);
}

TEST(FloatText, FallbackAcceptsAndRejectsWhatFromCharsDoes) {
    for (std::string_view text :
         {"1", "-2.5", ".5", "5.", "1e5", "1E-5", "inf",  "-inf", "infinity", "nan", "1e400", "1e-400",
          "",  "-",    " 1", "1 ", "+1",  "1x",   "0x10", "1e",   "--1",      "e5",  ".",     "nan(1)"}) {
        SCOPED_TRACE(std::string(text));
        auto expected = StdParse(text);
        auto ours = floattext::FallbackParse(text);
        // Once both agree on having a value, checking expected is enough before ours is read. NaN
        // is left out of the bit comparison because its payload bits may differ.
        ASSERT_EQ(expected.has_value(), ours.has_value());
        if (expected && !std::isnan(*expected)) {
            EXPECT_EQ(Bits(*expected), Bits(*ours));
        }
    }
    for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(StdParse(floattext::FallbackFormat(v)), v);
    // NaN is unequal even to itself, so it cannot join the loop above.
    EXPECT_TRUE(std::isnan(*StdParse(floattext::FallbackFormat(std::nan("")))));
}

}  // namespace
}  // namespace tf
