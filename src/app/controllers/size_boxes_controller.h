#pragma once
// The W, H and unit-price boxes of the header bar: they show the document's texts, and
// what is typed into them is an edit like any other, taken back by undo as one entry.
#include <QObject>

namespace vmd {

class CommandTable;
class Document;
class HeaderBar;
class ModeDisplay;
class PointerHost;
class UndoController;

class SizeBoxesController : public QObject {
    Q_OBJECT
public:
    SizeBoxesController(Document& doc, CommandTable& commands, HeaderBar& header, ModeDisplay& display, UndoController& undo,
                        QObject* parent);
    void setPointerHost(PointerHost& host) { host_ = &host; }
    // The boxes show the document's texts; a W or H beyond the limit is not taken.
    void sync();

private:
    void sizeBoxChanged();

    Document& doc_;
    CommandTable& commands_;
    HeaderBar& header_;
    ModeDisplay& display_;
    UndoController& undo_;
    PointerHost* host_ = nullptr;
    bool syncing_ = false;
};

}  // namespace vmd
