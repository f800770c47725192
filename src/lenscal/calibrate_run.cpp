/*
 * Carries out one parsed command line and returns the exit status of the process. With a board
 * file set it only writes the chessboard PDF; otherwise it calibrates from the photos, lets --make
 * and --model override the camera names, writes the profile and reports the figures. Results go to
 * one stream, progress and problems to the other. Exceptions from writing become a status instead
 * of leaving the function.
 */
#include "lenscal/calibrate_run.h"

#include <QString>
#include <cstdio>
#include <filesystem>

#include "document/atomic_file.h"
#include "document/lens_file.h"
#include "output/chessboard_pdf.h"

namespace vmd {

namespace {

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

}  // namespace

int RunCalibrate(const CalibrateOptions& o, const std::string& lensFolder, std::ostream& out, std::ostream& err) {
    if (!o.boardPdf.empty()) {
        const std::string pdf = ChessboardPdf(o.board.Columns, o.board.Rows, o.board.SquareMm);
        // An empty result means that the board does not fit the page. The sizes come from the
        // command line, hence the usage status.
        if (pdf.empty()) {
            err << "vmd-lens-calibrate: このチェスボードは A4 の用紙に入りません\n";
            return kCalibrateUsage;
        }
        try {
            WriteFileAtomically(o.boardPdf, pdf);
        } catch (const std::exception& e) {
            err << "vmd-lens-calibrate: " << e.what() << "\n";
            return kCalibrateUnwritable;
        }
        out << "チェスボード: " << o.boardPdf << "\n";
        return kCalibrateOk;
    }
    std::vector<QString> photos;
    for (const std::string& p : o.photos) photos.push_back(QString::fromStdString(p));
    std::string why;
    const std::optional<CalibrationResult> r = CalibrateLens(
        photos, o.board,
        [&err](int done, int total) {
            // "\r" without a newline lets the next count overwrite this one; the flush makes it
            // visible at once.
            err << "vmd-lens-calibrate: " << done << "/" << total << "\r" << std::flush;
            return true;
        },
        &why, o.fitK3);
    // Ends the progress line, which would otherwise run into the next message.
    err << "\n";
    if (r)
        for (const QString& unused : r->Unused) err << "vmd-lens-calibrate: 使わない写真: " << unused.toStdString() << "\n";
    if (!r) {
        err << "vmd-lens-calibrate: " << why << "\n";
        return kCalibrateFailed;
    }
    // A copy, so that the names given by the user can replace those found. This must precede
    // LensFileName, which takes the finished profile.
    LensProfile profile = r->Profile;
    if (!o.make.empty()) profile.Make = o.make;
    if (!o.model.empty()) profile.Model = o.model;
    if (profile.Make.empty() && profile.Model.empty())
        err << "vmd-lens-calibrate: 写真にカメラの機種名がありません。--make と --model で指定しないと、"
               "vmd はこの補正データを自動では使いません\n";
    const std::string path = o.out.empty() ? lensFolder + "/" + LensFileName(profile) : o.out;
    try {
        // Only the default folder is created; a folder named in -o must exist already. The call is
        // inside the try because it can throw too.
        if (o.out.empty()) std::filesystem::create_directories(lensFolder);
        WriteFileAtomically(path, EncodeLensProfile(profile));
    } catch (const std::exception& e) {
        err << "vmd-lens-calibrate: " << e.what() << "\n";
        return kCalibrateUnwritable;
    }
    out << "レンズ補正データ: " << path << "\n"
        << "カメラ: " << profile.Make << " " << profile.Model << " (" << profile.Width << "×" << profile.Height << ")\n"
        << "使った写真: " << r->PhotosUsed << " / " << o.photos.size() << " 枚\n"
        << "再投影誤差: " << Fixed(profile.ReprojectionError, 3) << " 画素\n"
        << "k1 " << Fixed(profile.k1, 5) << "  k2 " << Fixed(profile.k2, 5) << "  p1 " << Fixed(profile.p1, 6)
        << "  p2 " << Fixed(profile.p2, 6) << "  k3 " << Fixed(profile.k3, 5) << "\n";
    // A large error only warns: the profile is already written and the status stays kCalibrateOk.
    if (profile.ReprojectionError > kReprojectionWarning)
        err << "vmd-lens-calibrate: 警告: 再投影誤差が 1 画素を超えています。ピントの合った写真を、"
               "向きと位置を変えて撮り直してください\n";
    return kCalibrateOk;
}

}  // namespace vmd
