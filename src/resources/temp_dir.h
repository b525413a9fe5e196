#pragma once

namespace velkan {

struct Engine;

// Makes this run's private directory for temporary copies.
void createTempDir(Engine& engine);
// Removes it with whatever is still in it.
void removeTempDir(Engine& engine);

}  // namespace velkan
