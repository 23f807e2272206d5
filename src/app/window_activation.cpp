#include "app/window_activation.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QRegularExpression>
#include <QWindow>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace app {

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  const auto cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
  const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
  return tree ? tree->root : xcb_window_t(XCB_NONE);
}

// The X server time of the user's action that started the launch, 0 when the
// identifier does not tell it.
xcb_timestamp_t launchTime(const QByteArray& startupId) {
  static const QRegularExpression time(QStringLiteral("_TIME([0-9]+)$"));
  const auto match = time.match(QString::fromLatin1(startupId));
  return match.hasMatch() ? xcb_timestamp_t(match.captured(1).toULongLong()) : 0;
}

// A value of a startup-notification message: quoted when it holds a blank, a
// quote or a backslash, which are escaped.
QByteArray quoted(const QByteArray& value) {
  if (!value.contains(' ') && !value.contains('"') && !value.contains('\\')) return value;
  QByteArray escaped = value;
  escaped.replace('\\', "\\\\").replace('"', "\\\"");
  return '"' + escaped + '"';
}

// Sends a startup-notification message to the root window: its bytes and a NUL,
// 20 to a client message, the first of type _NET_STARTUP_INFO_BEGIN.
void sendStartupMessage(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root,
                        const QByteArray& message) {
  const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
  const QByteArray bytes = message + '\0';
  for (qsizetype sent = 0; sent < bytes.size(); sent += 20) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = window;
    event.type = sent == 0 ? begin : more;
    std::memcpy(event.data.data8, bytes.constData() + sent,
                size_t(qMin<qsizetype>(20, bytes.size() - sent)));
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                   reinterpret_cast<const char*>(&event));
  }
}

void activateOnX11(xcb_connection_t* connection, xcb_window_t window, const QByteArray& startupId) {
  const xcb_window_t root = rootOf(connection, window);
  if (root == XCB_NONE) return;
  // The identifier on the window tells the window manager which launch it belongs to.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                      atom(connection, "_NET_STARTUP_ID"), atom(connection, "UTF8_STRING"), 8,
                      uint32_t(startupId.size()), startupId.constData());
  // The request for the focus carries the time of the user's launch, which is
  // newer than anything the window did, so focus-stealing prevention lets it pass.
  if (const xcb_timestamp_t time = launchTime(startupId); time != 0) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(connection, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1;  // the request comes from an application
    event.data.data32[1] = time;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
  }
  sendStartupMessage(connection, window, root, "remove: ID=" + quoted(startupId));
  xcb_flush(connection);
}

}  // namespace

void activateForLaunch(QWindow& window, const instance::LaunchIdentity& launch) {
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
    if (!launch.startupId.isEmpty())
      activateOnX11(x11->connection(), xcb_window_t(window.winId()), launch.startupId);
    return;
  }
  // Qt's Wayland activation takes the token from the environment, once.
  if (!launch.activationToken.isEmpty()) {
    qputenv("XDG_ACTIVATION_TOKEN", launch.activationToken);
    window.requestActivate();
  }
}

}  // namespace app
