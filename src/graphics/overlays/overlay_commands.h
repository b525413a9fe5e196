/*
 * Script commands that store overlay settings in engine.overlays for applyFilters and drawOverlays
 * to use.
 */
#pragma once

namespace velkan {

struct Engine;

void commandNega(Engine& engine);
void commandMonocro(Engine& engine);
void commandBar(Engine& engine);
void commandBarclear(Engine& engine);
void commandPrnum(Engine& engine);
void commandPrnumclear(Engine& engine);

}  // namespace velkan
