#pragma once
// Qt's own texts (the standard buttons of message boxes, the text boxes' context
// menu, the scroll bars' menu) in Japanese, whatever the user's locale: the whole
// interface of the editor is Japanese. The translation is the one of the Qt the
// program runs on; where it is not installed, Qt's English texts stay.
class QCoreApplication;

namespace qt_texts {

// Installs the translation into the application; true when it was found. Call it
// before the first widget is made.
bool installQtTranslation(QCoreApplication& application);

}  // namespace qt_texts
