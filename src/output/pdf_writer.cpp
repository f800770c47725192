/*
 * Collects drawing calls as lines of PDF operators in memory and assembles them into a one-page
 * file. Between BeginDoc and EndDoc the drawing methods append to a single content string, while
 * pictures are compressed into a list as they are added. The pen and colour setters remember the
 * operands last written and skip repeats. EndDoc numbers the objects and passes them to a helper
 * that notes their byte offsets, from which the cross-reference table is built. Page size, title
 * and creator carry over to the next document; content and pictures don't.
 */
#include "output/pdf_writer.h"

#include <cmath>

#include "geometry/errors.h"
#include "output/pdf_cid_font.h"
#include "output/pdf_deflate.h"
#include "output/pdf_number.h"
#include "output/pdf_strings.h"

namespace vmd {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr double kDegToRad = 3.14159265358979323846 / 180;

std::string N(double v) { return PdfNumber(v); }

std::string P(TDPoint p) { return N(p.x) + " " + N(p.y); }

std::string Ref(int object) { return std::to_string(object) + " 0 R"; }

// Keeps the last two decimal digits of a non-negative number: 7 gives "07".
std::string Two(int v) { return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; }

// "D:yyyymmddhhnnss" in local time.
std::string PdfDate(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become "202403".
    const int year = local.tm_year + 1900;
    return "D:" + Two(year / 100) + Two(year % 100) + Two(local.tm_mon + 1) + Two(local.tm_mday) +
           Two(local.tm_hour) + Two(local.tm_min) + Two(local.tm_sec);
}

// The rotation-and-placement matrix "a b c d e f" for a box of the given size.
std::string Matrix(double x, double y, double width, double height, double angle) {
    if (angle == 0) return N(width) + " 0 0 " + N(height) + " " + N(x) + " " + N(y);
    const double c = std::cos(angle * kDegToRad);
    const double s = std::sin(angle * kDegToRad);
    // At 90 degrees a box 30 wide and 20 high gives roughly 0 30 -20 0: the width runs upwards and
    // the height to the left, while the corner stays at (x, y).
    return N(width * c) + " " + N(width * s) + " " + N(-height * s) + " " + N(height * c) + " " + N(x) + " " + N(y);
}

std::string Zeros10(size_t v) {
    std::string s = std::to_string(v);
    return std::string(s.size() < 10 ? 10 - s.size() : 0, '0') + s;
}

// Lays objects one after another and keeps where each begins.
class FileAssembler {
public:
    // Slot 0 is for the free entry that heads the table, so 8 objects need 9 slots. The header
    // goes in first because the offsets count from the start of the file.
    explicit FileAssembler(int objectCount) : offsets_(static_cast<size_t>(objectCount) + 1, 0) {
        file_ = "%PDF-1.4 ";
        file_ += kCrLf;
    }

    void Object(int number, const std::string& body) {
        Begin(number);
        file_ += body;
        file_ += kCrLf;
        file_ += "endobj";
        file_ += kCrLf;
    }

    // A stream whose data is already Flate-compressed; `filter` is the /Filter value.
    void Stream(int number, const std::string& dictEntries, const std::string& filter, const std::string& data) {
        Begin(number);
        // /Length covers the data alone, without the line break before "endstream".
        file_ += "<< " + dictEntries + (dictEntries.empty() ? "" : " ") + "/Length " + std::to_string(data.size()) +
                 " /Filter " + filter + " >>";
        file_ += kCrLf;
        file_ += "stream";
        file_ += kCrLf;
        file_ += data;
        file_ += kCrLf;
        file_ += "endstream";
        file_ += kCrLf;
        file_ += "endobj";
        file_ += kCrLf;
    }

    std::string Finish(int root, int info) {
        // Taken before the keyword is appended, because startxref must point at "xref" itself.
        const size_t xref = file_.size();
        const size_t size = offsets_.size();
        file_ += "xref";
        file_ += kCrLf;
        file_ += "0 " + std::to_string(size);
        file_ += kCrLf;
        file_ += "0000000000 65535 f";
        file_ += kCrLf;
        for (size_t i = 1; i < size; ++i) {
            // Each entry must be exactly 20 bytes, CR LF included, since readers compute an
            // entry's position from its number. That is why the offset is padded to ten digits.
            file_ += Zeros10(offsets_[i]) + " 00000 n";
            file_ += kCrLf;
        }
        file_ += "trailer";
        file_ += kCrLf;
        file_ += "<< /Size " + std::to_string(size) + " /Root " + Ref(root) + " /Info " + Ref(info) + " >>";
        file_ += kCrLf;
        file_ += "startxref";
        file_ += kCrLf;
        file_ += std::to_string(xref);
        file_ += kCrLf;
        file_ += "%%EOF";
        file_ += kCrLf;
        // Moves the text out, so this has to be the last call on the assembler.
        return std::move(file_);
    }

private:
    void Begin(int number) {
        // The offset must point at the object's number, so it is noted before anything is written.
        // A number above the announced count throws, and one that is never written would keep
        // offset 0 in the table.
        offsets_.at(static_cast<size_t>(number)) = file_.size();
        file_ += std::to_string(number) + " 0 obj";
        file_ += kCrLf;
    }

    std::string file_;
    std::vector<size_t> offsets_;
};

}  // namespace

PdfWriter::PdfWriter(int zlibLevel) : zlibLevel_(zlibLevel) {}

void PdfWriter::SetPageSize(double width, double height) {
    if (begun_) throw VmdError("出力中はサイズ変更はできません。");
    pageWidth_ = width;
    pageHeight_ = height;
}

// Read only in EndDoc, so it can still change while drawing is under way.
void PdfWriter::SetTitle(const std::string& utf8) { title_ = utf8; }

void PdfWriter::SetCreator(const std::string& utf8) { creator_ = utf8; }

void PdfWriter::SetCreationTime(std::time_t t) {
    creationTime_ = t;
    creationTimeSet_ = true;
}

void PdfWriter::BeginDoc() {
    // The flag stays unset, so a later document takes its own current time.
    if (!creationTimeSet_) creationTime_ = std::time(nullptr);
    content_.clear();
    images_.clear();
    // These stand for the state in which a PDF page starts: width 1, solid line, black. A setter
    // whose operands match them writes nothing. The comparison is by text, so the spelling has to
    // match what the setters build.
    lineWidth_ = "1";
    dash_ = "[] 0";
    strokeColor_ = "0 0 0";
    fillColor_ = "0 0 0";
    fontSize_ = 12;
    begun_ = true;
}

void PdfWriter::RequireBegun() const {
    if (!begun_) throw VmdError("BeginDocが呼び出されていません");
}

void PdfWriter::Op(const std::string& line) {
    content_ += line;
    content_ += kCrLf;
}

int PdfWriter::AddImage(const RgbImage& image) {
    RequireBegun();
    // Three bytes per pixel with no row padding: a 2 by 2 picture needs exactly 12. The sizes are
    // widened before multiplying so that the product doesn't overflow int.
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3)
        throw RangeError("画像の大きさが正しくありません");
    const std::string_view raw(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size());
    images_.push_back({image.width, image.height, Deflate(raw, zlibLevel_)});
    // The index is also the number in the /Im resource name, and EndDoc derives the object number
    // from it.
    return static_cast<int>(images_.size()) - 1;
}

void PdfWriter::DrawImage(int index, double x, double y, double width, double height, double angle) {
    RequireBegun();
    if (index < 0 || static_cast<size_t>(index) >= images_.size()) throw RangeError("画像の番号が正しくありません");
    // q and Q confine the matrix to this picture. Without them it would also transform all later
    // drawing.
    Op("q " + Matrix(x, y, width, height, angle) + " cm /Im" + std::to_string(index) + " Do Q");
}

void PdfWriter::SetLineWidth(double width) {
    RequireBegun();
    // Compared after formatting, so widths that print alike count as unchanged.
    const std::string w = N(width <= 0 ? 1 : width);
    if (w == lineWidth_) return;
    lineWidth_ = w;
    Op(w + " w");
}

void PdfWriter::SetDash(double dash, double gap, double phase) {
    RequireBegun();
    std::string d;
    // With no dash and no gap the phase is dropped. A dash of 3 without a gap gives "[3]", which
    // PDF reads as 3 on and 3 off.
    if (dash <= 0 && gap <= 0) d = "[] 0";
    else if (gap <= 0) d = "[" + N(dash) + "] " + N(phase);
    else d = "[" + N(dash) + " " + N(gap) + "] " + N(phase);
    if (d == dash_) return;
    dash_ = d;
    Op(d + " d");
}

void PdfWriter::SetStrokeColor(double r, double g, double b) {
    RequireBegun();
    const std::string c = N(r) + " " + N(g) + " " + N(b);
    if (c == strokeColor_) return;
    strokeColor_ = c;
    Op(c + " RG");
}

void PdfWriter::Line(TDPoint a, TDPoint b) {
    RequireBegun();
    Op(P(a) + " m " + P(b) + " l S");
}

void PdfWriter::FillRect(double x, double y, double width, double height) {
    RequireBegun();
    Op(N(x) + " " + N(y) + " " + N(width) + " " + N(height) + " re f");
}

void PdfWriter::Bezier(TDPoint p0, TDPoint p1, TDPoint p2, TDPoint p3) {
    RequireBegun();
    Op(P(p0) + " m " + P(p1) + " " + P(p2) + " " + P(p3) + " c S");
}

// Only checks that the document has begun, as DrawText names /F0 itself.
void PdfWriter::SetFont(PdfFont) { RequireBegun(); }

void PdfWriter::SetFontSize(double size) {
    RequireBegun();
    // Writes nothing by itself; DrawText puts the size into each text's Tf operator.
    fontSize_ = size;
}

void PdfWriter::SetFillColor(double r, double g, double b) {
    RequireBegun();
    const std::string c = N(r) + " " + N(g) + " " + N(b);
    if (c == fillColor_) return;
    // FillRect and DrawText share this colour, so a change for one also applies to the other.
    fillColor_ = c;
    Op(c + " rg");
}

void PdfWriter::DrawText(double x, double y, const std::string& utf8, double angle) {
    RequireBegun();
    // The 1 by 1 box makes the matrix a pure rotation and placement, leaving the glyph size to Tf.
    Op("BT /F0 " + N(fontSize_) + " Tf " + Matrix(x, y, 1, 1, angle) + " Tm " + PdfShiftJisText(utf8) +
       " Tj ET");
}

std::string PdfWriter::EndDoc() {
    RequireBegun();
    constexpr int kCatalog = 1, kPages = 2, kPage = 3, kContents = 4, kFont = 5, kCidFont = 6, kDescriptor = 7,
                  kFirstImage = 8;
    const int imageCount = static_cast<int>(images_.size());
    // The information object comes after the pictures and so is also the object count: two
    // pictures take 8 and 9, and it becomes 10.
    const int info = kFirstImage + imageCount;
    FileAssembler f(info);

    std::string xobjects;
    // Names and object numbers must follow the order of the picture list, because the content
    // refers to pictures by index.
    for (int i = 0; i < imageCount; ++i) xobjects += " /Im" + std::to_string(i) + " " + Ref(kFirstImage + i);
    const std::string resources = "<< /Font << /F0 " + Ref(kFont) + " >>" +
                                  (xobjects.empty() ? "" : " /XObject <<" + xobjects + " >>") +
                                  " /ProcSet [ /PDF /Text /ImageC ] >>";

    f.Object(kCatalog, "<< /Type /Catalog /Pages " + Ref(kPages) + " >>");
    f.Object(kPages, "<< /Kids [ " + Ref(kPage) + " ] /Count 1 /Type /Pages /MediaBox [ 0 0 " + N(pageWidth_) + " " +
                         N(pageHeight_) + " ] >>");
    f.Object(kPage, "<< /Type /Page /Parent " + Ref(kPages) + " /Resources " + resources + " /Contents " +
                        Ref(kContents) + " >>");
    f.Stream(kContents, "", "/FlateDecode", Deflate(content_, zlibLevel_));
    f.Object(kFont, PdfType0FontDict(kCidFont));
    f.Object(kCidFont, PdfCidFontDict(kDescriptor));
    f.Object(kDescriptor, PdfFontDescriptorDict());
    for (int i = 0; i < imageCount; ++i) {
        const Image& im = images_[static_cast<size_t>(i)];
        f.Stream(kFirstImage + i,
                 "/Type /XObject /Subtype /Image /Width " + std::to_string(im.width) + " /Height " +
                     std::to_string(im.height) + " /BitsPerComponent 8 /ColorSpace /DeviceRGB",
                 "[/FlateDecode]", im.deflated);
    }
    f.Object(info, "<< /CreationDate (" + PdfDate(creationTime_) + ") /Creator " + PdfInfoText(creator_) +
                       " /Producer " + PdfInfoText("ZOBRA PDF 0.9") + " /Author " + PdfInfoText("") + " /Title " +
                       PdfInfoText(title_) + " /Subject " + PdfInfoText("") + " >>");
    // Cleared only now, because the objects above are built from these members; the assembler
    // holds its own copy of the bytes.
    begun_ = false;
    content_.clear();
    images_.clear();
    return f.Finish(kCatalog, info);
}

}  // namespace vmd
