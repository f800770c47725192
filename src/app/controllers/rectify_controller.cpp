#include "app/controllers/rectify_controller.h"

#include <QFileInfo>
#include <new>

#include "app/controllers/command_table.h"
#include "app/controllers/shown_picture.h"
#include "app/gui_prompter.h"
#include "app/wait_cursor.h"
#include "dialogs/rectify_dialog.h"
#include "document/app_settings.h"
#include "document/document.h"
#include "geometry/errors.h"
#include "imaging/rectify.h"

namespace vmd {

namespace {

// vmd.ini keeps colours as 0x00BBGGRR.
QColor Colour(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

RectifyController::RectifyController(const Document& doc, AppSettings& settings, const ShownPicture& picture,
                                     CommandTable& commands, QObject* parent)
    : QObject(parent), doc_(doc), settings_(settings), picture_(picture), commands_(commands) {
    commands_.bind(QStringLiteral("makeRectified"), "mnRectifiedClick", [this] { makeRectified(); });
}

// The picture as shown (with its image processing), since the measurements' picture
// points are points of that picture. The file goes to the DXF drawing's folder: CAD
// places the two together.
void RectifyController::makeRectified() {
    // The measured plane: with a lens profile applied, its points are undistorted and the
    // picture is sampled through the lens, so that the picture, its world file and the DXF
    // drawing of the same measurements lie on each other.
    const MeasureContext m = doc_.measure();
    const auto map = PictureFromPlane(m);
    if (!map || !picture_.has()) {
        commands_.prompter().Warn("基準矩形が使えないため、正面画像を作れません。");
        return;
    }
    RectifyDialog dialog(DefaultRectifiedRect(m), NativeMmPerPixel(m), &commands_.window());
    if (dialog.exec() != QDialog::Accepted) return;
    const auto frame = dialog.frame();
    if (!frame) return;
    const std::string stem = QFileInfo(QString::fromStdString(doc_.ImageFileName)).completeBaseName().toStdString();
    const auto path = commands_.prompter().SaveFileName(
        {QStringLiteral("正面画像の作成"), QString::fromStdString(settings_.DxfFolder),
         QString::fromStdString(stem) + QStringLiteral("_正面.png"),
         QStringLiteral("PNG files (*.png);;JPEG files (*.jpg *.jpeg)"), QStringLiteral("png")});
    if (!path) return;
    // Whatever the name, the photo itself is never replaced by its re-projection.
    const QFileInfo target(*path), photo(QString::fromStdString(doc_.ImageFileName));
    if (target.exists() && target.canonicalFilePath() == photo.canonicalFilePath()) {
        commands_.prompter().Warn("正面画像を、元の画像と同じファイルには保存できません。");
        return;
    }
    WaitCursor wait;
    QImage out;
    try {
        out = RectifyPicture(picture_.shown.image(), *map, *frame, m.lens);
    } catch (const std::bad_alloc&) {
        commands_.prompter().Warn("メモリが足りないため、正面画像を作れませんでした。縮尺を大きくするか、範囲を狭めてください。");
        return;
    }
    if (dialog.overlays())
        DrawRectifiedOverlay(out, *frame, m,
                             RectifyOverlay{Colour(settings_.ColorBase), Colour(settings_.ColorDistance),
                                            Colour(settings_.ColorSpaceAdd), Colour(settings_.ColorSpaceSub)});
    QString error;
    if (!SaveRectified(out, *frame, *path, &error)) throw FileError(error.toStdString());
    settings_.DxfFolder = target.absolutePath().toStdString();
}

}  // namespace vmd
