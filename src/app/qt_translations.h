#pragma once
// Qt's own texts (the buttons of every question, the file dialog) in Japanese, like the
// rest of the program, whatever the system's locale.
class QCoreApplication;

namespace vmd {

// Loads Qt's Japanese translations (package qt6-translations-l10n) into the application.
// False when they are not installed; Qt's texts then stay English.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace vmd
