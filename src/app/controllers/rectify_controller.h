#pragma once
// 正面画像の作成: the picture on screen re-projected onto the measured plane, at the scale
// and over the rectangle the user chooses, saved as PNG or JPEG with its world file, to
// lie under the DXF drawing at 1:1 in CAD.
#include <QObject>

namespace vmd {

class CommandTable;
class Document;
struct AppSettings;
struct ShownPicture;

class RectifyController : public QObject {
    Q_OBJECT
public:
    RectifyController(const Document& doc, AppSettings& settings, const ShownPicture& picture, CommandTable& commands,
                      QObject* parent);

private:
    void makeRectified();

    const Document& doc_;
    AppSettings& settings_;
    const ShownPicture& picture_;
    CommandTable& commands_;
};

}  // namespace vmd
