#pragma once
#include <array>
#include <functional>
#include <string>

namespace tf {

class Resources;

// Which optional buttons and links this build offers, as the host configures it. Read once, on the
// first question asked, and never refreshed.
class DataConfigManager {
  public:
    enum class ChannelType : int { IOS = 0, GOOGLE = 1, TAPIO = 2, CN = 3 };

    static DataConfigManager& Instance();

    // Supplies the host's configuration JSON; set by whoever wires the app, before the first
    // question. Unset or empty text keeps every default.
    std::function<std::string()> configSource;

    bool ShowRate() { return Loaded().showRate; }
    bool ShowLeadboard() { return Loaded().showLeadboard; }
    bool ShowShare() { return Loaded().showShare; }
    bool ShowMoreGames() { return Loaded().showMoreGames; }
    ChannelType Channel() { return Loaded().channel; }

    const std::string& MoreGames() { return LinksOfChannel().MoreGames; }
    const std::string& RatGames() { return LinksOfChannel().RatGames; }
    const std::string& PrivacyUrl() { return LinksOfChannel().PrivacyUrl; }

    static const char* ChannelName(ChannelType channel);

  private:
    struct Links {
        std::string MoreGames, RatGames, PrivacyUrl;
    };

    DataConfigManager& Loaded();
    const Links& LinksOfChannel();
    void ApplyConfig(const std::string& text);
    void LoadLinks(const Resources& resources);

    bool showRate = false;
    bool showLeadboard = false;
    bool showShare = false;
    bool showMoreGames = false;
    ChannelType channel = ChannelType::IOS;

    bool loaded_ = false;
    std::array<Links, 4> links_;
};

}  // namespace tf
