#include "platform/qt/sound_player.h"

#include <QUrl>

#include <algorithm>

namespace qtfront {

namespace {

float level(long volume) {
    return static_cast<float>(volume) / 100.0f;
}

} // namespace

QSoundEffect& SoundPlayer::effect() {
    if (!effect_) {
        effect_ = std::make_unique<QSoundEffect>();
        effect_->setVolume(level(volume_));
    }
    return *effect_;
}

void SoundPlayer::setVolume(long volume) {
    volume_ = std::clamp(volume, 0L, 100L);
    if (effect_) effect_->setVolume(level(volume_));
}

// Setting the same source again keeps the loaded sound; play() restarts it.
void SoundPlayer::play(const std::string& path) {
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
    if (effect().source() != url) effect().setSource(url);
    effect().play();
}

bool SoundPlayer::playing() const {
    return effect_ && effect_->isPlaying();
}

void SoundPlayer::stop() {
    if (effect_) effect_->stop();
}

} // namespace qtfront
