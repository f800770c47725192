#include "app/controllers/size_boxes_controller.h"

#include <string>
#include <tuple>

#include "app/controllers/command_table.h"
#include "app/controllers/mode_display.h"
#include "app/gui_prompter.h"
#include "app/controllers/undo_controller.h"
#include "app/header_bar.h"
#include "app/numeric_edit.h"
#include "document/document.h"
#include "document/edit_names.h"
#include "document/size_limit.h"
#include "editing/edit_menu_rules.h"
#include "editing/pointer_host.h"
#include "geometry/error_trail.h"

namespace vmd {

SizeBoxesController::SizeBoxesController(Document& doc, CommandTable& commands, HeaderBar& header, ModeDisplay& display,
                                         UndoController& undo, QObject* parent)
    : QObject(parent), doc_(doc), commands_(commands), header_(header), display_(display), undo_(undo) {
    const std::tuple<NumericEdit*, std::string Document::*, const char*> boxes[] = {
        {header_.widthBox(), &Document::WidthText, kWidthEntry},
        {header_.heightBox(), &Document::HeightText, kHeightEntry},
        {header_.unitPriceBox(), &Document::UnitPriceText, kUnitPriceEntry},
    };
    for (const auto& [box, text, entry] : boxes) {
        connect(box, &QLineEdit::textChanged, this, [this, text, entry](const QString& value) {
            if (syncing_) return;
            doc_.*text = value.toStdString();
            undo_.entryTyped(entry, [this] { sizeBoxChanged(); });
        });
    }
    undo_.watchEntryBoxes({header_.widthBox(), header_.heightBox(), header_.unitPriceBox()});
    connect(&display_, &ModeDisplay::planeShown, this, [this] { sync(); });
}

// A new length or price is an edit like any other: the values drawn on the picture are
// repainted with it, so they never disagree with the result line.
void SizeBoxesController::sizeBoxChanged() {
    ErrorFrame frame("Edit_KijunChange");
    display_.updateResultLine();
    if (ReferenceSet(doc_)) EditDone(doc_, *host_);
}

// A size beyond the limit can only come from a working set written by hand or by an
// older version: it is not taken, as typing it would not be, and the user is told.
void SizeBoxesController::sync() {
    bool refused = false;
    for (std::string* text : {&doc_.WidthText, &doc_.HeightText}) {
        if (SizeWithinLimit(*text)) continue;
        text->clear();
        refused = true;
    }
    syncing_ = true;
    header_.widthBox()->setText(QString::fromStdString(doc_.WidthText));
    header_.heightBox()->setText(QString::fromStdString(doc_.HeightText));
    header_.unitPriceBox()->setText(QString::fromStdString(doc_.UnitPriceText));
    syncing_ = false;
    if (refused) {
        display_.updateResultLine();
        commands_.prompter().Warn(kSizeTooLarge);
    }
}

}  // namespace vmd
