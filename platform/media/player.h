// Where the media-player calls go: QSoundEffect in the program, a recording fake in tests.
#pragma once

#include <string>

namespace media {

class Player {
public:
    virtual ~Player() = default;
    virtual void setVolume(long volume) = 0; // 0..100
    virtual long volume() const = 0;
    virtual void play(const std::string& path) = 0; // absolute path
    virtual bool playing() const = 0;
    virtual void stop() = 0;
};

// The player behind every ActiveX control; the caller keeps ownership. Null: no player.
void installPlayer(Player* player);

} // namespace media
