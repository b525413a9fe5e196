#include "platform/desktop/screen_widget.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "base/screen_size.h"

namespace velkan {

ScreenWidget::ScreenWidget(std::deque<HostEvent>& queue, QWidget* parent)
    : QWidget(parent), queue_(queue) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSurfaceSize(kDefaultScreenWidth, kDefaultScreenHeight);
}

void ScreenWidget::setSurfaceSize(int width, int height) {
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::black);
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

QRect ScreenWidget::targetRect() const {
    QSize scaled =
        snappedToWholeZoom(image_.size(), image_.size().scaled(size(), Qt::KeepAspectRatio));
    return QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
}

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

void ScreenWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Nearest pixels: the zoomed picture stays sharp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(targetRect(), image_);
}

void ScreenWidget::queueButton(EventKind kind, QMouseEvent* event) {
    MouseButton button;
    if (event->button() == Qt::LeftButton) {
        button = MouseButton::Left;
    } else if (event->button() == Qt::RightButton) {
        button = MouseButton::Right;
    } else {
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

}  // namespace velkan
