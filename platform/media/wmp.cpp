#include "platform/media/wmp.h"

#include "platform/media/player.h"
#include "platform/ui/frontend.h"
#include "platform/util/paths.h"
#include "platform/util/regular_file.h"

#include <string>

namespace {

media::Player* g_player = nullptr;
constexpr CAObjHandle kPlayerHandle = 1;

enum { WMP_NO_PLAYER = -1, WMP_BAD_ARGUMENT = -2 };

media::Player* player(CAObjHandle h) {
    return h == kPlayerHandle ? g_player : nullptr;
}

} // namespace

namespace media {
void installPlayer(Player* p) {
    g_player = p;
}
} // namespace media

int GetObjHandleFromActiveXCtrl(int panel, int control, CAObjHandle* handle) {
    *handle = 0;
    ui::Panel* p = ui::panelByHandle(panel);
    const ui::Control* c = p ? p->find(control) : nullptr;
    if (c == nullptr || c->kind != ui::Kind::ActiveX || g_player == nullptr) return WMP_NO_PLAYER;
    *handle = kPlayerHandle;
    return 0;
}

// The player has no face of its own, so the mode and the stretching have nothing to change.
int WMPLib_IWMPPlayer4SetuiMode(CAObjHandle h, ERRORINFO*, const char*) {
    return player(h) ? 0 : WMP_NO_PLAYER;
}

int WMPLib_IWMPPlayer4SetstretchToFit(CAObjHandle h, ERRORINFO*, int) {
    return player(h) ? 0 : WMP_NO_PLAYER;
}

int WMPLib_IWMPSettingsGetvolume(CAObjHandle h, ERRORINFO*, long* volume) {
    media::Player* p = player(h);
    if (p == nullptr) return WMP_NO_PLAYER;
    *volume = p->volume();
    return 0;
}

int WMPLib_IWMPSettingsSetvolume(CAObjHandle h, ERRORINFO*, long volume) {
    media::Player* p = player(h);
    if (p == nullptr) return WMP_NO_PLAYER;
    if (volume < 0 || volume > 100) return WMP_BAD_ARGUMENT;
    p->setVolume(volume);
    return 0;
}

// The player's own loader would wait on a FIFO in the file's place for good, and the end of the
// program on that loader: what is there but no plain file is not handed over, and plays nothing,
// as a missing file does.
int WMPLib_IWMPPlayer4SetURL(CAObjHandle h, ERRORINFO*, const char* url) {
    media::Player* p = player(h);
    if (p == nullptr) return WMP_NO_PLAYER;
    const std::string host = paths::toHost(url);
    if (regular_file::refusalAt(host) != 0) return 0;
    p->play(host);
    return 0;
}

int WMPLib_IWMPPlayer4GetplayState(CAObjHandle h, ERRORINFO*, long* state) {
    media::Player* p = player(h);
    if (p == nullptr) return WMP_NO_PLAYER;
    *state = p->playing() ? WMP_STATE_PLAYING : 1; // 1: stopped
    return 0;
}

int WMPLib_IWMPPlayer4close(CAObjHandle h, ERRORINFO*) {
    media::Player* p = player(h);
    if (p == nullptr) return WMP_NO_PLAYER;
    p->stop();
    return 0;
}
