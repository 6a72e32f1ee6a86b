// SPDX-License-Identifier: GPL-3.0-or-later
#include "case_runner/comparison.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace slate::cases {

namespace {

constexpr std::size_t kScoreRecord_bytes = 54;

// Each line keeps its '\n', so a missing newline at the end counts as a difference: "a\nb" gives
// "a\n" and "b". The views point into the caller's text and hold only as long as it does.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

std::string spelled(std::string_view line) {
  std::string out;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      // A backslash is spelled as \x5c, so a \n in the message can only mean a real newline and
      // not the two characters typed in the text.
      out += "\\r";
    } else if (byte < 32 || byte >= 127 || c == '\\') {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", byte);
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

struct Pixels {
  std::vector<std::uint8_t> rgb;
  unsigned width = 0;
  unsigned height = 0;
  std::string problem;
};

Pixels readPng(const std::string& path) {
  Pixels pixels;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // A failure is returned in problem instead of thrown, so pixelDifference can add a different
  // hint for the expected and the actual file.
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    pixels.problem = "cannot read " + path;
    return pixels;
  }
  image.format = PNG_FORMAT_RGB;
  pixels.width = image.width;
  pixels.height = image.height;
  pixels.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.rgb.data(), 0, nullptr)) {
    pixels.problem = "cannot decode " + path;
  }
  return pixels;
}

}  // namespace

std::string textDifference(std::string_view expected, std::string_view actual) {
  if (expected == actual) return "";
  const auto want = linesOf(expected);
  const auto got = linesOf(actual);
  // When one text is just the start of the other, the loop stops at the shorter one's end, and
  // show() prints "(no line)" for that side.
  std::size_t line = 0;
  while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
  const auto show = [line](const std::vector<std::string_view>& lines) {
    return line < lines.size() ? "\"" + spelled(lines[line]) + "\"" : std::string("(no line)");
  };
  return "line " + std::to_string(line + 1) + " differs\n  expected: " + show(want) +
         "\n  actual:   " + show(got);
}

std::string recordDifference(std::string_view expected, std::string_view actual) {
  if (expected == actual) return "";
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const auto byteAt = [at](std::string_view bytes) {
    if (at >= bytes.size()) return std::string("(end of file)");
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", static_cast<unsigned char>(bytes[at]));
    return std::string(text);
  };
  // Bytes count from 0 and records from 1: offset 60 is record 2, byte 6, as 60 / 54 is 1 with 6
  // left over.
  return "byte " + std::to_string(at) + " (record " + std::to_string(at / kScoreRecord_bytes + 1) +
         ", byte " + std::to_string(at % kScoreRecord_bytes) + ") differs: expected " +
         byteAt(expected) + ", actual " + byteAt(actual) + "; sizes " +
         std::to_string(expected.size()) + " and " + std::to_string(actual.size());
}

std::string pixelDifference(const std::string& expectedPath, const std::string& actualPath) {
  const Pixels want = readPng(expectedPath);
  if (!want.problem.empty()) return want.problem + " (an empty file is filled by rebaseline)";
  const Pixels got = readPng(actualPath);
  if (!got.problem.empty()) return got.problem + " (the run took no such snapshot)";
  if (want.width != got.width || want.height != got.height) {
    return "size " + std::to_string(got.width) + " x " + std::to_string(got.height) +
           ", expected " + std::to_string(want.width) + " x " + std::to_string(want.height);
  }
  std::size_t differing = 0;
  std::size_t first = 0;
  // Three bytes make a pixel, so i / 3 is its number in reading order. In a 320 wide picture pixel
  // 645 is x 5, y 2. The sizes must already match, or the same index would mean different places.
  for (std::size_t i = 0; i < want.rgb.size(); i += 3) {
    if (want.rgb[i] == got.rgb[i] && want.rgb[i + 1] == got.rgb[i + 1] &&
        want.rgb[i + 2] == got.rgb[i + 2]) {
      continue;
    }
    if (differing++ == 0) first = i / 3;
  }
  if (differing == 0) return "";
  return std::to_string(differing) + " pixels differ, the first at x " +
         std::to_string(first % want.width) + ", y " + std::to_string(first / want.width);
}

}  // namespace slate::cases
