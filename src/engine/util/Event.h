#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tf {

// Multicast event. Handlers may unsubscribe themselves or others, or subscribe new handlers, while
// the event is being raised: a removed handler is not called again, a handler added during a raise
// is called from the next raise on.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    // `owner` lets a subscriber drop all its handlers at once (screens unsubscribe when hidden).
    Token Subscribe(Handler h, const void* owner = nullptr) {
        Token t = ++lastToken_;
        slots_.push_back(std::make_shared<Slot>(Slot{t, owner, std::move(h), true}));
        return t;
    }
    void Unsubscribe(Token t) {
        for (auto& s : slots_)
            if (s->token == t) s->alive = false;
        Compact();
    }
    void UnsubscribeOwner(const void* owner) {
        for (auto& s : slots_)
            if (s->owner == owner) s->alive = false;
        Compact();
    }
    void Clear() {
        for (auto& s : slots_) s->alive = false;
        Compact();
    }
    size_t Count() const {
        return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](auto& s) { return s->alive; }));
    }
    void Raise(Args... args) {
        auto snapshot = slots_;
        ++raising_;
        for (auto& s : snapshot)
            if (s->alive) s->handler(args...);
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Slot {
        Token token;
        const void* owner;
        Handler handler;
        bool alive;
    };
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(slots_, [](auto& s) { return !s->alive; });
    }
    std::vector<std::shared_ptr<Slot>> slots_;
    Token lastToken_ = 0;
    int raising_ = 0;
};

}  // namespace tf
