#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QRect>

namespace velkan {

// The dialogs' face, 9 point; Qt falls back to an installed face that has
// its characters.
QFont dialogFont();

// Dialog templates place controls in units of a quarter of the font's
// average character width and an eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font)
        : baseX_(QFontMetrics(font).averageCharWidth()), baseY_(QFontMetrics(font).height()) {}
    int x(int units) const { return units * baseX_ / 4; }
    int y(int units) const { return units * baseY_ / 8; }
    QRect rect(int left, int top, int width, int height) const {
        return QRect(x(left), y(top), x(width), y(height));
    }
    QSize size(int width, int height) const { return QSize(x(width), y(height)); }

private:
    int baseX_;
    int baseY_;
};

}  // namespace velkan
