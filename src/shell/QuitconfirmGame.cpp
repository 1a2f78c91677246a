#include "shell/QuitconfirmGame.h"

#include "core/GameDataManager.h"
#include "engine/Context.h"

namespace tf {

void QuitconfirmGame::OnCreated() {
    Bind("Close", [this] { OnClose(); });
    Bind("Ok", [this] { OnOk(); });
}

void QuitconfirmGame::OnClose() {
    Play(AudioType::ButtonClick);
    CloseAndNoOpenPreWind(true);
}

void QuitconfirmGame::OnOk() {
    Play(AudioType::ButtonClick);
    GameDataManager::Instance().SaveData();
    // Real time, and no owner: the quit must happen even if the popup is closed meanwhile.
    Context::Current().scheduler.Delay(
        kQuitDelay,
        [] {
            auto& ctx = Context::Current();
            ctx.RaiseQuit();
            ctx.RequestExit();
        },
        nullptr, true);
}

}  // namespace tf
