#pragma once
#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "jigsaw/JigsawDialog.h"

namespace tf::jigsaw {

// The one place of a jigsaw scene where dialogs show, one at a time, over everything else.
class DialogHost : public Component {
  public:
    // Builds the dialog from its layout ("UI/Jigsaw/<name>") and shows it; the dialog on show is
    // closed first. nullptr (logged) when the layout is missing.
    // `setUp` runs before the dialog's Show.
    JigsawDialog* Show(const std::string& name, const std::function<void(JigsawDialog&)>& setUp = {});
    JigsawDialog* Current() const;
    void Close(JigsawDialog* dialog);
    void CloseCurrent();

  private:
    NodeHandle current_;
};

}  // namespace tf::jigsaw
