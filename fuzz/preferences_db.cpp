// The preferences database from arbitrary bytes: opening never crashes; a file that cannot be read
// is moved aside byte for byte (the player's progress stays on disk) and a fresh store that keeps
// new values takes its place.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/store/Preferences.h"
#include "support/FuzzSupport.h"
#include "support/ScratchData.h"

using namespace tf;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes unchanged for the comparison with the input. A file that cannot be
// opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    static fuzz::ScratchData scratch;
    const fs::path folder = scratch.Folder() / "db";
    std::error_code ec;
    // The scratch folder outlives a single input, so it is emptied first. Otherwise a file moved
    // aside by an earlier run could be taken for this one's.
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const fs::path file = folder / "tenfold.db";
    const std::string bytes = fuzz::Text(data, size);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the store opens it.
    std::ofstream(file, std::ios::binary) << bytes;

    bool persisted = false;
    {
        auto prefs = Preferences::OpenSqlite(file.string());
        fuzz::Check(prefs != nullptr, "no store opened");
        (void)prefs->GetInt("UserCoin", -1);
        (void)prefs->GetString("NewGameDataclassic");
        prefs->SetInt("fuzz.kept", 7);
        prefs->SetString("fuzz.text", "kept");
        // Both conditions must hold before the values are expected to be there on reopening.
        persisted = prefs->IsPersisting() && prefs->Commit();
    }

    bool movedAside = false, keptWhole = false;
    for (auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // The -wal and -shm names are SQLite's side files, which would not match the input bytes.
        if (name.rfind("tenfold.db.corrupt-", 0) != 0 || name.find("-wal") != std::string::npos ||
            name.find("-shm") != std::string::npos)
            continue;
        movedAside = true;
        // One exact copy is enough if several files match the name.
        keptWhole = keptWhole || ReadAll(entry.path()) == bytes;
    }
    // With no file moved aside, there is nothing to compare here.
    if (movedAside) fuzz::Check(keptWhole, "the unreadable file was not kept as it was");

    auto reopened = Preferences::OpenSqlite(file.string());
    if (persisted)
        fuzz::Check(reopened->GetInt("fuzz.kept") == 7 && reopened->GetString("fuzz.text") == "kept",
                    "values committed to the store were lost");
    return 0;
}
