/*
 * Turns a cursor's frames into Qt cursors and puts them on a widget. show() converts all frames up
 * front and displays the first. With more than one frame, showFrame() then arms a single-shot
 * timer for that frame's duration, and the timeout advances the index and calls showFrame() again.
 */
#include "platform/desktop/qt_cursor.h"

#include <QImage>
#include <QPixmap>

namespace velkan {
namespace {

QCursor toQCursor(const CursorFrame& frame) {
    QImage image(frame.width, frame.height, QImage::Format_ARGB32);
    for (int y = 0; y < frame.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < frame.width; ++x) row[x] = frame.pixels[size_t(y) * frame.width + x];
    }
    return QCursor(QPixmap::fromImage(image), frame.hotX, frame.hotY);
}

}  // namespace

AnimatedCursor::AnimatedCursor(QWidget& widget) : QObject(&widget), widget_(widget) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % cursors_.size();
        showFrame();
    });
}

void AnimatedCursor::show(const CursorImage* image) {
    // Left running, the timer could fire after the list is emptied and take a remainder by zero.
    timer_.stop();
    cursors_.clear();
    durations_.clear();
    frame_ = 0;
    if (!image || image->frames.empty()) {
        widget_.unsetCursor();
        return;
    }
    for (const CursorFrame& frame : image->frames) {
        cursors_.push_back(toQCursor(frame));
        durations_.push_back(int(frame.durationMs));
    }
    showFrame();
}

void AnimatedCursor::showFrame() {
    widget_.setCursor(cursors_[frame_]);
    if (cursors_.size() > 1) timer_.start(durations_[frame_]);
}

}  // namespace velkan
