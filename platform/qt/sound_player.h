// The media player: plays a short sound file at a volume of 0..100.
//
// The sound itself is made by a module in the resource folder (qv_sound.so, on QSoundEffect),
// loaded at the first sound: Qt Multimedia and the audio libraries behind it would otherwise
// cost every start more than drawing the panel does. Without the module, or without an audio
// device, the player stays silent; nothing blocks.
#pragma once

#include "platform/media/player.h"

#include <memory>

namespace qtfront {

class SoundPlayer : public media::Player {
public:
    void setVolume(long volume) override;
    long volume() const override { return volume_; }
    void play(const std::string& path) override;
    bool playing() const override;
    void stop() override;

private:
    media::Player* sound();

    std::unique_ptr<media::Player> sound_;
    bool loadTried_ = false;
    long volume_ = 100;
};

} // namespace qtfront
