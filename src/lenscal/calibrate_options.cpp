/*
 * Turns the argument list of vmd-lens-calibrate into a CalibrateOptions, or throws UsageError with
 * a message for the user. One pass over the arguments collects photos and option values; the board
 * size stays text until the pass ends, so --board and --square may come in either order. Checks
 * that span several options run after the pass, and --help skips them.
 */
#include "lenscal/calibrate_options.h"

#include <charconv>
#include <cmath>

namespace vmd {

namespace {

// The whole text must be a number in (0, 1000]: from_chars stops at the first character that does
// not fit, so the ptr check refuses "25mm". Written as !(v > 0), the test refuses NaN as well as
// zero and negatives.
double SquareSize(const std::string& text) {
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !(v > 0) || !std::isfinite(v) || v > 1000)
        throw UsageError("--square には正の mm の値を指定してください: " + text);
    return v;
}

}  // namespace

CalibrateOptions ParseCalibrateOptions(const std::vector<std::string>& args) {
    CalibrateOptions o;
    std::string boardText = "9x6";
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" or an empty argument counts as a photo, and after "--" so does a name such as
        // "-x.jpg".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            o.photos.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        // Takes the text after the first '=', or else the next argument, whatever it looks like,
        // and moves i past it so that the loop does not read it again. "--square=30.5" and
        // "--square 30.5" both give "30.5", while "--board --k3" gives "--k3".
        auto value = [&]() -> std::string {
            if (eq != std::string::npos) return arg.substr(eq + 1);
            if (i + 1 >= args.size()) throw UsageError(name + " には値が要ります");
            return args[++i];
        };
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--board") {
            boardText = value();
        } else if (name == "--square") {
            o.board.SquareMm = SquareSize(value());
        } else if (name == "-o" || name == "--out") {
            o.out = value();
            if (o.out.empty()) throw UsageError("出力ファイル名が空です");
        } else if (name == "--board-pdf") {
            o.boardPdf = value();
            if (o.boardPdf.empty()) throw UsageError("--board-pdf のファイル名が空です");
        } else if (name == "--k3") {
            o.fitK3 = true;
        } else if (name == "--make") {
            o.make = value();
        } else if (name == "--model") {
            o.model = value();
        } else {
            throw UsageError("不明なオプションです: " + arg);
        }
    }
    // Errors thrown inside the loop still win over --help; only the checks below are skipped.
    if (o.help) return o;
    // The square size goes in here because the parsed board replaces o.board as a whole.
    const std::optional<ChessboardSpec> board = ParseBoardSize(boardText, o.board.SquareMm);
    if (!board) throw UsageError("--board は内側の角の数を 9x6 のように指定してください (2-50): " + boardText);
    o.board = *board;
    // Printing a board needs no photos, so this returns before the check that demands some.
    if (!o.boardPdf.empty()) {
        if (!o.photos.empty()) throw UsageError("--board-pdf には写真を指定しません");
        return o;
    }
    if (o.photos.empty()) throw UsageError("チェスボードの写真を指定してください");
    return o;
}

// The defaults and exit codes are written out by hand: a change to the "9x6" above or to the
// kCalibrate constants must be repeated here.
std::string CalibrateUsageText() {
    return "使い方: vmd-lens-calibrate [オプション] 写真...\n"
           "        vmd-lens-calibrate [--board CxR] [--square MM] --board-pdf ファイル\n"
           "\n"
           "印刷したチェスボードを同じカメラで撮った写真 (10-20 枚、向きと位置を変えて、\n"
           "画面の隅にも写るように) から、そのカメラのレンズ補正データを作ります。\n"
           "vmd はカメラの機種と画像の大きさが合う写真を、このデータで歪みを直して計測します。\n"
           "\n"
           "  --board CxR        チェスボードの内側の角の数 (既定 9x6)\n"
           "  --square MM        升目の一辺の長さ (mm, 既定 25)\n"
           "  -o, --out ファイル  書き出すファイル (.yml)。既定はデータフォルダの lenses/\n"
           "                     に 機種名.yml\n"
           "  --make 名前        カメラのメーカー名 (既定は写真の EXIF)\n"
           "  --model 名前       カメラの機種名 (既定は写真の EXIF)\n"
           "  --k3               3 次の放射歪み k3 も求める (魚眼に近い広角レンズ向け。\n"
           "                     既定は 0 に固定)\n"
           "  --board-pdf ファイル 写真を撮るための印刷用チェスボード (A4 横) を PDF で書く\n"
           "  --help             この説明を表示する\n"
           "\n"
           "再投影誤差が 1 画素を超えたら、写真を撮り直すことを勧めます。\n"
           "\n"
           "終了コード: 0 成功、1 使い方の誤り、2 補正データを作れない (チェスボードの\n"
           "            見つかった写真が少ない等)、3 ファイルを書けない\n";
}

}  // namespace vmd
