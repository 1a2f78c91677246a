/*
 * Checks StoredValue, a typed view of one preference key with a default that is used until
 * something is stored. SetValue stores silently, while ChangeValue adds to the current value,
 * stores the sum and raises onValueChanged. The value lives in the preferences, so tests can
 * change it there between calls or read it through another object with the same key.
 */
#include <gtest/gtest.h>

#include <limits>

#include "profile/StoredValue.h"
#include "support/TestContext.h"

namespace tf {
namespace {

class StoredValueTest : public test::ContextTest {};

TEST_F(StoredValueTest, HintStartsAtDefaultAndChangeValueStoresAndNotifiesOnce) {
    StoredValue<int> hint("hint", 5);
    int changes = 0;
    hint.onValueChanged.Subscribe([&] { ++changes; });
    EXPECT_EQ(hint.GetValue(), 5);
    EXPECT_FALSE(ctx->prefs().HasKey("hint"));

    // Nothing is stored yet, so the change starts from the default: 5 + 2 = 7.
    hint.ChangeValue(2);
    EXPECT_EQ(ctx->prefs().GetInt("hint"), 7);
    EXPECT_EQ(changes, 1);

    hint.SetValue(3);
    EXPECT_EQ(hint.GetValue(), 3);
    // Still 1, because SetValue does not notify; the next ChangeValue brings the count to 2.
    EXPECT_EQ(changes, 1);
    hint.ChangeValue(-3);
    EXPECT_EQ(hint.GetValue(), 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(StoredValueTest, ChangeValueStopsAtTheEndsOfInt) {
    StoredValue<int> count("count", 0);
    ctx->prefs().SetInt("count", std::numeric_limits<int>::max() - 1);
    // The stored value is one below the maximum, so adding 5 must stop at the maximum instead of
    // overflowing. The lower end works the same way.
    count.ChangeValue(5);
    EXPECT_EQ(count.GetValue(), std::numeric_limits<int>::max());
    ctx->prefs().SetInt("count", std::numeric_limits<int>::min() + 1);
    count.ChangeValue(-5);
    EXPECT_EQ(count.GetValue(), std::numeric_limits<int>::min());
}

TEST_F(StoredValueTest, FloatDoubleAndTextRoundTrip) {
    StoredValue<float> volume("volume", 1.0f);
    EXPECT_EQ(volume.GetValue(), 1.0f);
    volume.SetValue(0.25f);
    volume.ChangeValue(0.5f);
    // 0.25, 0.5 and their sum are exact in binary, so comparing floats with == is sound here.
    EXPECT_EQ(volume.GetValue(), 0.75f);

    // A double must not lose precision to the preferences' single-precision numbers.
    StoredValue<double> ratio("ratio", 2.0);
    ratio.SetValue(0.1);
    EXPECT_EQ(ratio.GetValue(), 0.1);
    ratio.ChangeValue(0.2);
    // Compares with the computed sum, since 0.1 + 0.2 in double is not equal to the literal 0.3.
    EXPECT_EQ(ratio.GetValue(), 0.1 + 0.2);

    StoredValue<std::string> name("name", "none");
    EXPECT_EQ(name.GetValue(), "none");
    // An empty text is a stored value like any other and must not bring back the default "none".
    name.SetValue("");
    EXPECT_EQ(name.GetValue(), "");
    name.SetValue("player one");
    // A new object with another default finds the stored text, which shows that the value belongs
    // to the key and not to the object.
    EXPECT_EQ(StoredValue<std::string>("name", "other").GetValue(), "player one");
}

TEST_F(StoredValueTest, ValueOfAnotherTypeReadsAsDefaultAndIsKept) {
    ctx->prefs().SetString("hint", "many");
    // The integer 3 is not converted for a double either; the default 1.5 is returned.
    ctx->prefs().SetInt("ratio", 3);
    ctx->prefs().SetString("volume", "loud");
    EXPECT_EQ(StoredValue<int>("hint", 5).GetValue(), 5);
    EXPECT_EQ(StoredValue<double>("ratio", 1.5).GetValue(), 1.5);
    EXPECT_EQ(StoredValue<float>("volume", 1.0f).GetValue(), 1.0f);
    EXPECT_EQ(ctx->prefs().GetString("hint"), "many");

    // Text is acceptable for a double only if all of it is a number. "1.5e" begins with one but
    // has an unfinished exponent, so the default 4.0 is read instead of 1.5.
    ctx->prefs().SetString("ratio", "1.5e");
    EXPECT_EQ(StoredValue<double>("ratio", 4.0).GetValue(), 4.0);
}

}  // namespace
}  // namespace tf
