#pragma once
// Only one editor runs in a user's graphical session. An advisory lock (flock) on
// a lock file decides who is first: the system releases it when its process ends,
// however it ends, so a lock is never stale. Only the lock holder listens on a
// local socket beside it. A later launch asks the first one, over that socket, to
// bring its window to the front, and names the folder it was started in and the
// identifiers its desktop gave it (launch_identity.h); it retries for a while,
// because the first may still be starting. Only the same user's launches reach it.
//
//   <directory>/skill-npc-editor-<key>.lock     the lock
//   <directory>/skill-npc-editor-<key>.socket   the first instance's socket (0600)
//
// Plain system calls and a socket notifier: nothing on the way to the first
// window waits for the disk, and no network library is loaded.
#include <QDir>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

#include "instance/launch_identity.h"

namespace instance {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // launch: this launch's identifiers, which a later launch hands to the first.
  SingleInstance(const QString& directory, const QString& key, LaunchIdentity launch = {});
  ~SingleInstance() override;

  // Decided on the first call and kept: true when no other instance of the
  // session holds the lock. The first instance then listens for requests.
  bool isFirstInstance();

  // From a later instance: asks the first one to bring its window to the front,
  // telling it the folder this launch was started in and the launch's identifiers,
  // retrying until the deadline passes. False when no instance took the request.
  bool askFirstToActivate(std::chrono::milliseconds deadline,
                          const QString& folder = QDir::currentPath());

  QString lockPath() const;
  QString socketPath() const;

 signals:
  // Another launch asked this, the first instance, to show its window. folder is
  // where that launch was started, or empty when its request named none; launch
  // holds the identifiers its desktop gave it, empty where it had none.
  void activationRequested(const QString& folder, const instance::LaunchIdentity& launch);

 private:
  struct Private;  // the lock, the listening socket and the open connections
  struct Connection;

  void listen();
  void acceptRequests();
  void readRequests(int descriptor);

  std::unique_ptr<Private> d_;
};

// The time a second launch keeps trying to reach the first instance.
inline constexpr std::chrono::milliseconds kActivationDeadline{5000};

}  // namespace instance
