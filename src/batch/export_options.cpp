/*
 * Turns the arguments of vmd-export into ExportOptions, or throws UsageError with a message for
 * the user at the first rule broken. ParseExportOptions works in two passes: a loop reads the
 * options in any order and collects the remaining arguments, then the checks on combinations run
 * once everything is known. Only after that do the collected arguments become output file or
 * pictures, depending on --work-folder and --out-dir. The help text repeats the option names and
 * ranges by hand, so it has to change together with the parser.
 */
#include "batch/export_options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace vmd {

namespace {

// Both limits are allowed values. The whole text must be a number: "3x" stops before the end, "+3"
// and " 3" do not start as one for from_chars, and an empty or overflowing text sets ec.
int32_t NumberIn(const std::string& option, const std::string& text, int32_t low, int32_t high) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw UsageError(option + " には " + std::to_string(low) + " から " + std::to_string(high) +
                         " の数を指定してください: '" + text + "'");
    return value;
}

double PositiveNumber(const std::string& option, const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which isfinite turns away. Zero is refused too, which
    // lets the parser take mmPerPixel > 0 as the sign that the option was given.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0)
        throw UsageError(option + " には正の数を指定してください: '" + text + "'");
    return value;
}

// The rectified picture is a PNG or a JPEG, chosen by the name.
bool PictureName(const std::string& name) {
    // The last dot must come after the last slash: in "a.b/out" it belongs to the folder, so the
    // name has no extension.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    // tolower is undefined for negative values, and bytes of a UTF-8 name may be negative as plain
    // char, hence the cast. "out.PNG" passes like "out.png".
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "png" || ext == "jpg" || ext == "jpeg";
}

// A cursor over the arguments. It keeps a reference, so the vector must outlive it, and next() may
// be called only while done() is false.
class ArgReader {
public:
    explicit ArgReader(const std::vector<std::string>& args) : args_(args) {}
    bool done() const { return i_ >= args_.size(); }
    const std::string& next() { return args_[i_++]; }
    // The value of an option given as "--name VALUE" or "--name=VALUE".
    std::string valueOf(const std::string& name, const std::optional<std::string>& inline_) {
        // An inline value counts even when empty, so "--lens=" yields "" and the caller has to
        // reject it. Without one the next argument is taken whatever it looks like: "--lens --csv"
        // reads "--csv" as the file.
        if (inline_) return *inline_;
        if (done()) throw UsageError(name + " の後に値がありません");
        return next();
    }

private:
    const std::vector<std::string>& args_;
    size_t i_ = 0;
};

}  // namespace

ExportOptions ParseExportOptions(const std::vector<std::string>& args) {
    ExportOptions o;
    std::vector<std::string> positional;
    // These remember that an option appeared, which the stored value alone cannot tell from a
    // default.
    bool formatGiven = false, namesGiven = false;
    ArgReader r(args);
    bool optionsEnded = false;
    while (!r.done()) {
        const std::string arg = r.next();
        // A single dash does not start an option, so "-a.jpg" is a file name. After a bare "--"
        // even "--a.jpg" is one.
        if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Splits at the first equals sign, so "--out-dir=a=b" gives the value "a=b". Without one,
        // eq is npos and substr returns the whole argument.
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const std::optional<std::string> inlineValue =
            eq == std::string::npos ? std::nullopt : std::optional<std::string>(arg.substr(eq + 1));
        // Called by each option without a value, so that "--csv=x" is refused instead of losing
        // the "x".
        const auto flag = [&] {
            if (inlineValue) throw UsageError(name + " は値を取りません");
        };
        if (name == "--help") {
            flag();
            o.help = true;
        } else if (name == "--csv" || name == "--sd" || name == "--pdf" || name == "--json" || name == "--dxf" ||
                   name == "--rectified") {
            flag();
            // The last case needs no test because the condition above admits just these six names.
            // A new format must be added in both places, or it would be taken for Rectified.
            const ExportFormat f = name == "--csv"    ? ExportFormat::Csv
                                   : name == "--sd"   ? ExportFormat::Sd
                                   : name == "--pdf"  ? ExportFormat::Pdf
                                   : name == "--json" ? ExportFormat::Json
                                   : name == "--dxf"  ? ExportFormat::Dxf
                                                      : ExportFormat::Rectified;
            // Repeating the same format is harmless; only a different second one is an error.
            if (formatGiven && f != o.format)
                throw UsageError("--csv, --sd, --pdf, --json, --dxf, --rectified はどれか一つだけを指定してください");
            o.format = f;
            formatGiven = true;
        } else if (name == "--no-names") {
            flag();
            o.names = false;
            namesGiven = true;
        } else if (name == "--mm-per-pixel") {
            o.mmPerPixel = PositiveNumber(name, r.valueOf(name, inlineValue));
        } else if (name == "--overlays") {
            flag();
            o.overlays = true;
        } else if (name == "--setting") {
            // When an option with a value is repeated, the last one wins.
            o.setting = NumberIn(name, r.valueOf(name, inlineValue), 1, 4);
        } else if (name == "--group") {
            o.group = NumberIn(name, r.valueOf(name, inlineValue), 0, 5);
            o.groupGiven = true;
        } else if (name == "--lens") {
            o.lensFile = r.valueOf(name, inlineValue);
            if (o.lensFile.empty()) throw UsageError("--lens のファイルが空です");
        } else if (name == "--no-lens") {
            flag();
            o.noLens = true;
        } else if (name == "--work-folder") {
            o.workFolder = r.valueOf(name, inlineValue);
            if (o.workFolder.empty()) throw UsageError("--work-folder のフォルダが空です");
        } else if (name == "--out-dir") {
            o.outDir = r.valueOf(name, inlineValue);
            if (o.outDir.empty()) throw UsageError("--out-dir のフォルダが空です");
        } else {
            throw UsageError("不明なオプションです: " + arg);
        }
    }
    // Help skips the checks below, so it works without a format or files. Errors found in the loop
    // still come first: "--help --foo" throws.
    if (o.help) return o;
    if (!formatGiven) throw UsageError("--csv, --sd, --pdf, --json, --dxf, --rectified のどれかを指定してください");
    // These checks wait until the loop is over because the format may follow the options that
    // depend on it.
    if ((o.mmPerPixel > 0 || o.overlays) && o.format != ExportFormat::Rectified)
        throw UsageError("--mm-per-pixel と --overlays は --rectified でだけ使えます");
    // Group 0 is a valid choice, so the test needs groupGiven and not the number.
    if (o.groupGiven && (o.format == ExportFormat::Csv || o.format == ExportFormat::Json))
        throw UsageError("--group は --sd, --pdf, --dxf でだけ使えます");
    if (namesGiven && o.format != ExportFormat::Csv) throw UsageError("--no-names は --csv でだけ使えます");
    if (!o.lensFile.empty() && o.noLens) throw UsageError("--lens と --no-lens は一緒に使えません");
    // A profile is fitted to the picture it is used for: its size and how it is turned.
    if (!o.lensFile.empty() && !o.workFolder.empty()) throw UsageError("--lens には画像ファイルが要るので --work-folder とは使えません");
    // The plain arguments mean different things in the three branches: one output file with
    // --work-folder, one or more pictures with --out-dir, else the output file followed by one
    // picture. For "--csv out.csv a.jpg" out becomes "out.csv" and pictures holds "a.jpg".
    if (!o.workFolder.empty()) {
        if (o.format == ExportFormat::Pdf || o.format == ExportFormat::Rectified)
            throw UsageError(std::string(o.format == ExportFormat::Pdf ? "--pdf" : "--rectified") +
                             " には画像ファイルが要るので --work-folder とは使えません");
        if (!o.outDir.empty()) throw UsageError("--work-folder と --out-dir は一緒に使えません");
        if (positional.size() != 1) throw UsageError("--work-folder では出力ファイルを一つだけ指定してください");
        o.out = positional[0];
    } else if (!o.outDir.empty()) {
        if (positional.empty()) throw UsageError("画像ファイルを指定してください");
        o.pictures = positional;
    } else {
        if (positional.size() != 2) throw UsageError("出力ファイルと画像ファイルを一つずつ指定してください");
        o.out = positional[0];
        o.pictures = {positional[1]};
    }
    // The counts above accept an empty string as an argument, so an empty output name is caught
    // here. With --out-dir, out is meant to be empty.
    if (o.out.empty() && o.outDir.empty()) throw UsageError("出力ファイル名が空です");
    // With --out-dir there is no output name to check, hence the test for an empty out.
    if (o.format == ExportFormat::Rectified && !o.out.empty() && !PictureName(o.out))
        throw UsageError("--rectified の出力ファイルは .png か .jpg にしてください: " + o.out);
    return o;
}

std::string ExportExtension(ExportFormat format) {
    // The switch has no default, so compilers can warn when a new format lacks a case. The return
    // after it serves values outside the enumeration.
    switch (format) {
    case ExportFormat::Csv: return ".csv";
    case ExportFormat::Sd: return ".jts";
    case ExportFormat::Pdf: return ".pdf";
    case ExportFormat::Json: return ".json";
    case ExportFormat::Dxf: return ".dxf";
    case ExportFormat::Rectified: return ".png";
    }
    return "";
}

// The adjacent literals form one string, and each line carries its own newline. The limits quoted
// here, 1-4 for --setting and 0-5 for --group, are those passed to NumberIn.
std::string ExportUsageText() {
    return "使い方: vmd-export [オプション] --csv|--sd|--pdf|--json|--dxf|--rectified 出力ファイル 画像ファイル\n"
           "        vmd-export [オプション] --csv|--sd|--pdf|--json|--dxf|--rectified --out-dir フォルダ 画像ファイル...\n"
           "        vmd-export [オプション] --work-folder フォルダ --csv|--sd|--json|--dxf 出力ファイル\n"
           "\n"
           "画像ごとに保存された計測データ (vmd で画像を閉じるときに保存したもの) を、\n"
           "vmd の「ＣＳＶファイル出力」「ＳＤファイル出力」「ＰＤＦ出力」「ＤＸＦファイル出力」\n"
           "「正面画像の作成」と同じファイルに書き出します。\n"
           "\n"
           "  --csv              CSV ファイル (距離と面積) を書く\n"
           "  --sd               SD ファイル (.jts, 面積の輪郭) を書く\n"
           "  --pdf              PDF の報告書 (画像と計測図形) を書く。画像には保存された\n"
           "                     画像処理の設定をかけ、色と文字の大きさは vmd.ini に従う\n"
           "  --json             JSON ファイル (各計測値、mm 単位の点、95% の ± ) を書く。\n"
           "                     ± は vmd.ini の [Extra] PointSigma (画素, 既定 0.5) と\n"
           "                     計算の格子の丸めから\n"
           "  --dxf              DXF 図面 (AutoCAD R12, 面上の mm 座標, グループと種類ごとの\n"
           "                     画層) を書く。基準矩形がなければ書かない\n"
           "  --rectified        正面画像 (面を正面から写したように直した画像, .png か .jpg) と、\n"
           "                     CAD で DXF に 1:1 で重ねるためのワールドファイル (.pgw / .jgw)\n"
           "                     を書く。範囲は計測の範囲と余白。基準矩形がなければ書かない\n"
           "  --mm-per-pixel X   正面画像の縮尺 (1 画素の mm, 既定は基準矩形での画像の解像度)\n"
           "  --overlays         正面画像に基準矩形、距離、面積を描く\n"
           "  --setting N        設定 N (1-4, 既定 1)。設定４では CSV, SD, JSON, DXF は\n"
           "                     第１面、PDF は両面\n"
           "  --group G          SD に書くグループ (0-5, 既定 0)、PDF に描くグループ\n"
           "                     (既定は保存時に選ばれていたグループ)、DXF に書くグループ\n"
           "                     (既定はすべてのグループ)\n"
           "  --no-names         CSV に面積の名称を書かない\n"
           "  --lens ファイル     レンズ補正データ (.yml) をすべての画像に使う (画像の大きさが\n"
           "                     合わなければその画像は書かない)。既定は画像ごとに vmd で\n"
           "                     選んで保存したレンズ補正\n"
           "  --no-lens          レンズ補正を使わない (クリックした点をそのまま計測する)\n"
           "  --out-dir フォルダ  画像ごとに 画像名.csv / .jts / .pdf / .json / .dxf / .png をこのフォルダに\n"
           "                     書く (フォルダがなければ作る)\n"
           "  --work-folder フォルダ\n"
           "                     画像の保存データではなく、このフォルダの作業ファイル\n"
           "                     (1.tmp ... 6.tmp, 0.tmp) から読む (CSV, SD, JSON, DXF)\n"
           "  --help             この説明を表示する\n"
           "\n"
           "データフォルダ: 環境変数 VMD_DATA_DIR、なければ vmd と同じ規則\n"
           "(プログラムのフォルダが書き込み可能ならそこ、でなければ ~/.local/share/Vermada)。\n"
           "\n"
           "終了コード: 0 成功、1 使い方の誤り (出力ファイルが画像ファイルと同じファイルの\n"
           "            場合も。何も書かない)、2 画像または計測データを読めない (DXF と正面画像\n"
           "            では基準矩形がない場合も、正面画像が大きすぎる場合も)、\n"
           "            3 出力ファイルを書けない\n";
}

}  // namespace vmd
