/*
 * Carries the end of the last accepted field from step to step and throws once a field or the
 * record's size departs from it.
 */
#include "engine/core/records/KVRecordIO.h"

#include <stdexcept>

namespace kv::detail {

void TRecordWalk::CheckStep(std::size_t offset, std::size_t width) {
  // The first test catches gaps and overlaps, the second a field running past the record's end.
  if (offset != pos_ || offset + width > size_)
    throw std::logic_error("record layout: field at " + std::to_string(offset) + " (" + std::to_string(width) +
                           " bytes), expected at " + std::to_string(pos_) + " of " + std::to_string(size_));
  pos_ += width;
}

void TRecordWalk::CheckEnd() const {
  if (pos_ != size_)
    throw std::logic_error("record layout: fields end at " + std::to_string(pos_) + " of " + std::to_string(size_));
}

}  // namespace kv::detail
