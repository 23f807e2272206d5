#pragma once
// How a writer takes the bytes it writes: a producer hands them to a sink, piece
// by piece, in order, so that a large text is never gathered in one buffer. A
// producer that throws stops the write; the file then stays as it was.
#include <functional>
#include <string_view>

namespace db {

using ByteSink = std::function<void(std::string_view bytes)>;
using ByteProducer = std::function<void(const ByteSink& sink)>;

}  // namespace db
