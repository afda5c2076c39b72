// The media player on QSoundEffect: plays a short sound file at a volume of 0..100.
//
// Without an audio device the effect reports an error and stays silent; nothing blocks.
#pragma once

#include "platform/media/player.h"

#include <QSoundEffect>

namespace qtfront {

class SoundPlayer : public media::Player {
public:
    SoundPlayer();

    void setVolume(long volume) override;
    long volume() const override { return volume_; }
    void play(const std::string& path) override;
    bool playing() const override;
    void stop() override;

private:
    QSoundEffect effect_;
    long volume_ = 100;
};

} // namespace qtfront
