#pragma once

#include <functional>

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
    void OpenEditName();

    void OnPanelEditNameShowCompleted();
    void OnButtonEditNameSaveClicked();
    void OnButtonEditNameCloseClicked();

  protected:
    void OnCancel() override { OnPanelEditNameShowCompleted(); }

  private:
    engine::InputField* txtUserName_ = nullptr;
};
