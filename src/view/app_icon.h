#pragma once
// The program's icon: the 32 x 32 image of the window, with larger sizes for task
// bars and switchers on dense screens. Decoding the images costs as much as
// building a few widgets, so they are decoded on a thread of their own while the
// window builds its widgets:
//
//   view::AppIconImages images;  // decoding starts
//   ...                          // the widgets
//   setWindowIcon(images.icon());
#include <QIcon>
#include <QImage>
#include <future>
#include <vector>

namespace view {

class AppIconImages {
 public:
  AppIconImages();
  // Waits for the images; once.
  QIcon icon();

 private:
  std::future<std::vector<QImage>> images_;
};

}  // namespace view
