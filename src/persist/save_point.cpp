#include "persist/save_point.h"

#include "engine/engine.h"
#include "persist/field_stream.h"
#include "persist/save_state.h"

namespace velkan {

// The buffer keeps its room from one save point to the next.
void recordSavePoint(Engine& engine) {
    std::vector<uint8_t>& image = engine.persist.saveImage;
    image.clear();
    image.reserve(kSaveImageReserve);
    FieldStream stream = FieldStream::writer(image);
    serializeState(engine, stream);
}

}  // namespace velkan
