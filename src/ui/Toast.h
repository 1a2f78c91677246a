#pragma once
#include <deque>
#include <string>

#include "engine/scene/Node.h"

namespace tf {

class Text;

// A short notice over everything: it slides and fades in near an edge of the canvas, stays for its
// time and fades out; notices shown meanwhile wait their turn. It has no hit area, so the pointer
// goes to whatever lies under it. Runs on unscaled time, so a paused game does not freeze it.
class Toast : public Component {
  public:
    enum class Edge { Top, Bottom };
    static constexpr float kDefaultSeconds = 2.5f;
    static constexpr float kInSeconds = 0.2f;
    static constexpr float kOutSeconds = 0.15f;
    static constexpr float kSlide = 24;  // canvas units travelled while fading in

    // Queues `text` on the current Context's toast (made on first use over the scenes).
    static void Show(const std::string& text, float seconds = kDefaultSeconds);
    // The current Context's toast, nullptr before the first Show.
    static Toast* Find();

    Edge edge = Edge::Top;
    void Enqueue(const std::string& text, float seconds);
    // The notice on screen ("" when none) and how many wait behind it.
    const std::string& Showing() const { return showing_; }
    size_t Waiting() const { return queue_.size(); }
    // 0 while hidden, 1 while fully shown.
    float Visibility() const;

    void Awake() override;
    void Update(float dt) override;
    bool WantsUpdate() const override { return true; }

  private:
    struct Notice {
        std::string text;
        float seconds;
    };
    void Begin(const Notice& notice);
    void Apply();
    Node* Panel() const;

    std::deque<Notice> queue_;
    std::string showing_;
    float hold_ = 0;     // how long the current notice stays fully shown
    float elapsed_ = 0;  // since the current notice began
};

}  // namespace tf
