#include "platform/ui/qt/QtPlatform.h"

#include <QByteArray>
#include <QtGlobal>

namespace corvane::ui::qt {

void useDisplayServer(DisplayServer server) {
    switch (server) {
        case DisplayServer::X11:
            qputenv("QT_QPA_PLATFORM", QByteArray("xcb"));
            break;
        case DisplayServer::WAYLAND:
            qputenv("QT_QPA_PLATFORM", QByteArray("wayland"));
            break;
        case DisplayServer::WAYLAND_AND_X11:
            // Qt tries the platforms in order: the X server is there if the Wayland one fails.
            qputenv("QT_QPA_PLATFORM", QByteArray("wayland;xcb"));
            break;
        case DisplayServer::WINDOWS:
        case DisplayServer::NONE:
            qunsetenv("QT_QPA_PLATFORM");
            break;
    }
}

}  // namespace corvane::ui::qt
