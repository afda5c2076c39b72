// The beep on QSoundEffect, built as a module of its own that SoundPlayer loads at the first
// sound. Without an audio device the effect reports an error and stays silent; nothing blocks.
#include "platform/media/player.h"

#include <QSoundEffect>
#include <QUrl>

namespace {

class EffectPlayer : public media::Player {
public:
    void setVolume(long volume) override {
        volume_ = volume;
        effect_.setVolume(static_cast<float>(volume) / 100.0f);
    }
    long volume() const override { return volume_; }

    // Setting the same source again keeps the loaded sound; play() restarts it.
    void play(const std::string& path) override {
        const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
        if (effect_.source() != url) effect_.setSource(url);
        effect_.play();
    }
    bool playing() const override { return effect_.isPlaying(); }
    void stop() override { effect_.stop(); }

private:
    QSoundEffect effect_;
    long volume_ = 100;
};

} // namespace

extern "C" media::Player* qv_make_sound_player() {
    return new EffectPlayer;
}
