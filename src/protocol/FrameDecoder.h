#pragma once

// Net::FrameDecoder<T>: decodes packet after packet of one class without
// touching the heap once warm, for handlers of frequent, large frames (unit
// creation, effect frames).
//
// A message kept across packets still allocates on every decode: clearing
// it frees its nested records (each position, each target), and parsing
// allocates them again. Here the message lives in an arena whose first
// block is the decoder's own buffer; each decode resets the arena, which
// keeps that block, and parses into a fresh message inside it. When a frame
// needs more than the block, the block is enlarged for the next frame, so
// after the largest frame has been seen once no decode allocates.
//
// The decoded message stays valid until the next Decode.

#include "protocol/NetPacket.h"

#include <google/protobuf/arena.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>

namespace Net {

template <class T>
class FrameDecoder {
 public:
  explicit FrameDecoder(size_t initialBlock = 16 * 1024) { Renew(initialBlock); }
  FrameDecoder(const FrameDecoder&) = delete;
  FrameDecoder& operator=(const FrameDecoder&) = delete;

  // The packet's body as a T. Throws PbMessage::InvalidProtocolBufferException
  // when the body is not a valid T, as NetPacket::DecodePB does.
  const T& Decode(const NetPacket& packet) { return Decode(packet.Body()); }
  const T& Decode(std::span<const uint8_t> body) {
    const size_t used = arena_->SpaceAllocated();
    if (used > blockSize_) Renew(std::max(used, blockSize_) * 2);  // the last frame did not fit
    else arena_->Reset();
    message_ = google::protobuf::Arena::CreateMessage<T>(&*arena_);
    PbMessage::ParseInto(*message_, body.data(), body.size());
    return *message_;
  }

  // Bytes of the arena's own block.
  size_t blockSize() const { return blockSize_; }

 private:
  void Renew(size_t size) {
    message_ = nullptr;
    arena_.reset();
    blockSize_ = size;
    block_ = std::make_unique<char[]>(size);
    google::protobuf::ArenaOptions options;
    options.initial_block = block_.get();
    options.initial_block_size = size;
    arena_.emplace(options);
  }

  std::unique_ptr<char[]> block_;
  size_t blockSize_ = 0;
  std::optional<google::protobuf::Arena> arena_;
  T* message_ = nullptr;
};

}  // namespace Net
