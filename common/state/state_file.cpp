// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/state/state_file.h"

#include <zlib.h>

#include <bit>
#include <memory>
#include <type_traits>

#include "common/platform/errors.h"
#include "common/state/state_items.h"
#include "common/system/whole_file.h"

namespace slate {

namespace {

constexpr std::string_view kMagic = "SLATEBLK";
constexpr std::uint32_t kVersion = 1;
constexpr auto kItemCount = static_cast<std::uint32_t>(kStateItemCount);
constexpr std::size_t kMaxText_bytes = 4096;
constexpr std::size_t kMaxFile_bytes = 16 * 1024 * 1024;

// Element type and count of an item; nested arrays count all their leaves.
template <class T>
struct ItemShape {
  static constexpr std::uint32_t count = 1;
  // These codes are written into the file, so changing one makes existing blocks unreadable.
  static constexpr std::uint32_t typeCode = std::is_same_v<T, std::uint8_t>   ? 1
                                            : std::is_same_v<T, std::int16_t> ? 2
                                            : std::is_same_v<T, float>        ? 3
                                            : std::is_same_v<T, std::string>  ? 4
                                                                              : 0;
  static_assert(typeCode != 0, "unsupported element type in the shared state block");
};
template <class T, std::size_t N>
struct ItemShape<std::array<T, N>> {
  // Multiplies through the nesting: factTable, 101 arrays of 4 floats, gets count 404 and type
  // code 3.
  static constexpr std::uint32_t count = static_cast<std::uint32_t>(N) * ItemShape<T>::count;
  static constexpr std::uint32_t typeCode = ItemShape<T>::typeCode;
};

class Writer {
 public:
  // Low byte first whatever the host's own order: 0x0102 is stored as 02 01.
  void u16(std::uint16_t v) {
    bytes_.push_back(static_cast<char>(v & 0xFF));
    bytes_.push_back(static_cast<char>(v >> 8));
  }
  void u32(std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<char>(v >> shift));
  }
  void raw(std::string_view text) { bytes_.append(text); }

  void element(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  void element(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  // Stores the bit pattern, so the value comes back exactly, with no rounding through text.
  void element(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
  void element(const std::string& text) {
    // Reader refuses the same length, so a block that could not be read back is never produced;
    // the limit also keeps the size within the 16-bit length field.
    if (text.size() > kMaxText_bytes) {
      throw PlatformError("a text in the shared state block is longer than " +
                          std::to_string(kMaxText_bytes) + " bytes");
    }
    u16(static_cast<std::uint16_t>(text.size()));
    raw(text);
  }
  // Calls itself for nested arrays, so the leaves follow one another in index order with no
  // separators between them.
  template <class T, std::size_t N>
  void element(const std::array<T, N>& items) {
    for (const T& item : items) element(item);
  }

  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool u16(std::uint16_t& v) {
    if (remaining() < 2) return false;
    v = static_cast<std::uint16_t>(byteAt(0) | (byteAt(1) << 8));
    pos_ += 2;
    return true;
  }
  bool u32(std::uint32_t& v) {
    if (remaining() < 4) return false;
    v = 0;
    // Goes from the highest byte down, undoing the low-byte-first order: 02 01 00 00 becomes
    // 0x0102, or 258.
    for (int i = 3; i >= 0; --i) v = (v << 8) | byteAt(static_cast<std::size_t>(i));
    pos_ += 4;
    return true;
  }

  // Each returns false when the bytes run out or a text is too long.
  bool element(std::uint8_t& v) {
    if (remaining() < 1) return false;
    v = static_cast<std::uint8_t>(byteAt(0));
    pos_ += 1;
    return true;
  }
  bool element(std::int16_t& v) {
    std::uint16_t raw = 0;
    if (!u16(raw)) return false;
    v = static_cast<std::int16_t>(raw);
    return true;
  }
  bool element(float& v) {
    std::uint32_t raw = 0;
    if (!u32(raw)) return false;
    v = std::bit_cast<float>(raw);
    return true;
  }
  bool element(std::string& text) {
    std::uint16_t length = 0;
    if (!u16(length)) return false;
    if (length > kMaxText_bytes) {
      // Lets decodeState tell an over-long text from bytes that ran out, since both return false
      // here.
      textTooLong_ = true;
      return false;
    }
    // Needed before substr, which would quietly give a shorter text instead of failing.
    if (remaining() < length) return false;
    text.assign(bytes_.substr(pos_, length));
    pos_ += length;
    return true;
  }
  template <class T, std::size_t N>
  bool element(std::array<T, N>& items) {
    for (T& item : items) {
      if (!element(item)) return false;
    }
    return true;
  }

  std::size_t position() const { return pos_; }
  // Every read checks this before moving pos_, so pos_ never passes the end and the subtraction
  // cannot wrap.
  std::size_t remaining() const { return bytes_.size() - pos_; }
  bool textTooLong() const { return textTooLong_; }

 private:
  std::uint32_t byteAt(std::size_t offset) const {
    // Without the unsigned step, a byte of 0x80 or more could be sign-extended and spoil the
    // higher bits.
    return static_cast<unsigned char>(bytes_[pos_ + offset]);
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool textTooLong_ = false;
};

std::uint32_t checksum(std::string_view bytes) {
  // With a null buffer zlib returns the starting value for a new CRC.
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  return static_cast<std::uint32_t>(crc);
}

}  // namespace

std::string encodeState(const SharedState& state) {
  Writer out;
  out.raw(kMagic);
  out.u32(kVersion);
  out.u32(kItemCount);
  forEachStateItem(state, [&out]<class Item>(std::string_view, const Item& item) {
    out.u32(ItemShape<Item>::typeCode);
    out.u32(ItemShape<Item>::count);
    out.element(item);
  });
  // Computed before u32 appends anything, so it covers the magic, the header and all the items but
  // not itself.
  out.u32(checksum(out.bytes()));
  return std::move(out.bytes());
}

bool decodeState(std::string_view bytes, SharedState& state, std::string& problem) {
  if (bytes.substr(0, kMagic.size()) != kMagic) {
    problem = "not a shared state block (bad magic)";
    return false;
  }
  Reader in(bytes.substr(kMagic.size()));
  std::uint32_t version = 0;
  std::uint32_t itemCount = 0;
  if (!in.u32(version) || !in.u32(itemCount)) {
    problem = "truncated";
    return false;
  }
  if (version != kVersion) {
    problem = "unsupported version " + std::to_string(version);
    return false;
  }
  if (itemCount != kItemCount) {
    problem = "wrong item count " + std::to_string(itemCount);
    return false;
  }

  // Decoded into a copy so that a fault part-way leaves the caller's block alone.
  auto decoded = std::make_unique<SharedState>();
  int itemNumber = 0;
  bool ok = true;
  forEachStateItem(*decoded, [&]<class Item>(std::string_view, Item& item) {
    // The walk cannot be stopped early, so after a fault the remaining items are passed over and
    // the first problem is the one reported.
    if (!ok) return;
    ++itemNumber;
    std::uint32_t typeCode = 0;
    std::uint32_t count = 0;
    if (!in.u32(typeCode) || !in.u32(count)) {
      problem = "truncated";
      ok = false;
    } else if (typeCode != ItemShape<Item>::typeCode || count != ItemShape<Item>::count) {
      problem = "item " + std::to_string(itemNumber) + " has the wrong type or size";
      ok = false;
    } else if (!in.element(item)) {
      problem = in.textTooLong() ? "a text in item " + std::to_string(itemNumber) + " is too long"
                                 : "truncated";
      ok = false;
    }
  });
  if (!ok) return false;

  // Reader started after the magic, so its length is added back. Taken before the stored checksum
  // is read, so that the sum covers the same bytes as in encodeState.
  const std::size_t bodyEnd = kMagic.size() + in.position();
  std::uint32_t storedChecksum = 0;
  if (!in.u32(storedChecksum)) {
    problem = "truncated";
    return false;
  }
  if (in.remaining() != 0) {
    problem = "trailing bytes after the block";
    return false;
  }
  if (storedChecksum != checksum(bytes.substr(0, bodyEnd))) {
    problem = "bad checksum";
    return false;
  }
  // The only place where the caller's block changes.
  state = std::move(*decoded);
  return true;
}

bool readStateFile(const std::string& path, SharedState& state, std::string& problem) {
  std::string bytes;
  return readWholeFile(path, kMaxFile_bytes, bytes, problem) && decodeState(bytes, state, problem);
}

bool looksLikeStateFile(const std::string& path) {
  std::string bytes;
  std::string problem;
  return readWholeFile(path, kMaxFile_bytes, bytes, problem) && beginsAsBlock(bytes, false);
}

bool beginsAsBlock(std::string_view bytes, bool cutShort) {
  if (bytes.size() < kMagic.size()) return cutShort && kMagic.starts_with(bytes);
  return bytes.starts_with(kMagic);
}

}  // namespace slate
