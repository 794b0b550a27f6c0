#pragma once
// Whether a level's pictures and sounds are there to make it from. A host
// that has every file from the start (the desktop window, the headless
// driver) installs nothing, and every level is ready. One that brings a
// level's files only when the level is chosen (the browser page, while the
// level's loading screen shows) installs a LevelFiles: the loading screen
// asks it for the level's files when it opens and, when its 5 s are over,
// waits until they have come, or sends the player back to level selection
// when they cannot.

#include <string>

class LevelFiles {
public:
    enum class State {
        Here,    // every file of the level is there
        Coming,  // asked for, not all arrived yet
        Missing  // some could not be had; asking again tries again
    };

    virtual ~LevelFiles() = default;
    // Starts bringing level `whichLevel`'s files, unless they are here or coming.
    virtual void fetch(int whichLevel) = 0;
    // Where level `whichLevel`'s files are. When Missing, `why` (if given) gets
    // which file did not come and why, for the one log line that says so.
    virtual State state(int whichLevel, std::string* why = nullptr) const = 0;
};

// The host's, or null (every level's files here); not owned.
void setLevelFiles(LevelFiles* files);
LevelFiles* levelFiles();
