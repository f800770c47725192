/*
 * Finds out how a picture file is stored and turned, and picks or checks a lens profile by that.
 * ReadLayout gathers camera, stored size and orientation from the head of the file; the public
 * functions build on its result and return nullopt as soon as one condition fails. Profiles are
 * matched against the stored size first and turned afterwards, so the two steps cannot be
 * exchanged.
 */
#include "imaging/picture_camera.h"

#include <QFile>
#include <QImageReader>

#include "document/lens_file.h"
#include "imaging/exif_orientation.h"
#include "imaging/jpeg_header.h"

namespace vmd {

namespace {

// The Exif segment comes before the scan data; APP segments are at most 64 KiB each.
constexpr qint64 kHeadBytes = 256 * 1024;

struct Layout {
    int32_t width = 0, height = 0;
    int turns = 0;
    bool mirrored = false;
    std::string make, model;
};

std::optional<Layout> ReadLayout(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray head = file.read(kHeadBytes);
    const auto* data = reinterpret_cast<const uint8_t*>(head.constData());
    Layout l;
    const ExifCamera camera = ReadExifCamera(data, static_cast<size_t>(head.size()));
    l.make = camera.Make;
    l.model = camera.Model;
    // Orientation 6 is shown after one clockwise quarter turn, 3 after two and 8 after three. The
    // mirrored values leave turns at 0, so mirrored has to be tested before turns is used.
    switch (ExifOrientation(data, static_cast<size_t>(head.size()))) {
    case 3: l.turns = 2; break;
    case 6: l.turns = 1; break;
    case 8: l.turns = 3; break;
    case 2: case 4: case 5: case 7: l.mirrored = true; break;
    default: break;
    }
    // The frame header names the stored size; a header beyond the bytes read is left to
    // Qt's reader.
    const HeaderCheck frame = CheckJpegHeader(data, static_cast<size_t>(head.size()));
    l.width = static_cast<int32_t>(frame.width);
    l.height = static_cast<int32_t>(frame.height);
    if (l.width <= 0 || l.height <= 0) {
        QImageReader reader(path);
        // The size wanted is the stored one, before any turn.
        reader.setAutoTransform(false);
        const QSize size = reader.size();
        if (!size.isValid()) return std::nullopt;
        l.width = size.width();
        l.height = size.height();
    }
    return l;
}

}  // namespace

std::optional<PictureCamera> ReadPictureCamera(const QString& path) {
    const std::optional<Layout> l = ReadLayout(path);
    // A make or a model alone is enough to go on.
    if (!l || (l->make.empty() && l->model.empty())) return std::nullopt;
    return PictureCamera{l->make, l->model, l->width, l->height, l->turns, l->mirrored};
}

std::optional<LensProfile> LensProfileForPicture(const std::string& lensFolder, const QString& path) {
    const std::optional<PictureCamera> c = ReadPictureCamera(path);
    if (!c || c->Mirrored) return std::nullopt;
    return FindLensProfile(lensFolder, c->Make, c->Model, c->StoredWidth, c->StoredHeight, c->QuarterTurns);
}

std::optional<LensProfile> FitProfileToPicture(const LensProfile& profile, const QString& path) {
    const std::optional<Layout> l = ReadLayout(path);
    // A photo stored as 4000 x 3000 and shown upright as 3000 x 4000 needs a 4000 x 3000 profile
    // here.
    if (!l || l->mirrored || !UsableProfile(profile) || profile.Width != l->width || profile.Height != l->height)
        return std::nullopt;
    return TurnedProfile(profile, l->turns);
}

}  // namespace vmd
