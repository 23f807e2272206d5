#pragma once
// The check's messages in a language: the translation compiled into the check
// library (translations/skill-npc-check_LANG.ts), installed into the running
// QCoreApplication.
// English needs none: it is the text as written.
class QLocale;

namespace check {

// True when there is a translation for locale and it is installed; it stays for
// the life of the program.
bool installTranslation(const QLocale& locale);

}  // namespace check
