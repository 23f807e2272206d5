// Plays the desktop's part of a launch with startup notification, on the display of
// $DISPLAY: makes an identifier with the X server's current time, announces it with
// a "new" message, prints it on a line of its own, then prints every
// startup-notification message it sees, one a line, until the "remove" message for
// its identifier ("removed", exit 0) or the deadline in seconds ("timeout", exit 1).
//
//   startup_notification_probe [seconds]
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

xcb_connection_t* connection = nullptr;

xcb_atom_t atom(const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return found;
}

void send(xcb_window_t window, xcb_window_t root, const std::string& message) {
  const xcb_atom_t begin = atom("_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = atom("_NET_STARTUP_INFO");
  const std::string bytes = message + '\0';
  for (size_t sent = 0; sent < bytes.size(); sent += 20) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = window;
    event.type = sent == 0 ? begin : more;
    bytes.copy(reinterpret_cast<char*>(event.data.data8), 20, sent);
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                   reinterpret_cast<const char*>(&event));
  }
  xcb_flush(connection);
}

// The server's time now: the time stamp of a property change on our own window.
xcb_timestamp_t serverTime(xcb_window_t window) {
  const xcb_atom_t name = atom("SKILLDB_PROBE_TIME");
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, name, XCB_ATOM_STRING, 8, 0,
                      nullptr);
  xcb_flush(connection);
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const bool found = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                       reinterpret_cast<xcb_property_notify_event_t*>(event)->window == window;
    const xcb_timestamp_t time =
        found ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
    std::free(event);
    if (found) return time;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
  int screenNumber = 0;
  connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "startup_notification_probe: cannot open the display\n");
    return 2;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  const xcb_window_t root = screens.data->root;
  // The messages go to the root window with the property change mask.
  const uint32_t rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootMask);
  const xcb_window_t own = xcb_generate_id(connection);
  const uint32_t ownMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, own, root, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &ownMask);

  const std::string id =
      "skilldb-probe-" + std::to_string(::getpid()) + "_TIME" + std::to_string(serverTime(own));
  send(own, root, "new: ID=" + id + " NAME=skilldb-probe SCREEN=" + std::to_string(screenNumber));
  std::printf("%s\n", id.c_str());
  std::fflush(stdout);

  const std::string removal = "remove: ID=" + id;
  const xcb_atom_t begin = atom("_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = atom("_NET_STARTUP_INFO");
  std::map<xcb_window_t, std::string> pending;  // messages being received, by sender
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    xcb_generic_event_t* event = xcb_poll_for_event(connection);
    if (event == nullptr) {
      if (xcb_connection_has_error(connection)) return 2;
      pollfd wait{xcb_get_file_descriptor(connection), POLLIN, 0};
      ::poll(&wait, 1, 100);
      continue;
    }
    if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
      const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
      if (message->format == 8 && (message->type == begin || message->type == more)) {
        std::string& text = pending[message->window];
        if (message->type == begin) text.clear();
        const char* data = reinterpret_cast<const char*>(message->data.data8);
        const size_t length = strnlen(data, 20);
        text.append(data, length);
        if (length < 20) {  // the NUL: the message is complete
          std::printf("message: %s\n", text.c_str());
          std::fflush(stdout);
          const bool removed = text == removal;
          pending.erase(message->window);
          if (removed) {
            std::printf("removed\n");
            std::free(event);
            return 0;
          }
        }
      }
    }
    std::free(event);
  }
  std::printf("timeout\n");
  return 1;
}
