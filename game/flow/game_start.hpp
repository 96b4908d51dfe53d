#pragma once
// How the command line asks the game to begin: an arena for the first demo fight, or the menu's
// Play or sandbox pressed as soon as the menu is there. The scene builder hands it to the game's
// flow when it makes the managers.

namespace Brawlmere {

struct GameStart {
    int firstDemoArena = -1;  // a build index (screenshots, debugging); -1: a random arena
    bool play = false;        // --play
    bool sandbox = false;     // --sandbox
};

}  // namespace Brawlmere
