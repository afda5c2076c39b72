// The platform's start-up code: brings up the Qt front end with its watch on the ending signals,
// the serial driver, the registry and the beep player, then hands over to the system's own entry.
#include "app/held_qt_messages.h"
#include "platform/media/player.h"
#include "platform/qt/qt_frontend.h"
#include "platform/qt/signal_watch.h"
#include "platform/qt/sound_player.h"
#include "platform/registry/registry_store.h"
#include "platform/registry/system_registry.h"
#include "platform/rs232/serial_driver.h"
#include "platform/ui/frontend.h"
#include "window/callback_table.h"
#include "window/startup.h"

#include <QApplication>

#include <clocale>

int main(int argc, char* argv[]) {
    app::holdQtMessages(argc, argv);
    QApplication application(argc, argv);
    app::releaseQtMessages();
    // Qt took the C library's locale from the environment; shown and written numbers keep the
    // point.
    std::setlocale(LC_NUMERIC, "C");

    qtfront::Frontend frontend;
    ui::installFrontend(&frontend);
    const qtfront::SignalWatch signalWatch;
    qtfront::SoundPlayer player;
    media::installPlayer(&player);
    rs232::installDriver(&rs232::termiosDriver());
    const registry::Store store = registry::buildSystemStore(registry::SystemSources{});
    registry::install(&store);
    installCallbackTable();

    const int code = qv538::main(argc, argv);
    ui::installFrontend(nullptr);
    return code;
}
