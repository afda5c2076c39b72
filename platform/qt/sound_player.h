// The media player on QSoundEffect: plays a short sound file at a volume of 0..100.
//
// Without an audio device the effect reports an error and stays silent; nothing blocks.
#pragma once

#include "platform/media/player.h"

#include <QSoundEffect>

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
    QSoundEffect& effect();

    // Made at the first sound: the audio back end starts threads and talks to the sound server,
    // which the window does not need in order to appear.
    std::unique_ptr<QSoundEffect> effect_;
    long volume_ = 100;
};

} // namespace qtfront
