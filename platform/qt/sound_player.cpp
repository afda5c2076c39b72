/*
 * Forwards each call to a player made by a module loaded at the first play. The volume is clamped
 * and kept here, so a volume set earlier reaches that player once it exists. Before then, or after
 * a failed load, calls do nothing and playing() is false.
 */
#include "platform/qt/sound_player.h"

#include "platform/util/paths.h"

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <string>

namespace qtfront {

namespace {

// The module stays loaded for the rest of the run: its player's code is in it.
media::Player* loadModulePlayer() {
    const std::string module = paths::resourceDir() + "/qv_sound.so";
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto* make = handle
                     ? reinterpret_cast<media::Player* (*)()>(dlsym(handle, "qv_make_sound_player"))
                     : nullptr;
    if (make == nullptr) {
        std::fprintf(stderr, "qv538-monitor: no sound: %s\n", dlerror());
        return nullptr;
    }
    return make();
}

} // namespace

media::Player* SoundPlayer::sound() {
    // The load is tried only once: after a failure, later plays stay silent without another
    // dlopen.
    if (!loadTried_) {
        loadTried_ = true;
        sound_.reset(loadModulePlayer());
        if (sound_) sound_->setVolume(volume_);
    }
    return sound_.get();
}

void SoundPlayer::setVolume(long volume) {
    // For example, -5 becomes 0 and 150 becomes 100.
    volume_ = std::clamp(volume, 0L, 100L);
    if (sound_) sound_->setVolume(volume_);
}

void SoundPlayer::play(const std::string& path) {
    if (media::Player* s = sound()) s->play(path);
}

bool SoundPlayer::playing() const {
    return sound_ && sound_->playing();
}

void SoundPlayer::stop() {
    if (sound_) sound_->stop();
}

} // namespace qtfront
