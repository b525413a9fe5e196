#pragma once
#include <QImage>
#include <QWidget>
#include <deque>
#include <optional>

#include "platform/host.h"
#include "platform/host_event.h"

namespace velkan {

// Paints the window surface, scaled with its aspect kept, and turns Qt input
// into host events in window-surface coordinates. Unscaled, the surface's
// pixels go straight into what Qt shows; scaled, through the window image.
class ScreenWidget : public QWidget {
public:
    ScreenWidget(std::deque<HostEvent>& queue, QWidget* parent);

    const QImage& image() const { return image_; }
    void setSurfaceSize(int width, int height);
    // Shows `area` of the core's window surface at once, and paints from
    // that surface from now on; the surface has the image's size. With
    // `drawBand`, the area is drawn onto the surface band by band first,
    // each band shown while it is still in the cache.
    void showSurface(const Picture& surface, const QRect& area,
                     const Host::BandDrawer* drawBand = nullptr);
    // Shows a movie frame of the image's size until the surface is shown again.
    void showFrame(const QImage& frame);
    // The surface is going away: what was shown last stays.
    void forgetSurface();
    QSize sizeHint() const override { return image_.size(); }
    // Where the picture lands: scaled with its aspect kept, to a whole zoom
    // when one is close, centred, black around.
    QRect targetRect() const;
    PointerPosition pointerPosition() const;
    // Puts the pointer on the middle of that pixel of the surface.
    void movePointer(PointerPosition at);
    // Repaints at once the part of the widget that shows `area` of the image.
    void repaintSurfaceArea(const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Tab and Shift+Tab move the game's focus, not Qt's.
    bool focusNextPrevChild(bool) override { return false; }

private:
    // A present under way: its area, and what draws it, until it has run.
    struct Showing {
        QRect area;
        const Host::BandDrawer* drawBand = nullptr;
    };

    QPoint toSurface(QPointF position) const;
    void queueButton(EventKind kind, QMouseEvent* event);
    bool paintsFromSurface() const;
    bool paintStraight(QPainter& painter, const QRect& shown, QPoint at);
    void bringImageUpToDate();

    std::deque<HostEvent>& queue_;
    QImage image_;
    const Picture* surface_ = nullptr;
    bool frameShown_ = false;
    // The image lags the surface where pixels went straight to the screen.
    bool imageBehind_ = false;
    std::optional<Showing> showing_;
    int wheelEighths_ = 0;  // a turn smaller than a notch, kept for the next
};

}  // namespace velkan
