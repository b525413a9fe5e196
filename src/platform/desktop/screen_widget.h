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
    // Where the picture lands: scaled with its aspect kept, to a whole zoom
    // when one is close, centred, black around.
    QRect targetRect() const;
    PointerPosition pointerPosition() const;
    // Repaints at once the part of the widget that shows `area` of the image.
    void repaintSurfaceArea(const QRect& area);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPoint toSurface(QPointF position) const;
    void queueButton(EventKind kind, QMouseEvent* event);

    std::deque<HostEvent>& queue_;
    QImage image_;
};

}  // namespace velkan
