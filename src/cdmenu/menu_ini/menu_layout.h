#pragma once
// Where the disc menu's buttons stand in its 555 x 436 client area.
namespace vmd {

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Box&) const = default;
};

constexpr int kMenuClientWidth = 555;
constexpr int kMenuClientHeight = 436;

// Menu button n (1..10): b1..b5 in the left column, b6..b10 in the right one.
Box MenuButtonBox(int n);

// The three buttons along the bottom, right-aligned from the close button leftwards:
// "CDを参照する" left of "ｲﾝｽﾄｰﾙ終了", "説明書を読む" left of that, or in its place when
// only the read-me button is shown.
struct BottomButtons {
    Box rmb;  // read the manual
    Box crb;  // browse the disc
    Box cme;  // end
};
BottomButtons LayoutBottomButtons(int clientWidth, bool rmbVisible, bool crbVisible);

}  // namespace vmd
