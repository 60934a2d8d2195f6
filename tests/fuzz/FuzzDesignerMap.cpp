// The map generator's files: a map as the file panel loads it, drawn into the editor (tiles the
// grid refuses are skipped), checked live, undone and redone, and saved again; what the editor
// saves it must load back unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/designer/model/MapEditorModel.h"
#include "tools/designer/model/MapFiles.h"

namespace {
const std::string& MapPath() {
    static const std::string path = "/tmp/tessera-fuzz-map-" + std::to_string(getpid()) + ".json";
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = MapPath();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    std::string error;
    const auto map = MapFiles::Load(path, &error);
    std::remove(path.c_str());
    if (!map) return 0;
    MapEditorModel model;
    std::vector<std::string> skipped;
    model.LoadTileMap(*map, &skipped);
    model.Check();
    const std::string saved = model.BuildTileMap().ToJsonText();
    if (model.Undo()) model.Redo();
    const auto again = TileMap::FromJsonText(saved, &error);
    if (!again) {
        std::fprintf(stderr, "the editor saved a map it cannot read: %s\n", error.c_str());
        std::abort();
    }
    MapEditorModel reloaded;
    reloaded.totalMonster = model.totalMonster;
    reloaded.LoadTileMap(*again);
    if (reloaded.BuildTileMap().ToJsonText() != saved || model.BuildTileMap().ToJsonText() != saved) {
        std::fprintf(stderr, "the editor's map changed on the way back\n");
        std::abort();
    }
    return 0;
}
