#include "platform/desktop/screen_widget.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>
#include <cmath>

#include "base/screen_size.h"
#include "platform/window_image.h"

namespace velkan {
namespace {

Rect surfaceRect(const QRect& area) {
    return Rect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

}  // namespace

ScreenWidget::ScreenWidget(std::deque<HostEvent>& queue, QWidget* parent)
    : QWidget(parent), queue_(queue) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // It paints every pixel itself: nothing is painted under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSurfaceSize(kDefaultScreenWidth, kDefaultScreenHeight);
}

void ScreenWidget::setSurfaceSize(int width, int height) {
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::black);
    imageBehind_ = true;
    updateGeometry();
}

namespace {

// A scale this little above a whole zoom shows the whole zoom instead, with
// its pixels square and sharp, and a thin black frame.
constexpr double kZoomSnap = 0.1;

QSize snappedToWholeZoom(QSize picture, QSize scaled) {
    if (picture.isEmpty()) return scaled;
    const double scale = double(scaled.width()) / picture.width();
    const double whole = std::floor(scale);
    return whole >= 1 && scale - whole < kZoomSnap ? picture * int(whole) : scaled;
}

}  // namespace

void ScreenWidget::showSurface(const Picture& surface, const QRect& area,
                               const Host::BandDrawer* drawBand) {
    surface_ = &surface;
    frameShown_ = false;
    showing_ = Showing{area, drawBand};
    repaintSurfaceArea(area);
    // Nothing of it was painted (a hidden window): the surface is drawn all the same.
    if (showing_ && paintsFromSurface()) bringImageUpToDate();
    if (showing_ && showing_->drawBand) (*showing_->drawBand)(surfaceRect(area));
    showing_.reset();
}

void ScreenWidget::showFrame(const QImage& frame) {
    if (frame.size() != image_.size()) return;
    image_ = frame.convertToFormat(QImage::Format_RGB32);
    frameShown_ = imageBehind_ = true;
    repaint();
}

void ScreenWidget::forgetSurface() {
    if (paintsFromSurface()) bringImageUpToDate();
    surface_ = nullptr;
}

bool ScreenWidget::paintsFromSurface() const {
    return surface_ && !frameShown_ && surface_->width == image_.width() &&
           surface_->height == image_.height();
}

QRect ScreenWidget::targetRect() const {
    QSize scaled =
        snappedToWholeZoom(image_.size(), image_.size().scaled(size(), Qt::KeepAspectRatio));
    return QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
}

// The result is not clamped, so a pointer over the bars gives coordinates outside the picture.
// With a 640 wide image drawn 1440 wide from x 240, position 960 maps to (960 - 240) * 640 / 1440
// = 320.
QPoint ScreenWidget::toSurface(QPointF position) const {
    QRect target = targetRect();
    if (target.width() <= 0 || target.height() <= 0) return {0, 0};
    // Floored, so the bar above the picture gives negative rows.
    return {int(std::floor((position.x() - target.left()) * image_.width() / target.width())),
            int(std::floor((position.y() - target.top()) * image_.height() / target.height()))};
}

void ScreenWidget::repaintSurfaceArea(const QRect& area) {
    const QRect target = targetRect();
    if (image_.isNull() || target.isEmpty()) return;
    const qreal scaleX = qreal(target.width()) / image_.width();
    const qreal scaleY = qreal(target.height()) / image_.height();
    // Clipped, as the caller's area may reach past the image.
    const QRectF shown = area & image_.rect();
    // Rounded outwards, so that a scaled edge pixel is never left behind.
    repaint(QRectF(target.left() + shown.left() * scaleX, target.top() + shown.top() * scaleY,
                   shown.width() * scaleX, shown.height() * scaleY)
                .toAlignedRect());
}

PointerPosition ScreenWidget::pointerPosition() const {
    QPoint at = toSurface(QPointF(mapFromGlobal(QCursor::pos())));
    return {at.x(), at.y()};
}

void ScreenWidget::movePointer(PointerPosition at) {
    QRect target = targetRect();
    if (image_.isNull() || target.isEmpty()) return;
    // The widget pixel under the middle of the surface's, which toSurface maps back.
    QPoint inWidget(
        int(std::floor(target.left() + (at.x + 0.5) * target.width() / image_.width())),
        int(std::floor(target.top() + (at.y + 0.5) * target.height() / image_.height())));
    QCursor::setPos(mapToGlobal(inWidget));
}

// Black bars only where the picture leaves room. Unscaled, the surface's
// pixels are turned straight into the window system's, with no image between.
void ScreenWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect target = targetRect();
    for (const QRect& bar : QRegion(event->rect()).subtracted(target)) {
        painter.fillRect(bar, Qt::black);
    }
    const QRect shown = (event->rect() & target).translated(-target.topLeft());
    if (shown.isEmpty()) return;
    if (target.size() == image_.size()) {
        if (paintsFromSurface() && paintStraight(painter, shown, target.topLeft())) return;
        if (paintsFromSurface()) bringImageUpToDate();
        painter.drawImage(shown.topLeft() + target.topLeft(), image_, shown);
        return;
    }
    if (paintsFromSurface()) bringImageUpToDate();
    // Nearest pixels: the zoomed picture stays sharp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image_);
}

// Into the painter's own 32-bit image, when it paints on one without
// scaling: `shown` of the surface lands at `at` of the widget.
bool ScreenWidget::paintStraight(QPainter& painter, const QRect& shown, QPoint at) {
    QPaintDevice* device = painter.paintEngine()->paintDevice();
    const QTransform toDevice = painter.deviceTransform();
    if (!device || device->devType() != QInternal::Image ||
        toDevice.type() > QTransform::TxTranslate) {
        return false;
    }
    QImage& canvas = *static_cast<QImage*>(device);
    const QImage::Format format = canvas.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied) {
        return false;
    }
    const QPoint origin = at + QPoint(int(toDevice.dx()), int(toDevice.dy()));
    if (!canvas.rect().contains(QRect(origin, image_.size()))) return false;
    const size_t rowBytes = size_t(canvas.bytesPerLine());
    uint8_t* pixels = canvas.bits() + size_t(origin.y()) * rowBytes +
                      size_t(origin.x()) * kWindowImageBytesPerPixel;
    QRegion rest(shown);
    if (showing_ && showing_->drawBand) {
        const QRect& area = showing_->area;
        drawIntoWindowImage(*surface_, surfaceRect(area), pixels, rowBytes, *showing_->drawBand);
        rest -= area;
    }
    for (const QRect& part : rest) {
        copyToWindowImage(*surface_, surfaceRect(part), pixels, rowBytes);
    }
    showing_.reset();
    imageBehind_ = true;
    return true;
}

// The window image made the surface's again: what is being shown, and all of
// it when pixels went past it.
void ScreenWidget::bringImageUpToDate() {
    uint8_t* pixels = image_.bits();
    const size_t rowBytes = size_t(image_.bytesPerLine());
    if (showing_) {
        const Rect cut = surfaceRect(showing_->area);
        if (showing_->drawBand) {
            drawIntoWindowImage(*surface_, cut, pixels, rowBytes, *showing_->drawBand);
        } else if (!imageBehind_) {
            copyToWindowImage(*surface_, cut, pixels, rowBytes);
        }
        showing_.reset();
    }
    if (imageBehind_) {
        copyToWindowImage(*surface_, Rect{0, 0, surface_->width, surface_->height}, pixels,
                          rowBytes);
        imageBehind_ = false;
    }
}

void ScreenWidget::queueButton(EventKind kind, QMouseEvent* event) {
    MouseButton button;
    if (event->button() == Qt::LeftButton) {
        button = MouseButton::Left;
    } else if (event->button() == Qt::RightButton) {
        button = MouseButton::Right;
    } else {
        // Other buttons, such as the middle one, queue nothing.
        return;
    }
    QPoint at = toSurface(event->position());
    queue_.push_back(HostEvent{kind, button, at.x(), at.y(), 0});
}

void ScreenWidget::mousePressEvent(QMouseEvent* event) {
    queueButton(EventKind::ButtonDown, event);
}

void ScreenWidget::mouseReleaseEvent(QMouseEvent* event) {
    queueButton(EventKind::ButtonUp, event);
}

void ScreenWidget::mouseMoveEvent(QMouseEvent* event) {
    QPoint at = toSurface(event->position());
    queue_.push_back(HostEvent{EventKind::MouseMove, MouseButton::Left, at.x(), at.y(), 0});
}

void ScreenWidget::keyPressEvent(QKeyEvent* event) {
    auto keyDown = [&](Key key) {
        queue_.push_back(HostEvent{EventKind::KeyDown, MouseButton::Left, 0, 0, int(key)});
    };
    switch (event->key()) {
        case Qt::Key_Up:
            keyDown(Key::Up);
            return;
        case Qt::Key_Down:
            keyDown(Key::Down);
            return;
        case Qt::Key_Left:
            keyDown(Key::Left);
            return;
        case Qt::Key_Right:
            keyDown(Key::Right);
            return;
        case Qt::Key_PageUp:
            keyDown(Key::PageUp);
            return;
        case Qt::Key_PageDown:
            keyDown(Key::PageDown);
            return;
        case Qt::Key_Tab:
            keyDown(Key::Tab);
            return;
        case Qt::Key_Backtab:
            keyDown(Key::BackTab);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            queue_.push_back(HostEvent{EventKind::Character, MouseButton::Left, 0, 0, 13});
            return;
        default:
            break;
    }
    QString text = event->text();
    if (text.size() == 1 && text[0].unicode() < 128) {
        queue_.push_back(
            HostEvent{EventKind::Character, MouseButton::Left, 0, 0, text[0].unicode()});
    }
}

// Qt counts a turn in eighths of a degree; a notch is fifteen degrees.
void ScreenWidget::wheelEvent(QWheelEvent* event) {
    constexpr int kEighthsPerNotch = 120;
    wheelEighths_ += event->angleDelta().y();
    const int notches = wheelEighths_ / kEighthsPerNotch;
    if (notches == 0) return;
    wheelEighths_ -= notches * kEighthsPerNotch;
    queue_.push_back(HostEvent{EventKind::Wheel, MouseButton::Left, 0, 0, notches});
}

}  // namespace velkan
