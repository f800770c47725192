/*
 * Checks the bytes a PdfWriter returns from EndDoc, mostly by string comparison. SamplePage draws
 * one fixed page, and the tests on offsets, fonts, the content stream and qpdf look at that same
 * output from different sides, so a change to the page alters what several of them expect. The
 * remaining tests drive writers of their own for the order of calls, the info entries and the pen
 * state.
 */
#include "output/pdf_writer.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <functional>
#include <regex>

#include "geometry/errors.h"
#include "output/pdf_test_support.h"

namespace vmd {
namespace {

using pdf_test::Quote;
using pdf_test::TempDir;

RgbImage Checker(int w, int h) {
    RgbImage im{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) im.pixels[(static_cast<size_t>(y) * w + x) * 3 + c] = ((x + y) % 2) ? 255 : 40;
    return im;
}

// A small page with every kind of operation.
std::string SamplePage() {
    PdfWriter pdf;
    pdf.SetPageSize(200, 100);
    pdf.SetTitle("VermadaＰＤＦ");
    pdf.SetCreator("");
    pdf.BeginDoc();
    const int im = pdf.AddImage(Checker(4, 3));
    pdf.DrawImage(im, 10, 20, 40, 30, 0);
    pdf.SetLineWidth(0.5);
    pdf.SetDash(10, 3, 0);
    pdf.SetStrokeColor(0, 128 / 255.0, 0);
    pdf.Line({1, 2}, {150.25, 90});
    pdf.SetDash(0, 0, 0);
    pdf.Bezier({10, 10}, {10, 20}, {20, 30}, {30, 30});
    pdf.SetFont(PdfFont::MsGothic);
    pdf.SetFontSize(12);
    pdf.SetFillColor(0, 0, 1);
    pdf.DrawText(60, 40, "1,500", 0);
    // Characters outside ASCII switch the whole string to hex form, where the bracket and
    // backslash bytes need no escape.
    pdf.DrawText(60, 60, "名称(a)\\", 0);
    return pdf.EndDoc();
}

std::string Utf16Hex(const std::string& utf8) {
    iconv_t cd = iconv_open("UTF-16BE", "UTF-8");
    std::string in = utf8;
    // One UTF-8 byte becomes at most two UTF-16 bytes, so this is room enough. iconv lowers ol to
    // the space left over, which gives the written length.
    std::string out(in.size() * 4 + 4, '\0');
    char* ip = in.data();
    char* op = out.data();
    size_t il = in.size(), ol = out.size();
    iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    out.resize(out.size() - ol);
    std::string hex;
    char b[3];
    // As unsigned char, the byte 0x96 prints as 96; a signed one would widen to FFFFFF96 and be
    // cut to FF by the three-byte buffer.
    for (unsigned char c : out) {
        std::snprintf(b, sizeof b, "%02X", c);
        hex += b;
    }
    return hex;
}

TEST(PdfWriter, RefusesPageSizeOnceBegunAndDrawingBeforeBegin) {
    PdfWriter begun;
    begun.BeginDoc();
    try {
        begun.SetPageSize(100, 100);
        FAIL() << "page size accepted while writing";
    } catch (const VmdError& e) {
        EXPECT_STREQ(e.what(), "出力中はサイズ変更はできません。");
    }
    // DrawImage names picture 0 although none was added: the expected message requires that the
    // check for BeginDoc comes before any look at the index.
    const std::function<void(PdfWriter&)> drawing[] = {
        [](PdfWriter& w) { w.AddImage(Checker(1, 1)); },
        [](PdfWriter& w) { w.DrawImage(0, 0, 0, 1, 1, 0); },
        [](PdfWriter& w) { w.SetLineWidth(1); },
        [](PdfWriter& w) { w.SetDash(1, 1, 0); },
        [](PdfWriter& w) { w.SetStrokeColor(0, 0, 0); },
        [](PdfWriter& w) { w.Line({0, 0}, {1, 1}); },
        [](PdfWriter& w) { w.Bezier({0, 0}, {1, 1}, {2, 2}, {3, 3}); },
        [](PdfWriter& w) { w.SetFont(PdfFont::MsGothic); },
        [](PdfWriter& w) { w.SetFontSize(12); },
        [](PdfWriter& w) { w.SetFillColor(0, 0, 0); },
        [](PdfWriter& w) { w.DrawText(0, 0, "a", 0); },
        [](PdfWriter& w) { w.EndDoc(); },
    };
    for (size_t i = 0; i < std::size(drawing); ++i) {
        SCOPED_TRACE(i);
        PdfWriter fresh;
        try {
            drawing[i](fresh);
            ADD_FAILURE() << "drawing accepted before BeginDoc";
        } catch (const VmdError& e) {
            EXPECT_STREQ(e.what(), "BeginDocが呼び出されていません");
        }
    }
    // After the end the writer is closed again.
    PdfWriter ended;
    ended.BeginDoc();
    ended.EndDoc();
    EXPECT_THROW(ended.Line({0, 0}, {1, 1}), VmdError);
    // An exception here would fail the test, so this checks that EndDoc also lifts the ban on
    // changing the page size.
    ended.SetPageSize(10, 10);
}

// Every cross-reference entry points at its object, startxref at the table, and
// outside the streams every line ends in CR LF.
TEST(PdfWriter, CrossReferenceOffsetsAndLineEndsAreExact) {
    const std::string pdf = SamplePage();
    ASSERT_EQ(pdf.rfind("%PDF-1.4 \r\n", 0), 0u);
    const size_t startxref = pdf.rfind("startxref\r\n");
    ASSERT_NE(startxref, std::string::npos);
    const size_t xref = std::stoul(pdf.substr(startxref + 11));
    ASSERT_EQ(pdf.compare(xref, 6, "xref\r\n"), 0);
    std::smatch m;
    const std::string tail = pdf.substr(xref);
    ASSERT_TRUE(std::regex_search(tail, m, std::regex("xref\r\n0 (\\d+)\r\n")));
    const int count = std::stoi(m[1]);
    // The match covers the xref line and the line with the count, so its length leads to entry 0,
    // the head of the free list. An entry takes 20 bytes: 10 digits of offset, a space, 5 of
    // generation, a space, the letter and CR LF.
    size_t entry = xref + m.length(0);
    EXPECT_EQ(pdf.substr(entry, 20), "0000000000 65535 f\r\n");
    for (int n = 1; n < count; ++n) {
        entry += 20;
        const std::string e = pdf.substr(entry, 20);
        ASSERT_EQ(e.substr(10), " 00000 n\r\n") << n;
        const size_t offset = std::stoul(e.substr(0, 10));
        const std::string head = std::to_string(n) + " 0 obj\r\n";
        EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << "object " << n;
    }
    // Size counts entry 0 too: with 10 entries the last object, here Info, is number 9.
    EXPECT_NE(tail.find("trailer\r\n<< /Size " + std::to_string(count) + " /Root 1 0 R /Info " +
                        std::to_string(count - 1) + " 0 R >>\r\n"),
              std::string::npos);
    EXPECT_EQ(pdf.substr(pdf.size() - 7), "%%EOF\r\n");
    // Bare LF outside stream data.
    std::string outside = pdf;
    size_t s = 0;
    while ((s = outside.find("stream\r\n", s)) != std::string::npos) {
        const size_t e = outside.find("\r\nendstream", s);
        outside.erase(s + 8, e - (s + 8));
        // Passes the 8 characters of "stream" CR LF and the 11 of CR LF "endstream". A shorter
        // step would find the "stream" inside "endstream" and cut out what follows it.
        s += 8 + 11;
    }
    for (size_t i = 0; i < outside.size(); ++i) {
        if (outside[i] == '\n') {
            ASSERT_TRUE(i > 0 && outside[i - 1] == '\r') << "bare LF at " << i;
        }
    }
}

TEST(PdfWriter, FontObjectsAreTheShiftJisGothicCidFont) {
    const std::string pdf = SamplePage();
    const std::string name = "/#82#6C#82#72#20#83#53#83#56#83#62#83#4E";
    // The references pin object numbers too: the page resources name font 5 and picture 8, font 5
    // its descendant 6, and that one descriptor 7. An object added ahead of them changes these
    // texts.
    const char* expected[] = {
        "/Type /Font /Name /F0 /Subtype /Type0 /BaseFont /#82#6C#82#72#20#83#53#83#56#83#62#83#4E"
        " /Encoding /90msp-RKSJ-H /DescendantFonts [ 6 0 R ]",
        "/Subtype /CIDFontType2 /BaseFont /#82#6C#82#72#20#83#53#83#56#83#62#83#4E /WinCharSet 128"
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >> /DW 1000"
        " /W [ 1 94 479 326 [ 958 ] 327 389 479 631 [ 479 ] ] /FontDescriptor 7 0 R",
        "/FontName /#82#6C#82#72#20#83#53#83#56#83#62#83#4E /Flags 4 /FontBBox [ -143 -143 1015 872 ] /StemV 78"
        " /Ascent 872 /CapHeight 872 /Descent -143 /ItalicAngle 0",
        "/Resources << /Font << /F0 5 0 R >> /XObject << /Im0 8 0 R >> /ProcSet [ /PDF /Text /ImageC ] >>",
        "/MediaBox [ 0 0 200 100 ]",
        "/Type /XObject /Subtype /Image /Width 4 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB",
        "/Filter [/FlateDecode]",
    };
    for (const char* e : expected) EXPECT_NE(pdf.find(e), std::string::npos) << e;
    // The embedded picture is the raw rows, top row first.
    const RgbImage checker = Checker(4, 3);
    EXPECT_EQ(pdf_test::InflateStreamAfter(pdf, "/Subtype /Image"),
              std::string(checker.pixels.begin(), checker.pixels.end()));
}

TEST(PdfWriter, InfoTextsAreUtf16WithTheJapaneseLanguageEscape) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The zone is fixed to UTC above so that the expected date does not depend on the machine; it
    // stays set for the rest of the process.
    PdfWriter w;
    w.SetTitle("VermadaＰＤＦ");
    w.SetCreator("");
    w.SetCreationTime(1710000000);  // 2024-03-09 16:00:00 UTC
    w.BeginDoc();
    const std::string pdf = w.EndDoc();
    const std::string lang = "FEFF001B6A61001B";
    EXPECT_NE(pdf.find("/CreationDate (D:20240309160000)"), std::string::npos);
    EXPECT_NE(pdf.find("/Title <" + lang + Utf16Hex("VermadaＰＤＦ") + ">"), std::string::npos);
    EXPECT_NE(pdf.find("/Producer <" + lang + Utf16Hex("ZOBRA PDF 0.9") + ">"), std::string::npos);
    // Author and Subject are never set here, yet their entries are expected, with the prefix
    // alone.
    for (const char* key : {"/Creator", "/Author", "/Subject"})
        EXPECT_NE(pdf.find(std::string(key) + " <" + lang + ">"), std::string::npos) << key;
}

TEST(PdfWriter, ContentStreamHoldsTheOperationsInOrder) {
    // Object 4 is the content stream. The matrix that places the picture stands between q and Q,
    // so it does not scale the lines and texts after it.
    const std::string content = pdf_test::InflateStreamAfter(SamplePage(), "4 0 obj");
    EXPECT_EQ(content,
              "q 40 0 0 30 10 20 cm /Im0 Do Q\r\n"
              "0.5 w\r\n"
              "[10 3] 0 d\r\n"
              "0 0.502 0 RG\r\n"
              "1 2 m 150.25 90 l S\r\n"
              "[] 0 d\r\n"
              "10 10 m 10 20 20 30 30 30 c S\r\n"
              "0 0 1 rg\r\n"
              "BT /F0 12 Tf 1 0 0 1 60 40 Tm (1,500) Tj ET\r\n"
              "BT /F0 12 Tf 1 0 0 1 60 60 Tm <96BC8FCC2861295C> Tj ET\r\n");
}

TEST(PdfWriter, PenValuesFollowTheirRules) {
    PdfWriter w;
    w.BeginDoc();
    w.SetLineWidth(0);     // becomes 1, the initial width: nothing written
    // A negative width writes nothing either, while 0.1 passes unchanged: positive widths below 1
    // are not raised.
    w.SetLineWidth(-2);
    w.SetLineWidth(0.1);
    w.SetDash(3, 0, 0);    // gap 0: the dash length repeats
    w.SetDash(3, 0, 0);    // unchanged: not written again
    // In floating point cos 90° is about 6e-17 but must print as a plain 0, giving the matrix 0 1
    // -1 0. ASCII text stays a literal string, so brackets and backslash are escaped. F0 at 12 is
    // expected without any font call.
    w.DrawText(1, 2, "A(b)\\c", 90);
    const std::string content = pdf_test::InflateStreamAfter(w.EndDoc(), "4 0 obj");
    EXPECT_EQ(content,
              "0.1 w\r\n"
              "[3] 0 d\r\n"
              "BT /F0 12 Tf 0 1 -1 0 1 2 Tm (A\\(b\\)\\\\c) Tj ET\r\n");
}

TEST(PdfWriter, QpdfFindsNothingWrong) {
    TempDir dir;
    const std::string path = dir / "sample.pdf";
    pdf_test::WriteBytes(path, SamplePage());
    EXPECT_TRUE(pdf_test::QpdfClean(dir, path));
}

}  // namespace
}  // namespace vmd
