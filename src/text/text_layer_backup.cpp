/*
 * Saves the text colour layer, coverage and extent as one set in the menu's single backup and puts
 * them back together; a new save replaces the last.
 */
#include "text/text_layer_backup.h"

#include "program/engine.h"

namespace velkan {

void backUpTextLayers(Engine& engine) {
    TextLayerBackup& backup = engine.menu.textLayerBackup;
    backup.colourLayer = engine.text.textColourLayer;
    backup.coverage = engine.text.textCoverage;
    backup.extent = engine.text.textLayerExtent;
}

// The backup is only read, so it can be restored again.
void restoreTextLayers(Engine& engine) {
    const TextLayerBackup& backup = engine.menu.textLayerBackup;
    engine.text.textColourLayer = backup.colourLayer;
    engine.text.textCoverage = backup.coverage;
    engine.text.textLayerExtent = backup.extent;
}

}  // namespace velkan
