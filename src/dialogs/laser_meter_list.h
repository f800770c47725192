#pragma once
// The laser-meter list LaserMeterList (PD25ﾃﾞｰﾀ): the entries of the last imported PD25 file,
// offered by the base-line commands W and H. It is made once and lives as long as the
// program; each import replaces its entries.
#include <QDialog>
#include <QPoint>
#include <optional>
#include <string>
#include <vector>

#include "document/prompt.h"

class QListWidget;
class QPushButton;

namespace vmd {

class LaserMeterList : public QDialog {
    Q_OBJECT
public:
    explicit LaserMeterList(QWidget* parent = nullptr);

    QListWidget* listWidget() const { return listWidget_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* abortButton() const { return abort_; }

    void setEntries(const std::vector<std::string>& entries);
    void clearEntries();
    int count() const;
    std::optional<std::string> selectedEntry() const;

    // Closes with OK only while an entry is selected whose length is a number; an entry
    // whose length is no number is told through the prompter of the showing and the
    // list stays open for another choice. Without a selection nothing happens.
    void okClicked();
    // The W or H box text of the entry OK closed with.
    const std::string& chosenText() const { return chosenText_; }
    // Where a refused entry is told while the list shows; nullptr: refused unheard.
    void setPrompter(Prompter* prompter) { prompter_ = prompter; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fitToEntries();

    QListWidget* listWidget_;
    QPushButton* ok_;
    QPushButton* abort_;
    Prompter* prompter_ = nullptr;
    std::string chosenText_;
};

// The import step: empties the list, then fills it from the meter's file. A file that
// cannot be read or is no meter data leaves the list empty and is told with a warning
// naming it, so that the picture still opens; a file cut at the size limits keeps its
// beginning and says so. Never throws for the file.
void ImportPD25File(LaserMeterList& list, const std::string& path, Prompter& prompter);

// The selection step of the base-line commands: with entries in the list, shows it
// modally with its top-left corner at topLeft (screen, the list kept on the screen) and
// gives the chosen entry's length in millimetres as the text for the W or H box ("%g").
// nullopt when the list is empty or 中止 was pressed. An entry whose length is no number
// is refused with a warning through prompter, and the list stays open.
std::optional<std::string> SelectPD25Length(LaserMeterList& list, QPoint topLeft, Prompter& prompter);

}  // namespace vmd
