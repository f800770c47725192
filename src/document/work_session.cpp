#include "document/work_session.h"

#include <exception>

#include "document/setting_read.h"
#include "document/work_files.h"
#include "geometry/checked.h"
#include "geometry/error_trail.h"
#include "geometry/measure.h"

namespace vmd {

namespace {

constexpr int32_t kTwoPlaneSetting = 4;
constexpr int32_t kPlaneOneFile = 4;
constexpr int32_t kPlaneTwoFile = 5;

}  // namespace

bool WorkSession::SaveWorkingSet(Prompter& prompter) {
    ErrorFrame frame("SaveWorkingSet");
    if (doc_.CurrentSetting != kTwoPlaneSetting) return SaveTemp(doc_, temp_, doc_.CurrentSetting, prompter);

    // Only the current plane is written, so the planes are exchanged in between. Both
    // must be kept: a switch that lost either would lose the user's work, so either
    // failure counts.
    const int32_t shown = doc_.CurrentPlane;
    const std::string shownW = doc_.WidthText;
    const std::string shownH = doc_.HeightText;
    if (shown == 2) doc_.SwapBDS();
    bool ok = SaveTemp(doc_, temp_, kPlaneOneFile, prompter);
    doc_.SwapBDS();
    ok = SaveTemp(doc_, temp_, kPlaneTwoFile, prompter) && ok;
    // Saving changes nothing the user sees: when the switch is refused, the plane the
    // user worked on is still in front, its boxes as typed.
    if (shown == 1) doc_.SwapBDS();
    doc_.WidthText = shownW;
    doc_.HeightText = shownH;
    return ok;
}

void WorkSession::LeavePicture(Prompter& prompter) {
    if (SaveWorkingSet(prompter)) SaveSet(doc_, temp_, prompter);
}

void WorkSession::ClosePicture() {
    doc_.Init();
    doc_.ImageFileName.clear();
    doc_.ImageCheckSum = 0;
    history_.Reset(doc_);
}

void WorkSession::OpenPicture(const std::string& fileName, int32_t checkSum) {
    doc_.Init();
    doc_.ImageFileName = fileName;
    doc_.ImageCheckSum = checkSum;
    // What LoadSet could copy is still loaded; the first failure is raised afterwards.
    std::exception_ptr failure;
    try {
        LoadSet(doc_, temp_);
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    try {
        doc_.CurrentPlane = 0;
        LoadTemp(doc_, temp_, 1);
    } catch (const std::exception&) {
        if (!failure) failure = std::current_exception();
    }
    history_.Reset(doc_);
    if (failure) std::rethrow_exception(failure);
}

bool WorkSession::SwitchSetting(int32_t n, Prompter& prompter) {
    if (n < 1 || n > kSettingCount) ThrowIndexError(n, kSettingCount + 1);
    if (!SaveWorkingSet(prompter)) return false;
    doc_.CurrentSetting = n;
    doc_.CurrentPlane = 0;
    ReadSetting();
    return true;
}

// Whatever could be read is what the history of the setting starts from.
void WorkSession::ReadSetting() {
    try {
        ::vmd::ReadSetting(doc_, temp_);
    } catch (...) {
        history_.Reset(doc_);
        throw;
    }
    history_.Reset(doc_);
}

void WorkSession::SwitchGroup(int32_t group) {
    if (group < 0 || group >= kGroupCount) ThrowIndexError(group, kGroupCount);
    doc_.CurrentGroup = group;
    doc_.DropChoiceOutsideGroup();
}

}  // namespace vmd
