#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// A record that cannot be read. It keeps the path to the bad value apart from the problem
// so that nested readers can prefix their key: "layers[2].arrayTile[0].cellIndex: expected
// an integer, found string" tells a designer exactly where to look.
class BoardJsonError : public std::runtime_error {
  public:
    BoardJsonError(std::string path, std::string problem)
        : std::runtime_error(path.empty() ? problem : path + ": " + problem),
          path_(std::move(path)),
          problem_(std::move(problem)) {}

    explicit BoardJsonError(std::string problem) : BoardJsonError(std::string(), std::move(problem)) {}

    const std::string& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }

    // The same error seen from one level up: `step` is a key or an "[i]" position.
    BoardJsonError Under(const std::string& step) const {
        std::string joined = step;
        if (!path_.empty()) joined += (path_.front() == '[' ? "" : ".") + path_;
        return BoardJsonError(joined, problem_);
    }

  private:
    std::string path_;
    std::string problem_;
};
