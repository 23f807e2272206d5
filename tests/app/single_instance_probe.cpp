// One launch of the single-instance guard, as the program makes it, for tests
// that need real processes: single_instance_probe DIRECTORY KEY.
#include <QCoreApplication>
#include <cstdio>

#include "instance/single_instance.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: single_instance_probe DIRECTORY KEY\n");
    return 2;
  }
  instance::SingleInstance instance(QString::fromLocal8Bit(argv[1]),
                                    QString::fromLocal8Bit(argv[2]));
  if (!instance.isFirstInstance()) {
    const bool delivered = instance.askFirstToActivate(instance::kActivationDeadline);
    std::printf(delivered ? "second delivered\n" : "second undelivered\n");
    return 0;
  }
  QObject::connect(&instance, &instance::SingleInstance::activationRequested, [] {
    std::printf("activated\n");
    std::fflush(stdout);
  });
  std::printf("first\n");
  std::fflush(stdout);
  return app.exec();
}
