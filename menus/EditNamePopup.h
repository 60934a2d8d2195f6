#pragma once

#include <functional>
#include <string>

#include "ui_kit/Popup.h"

namespace engine {
class InputField;
class Node;
}  // namespace engine

// Name entry: a text field and save. An empty name is refused with a toast; a saved one is
// stored at once and the card closes. A tap beside the card puts the caret back in the field.
class EditNamePopup : public Popup {
  public:
    static EditNamePopup* Build(engine::Node* layer);

    // Runs as soon as a new name is stored, while the card closes.
    std::function<void()> onNameSaved;

    engine::InputField* NameField() const { return txtUserName_; }
    // Opens with the current name in the field, ready to take typing at once.
    void OpenEditName(const std::string& currentName = {});

    void OnPanelEditNameShowCompleted();
    void OnButtonEditNameSaveClicked();
    void OnButtonEditNameCloseClicked();

  protected:
    void OnCancel() override { OnPanelEditNameShowCompleted(); }
    void OnShowCompleted() override { OnPanelEditNameShowCompleted(); }

  private:
    engine::InputField* txtUserName_ = nullptr;
};
