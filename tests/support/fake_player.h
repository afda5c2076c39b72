// A media player that records what it was asked to do.
#pragma once

#include "platform/media/player.h"

#include <string>
#include <vector>

namespace testing_support {

class FakePlayer : public media::Player {
public:
    long currentVolume = 40;
    bool isPlaying = false;
    std::vector<std::string> calls; // "volume N", "play PATH", "stop"

    void setVolume(long v) override {
        currentVolume = v;
        calls.push_back("volume " + std::to_string(v));
    }
    long volume() const override { return currentVolume; }
    void play(const std::string& path) override {
        isPlaying = true;
        calls.push_back("play " + path);
    }
    bool playing() const override { return isPlaying; }
    void stop() override {
        isPlaying = false;
        calls.push_back("stop");
    }
};

} // namespace testing_support
