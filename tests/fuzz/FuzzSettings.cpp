// The settings file in the data folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Settings.h"

// Puts the input on disk as settings.json, loads it as the settings and then looks up an integer,
// a string and an empty key.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The process id keeps parallel runs from overwriting each other's file.
    static const std::string folder = "/tmp/tessera-fuzz-settings-" + std::to_string(getpid());
    // Being static, this runs once, before the first Join.
    static const bool set = engine::DataFolder::Set(folder);
    (void)set;
    if (FILE* f = std::fopen(engine::DataFolder::Join("settings.json").c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    engine::Settings::Load();
    engine::Settings::GetInt("music", 1);
    engine::Settings::GetString("renderer", "auto");
    engine::Settings::HasKey("");
    return 0;
}
