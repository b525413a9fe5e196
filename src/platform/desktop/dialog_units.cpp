/*
 * Supplies the font whose metrics DialogUnits turns into pixel sizes.
 */
#include "platform/desktop/dialog_units.h"

namespace velkan {

QFont dialogFont() {
    QFont font(QString::fromUtf8("ＭＳ Ｐゴシック"), 9);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace velkan
