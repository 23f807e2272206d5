// The guard's name: one per user and graphical session, safe as a file name.
#include <gtest/gtest.h>

#include "instance/session_key.h"

namespace {

// The key joins the user id and the display, with the colon turned into an underscore and the
// screen number after the dot dropped: "localhost:10.0" gives xlocalhost_10, so a display named
// with or without its screen is one session.
TEST(SessionKey, SeparatesUsersAndSessionsAndIsSafeAsAFileName) {
  EXPECT_EQ(instance::sessionKey(1000, ":0", ""), "u1000-x_0");
  EXPECT_EQ(instance::sessionKey(1000, ":0.0", ""), instance::sessionKey(1000, ":0", ""));
  EXPECT_NE(instance::sessionKey(1000, ":0", ""), instance::sessionKey(1001, ":0", ""));
  EXPECT_NE(instance::sessionKey(1000, ":0", ""), instance::sessionKey(1000, ":1", ""));
  EXPECT_NE(instance::sessionKey(1000, ":0", "wayland-0"),
            instance::sessionKey(1000, ":0", "wayland-1"));
  EXPECT_NE(instance::sessionKey(1000, "", ""), instance::sessionKey(1000, ":0", ""));
  EXPECT_EQ(instance::sessionKey(1000, "localhost:10.0", ""), "u1000-xlocalhost_10");

  const QString odd = instance::sessionKey(1000, "host/../x:3", "/run/user/1000/wayland-0");
  EXPECT_FALSE(odd.contains('/'));
  // These two displays differ only in their last character, so a key merely cut at 64 would give
  // two sessions the same guard.
  const QString long1 = instance::sessionKey(1000, QString(200, 'a') + ":1", "");
  const QString long2 = instance::sessionKey(1000, QString(200, 'a') + ":2", "");
  EXPECT_LE(long1.size(), 64);
  EXPECT_NE(long1, long2);
}

}  // namespace
