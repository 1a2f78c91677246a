#include "progress/ItemManager.h"

#include "engine/Context.h"
#include "engine/scene/Image.h"
#include "present/AudioManager.h"
#include "profile/PlayerInfo.h"

namespace tf {

namespace {

// Free functions holding only values across their waits: the manager is looked up again when they
// resume, and the parent is a handle that knows when its screen is gone.
Routine CoinFlight(Vec2 start, Vec2 target, NodeHandle parent) {
    co_await Wait(ItemManager::kShowDelay);
    auto* items = Context::Current().Find<ItemManager>();
    Node* under = parent.Get();
    if (!items || !under) co_return;
    Node* coin = items->TakeCoin();
    if (!coin) co_return;
    coin->SetParent(under);
    coin->SetAsLastSibling();
    coin->localScale = {1, 1};
    coin->SetLocalPosition(start);
    NodeHandle self = coin->Handle();
    Context::Current().tweens.LocalMove(coin, target, ItemManager::kFlightSeconds)->OnComplete([self] {
        if (auto* m = Context::Current().Find<ItemManager>()) m->ReturnCoin(self.Get());
    });
}

Routine PayCoins(int count, Vec2 start, Vec2 target, NodeHandle parent) {
    co_await Wait(ItemManager::kStartDelay);
    for (int i = 0; i < count; ++i) {
        Context::Current().scheduler.Start(CoinFlight(start, target, parent));
        co_await NextFrame();
    }
    co_await Wait(ItemManager::kPayDelay);
    auto& profile = PlayerInfo::Instance();
    profile.Coin(profile.Coin() + count);
    profile.PickupCoin(profile.PickupCoin() + count);
    AudioManager::Instance().PlayAudio(AudioType::Coin);
}

}  // namespace

ItemManager::ItemManager(Context& ctx) : ctx_(ctx), poolRoot_(Node::Create(kPoolName)) {
    // The pool keeps its idle coins out of every scene; a flight moves one under its parent.
    poolRoot_->SetActive(false);
    auto prototype = Node::Create(kCoinItem);
    prototype->SetSize({kCoinSize, kCoinSize});
    prototype->AddComponent<Image>(kCoinSprite);
    pool_.SetPrototype(std::move(prototype), poolRoot_.get());
}

ItemManager::~ItemManager() = default;

ItemManager& ItemManager::Instance() {
    Context& ctx = Context::Current();
    if (auto* m = ctx.Find<ItemManager>()) return *m;
    return ctx.Emplace<ItemManager>(ctx);
}

void ItemManager::TipCoin(int count, Vec2 start, Vec2 target, Node* parent, float) {
    // No owner: the coins are paid even when the screen that asked is closed meanwhile.
    ctx_.scheduler.Start(PayCoins(count, start, target, parent ? parent->Handle() : NodeHandle{}));
}

void ItemManager::PlayCoinItem(Vec2 start, Vec2 target, Node* parent, float) {
    ctx_.scheduler.Start(CoinFlight(start, target, parent ? parent->Handle() : NodeHandle{}));
}

Node* ItemManager::TakeCoin() {
    return pool_.Get();
}

void ItemManager::ReturnCoin(Node* coin) {
    pool_.Release(coin);
}

}  // namespace tf
