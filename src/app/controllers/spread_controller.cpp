/*
 * Answers three triggers with one lookup. Each time the mode display updates the result line, the
 * status panel text and the state of the length check are refreshed. A tool-tip event or a right
 * click goes to spreadTipAt, which finds the item under a view position and words its value. The
 * document, settings, formats and picture are held as const references and read afresh at each
 * call, so they must outlive the controller and no result is kept between calls.
 */
#include "app/controllers/spread_controller.h"

#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>

#include "app/controllers/command_table.h"
#include "app/controllers/mode_display.h"
#include "app/controllers/shown_picture.h"
#include "app/status_bar.h"
#include "dialogs/check_length_dialog.h"
#include "document/app_settings.h"
#include "editing/document_texts.h"
#include "editing/spread_tip.h"
#include "geometry/error_trail.h"
#include "view/image_view.h"

namespace vmd {

namespace {

// Hands the view's tool-tip events to the tip of the item under the pointer.
class SpreadTips : public QObject {
public:
    SpreadTips(const SpreadController& spread, const CommandTable& commands, QObject* parent)
        : QObject(parent), spread_(spread), commands_(commands) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::ToolTip) return QObject::eventFilter(watched, e);
        auto* help = static_cast<QHelpEvent*>(e);
        QString tip;
        commands_.runGuarded([&] { tip = spread_.spreadTipAt(help->pos()); });
        // An empty tip also has work to do: when the pointer has moved from an item to bare
        // picture, it takes away the tip still on screen.
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), tip, qobject_cast<QWidget*>(watched));
        // The event ends here, so the view's own tool-tip handling does not run as well.
        return true;
    }

private:
    const SpreadController& spread_;
    const CommandTable& commands_;
};

}  // namespace

SpreadController::SpreadController(const Document& doc, const AppSettings& settings, const RegionalFormats& formats,
                                   const ShownPicture& picture, Parts parts, QObject* parent)
    : QObject(parent), doc_(doc), settings_(settings), formats_(formats), picture_(picture), parts_(parts) {
    // The filter is a child of the controller, so it goes away with the object it refers to.
    parts_.view.installEventFilter(new SpreadTips(*this, parts_.commands, this));
    // Connected after the view's own handlers: a right click that inspected an item has
    // selected it by then, and its value and ± show at the pointer.
    connect(&parts_.view, &ImageView::mouseReleased, this, [this](QMouseEvent* e) {
        // The lookup takes a position in the view, while QToolTip places its text by the global
        // one; the event supplies both.
        if (!picture_.has() || e->button() != Qt::RightButton) return;
        parts_.commands.runGuarded([&] {
            const QString tip = spreadTipAt(e->position().toPoint());
            if (!tip.isEmpty()) QToolTip::showText(e->globalPosition().toPoint(), tip, &parts_.view);
        });
    });
    parts_.commands.bind(QStringLiteral("checkLength"), "mnCheckLengthClick", [this] { checkLength(); });
    connect(&parts_.display, &ModeDisplay::resultLineUpdated, this, [this] { showSpread(); });
}

void SpreadController::showSpread() {
    ErrorFrame frame("showUncertainty");
    parts_.status.spreadPanel()->setText(QString::fromStdString(SpreadLineOf(doc_, settings_.PointSigma, formats_)));
    // The command needs both a picture and a selected distance. Its state follows the result line,
    // so checkLength tests the selection again when it runs.
    parts_.commands.action(QStringLiteral("checkLength"))->setEnabled(picture_.has() && DistanceSelected(doc_));
}

QString SpreadController::spreadTipAt(QPoint viewPos) const {
    ErrorFrame frame("spreadTipAt");
    if (!picture_.has()) return QString();
    const SpreadTip tip = SpreadTipAt(doc_, parts_.view.mapping(), TPoint{viewPos.x(), viewPos.y()},
                                      parts_.commands.checked("showDistances"), parts_.commands.checked("showAreas"),
                                      settings_.PointSigma, formats_);
    if (tip.text.empty()) return QString();
    const QString plain = QString::fromStdString(tip.text);
    // Only the far tip is built as markup, so only there is the text escaped: a "<" in it becomes
    // "&lt;" instead of opening a tag.
    if (!tip.far) return plain;
    // Far beyond the reference rectangle the ± grows fast: the tip says so in colour.
    return QStringLiteral("<span style=\"color:#c00000\">%1</span><br>基準矩形から遠い計測です").arg(plain.toHtmlEscaped());
}

void SpreadController::checkLength() {
    const auto selected = SelectedDistanceSpread(doc_, settings_.PointSigma);
    if (!selected) return;
    CheckLengthDialog dialog(selected->length, selected->halfWidth, formats_, &parts_.commands.window());
    dialog.exec();
}

}  // namespace vmd
