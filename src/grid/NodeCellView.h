#pragma once
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "grid/BlockImageDetails.h"
#include "grid/CellView.h"

namespace tf {

class Image;

// A board cell drawn by a scene node with an Image. The counter label is a copy of the screen's
// label template, a child named "txt-Bomb" whose first child's Text shows the count.
class NodeCellView : public CellView {
  public:
    static constexpr const char* kLabelName = "txt-Bomb";

    // `labelTemplate` may be null: a plain label is made instead. A sprite of `images` (which must
    // outlive the view) shows its colour's symbol.
    NodeCellView(Node* cell, Node* labelTemplate, const std::vector<BlockImageDetails>* images = nullptr);

    void SetSprite(const std::string& sprite) override;
    std::string SpriteName() const override;
    void SetTint(Color tint) override;
    Color Tint() const override;
    void AttachLabel(const std::string& text) override;
    void SetLabelText(const std::string& text) override;
    void RemoveLabel() override;
    bool HasLabel() const override;

    Node* CellNode() const { return cell_.Get(); }
    Node* Label() const;

  private:
    Image* GetImage() const;
    std::shared_ptr<Node> MakeLabel() const;

    NodeHandle cell_;
    NodeHandle labelTemplate_;
    const std::vector<BlockImageDetails>* images_ = nullptr;
};

}  // namespace tf
