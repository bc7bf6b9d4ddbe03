// Ogg Vorbis file writer (libvorbisenc).
#pragma once

#include <string>
#include <vector>

namespace sfx {

// Encodes the given channels (equal lengths, samples in [-1, 1]) at 44.1 kHz
// with VBR quality `quality` (-0.1..1). Returns false and sets *error on failure.
bool WriteOgg(const std::string& path, const std::vector<const std::vector<float>*>& channels,
              float quality, std::string* error);

}  // namespace sfx
