// The bundled sample picture: small, and drawn in a true perspective, so that measuring
// with the door as the reference gives the window's real size.
#include <QFileInfo>
#include <gtest/gtest.h>

#include "document/document.h"
#include "geometry/measure.h"
#include "imaging/picture.h"

namespace vmd {
namespace {

const QString kSample = QStringLiteral(VMD_SOURCE_DIR "/samples/wall.jpg");

TEST(SamplePicture, IsASmallPhotographSizedJpeg) {
    EXPECT_LT(QFileInfo(kSample).size(), 300 * 1024);
    QString error;
    const Picture p = LoadPicture(kSample, &error);
    ASSERT_FALSE(p.isNull()) << error.toStdString();
    EXPECT_EQ(p.width(), 1600);
    EXPECT_EQ(p.height(), 1200);
}

TEST(SamplePicture, DoorAsReferenceMeasuresTheWindow) {
    Document doc;
    const TDPoint door[5] = {{}, {585, 477}, {869, 501}, {869, 993}, {581, 1025}};
    ASSERT_TRUE(doc.SetReferenceRectangle(door));
    doc.WidthText = "900";
    doc.HeightText = "1800";
    doc.AddDistance({1232, 531}, {1456, 549}, false);  // window, top edge
    doc.AddDistance({1232, 531}, {1235, 764}, false);  // window, left edge
    TDistanceValue top;
    TDistanceValue left;
    CalcuDistance(doc.measure(), 1, top);
    CalcuDistance(doc.measure(), 2, left);
    EXPECT_NEAR(top.Length, 1200, 15);
    EXPECT_NEAR(left.Length, 1000, 15);
}

}  // namespace
}  // namespace vmd
