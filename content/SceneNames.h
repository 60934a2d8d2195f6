#pragma once

// The scenes a player meets, by the names they are registered under.
class SceneNames {
  public:
    static constexpr const char* LOADING = "LoadingScene";
    static constexpr const char* MAINMENU = "MainMenu";
    static constexpr const char* GAMEPLAY = "GameScene";
    static constexpr const char* CHAPTERLEVEL = "ChapterLevel";
};
