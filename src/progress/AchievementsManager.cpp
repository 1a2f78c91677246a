/*
 * Turns running game scores into progress on tiered achievements and keeps that progress in the
 * preferences. A score picks its mode's group of five consecutive ids, raises the stored best of
 * those entries, then announces the reached ones and requests their platform unlocks. Separate
 * stored flags remember what was announced and claimed. Platform identifiers are read once in the
 * constructor, while the catalogue of texts, targets and rewards waits for its first use.
 */
#include "progress/AchievementsManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "engine/Context.h"
#include "present/LocalizationManager.h"
#include "services/SocialManager.h"
#include "ui/UIManager.h"

namespace tf {

namespace {

// Indexed by tier together with kRewards: tier 2 needs 50,000 points and pays 200. RateValue
// divides by these, so a target must not be zero.
constexpr std::array<int, kAchievementTiers> kTargets = {1000, 10000, 50000, 100000, 500000};
constexpr std::array<int, kAchievementTiers> kRewards = {10, 60, 200, 600, 1000};

// Which group of five a mode's scores feed; the falling-block group is fed by no mode.
struct ModeGroup {
    GameMode mode;
    AchievementsType first;
};
constexpr ModeGroup kModeGroups[] = {
    {GameMode::classic, AchievementsType::PrimaryBrixel}, {GameMode::plus, AchievementsType::PrimaryPlus},
    {GameMode::hexa, AchievementsType::PrimaryHexa},      {GameMode::bomb, AchievementsType::PrimaryBomb},
    {GameMode::timer, AchievementsType::PrimaryTimer},    {GameMode::pop, AchievementsType::PrimaryPop},
    {GameMode::color, AchievementsType::PrimaryColor}};

// The key ends in the entry's name, so changing a name loses the progress and flags stored under
// the old one.
std::string PrefKey(const char* prefix, AchievementsType type) { return prefix + AchievementsTypeName(type); }

// Groups 3 and 7, ids 15-19 and 35-39, have no entry, so LoadPlatformIds passes over them without
// a warning.
bool HasPlatformEntry(AchievementsType type) {
    int group = AchievementId(type) / kAchievementTiers;
    // classic, plus, hexa, bomb, timer have their own; pop shares the plus ones.
    return group == 0 || group == 1 || group == 2 || group == 4 || group == 5 || group == 6;
}

}  // namespace

AchievementsManager::AchievementsManager(Context& ctx) : ctx_(ctx) {
    // The UIManager is looked up at each announcement, so this manager can be built before any UI
    // exists.
    announce = [](AchievementsType type) {
        if (auto* ui = UIManager::Find()) ui->ShowTipsPopup(0, AchievementId(type));
    };
    unlockPlatform = [](const std::string& id) { SocialManager::Instance().UnlockAchievement(id); };
    LoadPlatformIds();
}

AchievementsManager& AchievementsManager::Instance() {
    auto& ctx = Context::Current();
    if (auto* m = ctx.Find<AchievementsManager>()) return *m;
    return ctx.Emplace<AchievementsManager>(ctx);
}

int AchievementsManager::Target(int tier) { return kTargets[static_cast<size_t>(tier)]; }
int AchievementsManager::Reward(int tier) { return kRewards[static_cast<size_t>(tier)]; }

// For these entries SetUnlockAchievements goes on only when the score has just raised the stored
// best; a lower score in a later game does not trigger them again.
bool AchievementsManager::NewBestOnly(AchievementsType type) {
    int group = AchievementId(type) / kAchievementTiers;
    // The top three tiers of timer, pop and color.
    return (group == 5 || group == 6 || group == 7) && AchievementTier(type) >= 2;
}

void AchievementsManager::LoadPlatformIds() {
    auto text = ctx_.resources.LoadText(kConfigResource);
    if (!text) return;  // Resources logs the miss; nothing is unlocked on the platform
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next check catches.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        spdlog::warn("Achievements: {} is not a JSON object; no platform achievement will be unlocked",
                     kConfigResource);
        return;
    }
    for (int id = 0; id < kAchievementsCount; ++id) {
        auto type = static_cast<AchievementsType>(id);
        if (!HasPlatformEntry(type)) continue;
        // The pop entries unlock the plus achievements.
        AchievementsType owner = id / kAchievementTiers == 6
                                     ? static_cast<AchievementsType>(AchievementId(AchievementsType::PrimaryPlus) +
                                                                     AchievementTier(type))
                                     : type;
        // A pop entry is looked up under the name of its plus counterpart: id 32, group 6 and tier
        // 2, takes the name of the third plus entry. A miss is logged only when the entry owns the
        // name, so one absent plus name gives one warning, not two.
        auto it = json.find(AchievementsTypeName(owner));
        if (it != json.end() && it->is_string() && !it->get<std::string>().empty())
            platformIds_[static_cast<size_t>(id)] = it->get<std::string>();
        else if (owner == type)
            spdlog::warn("Achievements: {} names no {} achievement", kConfigResource, AchievementsTypeName(type));
    }
}

std::string AchievementsManager::PlatformId(AchievementsType type) const {
    int id = AchievementId(type);
    if (id < 0 || id >= kAchievementsCount) return "";
    return platformIds_[static_cast<size_t>(id)];
}

const std::map<AchievementsType, AchievementsManager::Model>& AchievementsManager::AchievementsDatas() {
    // A non-empty map marks the catalogue as built, so later calls keep these texts. If there is
    // no LocalizationManager at the first call, the keys themselves serve as texts.
    if (!datas_.empty()) return datas_;
    auto* loc = ctx_.Find<LocalizationManager>();
    for (int id = 0; id < kAchievementsCount; ++id) {
        auto type = static_cast<AchievementsType>(id);
        std::string name = AchievementsTypeName(type);
        // currentValue and hasReward stay 0 in the catalogue; the popup fills them in its own
        // copies.
        Model m;
        m.achievementsType = id;
        m.title = loc ? loc->GetTextByKey(name + "Title") : name + "Title";
        m.subtitle = loc ? loc->GetTextByKey(name + "SubTitle") : name + "SubTitle";
        m.targetValue = Target(AchievementTier(type));
        m.RewardValue = Reward(AchievementTier(type));
        m.medalLevel = AchievementTier(type);
        datas_.emplace(type, std::move(m));
    }
    return datas_;
}

const AchievementsManager::Model& AchievementsManager::Entry(AchievementsType type) {
    // An id outside the catalogue makes at() throw std::out_of_range.
    return AchievementsDatas().at(type);
}

const std::vector<AchievementsType>& AchievementsManager::AchievementsOrder() {
    static const std::vector<AchievementsType> order = [] {
        std::vector<AchievementsType> ids;
        for (int id = 0; id < kAchievementsCount; ++id)
            if (id < 15 || id >= 20) ids.push_back(static_cast<AchievementsType>(id));
        return ids;
    }();
    return order;
}

// Repeats the id test of AchievementsOrder; the two must change together, or an entry could be
// announced without being listed.
bool AchievementsManager::InOrder(AchievementsType type) {
    int id = AchievementId(type);
    return id >= 0 && id < kAchievementsCount && (id < 15 || id >= 20);
}

int AchievementsManager::GetCurrentValue(AchievementsType type) const {
    // A negative stored value counts as 0, so a score of 0 is never a new best.
    return std::max(0, ctx_.prefs().GetInt(PrefKey("AchievementCurrentValue", type), 0));
}

bool AchievementsManager::SetCurrentValue(AchievementsType type, int value) {
    // Progress never decreases: a new game's first points must not overwrite an earlier best.
    if (value <= GetCurrentValue(type)) return false;
    ctx_.prefs().SetInt(PrefKey("AchievementCurrentValue", type), value);
    return true;
}

int AchievementsManager::GetAchievementsTypeReward(AchievementsType type) const {
    return ctx_.prefs().GetInt(PrefKey("AchievementsTypeReward", type), 0);
}

void AchievementsManager::SetAchievementsTypeReward(AchievementsType type, int value) {
    // The claim mark only rises, so writing 0 cannot make a claimed reward available again.
    if (value <= GetAchievementsTypeReward(type)) return;
    ctx_.prefs().SetInt(PrefKey("AchievementsTypeReward", type), value);
}

int AchievementsManager::GetShowAchievementsType(AchievementsType type) const {
    return ctx_.prefs().GetInt(PrefKey("ShowAchievementsType", type), 0);
}

void AchievementsManager::SetShowAchievementsType(AchievementsType type, int value) {
    ctx_.prefs().SetInt(PrefKey("ShowAchievementsType", type), value);
}

// Keyed by platform identifier rather than by entry, so plus and pop entries with the same
// identifier share one flag.
int AchievementsManager::GetShowGPAchievementsType(const std::string& identifier) const {
    return ctx_.prefs().GetInt("ShowGPAchievementsType" + identifier, 0);
}

void AchievementsManager::SetShowGPAchievementsType(const std::string& identifier, int value) {
    ctx_.prefs().SetInt("ShowGPAchievementsType" + identifier, value);
}

int AchievementsManager::RateValue(AchievementsType type) const {
    // Integer arithmetic: in floating point 290 of 1,000 truncates to 28.
    int64_t target = Target(AchievementTier(type));
    // Widened to 64 bits first, because a best above 21,474,836 times 100 would overflow an int.
    // With a target of 1,000, a best of 999 gives 99, so 100 means the full target was reached.
    int64_t rate = static_cast<int64_t>(GetCurrentValue(type)) * 100 / target;
    return static_cast<int>(std::min<int64_t>(rate, 100));
}

void AchievementsManager::SetUnlockAchievements(int score) {
    SetUnlockAchievements(GameController::GamePlayMode(), score);
}

void AchievementsManager::SetUnlockAchievements(GameMode mode, int score) {
    const ModeGroup* group = nullptr;
    for (const auto& g : kModeGroups)
        if (g.mode == mode) group = &g;
    // A mode outside the table feeds no achievement and stores nothing.
    if (!group) return;
    for (int tier = 0; tier < kAchievementTiers; ++tier) {
        // Every tier keeps the best under its own key. A classic score of 12,000 completes tiers 0
        // and 1 and leaves tier 2, with its target of 50,000, at 24 percent.
        auto type = static_cast<AchievementsType>(AchievementId(group->first) + tier);
        // Must come before RateValue, which reads the stored best and not the score passed in.
        bool stored = SetCurrentValue(type, score);
        // An earlier game's best also passes this test, however low the current score is; the next
        // check holds that back for the NewBestOnly entries.
        if (RateValue(type) < 100) continue;
        if (NewBestOnly(type) && !stored) continue;
        if (GetShowAchievementsType(type) == 0) CheckUnlockAchievements(type);
        std::string platform = PlatformId(type);
        // The flag is only read here: until SetShowGPAchievementsType records the unlock, the
        // request is repeated whenever a score gets this far.
        if (!platform.empty() && GetShowGPAchievementsType(platform) == 0 && unlockPlatform) unlockPlatform(platform);
    }
}

void AchievementsManager::CheckUnlockAchievements(AchievementsType type) {
    if (!InOrder(type) || RateValue(type) < 100) return;
    // Marks the entry as announced, which SetUnlockAchievements tests before calling. The flag is
    // not tested in this method, so a direct call announces again.
    SetShowAchievementsType(type, 1);
    if (announce) announce(type);
}

bool AchievementsManager::HasReward() const {
    // Walks the display order, so an entry that has no row to claim it from cannot report a
    // waiting reward.
    for (auto type : AchievementsOrder())
        if (RateValue(type) >= 100 && GetAchievementsTypeReward(type) == 0) return true;
    return false;
}

}  // namespace tf
