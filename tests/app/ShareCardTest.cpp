/*
 * Checks where a score card is kept, what it is called and what it looks like, using real files in
 * a temporary folder. PicturesDir chooses the folder, KeptCardPath the name, and MakeShareCard
 * with WritePng makes the picture. The folder test builds up its home step by step, so its order
 * matters.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/ShareCard.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

class ShareCardFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tenfold-card-" + std::to_string(::getpid()));
        // Just the settings folder is made; Pictures is left out so that the first lookup has to
        // use the fallback.
        fs::create_directories(root / "home/.config");
    }
    void TearDown() override { fs::remove_all(root); }
    std::string Home() const { return (root / "home").string(); }
    fs::path root;
};

TEST_F(ShareCardFiles, PicturesFolderFollowsUserDirsThenPicturesThenTheFallback) {
    EXPECT_EQ(PicturesDir(Home(), "", "/data"), "/data");
    fs::create_directories(root / "home/Pictures");
    EXPECT_EQ(PicturesDir(Home(), "", "/data"), Home() + "/Pictures");
    fs::create_directories(root / "home/Bilder");
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // PicturesDir reads it. $HOME stands for the home passed in, not the one of the process.
    std::ofstream(root / "home/.config/user-dirs.dirs") << "# x\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(PicturesDir(Home(), "", "/data"), Home() + "/Bilder");
    std::ofstream(root / "home/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Gone\"\n";
    EXPECT_EQ(PicturesDir(Home(), "", "/data"), Home() + "/Pictures") << "a folder that is not there is skipped";
}

TEST_F(ShareCardFiles, KeptCardsAreNamedByTheClockAndNeverOverwritten) {
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026.
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 25;
    when.tm_hour = 7;
    when.tm_min = 5;
    when.tm_sec = 9;
    std::string first = KeptCardPath(root.string(), when);
    EXPECT_EQ(fs::path(first).filename(), "tenfold-score-20261225-070509.png");
    // KeptCardPath just picks a name, so the file must be created here before the same second
    // gives the name ending in -2.
    std::ofstream(first) << "x";
    EXPECT_EQ(fs::path(KeptCardPath(root.string(), when)).filename(), "tenfold-score-20261225-070509-2.png");
}

TEST_F(ShareCardFiles, TheCardIsADecodable300By540PngOfTheScreen) {
    PixelImage screen(720, 1280);
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            uint8_t* p = screen.At(x, y);
            p[0] = 200, p[1] = 30, p[2] = 40, p[3] = 255;
        }
    PixelImage card = MakeShareCard(screen);
    ASSERT_EQ(card.width, 300);
    ASSERT_EQ(card.height, 540);
    EXPECT_EQ(card.At(150, 270)[0], 200) << "the screen fills the middle";
    EXPECT_EQ(card.At(1, 1)[0], 0xEE) << "the margin is the background";
    std::string path = (root / "card.png").string();
    ASSERT_TRUE(WritePng(card, path));
    // Loaded back with SDL_image, so the file is proved to be a picture that a decoder accepts.
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 300);
    EXPECT_EQ(back->h, 540);
    SDL_FreeSurface(back);
}

}  // namespace
}  // namespace tf
