#pragma once

#include <string>

namespace engine {

// Where an installed game keeps its shipped files: PREFIX/bin/tessera reads
// PREFIX/share/tessera. A game run from its build tree has no such folder beside it
// and reads the source tree's resources instead.
class InstallLayout {
  public:
    // The resource root for this run.
    static std::string ResourceDir();
    // The installed resource folder for an executable in exeDir, or empty when there is none.
    static std::string InstalledResourceDir(const std::string& exeDir);
};

}  // namespace engine
