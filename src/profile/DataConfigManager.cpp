/*
 * Turns the host's JSON configuration and the links resource into button flags, a channel and that
 * channel's links. The getters go through Loaded(), whose first call applies the configuration,
 * then loads the links; later calls just return the object. Malformed input is logged and leaves
 * the defaults: flags false, channel IOS, links empty.
 */
#include "profile/DataConfigManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Context.h"

namespace tf {

namespace {

constexpr const char* kLinksResource = "config/links.json";
constexpr DataConfigManager::ChannelType kChannels[] = {
    DataConfigManager::ChannelType::IOS, DataConfigManager::ChannelType::GOOGLE,
    DataConfigManager::ChannelType::TAPIO, DataConfigManager::ChannelType::CN};

bool Blank(const std::string& text) {
    // all_of is true for an empty range, so empty text counts as blank too.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::optional<DataConfigManager::ChannelType> ChannelFromName(const std::string& name) {
    for (auto c : kChannels)
        if (name == DataConfigManager::ChannelName(c)) return c;
    return std::nullopt;
}

bool Flag(const nlohmann::json& config, const char* member) {
    auto it = config.find(member);
    if (it == config.end()) return false;
    // Only a real JSON boolean counts: 1 or "true" is logged and read as false.
    if (it->is_boolean()) return it->get<bool>();
    spdlog::warn("DataConfigManager: \"{}\" is not true or false; taken as false", member);
    return false;
}

std::string MemberText(const nlohmann::json& object, const char* member) {
    auto it = object.find(member);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

DataConfigManager& DataConfigManager::Instance() {
    return Context::Current().Get<DataConfigManager>();
}

const char* DataConfigManager::ChannelName(ChannelType c) {
    switch (c) {
        case ChannelType::IOS:
            return "IOS";
        case ChannelType::GOOGLE:
            return "GOOGLE";
        case ChannelType::TAPIO:
            return "TAPIO";
        case ChannelType::CN:
            return "CN";
    }
    return "IOS";
}

DataConfigManager& DataConfigManager::Loaded() {
    if (!loaded_) {
        // Set before the work, so a configSource that asks this object a question gets the
        // defaults instead of recursing, and a failed load is not retried.
        loaded_ = true;
        ApplyConfig(configSource ? configSource() : std::string());
        LoadLinks(Context::Current().resources);
    }
    return *this;
}

const DataConfigManager::Links& DataConfigManager::LinksOfChannel() {
    // The channel's number is the index into links_, so ChannelType must stay within 0 to 3 while
    // the array holds four entries.
    return links_[static_cast<size_t>(Loaded().channel)];
}

void DataConfigManager::ApplyConfig(const std::string& text) {
    if (text.empty()) return;
    // The false argument turns off exceptions; malformed text comes back as a discarded value,
    // tested next.
    nlohmann::json config = nlohmann::json::parse(text, nullptr, false);
    if (config.is_discarded() || !config.is_object()) {
        spdlog::warn("DataConfigManager: the configuration is not a JSON object; using the defaults");
        return;
    }
    showRate = Flag(config, "rate");
    showLeadboard = Flag(config, "leadboard");
    showShare = Flag(config, "share");
    showMoreGames = Flag(config, "moregames");

    auto member = config.find("channel");
    if (member != config.end() && !member->is_string())
        spdlog::warn("DataConfigManager: \"channel\" is not a text; using IOS");
    std::string name = MemberText(config, "channel");
    spdlog::info("_channel:{}", name);
    // A missing, non-text or blank channel ends here with IOS kept. Names are matched by exact
    // case, so "google" goes on to the warning below and also leaves IOS.
    if (Blank(name)) return;
    if (auto c = ChannelFromName(name))
        channel = *c;
    else
        spdlog::warn("DataConfigManager: no channel is named \"{}\"; using IOS", name);
}

void DataConfigManager::LoadLinks(const Resources& resources) {
    auto text = resources.LoadText(kLinksResource);
    if (!text) return;  // the miss is logged by Resources; every link stays empty
    nlohmann::json table = nlohmann::json::parse(*text, nullptr, false);
    if (table.is_discarded() || !table.is_object()) {
        spdlog::warn("DataConfigManager: {} is not a JSON object; every link is empty", kLinksResource);
        return;
    }
    for (auto c : kChannels) {
        auto entry = table.find(ChannelName(c));
        if (entry == table.end() || !entry->is_object()) {
            spdlog::warn("DataConfigManager: {} has no links for {}", kLinksResource, ChannelName(c));
            // A channel without an entry keeps empty links, and the remaining channels still load.
            continue;
        }
        links_[static_cast<size_t>(c)] =
            Links{MemberText(*entry, "MoreGames"), MemberText(*entry, "RatGames"),
                  MemberText(*entry, "PrivacyUrl")};
    }
}

}  // namespace tf
