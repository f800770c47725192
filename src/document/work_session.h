#pragma once
// The session of the picture on screen: its measurement document and the working set in
// the Temp folder, which always describes what is shown. Opening a picture, switching
// the setting or the group and leaving a picture go through here; the window only
// asks the user, shows the outcome and repaints. A batch command or a test drives the
// same steps without a window.
#include <cstdint>
#include <string>
#include <utility>

#include "document/document.h"
#include "document/edit_history.h"
#include "document/prompt.h"

namespace vmd {

inline constexpr int32_t kSettingCount = 4;  // settings 1 to 3 and the two-plane setting 4
inline constexpr int32_t kGroupCount = 6;    // groups 0 to 5

class WorkSession {
public:
    WorkSession() = default;
    explicit WorkSession(std::string tempFolder) : temp_(std::move(tempFolder)) {}

    Document& document() { return doc_; }
    const Document& document() const { return doc_; }
    // The undo history of the picture and setting shown; it starts empty whenever another
    // picture or setting is shown.
    EditHistory& history() { return history_; }
    const EditHistory& history() const { return history_; }
    const std::string& tempFolder() const { return temp_; }
    void setTempFolder(std::string folder) { temp_ = std::move(folder); }

    // Writes what is shown into the working set: the current setting, or in the
    // two-plane setting plane 1 to 4.tmp and plane 2 to 5.tmp whichever plane is shown.
    // The plane shown stays current with its box texts as they were. True when every
    // file was written; each write failure has been reported through `prompter`.
    bool SaveWorkingSet(Prompter& prompter);

    // Before the picture goes (another picture is opened, the program closes): the
    // working set is written and, only when all of it was, the user is offered to keep
    // it as the picture's copies. Copies that fail are one FileError after the others.
    void LeavePicture(Prompter& prompter);

    // No picture: the document empty in setting 1, group 0, mode 0, and without a file
    // name or checksum that work files could later be kept under.
    void ClosePicture();

    // The picture `fileName` with `checkSum` is now shown: the document is emptied, the
    // picture's kept copies become the working set (or the working set is emptied) and
    // setting 1 is read. A copy or work file that fails is a FileError; the document
    // then holds what could be read.
    void OpenPicture(const std::string& fileName, int32_t checkSum);

    // Switches to setting n (1..4), also to the current one: the setting left is
    // written, the chosen one read; in the two-plane setting plane 1 ends current.
    // False, with nothing changed, when the setting left could not be written
    // completely (`prompter` has shown why). A damaged work file of the chosen setting
    // is a FileError after everything else was read.
    bool SwitchSetting(int32_t n, Prompter& prompter);

    // The group (0..5) is the same for every setting and plane and no part of the
    // stored work: switching it writes nothing and marks nothing changed. An item of the
    // old group is no longer chosen.
    void SwitchGroup(int32_t group);

private:
    void ReadSetting();

    Document doc_;
    EditHistory history_;
    std::string temp_;
};

}  // namespace vmd
