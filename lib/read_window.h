#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The bytes a stream holds in memory from its current position on, kept by
// the stream as its position state: Next is where the next read starts, End
// the end of what may be read without asking the stream (End may lie before
// Next, which only means nothing may be read). Both point into memory the
// stream owns; the stream moves them whenever anything else changes its
// position or its memory, so the window is always current.
//
// A reader holding a pointer to a stream's window (the binary streamer)
// takes fixed-size values through it inline, one compare and one copy each,
// and moving Next on moves the stream on; when the window is short it asks
// the stream itself, which refills or reports the short read.
struct TReadWindow {
  const uint8_t* Next = nullptr;
  const uint8_t* End = nullptr;

  // Copies Count bytes and moves Next past them when that many lie in the
  // window; otherwise copies nothing and returns false.
  bool Take(void* Buffer, ptrdiff_t Count) {
    // Compared as addresses: the new Next is then also the bound tested
    // (no subtraction), and a window whose End lies before Next fails too.
    const uint8_t* next = Next;
    const uintptr_t after = reinterpret_cast<uintptr_t>(next) + static_cast<uintptr_t>(Count);
    if (Count < 0 || after > reinterpret_cast<uintptr_t>(End)) return false;
    std::memcpy(Buffer, next, static_cast<size_t>(Count));
    Next = next + Count;
    return true;
  }
};
