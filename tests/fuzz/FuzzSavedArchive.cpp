// The player's saved files as the game meets them at start-up: the fuzzer's text sealed in a
// proper archive (so it gets past the container, which the Archive target attacks) under one of
// the game's names, the first byte picking which, then read back by the game's own loaders: the
// record with the themes, the daily reset and the statistics, the saved worlds merged into the
// shipped list, a world's levels, a game in progress. What they cannot read they set aside.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "content/Constant.h"
#include "content/GameWorld.h"
#include "content/GameWorldDataList.h"
#include "content/PlayerProgress.h"
#include "content/RequestUrl.h"
#include "content/ZipUtil.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "progress/GameOnProgress.h"

namespace {
namespace fs = std::filesystem;

const char* const kNames[] = {Constant::LOCAL_GAMECONFIG_FILE, Constant::LOCAL_STATS_FILE,
                              Constant::LOCAL_WORLD_FILE, "world_1", "onprogress_1_1"};

const fs::path& Folder() {
    static const fs::path path = "/tmp/tessera-fuzz-saved-" + std::to_string(getpid());
    return path;
}

const GameWorldDataList& ShippedWorlds() {
    static const GameWorldDataList worlds = [] {
        std::string error;
        std::optional<GameWorldDataList> read;
        if (auto text = engine::Resources::LoadText(RequestUrl::GetGameWorldUrl()))
            read = GameWorldDataList::FromJsonText(*text, &error);
        return read ? *read : GameWorldDataList{};
    }();
    return worlds;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::size_t pick = data[0] % std::size(kNames);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder(), ec);
    engine::DataFolder::Set(Folder().string());
    ZipUtil::WriteZipFile(engine::DataFolder::Join(kNames[pick]), Constant::PASSWORD, Constant::DEFAULT_ENTRY,
                          text);
    PlayerProgress playerProgress;
    playerProgress.InitLocalData();
    switch (pick) {
        case 2:
            playerProgress.gameWorldDataList = std::make_shared<GameWorldDataList>(ShippedWorlds());
            playerProgress.MergeSavedWorlds();
            break;
        case 3:
            GameWorld{1, "", "", false}.LoadLocal(playerProgress);
            break;
        case 4:
            GameOnProgress::Load(1, 1);
            break;
        default:
            break;
    }
    fs::remove_all(Folder(), ec);
    return 0;
}
