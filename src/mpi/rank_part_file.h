// A rank's distances on disk during a cluster build: one byte per local
// offset (index_deal.h), NotReached until the position's layer is finished.
// After each pass the rank writes the new layer into it and flushes it, so
// that the part files with the manifest (checkpoint.h) are a checkpoint a
// build can go on from; at the end they are the table, dealt out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "mpi/layer_codes.h"

namespace staircase {

class RankPartFile {
public:
    // Bytes read or written at a time; each thread has a buffer of this size.
    static constexpr int64_t Chunk = int64_t{1} << 20;

    // A new part of `count` bytes of NotReached at `path`, replacing what
    // was there. Raises DataFileError.
    static RankPartFile Create(const std::filesystem::path& path, int64_t count);
    // The part a checkpoint left at `path`; raises DataFileError when it is
    // missing or not `count` bytes long.
    static RankPartFile Open(const std::filesystem::path& path, int64_t count);

    RankPartFile(RankPartFile&& other) noexcept;
    RankPartFile& operator=(RankPartFile&&) = delete;
    ~RankPartFile();

    const std::filesystem::path& Path() const { return path_; }
    int64_t Count() const { return count_; }

    // Writes `distance` for every New position of chunk `chunk` (offsets
    // chunk * Chunk on). Threads may write different chunks at once.
    void WriteLayer(const LayerCodes& codes, int64_t chunk, uint8_t distance, std::vector<uint8_t>& buffer);
    // Flushes the file to disk (the checkpoint holds only what is there).
    void Flush();

    // For a build that goes on after pass `layer`: sets the codes of chunk
    // `chunk` from the bytes (a distance below `layer` is Done, `layer` the
    // Frontier, NotReached Unreached) and puts back NotReached where a pass
    // that did not finish had written more. Returns the chunk's frontier.
    int64_t LoadCodes(LayerCodes& codes, int64_t chunk, uint8_t layer, std::vector<uint8_t>& buffer);

    void Read(int64_t offset, uint8_t* bytes, int64_t size) const;

    int64_t ChunkCount() const { return (count_ + Chunk - 1) / Chunk; }

private:
    RankPartFile(std::filesystem::path path, int fd, int64_t count);
    void Write(int64_t offset, const uint8_t* bytes, int64_t size);

    std::filesystem::path path_;
    int fd_ = -1;
    int64_t count_ = 0;
};

}  // namespace staircase
