#include "persist/save_point.h"

#include "engine/engine.h"
#include "persist/field_stream.h"
#include "persist/save_state.h"

namespace velkan {

void recordSavePoint(Engine& engine) {
    PersistState& persist = engine.persist;
    if (persist.saveImage.empty()) persist.saveImage.resize(kSaveImageReserve);
    FieldStream stream = FieldStream::writer(persist.saveImage);
    serializeState(engine, stream);
    persist.saveImageLength = stream.written().size();
}

}  // namespace velkan
