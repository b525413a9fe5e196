#pragma once
#include <QCursor>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "platform/cursor_image.h"

namespace velkan {

// Shows a game's cursor over one widget, stepping through the frames of an
// animated one.
class AnimatedCursor : public QObject {
public:
    explicit AnimatedCursor(QWidget& widget);
    // Null puts the arrow back.
    void show(const CursorImage* image);

private:
    void showFrame();

    QWidget& widget_;
    QTimer timer_;
    std::vector<QCursor> cursors_;
    std::vector<int> durations_;
    size_t frame_ = 0;
};

}  // namespace velkan
