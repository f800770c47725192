#pragma once
// The corner where two straight edges of a picture meet, found from the edges
// themselves. cornerSubPix places the corner of an L (a door's corner, unlike the X of a
// chessboard) up to a quarter pixel off: the blurred tip of the corner pulls it. Here
// each edge is followed a few pixels out from the tip, where the blur leaves it straight,
// a line is fitted through its gradient, and the two lines are crossed.
#include <opencv2/core.hpp>
#include <optional>

namespace vmd {

// `grey`: CV_32F, brightness 0..1; `near`: the corner to within a pixel or so, in the
// pixel-centre coordinates of OpenCV. Nothing when two clear straight edges do not meet
// there (a bend, a T, too little of the edges inside `grey`).
std::optional<cv::Point2f> CornerFromEdges(const cv::Mat& grey, cv::Point2f near);

}  // namespace vmd
