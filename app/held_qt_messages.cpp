#include "app/held_qt_messages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace app {

namespace {

std::string g_display;
std::vector<QString> g_held;
QtMessageHandler g_previous = nullptr;

// The argument's value, as Qt takes "-display :1" and "-platform xcb".
const char* argument(int argc, char* argv[], const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return nullptr;
}

const char* nonEmpty(const char* text) {
    return text != nullptr && *text != '\0' ? text : nullptr;
}

// The display that the chosen platform plugin connects to, in the words of the failure line.
std::string displayInWords(int argc, char* argv[]) {
    const char* platform = argument(argc, argv, "-platform");
    if (platform == nullptr) platform = nonEmpty(std::getenv("QT_QPA_PLATFORM"));
    const bool wayland = platform != nullptr && std::strncmp(platform, "wayland", 7) == 0;
    const char* name =
        wayland ? nonEmpty(std::getenv("WAYLAND_DISPLAY")) : argument(argc, argv, "-display");
    if (!wayland && name == nullptr) name = nonEmpty(std::getenv("DISPLAY"));
    if (name != nullptr) return std::string("display \"") + name + "\"";
    return wayland ? "a display: WAYLAND_DISPLAY is not set" : "a display: DISPLAY is not set";
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        g_held.push_back(qFormatLogMessage(type, context, message));
        return;
    }
    std::fprintf(stderr, "qv538-monitor: cannot open %s\n", g_display.c_str());
    std::fflush(stderr);
    // Qt is half built: no destructor may run now.
    std::_Exit(1);
}

} // namespace

void holdQtMessages(int argc, char* argv[]) {
    g_display = displayInWords(argc, argv);
    g_previous = qInstallMessageHandler(hold);
}

void releaseQtMessages() {
    qInstallMessageHandler(g_previous);
    for (const QString& line : g_held) std::fprintf(stderr, "%s\n", qPrintable(line));
    g_held.clear();
}

} // namespace app
