#pragma once
#include <QImage>
#include <QWidget>
#include <deque>

#include "platform/host_event.h"

namespace velkan {

// Paints the window surface, scaled with its aspect kept, and turns Qt input
// into host events in window-surface coordinates.
class ScreenWidget : public QWidget {
public:
    ScreenWidget(std::deque<HostEvent>& queue, QWidget* parent);

    QImage& image() { return image_; }
    void setSurfaceSize(int width, int height);
    QSize sizeHint() const override { return image_.size(); }
    // Where the picture lands: scaled with its aspect kept, centred, black around.
    QRect targetRect() const;
    PointerPosition pointerPosition() const;
    // Puts the pointer on the middle of that pixel of the surface.
    void movePointer(PointerPosition at);
    // Repaints at once the part of the widget that shows `area` of the image.
    void repaintSurfaceArea(const QRect& area);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Tab and Shift+Tab move the game's focus, not Qt's.
    bool focusNextPrevChild(bool) override { return false; }

private:
    QPoint toSurface(QPointF position) const;
    void queueButton(EventKind kind, QMouseEvent* event);

    std::deque<HostEvent>& queue_;
    QImage image_;
    int wheelEighths_ = 0;  // a turn smaller than a notch, kept for the next
};

}  // namespace velkan
