/*
 * Checks that DataLock gives back integers by name and that GuardedInt, the value type tested
 * beside it, hides and protects its content. The GuardedInt tests work on the raw bytes of the
 * object, searching them for the plain value or altering them one at a time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "profile/DataLock.h"
#include "support/TestContext.h"

namespace tf {
namespace {

constexpr int kValues[] = {0, 1, -1, -123456, 1000000, 987654321, INT_MAX, INT_MIN};

// Tries every offset, aligned or not. Adding to at instead of subtracting from size keeps the
// unsigned bound right even when size is below four.
bool BytesContain(const void* object, size_t size, int value) {
    const auto* bytes = static_cast<const unsigned char*>(object);
    for (size_t at = 0; at + sizeof value <= size; ++at)
        if (std::memcmp(bytes + at, &value, sizeof value) == 0) return true;
    return false;
}

class DataLockTest : public test::ContextTest {};

TEST_F(DataLockTest, ReturnsExactlyWhatWasSetPerName) {
    DataLock& lock = DataLock::Instance();
    EXPECT_EQ(lock.getData("GameControllercurrentscore"), 0);
    for (int v : kValues) {
        lock.setData("Coin", v);
        // The complement differs from v for every int, so a mix-up between the two names would
        // show.
        lock.setData("EXPKEY", ~v);
        EXPECT_EQ(lock.getData("Coin"), v);
        EXPECT_EQ(lock.getData("EXPKEY"), ~v);
    }
    EXPECT_EQ(lock.getData("never set"), 0);
    EXPECT_EQ(&DataLock::Instance(), &lock);
}

TEST(DataLockMemory, PlainBytesOfTheValueAreNotHeld) {
    for (int v : kValues) {
        GuardedInt guarded(v);
        EXPECT_FALSE(BytesContain(&guarded, sizeof guarded, v)) << v;
        EXPECT_EQ(guarded.Get(), v);
    }
}

TEST(DataLockMemory, AnAlteredByteReadsZeroInsteadOfAForgedValue) {
    for (size_t at = 0; at < sizeof(GuardedInt); ++at) {
        GuardedInt guarded(5000);
        unsigned char raw[sizeof(GuardedInt)];
        std::memcpy(raw, &guarded, sizeof raw);
        // Flips one bit in a single byte of the object, for each byte in turn. The original 5000
        // is not zero, so a result of 0 can only mean the change was noticed.
        raw[at] ^= 0x40;
        std::memcpy(static_cast<void*>(&guarded), raw, sizeof raw);
        EXPECT_EQ(guarded.Get(), 0) << "byte " << at;
    }
}

}  // namespace
}  // namespace tf
