#include "platform/qt/sound_player.h"

#include <QUrl>

#include <algorithm>

namespace qtfront {

SoundPlayer::SoundPlayer() {
    effect_.setVolume(1.0f);
}

void SoundPlayer::setVolume(long volume) {
    volume_ = std::clamp(volume, 0L, 100L);
    effect_.setVolume(static_cast<float>(volume_) / 100.0f);
}

// Setting the same source again keeps the loaded sound; play() restarts it.
void SoundPlayer::play(const std::string& path) {
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    if (effect_.source() != url) effect_.setSource(url);
    effect_.play();
}

bool SoundPlayer::playing() const {
    return effect_.isPlaying();
}

void SoundPlayer::stop() {
    effect_.stop();
}

} // namespace qtfront
