// `cmake --install` of this build into a fresh prefix lays the game out as a desktop expects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so a missing file shows up in the caller's
// check.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width and height from a PNG's header, or 0 x 0 when the file is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::string& bytes) {
    // A PNG starts with an 8-byte signature holding "PNG" at bytes 1 to 3. The first chunk's
    // length and type fill bytes 8 to 15, then come the width at 16 and the height at 20, so 24
    // bytes are needed.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](size_t at) {
        uint32_t v = 0;
        // The numbers are stored high byte first: 00 00 01 00 gives 256. The cast keeps a byte
        // above 127 from being sign-extended into the upper bits.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
        return v;
    };
    return {be(16), be(20)};
}

TEST(Install, GivesADesktopEntryIconsTheGameAndItsDataButNoTestData) {
    // The process id keeps parallel runs apart, and a leftover folder of the same name is cleared
    // first so that old files cannot satisfy the checks.
    fs::path prefix = fs::temp_directory_path() / ("tenfold-install-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    std::string command = std::string(TENFOLD_CMAKE_COMMAND) + " --install " + TENFOLD_BUILD_DIR + " --prefix " +
                          prefix.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    EXPECT_TRUE(fs::is_regular_file(prefix / "bin/tenfold"));
    std::string entry = Read(prefix / "share/applications/tenfold.desktop");
    EXPECT_NE(entry.find("[Desktop Entry]"), std::string::npos);
    // The line break is part of the match, so a name with an ending such as tenfold.png would not
    // pass.
    EXPECT_NE(entry.find("Icon=tenfold\n"), std::string::npos) << entry;
    // The command must be an absolute path, so starting the game does not depend on PATH.
    EXPECT_NE(entry.find("Exec=/"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Categories=Game;"), std::string::npos) << entry;
    for (uint32_t size : {16u, 32u, 48u, 256u}) {
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        // The folder's name promises a size, so the picture's real size is read and compared with
        // it.
        auto png = PngSize(Read(prefix / "share/icons/hicolor" / name / "apps/tenfold.png"));
        EXPECT_EQ(png, std::make_pair(size, size)) << name;
    }
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/tenfold/text/localization.csv"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/tenfold/UI/Screens/MainScreenUI.json"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/tenfold/audio/bg1.wav"));
    EXPECT_FALSE(fs::exists(prefix / "share/tenfold/test")) << "test fixtures were installed";
    fs::remove_all(prefix);
}

}  // namespace
