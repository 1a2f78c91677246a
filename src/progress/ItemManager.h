#pragma once
#include <memory>

#include "engine/scene/Node.h"
#include "engine/scene/Widgets.h"
#include "engine/time/Routine.h"
#include "engine/util/Math.h"

namespace tf {

class Context;

// The coin fly-in: coin sprites from a pool fly into the coin counter, then the coins are paid.
class ItemManager {
  public:
    static constexpr const char* kPoolName = "ItemPool";
    static constexpr const char* kCoinItem = "CoinItem";
    static constexpr const char* kCoinSprite = "coin";
    static constexpr float kCoinSize = 56;
    static constexpr double kStartDelay = 0.1;
    static constexpr double kShowDelay = 0.1;
    static constexpr float kFlightSeconds = 0.8f;
    static constexpr double kPayDelay = 0.8;

    explicit ItemManager(Context& ctx);
    ~ItemManager();
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;
    static ItemManager& Instance();

    // Flies `count` coins from `start` to `target` (local positions under `parent`), then adds them
    // to the balance and to the picked-up coins. `useTime` is accepted and not used.
    void TipCoin(int count, Vec2 start, Vec2 target, Node* parent, float useTime);
    // One coin's flight, without payment.
    void PlayCoinItem(Vec2 start, Vec2 target, Node* parent, float useTime);

    // The pooled coin sprites, for the flights.
    Node* TakeCoin();
    void ReturnCoin(Node* coin);
    Node* PoolRoot() const { return poolRoot_.get(); }
    // Coin sprites made so far (flights reuse returned ones).
    size_t CoinsCreated() const { return pool_.Created(); }

  private:
    Context& ctx_;
    std::shared_ptr<Node> poolRoot_;
    NodePool pool_;
};

}  // namespace tf
