#pragma once

#include <string>

namespace engine {

class Node;

// A scene loading in the background. Its tree is built on the frame after the
// request, inactive; progress then stands at 0.9 while activation is held back.
// Once allowSceneActivation is true, the next frame replaces the current scene
// with it: progress 1 and isDone. A scene that fails to build is done with failed set.
class AsyncLoad {
  public:
    explicit AsyncLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    bool allowSceneActivation = true;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return sceneName_; }

  private:
    friend class Scenes;

    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool built_ = false;
};

}  // namespace engine
